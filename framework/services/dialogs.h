#ifndef QUORVEX_DIALOGS_H
#define QUORVEX_DIALOGS_H

#include <quorvex/quorvex_export.h>

#include <QString>

class QDialog;
class QWidget;

namespace quorvex {

/// Settings of a file-open dialog. The filter is "Description|pattern;pattern|…".
struct FileDialogOptions
{
    /// The caption, the filter and which of its entries is chosen first (1-based), the extension
    /// added to a name typed without one, the folder shown first, the name proposed, and the classic
    /// dialog flags.
    ///@{
    QString title = QStringLiteral("Open");
    QString filter;
    int filterIndex = 1;
    QString defaultExt;
    QString initialDir;
    QString fileName;
    qint32 flags = 0;
    ///@}
    /// A cancel fails with error 32755 ("Cancel was selected.") instead of giving an empty path.
    bool cancelError = false;
};

/// Message box styles and answers.
namespace MsgBox {
/// The buttons of a message box.
///@{
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
///@}
/// The icon of a message box, added to its buttons.
///@{
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
///@}
/// The button the user chose.
///@{
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
///@}
} // namespace MsgBox

/// The dialogs the controls and the demo show. The default uses Qt's dialogs; tests and
/// hosts may install their own.
class QUORVEX_EXPORT DialogService
{
public:
    virtual ~DialogService();

    /// Returns the answer (MsgBox::OK, …).
    virtual int messageBox(const QString& prompt, int style = MsgBox::OKOnly, const QString& title = QString());
    /// Returns the typed text, or an empty text when cancelled (ok tells which).
    virtual QString inputBox(const QString& prompt, const QString& title = QString(),
                             const QString& defaultText = QString(), bool* ok = nullptr);
    /// Returns the chosen path, or an empty text on cancel (or fails with 32755, see cancelError).
    virtual QString openFile(const FileDialogOptions& options);
    /// Sounds the system beep.
    virtual void beep();
    /// Shows a form modally and returns its result.
    virtual int showModal(QDialog* dialog);
};

/// The service in use.
QUORVEX_EXPORT DialogService& dialogs();
/// Installs a service (null restores the default); returns the previous one, which the caller owns
/// unless it was the default.
QUORVEX_EXPORT DialogService* setDialogService(DialogService* service);

/// Converts a "Description|pattern|…" filter to Qt's "Description (pattern);;…" form.
QUORVEX_EXPORT QString qtFileFilter(const QString& filter);

} // namespace quorvex

#endif
