// The unattended session behind `make demo` and `make screenshots` on a machine without a
// display: it opens the form, keeps pictures of what a user would see, saves the form and checks
// that the saved file brings back the very same picture.
#include "gallery.h"
#include "gallerywindow.h"

#include <quorvex/clock.h>
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>
#include <quorvex/usercontrol.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace gallery {

namespace {

void say(const QString& text)
{
    std::printf("gallery: %s\n", qPrintable(text));
    std::fflush(stdout);
}

// Lets timers and deferred repaints run for a while.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every message box of the session is a failure: the session never expects one.
class SessionDialogs : public quorvex::DialogService
{
public:
    int failures = 0;

    int messageBox(const QString& prompt, int, const QString& title) override
    {
        ++failures;
        say(QStringLiteral("message box \"%1\": %2")
                .arg(title, QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
        return quorvex::MsgBox::OK;
    }
};

// Counts how many pixels differ; images of different sizes differ everywhere.
qint64 differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return qint64(qMax(a.width(), b.width())) * qMax(a.height(), b.height());
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    qint64 count = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y);
    return count;
}

} // namespace

int runScript(const QString& outDir, const QString& formPath)
{
    if (!QDir().mkpath(outDir)) {
        say(QStringLiteral("cannot create ") + outDir);
        return 1;
    }
    const QDir out(QFileInfo(outDir).absoluteFilePath());
    int failures = 0;
    const auto keep = [&](const QImage& image, const QString& name) {
        const QString path = out.filePath(name);
        // The strongest compression keeps the committed pictures small; it changes no pixel.
        const bool ok = image.save(path, "PNG", 0);
        say((ok ? QStringLiteral("wrote ") : QStringLiteral("could not write ")) + path);
        failures += ok ? 0 : 1;
    };

    // "Today" in the calendar's footer is one fixed day, so the pictures never change.
    quorvex::setClock([] { return QDateTime(QDate(2026, 3, 12), QTime(10, 0)); });
    SessionDialogs session;
    quorvex::DialogService* previousDialogs = quorvex::setDialogService(&session);
    const quorvex::ErrorReporter previousReporter = quorvex::setErrorReporter([&](const quorvex::ErrorReport& r) {
        ++failures;
        say(QStringLiteral("error %1 in %2.%3: %4").arg(r.number).arg(r.module, r.procedure, r.description));
    });

    {
        GalleryWindow window;
        if (window.openForm(formPath)) {
            say(QStringLiteral("opened ") + formPath);
            window.show();
            settle(500);
            keep(window.grab().toImage(), QStringLiteral("gallery.png"));
            const QImage original = window.form()->grab().toImage();
            keep(original, QStringLiteral("gallery-form.png"));
            for (quorvex::UserControl* control : window.controls())
                keep(control->grab().toImage(), control->objectName().toLower() + QStringLiteral(".png"));

            const QString saved = out.filePath(QStringLiteral("gallery-saved.json"));
            if (window.saveForm(saved))
                say(QStringLiteral("saved the form to ") + saved);

            // Each control once more, half as large again, then back where it was.
            for (quorvex::UserControl* control : window.controls()) {
                const QRect placed = control->geometry();
                control->raise();
                control->resize(placed.width() * 3 / 2, placed.height() * 3 / 2);
                settle(300);
                keep(control->grab().toImage(), control->objectName().toLower() + QStringLiteral("-large.png"));
                control->setGeometry(placed);
            }

            if (window.openForm(saved)) {
                settle(500);
                const QImage reloaded = window.form()->grab().toImage();
                keep(reloaded, QStringLiteral("gallery-reloaded.png"));
                const qint64 differing = differingPixels(original, reloaded);
                if (differing == 0) {
                    say(QStringLiteral("the reloaded form is identical to the original, pixel for pixel"));
                } else {
                    say(QStringLiteral("the reloaded form differs from the original in %1 pixels").arg(differing));
                    ++failures;
                }
            }
        }
    }

    quorvex::setErrorReporter(previousReporter);
    quorvex::setDialogService(previousDialogs);
    quorvex::setClock({});
    failures += session.failures;
    return failures == 0 ? 0 : 1;
}

} // namespace gallery
