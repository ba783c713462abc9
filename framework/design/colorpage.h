#ifndef QUORVEX_COLORPAGE_H
#define QUORVEX_COLORPAGE_H

#include <quorvex/propertypage.h>

#include <QStringList>

#include <memory>

namespace quorvex {

/// The colours of a control on one page: each of its colour properties set to a system colour,
/// which follows the desktop's theme, or to any colour from the colour dialog.
class QUORVEX_EXPORT ColorPage : public PropertyPage
{
    Q_OBJECT

public:
    /// The "Color" page, for the colour properties of the selected control.
    explicit ColorPage(QWidget* parent = nullptr);
    ~ColorPage() override;

    /// Reads the selected control's colours; writes the changed ones back.
    ///@{
    void SelectionChanged() override;
    void ApplyChanges() override;
    ///@}

private:
    struct Private;
    std::unique_ptr<Private> d;
};

/// The colour properties of an object (its 32-bit colours), in the order it declares them.
QUORVEX_EXPORT QStringList colorPropertyNames(const QObject* object);

} // namespace quorvex

#endif
