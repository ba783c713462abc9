// What a printed calendar is on paper: text a reader can select, lines, and only the pictures
// the calendar holds as images, where the printed picture of the calendar always went.
#include "calendarfixture.h"

#include <quorvex/private/calendar_accessible_p.h>
#include <quorvex/private/calendar_p.h>

#include <quorvex/printing.h>

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quorvex;
using namespace quorvex::test;

namespace {
// A picture of many colours: a lossy encoding would change them.
Picture stripedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor::fromHsv((x * 30 + y * 7) % 360, 255, x % 2 ? 255 : 128));
    return Picture::fromImage(image);
}

bool havePoppler()
{
    for (const char* tool : {"pdffonts", "pdftotext", "pdfimages", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

QString popplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rows of a poppler listing below its line of dashes, split at blanks.
QList<QStringList> listedRows(const QString& listing)
{
    QList<QStringList> rows;
    bool below = false;
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (below)
            rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        below = below || line.startsWith(QLatin1String("---"));
    }
    return rows;
}
} // namespace

class TestCalendarPrint : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString pdf;
    QRectF printable; ///< the page's printable area, in points
    int yearBoxWidth = 0;
    QImage shown; ///< the back image when it was printed
    int pictureBottom = 0;

private Q_SLOTS:
    void initTestCase()
    {
        CalendarFixture f;
        Calendar& c = *f.calendar;
        c.setSelDay(12);
        c.Days()->at(12)->setCaption(QStringLiteral("Dentist"));
        c.Days()->at(20)->setPicture(stripedPicture(12, 10));
        c.Refresh();
        // The pointer keeps a hilite on day 5, which is part of what the calendar shows.
        const QPoint day5 = CalendarFixture::dayCentre(5, 5);
        QCursor::setPos(f.surface()->mapToGlobal(day5));
        QTest::mouseMove(f.surface(), day5);
        shown = f.surface()->image().copy();
        // Day 20 sits in the fourth row; its picture ends 3 pixels above the cell's bottom.
        pictureBottom = CalendarFixture::cellOrigin(3, 3).y() + layout::itemHeight - 4;
        pdf = dir.filePath(QStringLiteral("calendar.pdf"));
        c.printSettings().setDeviceName(pdf);
        QVERIFY(c.GoPrint(true));
        QVERIFY(f.errors.reports.isEmpty());
        printable = c.printSettings().printer().pageLayout().paintRect(QPageLayout::Point);
        yearBoxWidth = QFontMetrics(fontOfHeight(layout::textHeight)).horizontalAdvance(QStringLiteral("WWWW")) + 4;
    }

    void theTextIsTextInAnEmbeddedFont()
    {
        if (!havePoppler())
            QSKIP("poppler-utils are not installed");
        const QList<QStringList> fonts = listedRows(popplerOutput(QStringLiteral("pdffonts"), {pdf}));
        QVERIFY(!fonts.isEmpty());
        for (const QStringList& font : fonts)
            QVERIFY2(font.contains(QStringLiteral("yes")), qPrintable(font.join(QLatin1Char(' '))));
        const QString text = popplerOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const char* word : {"January", "1999", "Dentist", "Wed", "1/12/99"})
            QVERIFY2(text.contains(QLatin1String(word)), word);
    }

    void onlyTheDayPictureIsAnImageKeptExactly()
    {
        if (!havePoppler())
            QSKIP("poppler-utils are not installed");
        const QList<QStringList> images = listedRows(popplerOutput(QStringLiteral("pdfimages"), {"-list", pdf}));
        QCOMPARE(images.size(), 1);
        const QStringList& image = images.first();
        // page num type width height color comp bpc enc interp object id x-ppi y-ppi …
        QCOMPARE(image.at(3), QStringLiteral("12"));
        QCOMPARE(image.at(4), QStringLiteral("10"));
        QVERIFY2(image.at(8) != QLatin1String("jpeg"), qPrintable(image.join(QLatin1Char(' '))));
        // One picture pixel is one screen pixel at 96 dpi, as before.
        QCOMPARE(image.at(12), QStringLiteral("96"));
        QCOMPARE(image.at(13), QStringLiteral("96"));
    }

    void theCalendarSitsAtTheTopLeftOfThePrintableArea()
    {
        if (!havePoppler())
            QSKIP("poppler-utils are not installed");
        // pdftotext -bbox: <word xMin="…" yMin="…" xMax="…" yMax="…">1999</word>, in points.
        const QString html = popplerOutput(QStringLiteral("pdftotext"), {"-bbox", pdf, QStringLiteral("-")});
        const QRegularExpression word(
            QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">1999<)re"));
        const QRegularExpressionMatch year = word.match(html);
        QVERIFY2(year.hasMatch(), qPrintable(html));
        const double pointsPerPixel = 72.0 / 96.0;
        const double width = 291;
        // The year is centred in its box at the right end of the caption row, 3 pixels down.
        const double boxCentre = (width - yearBoxWidth - 1 + width - 1) / 2;
        const double centre = (year.captured(1).toDouble() + year.captured(3).toDouble()) / 2;
        QVERIFY2(qAbs(centre - (printable.left() + boxCentre * pointsPerPixel)) < 1.5, qPrintable(html));
        const double top = year.captured(2).toDouble();
        QVERIFY2(qAbs(top - (printable.top() + 3 * pointsPerPixel)) < 2, qPrintable(html));
    }

    void thePageShowsTheLinesAndPicturesOfTheScreen()
    {
        if (!havePoppler())
            QSKIP("poppler-utils are not installed");
        // Four dots a screen pixel, without smoothing (poppler leaves pictures scaled by four or
        // more unblended): each pixel's colour fills its square. Only the calendar's part of the page.
        const QPoint origin = (printable.topLeft() * 384 / 72).toPoint();
        const QString stem = dir.filePath(QStringLiteral("page"));
        popplerOutput(QStringLiteral("pdftoppm"),
                      {"-r", "384", "-aa", "no", "-aaVector", "no", "-x", QString::number(origin.x()), "-y",
                       QString::number(origin.y()), "-W", QString::number(4 * shown.width() + 8), "-H",
                       QString::number(4 * shown.height() + 8), "-png", "-singlefile", pdf, stem});
        const QImage page(stem + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        const QPointF offset = printable.topLeft() * 384 / 72 - origin;
        // The top lines of the six rows of cells (one of them hilited) and the last line of the
        // day picture hold no text.
        QList<int> lines{pictureBottom};
        for (int row = 0; row < 6; ++row)
            lines << CalendarFixture::cellOrigin(row, 0).y();
        for (const int y : lines)
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint inPage(int(offset.x() + 4 * x + 2), int(offset.y() + 4 * y + 2));
                QVERIFY2(page.pixelColor(inPage) == shown.pixelColor(x, y),
                         qPrintable(QStringLiteral("%1,%2 %3 %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(page.pixelColor(inPage).name(), shown.pixelColor(x, y).name())));
            }
    }

    // The week numbers are part of what the calendar shows, so of what it prints: the first
    // row's week stands left of the first day column.
    void thePageShowsTheWeekNumbers()
    {
        if (!havePoppler())
            QSKIP("poppler-utils are not installed");
        CalendarFixture f;
        Calendar& c = *f.calendar;
        QVERIFY(c.setProperty("ShowWeekNumbers", true));
        const QString weeksPdf = dir.filePath(QStringLiteral("weeks.pdf"));
        c.printSettings().setDeviceName(weeksPdf);
        QVERIFY(c.GoPrint(true));
        const QRectF area = c.printSettings().printer().pageLayout().paintRect(QPageLayout::Point);
        const QString html = popplerOutput(QStringLiteral("pdftotext"), {"-bbox", weeksPdf, QStringLiteral("-")});
        // January 1999 begins in the week of Monday, December 28, 1998: week 53.
        const QRegularExpression word(
            QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">53<)re"));
        const QRegularExpressionMatch week = word.match(html);
        QVERIFY2(week.hasMatch(), qPrintable(html));
        const double pointsPerPixel = 72.0 / 96.0;
        const QRect box = currentCalendarLayout(c).weekNumberRect(0);
        const double right = area.left() + (box.left() + box.width()) * pointsPerPixel;
        QVERIFY2(week.captured(3).toDouble() <= right, qPrintable(html));
        QVERIFY2(week.captured(1).toDouble() >= area.left() + box.left() * pointsPerPixel, qPrintable(html));
        const double top = area.top() + box.top() * pointsPerPixel;
        QVERIFY2(week.captured(2).toDouble() >= top
                     && week.captured(4).toDouble() <= top + box.height() * pointsPerPixel,
                 qPrintable(html));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void thePreviewDrawsTheCalendarOnOnePage()
    {
        CalendarFixture f;
        ScriptedDialogs dialogs;
        int pages = -1;
        QImage previewed;
        dialogs.modalHandler = [&](QDialog* dialog) {
            if (!qobject_cast<QPrintPreviewDialog*>(dialog))
                return int(QDialog::Accepted);
            dialog->show();
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            pages = preview->pageCount();
            previewed = preview->grab().toImage();
            dialog->hide();
            return int(QDialog::Accepted);
        };
        QVERIFY(f.calendar->GoPreview());
        QCOMPARE(pages, 1);
        // The page shows the calendar's button-face grey somewhere.
        bool grey = false;
        for (int y = 0; y < previewed.height() && !grey; ++y)
            for (int x = 0; x < previewed.width() && !grey; ++x)
                grey = previewed.pixelColor(x, y) == QColor(192, 192, 192);
        QVERIFY(grey);
        QVERIFY(f.errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestCalendarPrint)
#include "tst_calendar_print.moc"
