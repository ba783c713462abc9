/*
 * Starts the gallery program. It parses the command line and then takes one of three paths: save
 * the form built in code to a file, run the unattended script, or show the window. The two
 * unattended paths call pinLook first, so their output does not depend on the machine's fonts,
 * style or locale. The form path is the --open value, or gallery.json beside the program.
 */
#include "gallery.h"

#include "galleryform.h"
#include "gallerywindow.h"

#include <quorvex/errors.h>
#include <quorvex/formfile.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>

namespace gallery {

QString defaultFormPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/gallery.json"); }

void pinLook()
{
    // The fonts come from their files, so another DejaVu on the machine cannot stand in.
    const QString fonts = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    // For a missing file this returns -1. applicationFontFamilies(-1) is then empty, and value(0,
    // …) falls back to the family name.
    const int regular = QFontDatabase::addApplicationFont(fonts + QStringLiteral("DejaVuSans.ttf"));
    QFontDatabase::addApplicationFont(fonts + QStringLiteral("DejaVuSans-Bold.ttf"));
    const QString family = QFontDatabase::applicationFontFamilies(regular).value(0, QStringLiteral("DejaVu Sans"));
    QFont font(family);
    font.setPixelSize(11);
    // Without antialiasing and with full hinting, glyphs come out as the same solid pixels for
    // screenshots.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
    // Controls that ask for "Arial" by name draw alike on every machine.
    QFont::insertSubstitution(QStringLiteral("Arial"), family);
    // Dates read as the tests read them: 3/12/26.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // create returns null when Fusion is not available; the style and palette are then left as
    // they were.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    // Menus then appear at once instead of animating.
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
}

namespace {

// Makes the form in code and saves it: how the shipped gallery.json is made again.
int writeForm(const QString& path)
{
    GalleryWindow window;
    window.newForm();
    window.show();
    try {
        window.formFile().save(path);
    } catch (const quorvex::Error& error) {
        // Failures to save arrive as quorvex::Error and become exit status 1.
        std::fprintf(stderr, "gallery: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}

} // namespace

int runGallery(const QStringList& arguments)
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvex Gallery"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every Quorvex control on one form."));
    parser.addHelpOption();
    const QString open = QStringLiteral("open"), script = QStringLiteral("script"),
                  writeOption = QStringLiteral("write-form");
    parser.addOptions({
        {open, QStringLiteral("Start with the form saved in FILE."), QStringLiteral("FILE")},
        {script, QStringLiteral("Run an unattended session and leave its screenshots and the saved form in OUTDIR."),
         QStringLiteral("OUTDIR")},
        {writeOption, QStringLiteral("Save the form the gallery makes in code to FILE and quit."),
         QStringLiteral("FILE")},
    });
    // process handles --help and unknown options by printing and ending the program.
    parser.process(arguments);

    const QString formPath = parser.isSet(open) ? parser.value(open) : defaultFormPath();
    // --write-form is checked before --script, so when both are given only the form is written.
    if (parser.isSet(writeOption)) {
        pinLook();
        return writeForm(parser.value(writeOption));
    }
    if (parser.isSet(script)) {
        pinLook();
        return runScript(parser.value(script), formPath);
    }

    GalleryWindow window;
    // Without a form file to start from, the gallery makes its form itself.
    if (!QFileInfo::exists(formPath) || !window.openForm(formPath)) {
        // Only a file named with --open gets a message. A missing default file, or an existing
        // file that openForm rejects, falls back to the built-in form silently.
        if (parser.isSet(open) && !QFileInfo::exists(formPath))
            std::fprintf(stderr, "gallery: %s does not exist; showing the gallery's own form\n", qPrintable(formPath));
        window.newForm();
    }
    window.show();
    return QApplication::exec();
}

} // namespace gallery
