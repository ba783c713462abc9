#ifndef QUORVEX_CALENDARFIXTURE_H
#define QUORVEX_CALENDARFIXTURE_H

// A shown calendar of the standard size with a pinned text height, plus a recorder of
// every event it raises, in order.
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/calendar.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/surface_p.h>

#include <QFontMetrics>

#include <memory>

namespace quorvex::test {

/// A DejaVu Sans size whose line height is the given number of pixels.
inline QFont fontOfHeight(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleStrategy(QFont::NoAntialias);
    for (int size = 3; size < 40; ++size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() == pixels)
            return font;
    }
    qFatal("no DejaVu Sans size with a line height of %d pixels", pixels);
    return font;
}

/// The geometry of the standard 291 × 162 calendar with a 9-pixel line height: caption and
/// weekday rows of 15, the grid from 30 in rows of 19, the footer from 146.
namespace layout {
constexpr int textHeight = 9;
constexpr int startLeft = 2;
constexpr int itemWidth = 41;
constexpr int itemHeight = 19;
constexpr int gridTop = 30;
constexpr int footerTop = 146;
} // namespace layout

class CalendarFixture
{
public:
    explicit CalendarFixture(int textHeight = layout::textHeight)
        : clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)))
    {
        host = std::make_unique<QWidget>();
        host->setFont(fontOfHeight(textHeight));
        calendar = new Calendar(host.get());
        calendar->InitProperties();
        host->resize(calendar->size());
        host->show();
        if (!QTest::qWaitForWindowExposed(host.get()))
            qWarning("the calendar window was not exposed");
        // Park the pointer away from the control so no hilite is kept by accident.
        QCursor::setPos(host->mapToGlobal(QPoint(-50, -50)));
        // Showing resized the control; let its deferred repaint run.
        clock.advance(100);
        Q_EMIT calendar->findChild<Timer*>(QStringLiteral("Timer2"))->Tick();
        log.attach(calendar);
        // Property-changed notices are the host's business, not events.
        log.ignore({QStringLiteral("propertyChanged")});
    }

    Surface* surface() const { return calendar->findChild<Surface*>(QStringLiteral("picScreen")); }

    /// The top-left corner of the cell of a grid position.
    static QPoint cellOrigin(int row, int column)
    {
        return QPoint(layout::startLeft + column * layout::itemWidth, layout::gridTop + row * layout::itemHeight);
    }
    /// The centre of the cell of a grid position.
    static QPoint cellCentre(int row, int column)
    {
        return QPoint(layout::startLeft + column * layout::itemWidth + layout::itemWidth / 2,
                      layout::gridTop + row * layout::itemHeight + layout::itemHeight / 2);
    }
    /// The centre of a day's cell, given the column of the 1st.
    static QPoint dayCentre(int day, int firstColumn)
    {
        const int cell = day + firstColumn - 1;
        return cellCentre(cell / 7, cell % 7);
    }

    void click(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(surface(), button, mods, p);
        QTest::mouseRelease(surface(), button, mods, p);
    }
    void doubleClick(QPoint p)
    {
        click(p);
        QTest::mouseDClick(surface(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, p);
    }

    FixedClock clock;
    ErrorRecorder errors;
    std::unique_ptr<QWidget> host;
    Calendar* calendar = nullptr;
    EventRecorder log;
};

} // namespace quorvex::test

#endif
