#ifndef TIDEWELL_PROGRAMINFO_H
#define TIDEWELL_PROGRAMINFO_H

#include <quorvex/picture.h>

#include <QString>

namespace tidewell {

/// The program's version information, as the splash, captions and About box show it.
struct ProgramInfo
{
    QString companyName;
    QString title;
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString comments;
    QString legalCopyright;
};

ProgramInfo programInfo();

/// Company name, a space and the title: the main window's caption and the splash's product line.
QString programCaption();

/// The credit line of the splash.
QString splashCredit();

/// The folder the picture dialogs open in.
QString pictureFolder();
void setPictureFolder(const QString& folder);
/// The sample pictures that come with the program: a "pictures" folder beside the
/// executable, else the one in the source tree it was built from.
QString samplePictureFolder();

/// The main window's 32 x 32 icon.
quorvex::Picture programIcon();

/// The program's error report: a warning box titled "Error! - " + title. Never throws.
void ReportDemoError(qint32 number, const QString& description, const QString& procName);

} // namespace tidewell

#endif
