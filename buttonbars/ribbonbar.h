#ifndef QUORVEX_RIBBONBAR_H
#define QUORVEX_RIBBONBAR_H

#include <quorvex/buttonbar.h>
#include <quorvex/olecolor.h>

namespace quorvex {

class RibbonBarPrivate;

/// A row of caption buttons as wide as their bold caption (with an optional 16-pixel picture),
/// aligned left, right or centred. Every press selects a button: the selected one stays sunken
/// with its caption in the highlight colour; the hovered one's caption turns bold.
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name, a button added and pressed from code:
/// \snippet snippets.cpp ribbonbar
class QUORVEX_EXPORT RibbonBar : public ButtonBar
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY propertyChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY propertyChanged)
    Q_PROPERTY(quint32 HiliteTextColor READ HiliteTextColor WRITE setHiliteTextColor NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::AlignmentConstants Alignment READ Alignment WRITE setAlignment NOTIFY propertyChanged)
    Q_PROPERTY(bool AllowScroll READ AllowScroll WRITE setAllowScroll NOTIFY propertyChanged)

public:
    /// An empty ribbon bar.
    explicit RibbonBar(QWidget* parent = nullptr);
    ~RibbonBar() override;

    /// `BackColor`: the bar's background, an OLE colour.
    ///@{
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    ///@}
    /// `ForeColor`: the captions' colour.
    ///@{
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    ///@}
    /// `HiliteTextColor`: the caption colour of the entry under the pointer.
    ///@{
    OleColor HiliteTextColor() const;
    void setHiliteTextColor(OleColor value);
    ///@}
    /// 0 left, 1 right, 2 centre.
    /// `Alignment`: where the entries stand, 0 left, 1 right, 2 centre.
    ///@{
    AlignmentConstants Alignment() const;
    void setAlignment(int value);
    ///@}
    /// "If the bar is too small to display all the buttons, this property allows for a
    /// scrollbar to appear." Kept and saved; the bar has no scroll bar.
    ///@{
    bool AllowScroll() const;
    void setAllowScroll(bool value);
    ///@}

    /// Presses and releases a button from code, as a click on it does.
    Q_INVOKABLE void PressButton(int Index);

private:
    QUORVEX_DECLARE_PRIVATE(RibbonBar)
};

} // namespace quorvex

#endif
