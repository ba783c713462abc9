/*
 * Supplies the library's version record and two application-wide services: a mouse-pointer number
 * that drives at most one Qt override cursor, and the primary screen's size in twips.
 * setApplicationMousePointer checks the number, then pushes, changes or pops the override
 * depending on whether the old or new value is 0, and records the new number last.
 */
#include <quorvex/application.h>
#include <quorvex/errors.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace quorvex {

VersionInfo libraryVersion()
{
    VersionInfo info;
    info.productName = QStringLiteral("Quorvex");
    info.major = QUORVEX_VERSION_MAJOR;
    info.minor = QUORVEX_VERSION_MINOR;
    info.revision = QUORVEX_VERSION_PATCH;
    info.companyName = QStringLiteral("Quorvex Project");
    info.legalCopyright = QStringLiteral(
        "Copyright \u00A9 Quorvex Project. This library is distributed in the hope that it will be "
        "useful, but without any warranty; without even the implied warranty of merchantability "
        "or fitness for a particular purpose.");
    info.comments = QStringLiteral("Self-drawn calendar, button bar, notebook and list controls.");
    info.feedbackAddress = QStringLiteral("feedback@quorvex.example");
    info.webAddress = QStringLiteral("https://quorvex.example/");
    return info;
}

namespace {

int& currentPointer()
{
    // Shared by the getter and setter; starts at 0, the default pointer.
    static int pointer = 0;
    return pointer;
}

// The classic mouse-pointer numbers; 4 (icon) and 99 (custom) have no picture here and show the arrow.
Qt::CursorShape cursorShape(int pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// Accepts 0 to 15 and 99, so 16 or -1 are refused, while 4 passes though it shows the arrow.
bool isKnownPointer(int pointer) { return (pointer >= 0 && pointer <= 15) || pointer == 99; }

} // namespace

int applicationMousePointer() { return currentPointer(); }

void setApplicationMousePointer(int pointer)
{
    if (!isKnownPointer(pointer))
        raiseError(ErrorCode::InvalidPropertyValue);
    int& current = currentPointer();
    if (pointer == current)
        return;
    // A property, not a stack: we hold at most one override of our own, so setting 11 twice
    // and 0 once restores the normal pointer, and overrides pushed by others stay untouched.
    if (qGuiApp) {
        // Old 0 means none of our overrides is active, so push one; new 0 pops ours; otherwise
        // replace it. Example: 0→11 pushes, 11→2 changes, 2→0 restores.
        if (current == 0)
            QGuiApplication::setOverrideCursor(QCursor(cursorShape(pointer)));
        else if (pointer == 0)
            QGuiApplication::restoreOverrideCursor();
        else
            QGuiApplication::changeOverrideCursor(QCursor(cursorShape(pointer)));
    }
    // Stored even with no GUI application, where no cursor changes.
    current = pointer;
}

QSize screenSizeTwips()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return QSize();
    // 15 twips per pixel, so a 1920×1080 screen gives 28800×16200.
    return screen->size() * 15;
}

} // namespace quorvex
