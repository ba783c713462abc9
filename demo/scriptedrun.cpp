// The unattended session behind `make demo` on a machine without a display: it does what a
// user would do and leaves what the user would have seen as files.
#include "frmchild.h"
#include "frmmdi.h"
#include "latebinding.h"
#include "programinfo.h"
#include "tidewell.h"

#include <quorvex/aboutbox.h>
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QQueue>
#include <QTimer>

#include <cstdio>

namespace tidewell {

namespace {

void say(const QString& text)
{
    // Every log line carries the program prefix.
    std::printf("tidewell: %s\n", qPrintable(text));
    // Each line is flushed at once, so the log is complete up to the last step even if the session
    // stops there.
    std::fflush(stdout);
}

// Lets timers and deferred repaints run for a while.
void settle(int ms)
{
    // A nested event loop that quits after ms milliseconds, so timers and repaints queued before
    // it get to run.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget* widget, const QString& path)
{
    // grab renders the widget into a pixmap, which is written as PNG; the outcome is logged either
    // way.
    const bool ok = widget->grab().save(path, "PNG");
    say((ok ? QStringLiteral("wrote ") : QStringLiteral("could not write ")) + path);
    return ok;
}

// Answers every dialog as the session's user: files from a queue, OK to every box, the
// print options pointed at a PDF file; screenshots of the windows worth keeping.
class SessionDialogs : public quorvex::DialogService
{
public:
    explicit SessionDialogs(const QString& outDir)
        : m_outDir(outDir)
    {
    }

    // openFile takes one path per call in queue order; an empty queue yields an empty path.
    QQueue<QString> files;
    // Set by runScript before the print step and copied into the print options' file field.
    QString pdfPath;
    // Counts screenshots that could not be written and a print dialog without the expected fields;
    // runScript adds it to its own count.
    int failures = 0;

    int messageBox(const QString& prompt, int, const QString& title) override
    {
        // CRLF line breaks become " / " so each box fits on one log line; every box is answered
        // with OK.
        say(QStringLiteral("message box \"%1\": %2")
                .arg(title, QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
        return quorvex::MsgBox::OK;
    }

    QString openFile(const quorvex::FileDialogOptions& options) override
    {
        const QString path = files.isEmpty() ? QString() : files.dequeue();
        say(QStringLiteral("file dialog \"%1\" in %2: %3").arg(options.title, options.initialDir, path));
        // An empty answer counts as Cancel, raised as CancelSelected only when the caller asked
        // for that error.
        if (path.isEmpty() && options.cancelError)
            quorvex::raiseError(quorvex::ErrorCode::CancelSelected);
        return path;
    }

    // Beeps are dropped silently.
    void beep() override { }

    // Dialogs are told apart by object name or by type; anything unrecognised is logged and
    // rejected.
    int showModal(QDialog* dialog) override
    {
        const QString name = dialog->objectName();
        if (name == QLatin1String("frmSplash")) {
            // The splash closes itself; keep a picture of it first.
            QTimer::singleShot(200, dialog, [this, dialog] { keep(dialog, QStringLiteral("splash.png")); });
            // exec blocks until the splash's own timer closes it.
            return dialog->exec();
        }
        if (qobject_cast<quorvex::AboutBox*>(dialog)) {
            // The About box is shown without a modal loop, given 200 ms to paint, grabbed and then
            // accepted.
            dialog->show();
            settle(200);
            keep(dialog, QStringLiteral("about.png"));
            dialog->accept();
            return QDialog::Accepted;
        }
        if (name == QLatin1String("frmPrintOptions")) {
            // Both fields are found by object name; if either is missing, a failure is counted and
            // the dialog is rejected.
            auto* printer = dialog->findChild<QComboBox*>(QStringLiteral("cboPrinter"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("txtFile"));
            if (!printer || !file) {
                ++failures;
                say(QStringLiteral("the print options offer no PDF file"));
                return QDialog::Rejected;
            }
            printer->setCurrentIndex(printer->count() - 1); // "PDF file" comes last
            file->setText(pdfPath);
            return QDialog::Accepted;
        }
        say(QStringLiteral("closed dialog ") + name);
        return QDialog::Rejected;
    }

private:
    void keep(QWidget* widget, const QString& file)
    {
        if (!save(widget, m_outDir + QLatin1Char('/') + file))
            ++failures;
    }

    QString m_outDir;
};

// Finds a menu action by object name anywhere under the main window; a missing one throws, ending
// the session in runScript's catch.
QAction* action(const frmMDI& main, const char* name)
{
    auto* found = main.findChild<QAction*>(QLatin1String(name));
    if (!found)
        throw quorvex::Error(late::NoSuchMember, QStringLiteral("no menu item ") + QLatin1String(name));
    return found;
}

void click(QWidget* surface, QPoint at)
{
    const QPointF local(at);
    const QPointF global(surface->mapToGlobal(at));
    // A synthesised press and release, sent synchronously, with the local point also mapped to
    // screen coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &release);
}

// Clicks down the middle of the calendar until a day of the month is selected.
int selectDay(QWidget* calendar)
{
    auto* surface = calendar->findChild<QWidget*>(QStringLiteral("picScreen"));
    if (!surface)
        throw quorvex::Error(late::NoSuchMember, QStringLiteral("the calendar has no picScreen"));
    // The column 9/14 of the way across: a surface 280 pixels wide is clicked at x 180.
    const int x = surface->width() * 9 / 14;
    // Starts at mid-height and moves up 6 pixels per try until SelDay turns non-zero; 0 means no
    // click selected a day.
    for (int y = surface->height() / 2; y > 0; y -= 6) {
        click(surface, QPoint(x, y));
        if (const int day = late::get(calendar, "SelDay").toInt())
            return day;
    }
    return 0;
}

class ErrorLog
{
public:
    // Installs a reporter that logs and counts every reported error, keeping the one it replaces.
    ErrorLog()
        : m_previous(quorvex::setErrorReporter([this](const quorvex::ErrorReport& r) {
            ++count;
            say(QStringLiteral("error %1 in %2.%3: %4").arg(r.number).arg(r.module, r.procedure, r.description));
        }))
    {
    }
    // Puts the previous reporter back, so reporting is restored however runScript leaves.
    ~ErrorLog() { quorvex::setErrorReporter(m_previous); }
    int count = 0;

private:
    quorvex::ErrorReporter m_previous;
};

} // namespace

int runScript(const QString& outDir)
{
    // When the folder cannot be made, the run ends with 1 before any dialog service is swapped.
    if (!QDir().mkpath(outDir)) {
        say(QStringLiteral("cannot create ") + outDir);
        return 1;
    }
    // The absolute path is what the log shows and what the screenshots and PDF are written under.
    const QString out = QFileInfo(outDir).absoluteFilePath();
    SessionDialogs session(out);
    // From here every library dialog goes through session until the previous service is restored
    // below.
    quorvex::DialogService* previous = quorvex::setDialogService(&session);
    ErrorLog errors;
    int failures = 0;
    try {
        // The splash goes through the dialog service, so session.showModal keeps its screenshot.
        showSplash();
        say(QStringLiteral("the splash closed itself"));

        frmMDI main;
        main.show();
        // The session's user drags the window larger first: day cells then have room for a
        // caption beside a picture.
        main.resize(960, 640);
        // Two New commands should leave exactly two calendar windows; any other count ends the
        // session.
        action(main, "mnuFileNew")->trigger();
        action(main, "mnuFileNew")->trigger();
        const QList<frmChild*> windows = main.childForms();
        if (windows.size() != 2)
            throw quorvex::Error(5, QStringLiteral("expected two calendar windows"));
        // Tiled side by side, then given time to lay out and paint.
        main.Arrange(frmMDI::TileVertical);
        settle(400);

        // The first window shows its month picture, chosen through the menu.
        QWidget* first = windows.at(0)->Calendar1();
        // Made active before the calendar menu item triggered next.
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows.at(0)->parentWidget()));
        late::set(first, "DisplayPicture", true);
        // Queued so the file dialog opened by the menu item answers with this picture.
        session.files.enqueue(pictureFolder() + QStringLiteral("/seascape.bmp"));
        action(main, "mnuCalendarMonthPicture")->trigger();

        // The second one gets a selected day with a caption and a picture.
        QWidget* second = windows.at(1)->Calendar1();
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows.at(1)->parentWidget()));
        settle(300);
        // A day must be selected before the day picture and caption can apply; none selected ends
        // the session.
        const int day = selectDay(second);
        if (day == 0)
            throw quorvex::Error(5, QStringLiteral("no day could be selected"));
        say(QStringLiteral("selected day %1; status line: %2").arg(day).arg(main.statusText()));
        // The day's element is fetched through Days.Item and captioned by late binding.
        QObject* element = late::callObject(late::getObject(second, "Days"), "Item", {day});
        late::set(element, "Caption", QStringLiteral("Neap"));
        session.files.enqueue(pictureFolder() + QStringLiteral("/shell.ico"));
        action(main, "mnuCalendarDayPicture")->trigger();
        settle(400);
        // The main window's screenshot shows both calendars.
        if (!save(&main, out + QStringLiteral("/main.png")))
            ++failures;

        // The About box is answered by session.showModal, which keeps about.png.
        action(main, "mnuHelpAbout")->trigger();

        session.pdfPath = out + QStringLiteral("/calendar.pdf");
        // An earlier PDF is removed, so the size check below only counts this run's file.
        QFile::remove(session.pdfPath);
        action(main, "mnuFilePrint")->trigger();
        // A missing file reports size 0, so both no file and an empty file count as a failure.
        if (QFileInfo(session.pdfPath).size() > 0) {
            say(QStringLiteral("wrote ") + session.pdfPath);
        } else {
            say(QStringLiteral("no printout in ") + session.pdfPath);
            ++failures;
        }
        settle(300);
    } catch (const quorvex::Error& e) {
        say(QStringLiteral("session failed: error %1: %2").arg(e.number()).arg(e.description()));
        ++failures;
    }
    // Restored before session goes out of scope.
    quorvex::setDialogService(previous);
    // Session failures, reported errors and step failures together decide the exit code: 0 only
    // when all are zero.
    failures += session.failures + errors.count;
    return failures == 0 ? 0 : 1;
}

} // namespace tidewell
