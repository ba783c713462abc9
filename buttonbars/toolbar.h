#ifndef QUORVEX_TOOLBAR_H
#define QUORVEX_TOOLBAR_H

#include <quorvex/buttonbar.h>

namespace quorvex {

class ToolBarPrivate;

/// A row of buttons with 32-pixel pictures and captions under them (or 16-pixel pictures
/// alone), drop-down parts, separators and an optional toggle group, in a raised frame.
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name as a button group, its buttons added and its Click heard:
/// \snippet snippets.cpp toolbar
class QUORVEX_EXPORT ToolBar : public ButtonBar
{
    Q_OBJECT
    Q_PROPERTY(bool SmallIcons READ SmallIcons WRITE setSmallIcons NOTIFY propertyChanged)
    Q_PROPERTY(bool Toggle READ Toggle WRITE setToggle NOTIFY propertyChanged)

public:
    /// An empty tool bar.
    explicit ToolBar(QWidget* parent = nullptr);
    ~ToolBar() override;

    /// `SmallIcons` (default false): 16 × 16 pictures instead of 32 × 32, with a lower bar.
    ///@{
    bool SmallIcons() const;
    void setSmallIcons(bool value);
    ///@}
    /// "Determines if this is a button group"
    /// `Toggle` (default false): the bar is a button group, whose selected entry (SelButton) stays
    /// sunken.
    ///@{
    bool Toggle() const;
    void setToggle(bool value);
    ///@}

private:
    QUORVEX_DECLARE_PRIVATE(ToolBar)
};

} // namespace quorvex

#endif
