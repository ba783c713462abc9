#ifndef QUORVEX_APPLICATION_H
#define QUORVEX_APPLICATION_H

#include <quorvex/quorvex_export.h>

#include <QSize>
#include <QString>

namespace quorvex {

/// The library's version information, shown by the About box.
struct VersionInfo
{
    /// The product's name, its version (major.minor.revision), the company, the copyright line, the
    /// comments line, and the addresses for feedback and the web.
    ///@{
    QString productName;
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString companyName;
    QString legalCopyright;
    QString comments;
    QString feedbackAddress;
    QString webAddress;
    ///@}
};

/// The version information of the library.
QUORVEX_EXPORT VersionInfo libraryVersion();

/// The application-wide mouse pointer: 0 default, 11 hourglass (busy).
///@{
QUORVEX_EXPORT int applicationMousePointer();
QUORVEX_EXPORT void setApplicationMousePointer(int pointer);
///@}

/// The primary screen's size in twips.
QUORVEX_EXPORT QSize screenSizeTwips();

} // namespace quorvex

#endif
