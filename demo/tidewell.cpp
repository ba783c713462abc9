/*
 * Starts the program: sets the application's name, organisation and icon, reads the command-line
 * options, and then either runs the unattended scripted session or shows the splash followed by
 * the main window's event loop. showSplash hands the splash to the library's dialog service, so
 * whichever service is installed decides how it is shown.
 */
#include "tidewell.h"
#include "frmmdi.h"
#include "frmsplash.h"
#include "programinfo.h"

#include <quorvex/dialogs.h>

#include <quorvex/calendarpages.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace tidewell {

void showSplash()
{
    frmSplash splash;
    quorvex::dialogs().showModal(&splash);
}

int runProgram(const QStringList& arguments)
{
    QCoreApplication::setApplicationName(programInfo().title);
    QCoreApplication::setOrganizationName(programInfo().companyName);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(programIcon().image())));

    QCommandLineParser parser;
    parser.setApplicationDescription(programCaption());
    parser.addHelpOption();
    const QCommandLineOption pictures(QStringLiteral("pictures"), QStringLiteral("Folder the picture dialogs open in."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption script(QStringLiteral("script"),
                                    QStringLiteral("Run an unattended session and leave its screenshots and "
                                                   "printout in OUTDIR."),
                                    QStringLiteral("OUTDIR"));
    parser.addOption(pictures);
    parser.addOption(script);
    // process prints the help or an option error and ends the program itself.
    parser.process(arguments);

    if (parser.isSet(pictures)) {
        const QString folder = parser.value(pictures);
        if (!QFileInfo(folder).isDir())
            std::fprintf(stderr, "tidewell: %s is no folder; the picture dialogs open elsewhere\n", qPrintable(folder));
        // A folder that is not a directory is still kept; it only draws a warning.
        setPictureFolder(folder);
    }
    // The resolved folder is passed on to the library so its dialogs start there too.
    quorvex::setPictureFolder(pictureFolder());

    // The scripted session returns its exit code without the splash or the event loop below.
    if (parser.isSet(script))
        return runScript(parser.value(script));

    showSplash();
    frmMDI main;
    main.show();
    return QApplication::exec();
}

} // namespace tidewell
