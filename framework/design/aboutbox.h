#ifndef QUORVEX_ABOUTBOX_H
#define QUORVEX_ABOUTBOX_H

#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace quorvex {

/// The texts of an About box; the library's own come from its version information.
struct AboutInfo
{
    /// the product's name, the box's caption and title
    QString productName;
    QString version;  ///< "Version 1.0.0"
    QString comments; ///< the feedback line and address
    /// the web address the box offers to open, and the warning text at the bottom
    ///@{
    QString webAddress;
    QString disclaimer;
    ///@}
    /// Where the comments label starts, in the box's loading units (1.448818 twips each);
    /// the demo's box starts lower.
    int commentsTop = 1245;
    /// Thickness in pixels of the lower, white line of the separator.
    int lightLineWidth = 1;
};

/// The modal About dialog ("frmAbout"). The icon is the shared About picture.
class QUORVEX_EXPORT AboutBox : public QDialog
{
    Q_OBJECT

public:
    /// A box showing the given texts.
    explicit AboutBox(const AboutInfo& info, QWidget* parent = nullptr);
    /// The library's own About box.
    explicit AboutBox(QWidget* parent = nullptr);

    /// Opens the web address in the default browser, or shows the browser message.
    Q_INVOKABLE void openWebAddress();
    /// Starts the system-information tool, or shows the unavailable message.
    Q_INVOKABLE void StartSysInfo();

private:
    void build(const AboutInfo& info);
};

/// The library's About texts.
QUORVEX_EXPORT AboutInfo libraryAboutInfo();

/// The shared About picture: set by a control's AboutBox before showing the dialog, cleared after.
QUORVEX_EXPORT Picture aboutPicture();
QUORVEX_EXPORT void setAboutPicture(const Picture& picture);

/// What every control's AboutBox does: hand over the icon, show the box modally, clear the picture.
QUORVEX_EXPORT void showAboutBox(const Picture& icon, QWidget* parent = nullptr);

/// The system-information programs looked for on PATH, in order (a setting of the process).
QUORVEX_EXPORT QStringList systemInfoPrograms();
QUORVEX_EXPORT void setSystemInfoPrograms(const QStringList& programs);

} // namespace quorvex

#endif
