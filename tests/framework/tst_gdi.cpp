// Pixel rules of the GDI layer and the drawing surface, and the child-control event semantics.
#include "testfixture.h"

#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/gdi_p.h>
#include <quorvex/private/surface_p.h>

#include <QSignalSpy>

using namespace quorvex;

namespace {
// Reference colours for the pixel checks; face is the background every surface from makeSurface is
// cleared to, so any other colour counts as ink.
const QColor face(192, 192, 192);
const QColor white(255, 255, 255);
const QColor midlight(223, 223, 223);
const QColor dark(128, 128, 128);
const QColor black(0, 0, 0);

// Reads straight from the surface's back image in its own pixels, with no scale conversion.
QColor at(const Surface& s, int x, int y) { return s.image().pixelColor(x, y); }

// A fresh pixel-scale surface cleared to button face.
std::unique_ptr<Surface> makeSurface(int w = 40, int h = 30)
{
    // Pixel scale makes the drawing coordinates equal image pixels. Fore colour 0 is the black
    // that outlines and lines are expected in. Cls clears the image to the back colour, so every
    // pixel starts as face.
    auto s = std::make_unique<Surface>();
    s->setScaleMode(Surface::Pixels);
    s->resize(w, h);
    s->setBackColor(SystemColor::ButtonFace);
    s->setForeColor(0);
    s->Cls();
    return s;
}

// The columns of one row where the pixel differs from the background.
QList<int> inkColumns(const Surface& s, int y)
{
    // Scans the row left to right, so first() and last() are the leftmost and rightmost ink; an
    // empty list means the row has no ink.
    QList<int> xs;
    for (int x = 0; x < s.image().width(); ++x)
        if (at(s, x, y) != face)
            xs << x;
    return xs;
}

// Every kind of drawing step once, some of it running past the surface's edges.
void drawSampler(Surface& s, bool withText)
{
    // Clears first so the same call gives the same picture on a fresh surface and on a redirected
    // one.
    s.Cls();
    gdi::DrawEdge(s, {1, 1, 30, 20}, gdi::EDGE_RAISED, gdi::BF_RECT);
    // On the 60×42 surfaces the sampler is used on, this edge ends at the last row and column; the
    // Box line below runs past both edges, and the picture overruns the right side by one column,
    // which exercises clipping.
    gdi::DrawEdge(s, {32, 3, 60, 41}, gdi::EDGE_SUNKEN, gdi::BF_RECT);
    s.setFillStyle(Surface::Solid);
    s.setFillColor(rgbColor(255, 0, 0));
    gdi::Rectangle(s, 5, 24, 28, 38);
    // Leaves the fill transparent, which redirectedDrawingLandsOnTheSamePixels later checks as the
    // surface's own state.
    s.setFillStyle(Surface::Transparent);
    gdi::MoveToEx(s, 2, 39);
    gdi::LineTo(s, 58, 2);
    gdi::MoveToEx(s, 40, 10);
    gdi::LineTo(s, 40, 30);
    s.Line(8, 3, 25, 3, rgbColor(0, 0, 255));
    s.Line(35, 25, 70, 50, rgbColor(0, 128, 0), Surface::Box);
    s.PSet(45, 35, rgbColor(255, 255, 0));
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    s.PaintImage(picture, 55, 36, 6, 5);
    if (withText) {
        // Text is optional because redirectedDrawingScalesAsSquares compares pixel by pixel at
        // twice the scale, and the check is left without text there.
        gdi::DrawText(s, QStringLiteral("Ab\n12"), {6, 5, 29, 40}, gdi::DT_CENTER);
        s.setCurrentX(33);
        s.setCurrentY(5);
        s.Print(QStringLiteral("Wy"));
    }
}
} // namespace

// Each slot draws on a fresh surface from makeSurface and reads single pixels, so expected
// positions follow from the right-and-bottom-exclusive rectangle rule.
class TestGdi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawEdge_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QColor>("outerTopLeft");
        QTest::addColumn<QColor>("outerBottomRight");
        QTest::addColumn<QColor>("innerTopLeft");
        QTest::addColumn<QColor>("innerBottomRight");
        // Each row gives the colours of the outer and inner rings. Raised puts the light colours
        // top-left, and sunken puts them bottom-right.
        QTest::newRow("raised") << gdi::EDGE_RAISED << midlight << black << white << dark;
        QTest::newRow("sunken") << gdi::EDGE_SUNKEN << dark << white << black << midlight;
    }

    void drawEdge()
    {
        QFETCH(int, edge);
        QFETCH(QColor, outerTopLeft);
        QFETCH(QColor, outerBottomRight);
        QFETCH(QColor, innerTopLeft);
        QFETCH(QColor, innerBottomRight);
        auto s = makeSurface();
        // With {5, 4, 25, 20} the last drawn column is 24 and the last drawn row is 19, because
        // the right and bottom are excluded.
        gdi::DrawEdge(*s, {5, 4, 25, 20}, edge, gdi::BF_RECT);
        // Outer ring: top row up to right - 2, the top-right corner belongs to the right side.
        QCOMPARE(at(*s, 5, 4), outerTopLeft);
        // The top row runs through column 23. Column 24 on row 4 already takes the bottom-right
        // colour.
        QCOMPARE(at(*s, 23, 4), outerTopLeft);
        QCOMPARE(at(*s, 24, 4), outerBottomRight);
        // The left column likewise stops at row 18, and row 19 belongs to the bottom side.
        QCOMPARE(at(*s, 5, 18), outerTopLeft);
        QCOMPARE(at(*s, 5, 19), outerBottomRight);
        QCOMPARE(at(*s, 24, 19), outerBottomRight);
        // Inner ring one pixel in.
        QCOMPARE(at(*s, 6, 5), innerTopLeft);
        QCOMPARE(at(*s, 23, 5), innerBottomRight);
        QCOMPARE(at(*s, 6, 18), innerBottomRight);
        // Nothing outside the rectangle, nothing in the middle, right and bottom excluded.
        QCOMPARE(at(*s, 25, 10), face);
        QCOMPARE(at(*s, 10, 20), face);
        QCOMPARE(at(*s, 4, 10), face);
        // Column 12 on row 10 is well inside both rings and must remain background.
        QCOMPARE(at(*s, 12, 10), face);
    }

    void rectangleExcludesRightAndBottom()
    {
        auto s = makeSurface();
        s->setFillStyle(Surface::Solid);
        s->setFillColor(rgbColor(255, 0, 0));
        // The outline covers columns 2 to 9 and rows 3 to 7 in the black fore colour, and the fill
        // colour takes only the inside.
        gdi::Rectangle(*s, 2, 3, 10, 8);
        QCOMPARE(at(*s, 2, 3), black);
        QCOMPARE(at(*s, 9, 3), black);
        QCOMPARE(at(*s, 9, 7), black);
        QCOMPARE(at(*s, 10, 3), face);
        QCOMPARE(at(*s, 2, 8), face);
        QCOMPARE(at(*s, 3, 4), QColor(255, 0, 0));
        QCOMPARE(at(*s, 8, 6), QColor(255, 0, 0));

        s->setFillStyle(Surface::Transparent);
        s->Cls();
        gdi::Rectangle(*s, 2, 3, 10, 8);
        // With a transparent fill only the outline is drawn, so the middle keeps the background.
        QCOMPARE(at(*s, 5, 5), face);
    }

    void lineToLeavesEndPoint_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("horizontal") << QPoint(2, 5) << QPoint(12, 5);
        QTest::newRow("vertical") << QPoint(7, 1) << QPoint(7, 20);
        // The third row runs up and left, checking that the excluded end point and the step back
        // from it also hold for negative directions.
        QTest::newRow("diagonal back") << QPoint(20, 20) << QPoint(10, 10);
    }

    void lineToLeavesEndPoint()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        auto s = makeSurface();
        gdi::MoveToEx(*s, from.x(), from.y());
        gdi::LineTo(*s, to.x(), to.y());
        QCOMPARE(at(*s, from.x(), from.y()), black);
        // LineTo leaves the end pixel undrawn, but the pen moves there, as the last check shows.
        QCOMPARE(at(*s, to.x(), to.y()), face);
        // Steps one pixel back toward the start on each axis. For (20,20) to (10,10) both x and y
        // add 1, which gives (11,11).
        const QPoint before(to.x() - (to.x() > from.x()) + (to.x() < from.x()),
                            to.y() - (to.y() > from.y()) + (to.y() < from.y()));
        QCOMPARE(at(*s, before.x(), before.y()), black);
        QCOMPARE(s->penPosition(), to);
    }

    void drawTextAlignment()
    {
        auto s = makeSurface(120, 30);
        const int textWidth = int(s->TextWidth(QStringLiteral("88")));
        // Half a text height down from row 0 is a row that crosses the glyphs.
        const int y = int(s->TextHeight(QStringLiteral("8"))) / 2;
        struct Case
        {
            int format;
            int expectedLeft;
            int expectedRight;
        };
        // Ink of "88" lies within its advance box; the box sits per the alignment.
        const Case cases[] = {{gdi::DT_LEFT, 10, 10 + textWidth},
                              {gdi::DT_CENTER, 10 + (100 - textWidth) / 2, 10 + (100 - textWidth) / 2 + textWidth},
                              {gdi::DT_RIGHT, 110 - textWidth, 110}};
        for (const Case& c : cases) {
            s->Cls();
            gdi::DrawText(*s, QStringLiteral("88"), {10, 0, 110, 30}, c.format);
            const QList<int> ink = inkColumns(*s, y);
            QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(c.format)));
            // Glyph ink may start up to 2 pixels inside its advance box and end up to 3 pixels
            // short of the box's right edge.
            QVERIFY(ink.first() >= c.expectedLeft && ink.first() <= c.expectedLeft + 2);
            QVERIFY(ink.last() < c.expectedRight && ink.last() >= c.expectedRight - 3);
        }
    }

    void drawTextBreaksOnlyAtLineBreaksAndClips()
    {
        auto s = makeSurface(200, 60);
        const int lineHeight = int(s->TextHeight(QStringLiteral("A")));
        // Format 0 breaks only at line breaks. The space in "one two" does not wrap, and \r\n
        // counts as a single break, so the text is two lines high.
        const int height = gdi::DrawText(*s, QStringLiteral("one two\r\nthree"), {0, 0, 200, 60}, 0);
        QCOMPARE(height, 2 * lineHeight);
        s->Cls();
        // A rectangle one line high shows the first line only.
        gdi::DrawText(*s, QStringLiteral("WWW\nWWW"), {0, 0, 200, lineHeight}, 0);
        bool inkBelow = false;
        // Rows lineHeight to 2·lineHeight−1 are where a second line would land.
        for (int y = lineHeight; y < 2 * lineHeight; ++y)
            inkBelow = inkBelow || !inkColumns(*s, y).isEmpty();
        QVERIFY(!inkBelow);
        // A narrow rectangle clips the line instead of wrapping it.
        s->Cls();
        gdi::DrawText(*s, QStringLiteral("WWWWWWWW"), {0, 0, 12, 60}, 0);
        // Without wrapping, the overlong line simply stops at the rectangle's right edge at 12.
        QVERIFY(inkColumns(*s, lineHeight / 2).last() < 12);
    }

    void rotatedFontPrintsUpward()
    {
        auto s = makeSurface(60, 80);
        const gdi::FontHandle font = gdi::CreateFontIndirect({-11, 900, QStringLiteral("DejaVu Sans")});
        const gdi::FontHandle previous = gdi::SelectObject(*s, font);
        // A handle of 0 means the surface had no font selected before this one.
        QCOMPARE(previous, gdi::FontHandle(0));
        s->setCurrentX(10);
        s->setCurrentY(70);
        s->Print(QStringLiteral("WWWW"));
        // Text that reads upward spans more rows than columns.
        int top = 80, bottom = -1, left = 60, right = -1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 60; ++x)
                if (at(*s, x, y) != face) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        // The ink's bounding box must be more than twice as tall as it is wide, and it must not
        // run below the print start at row 70.
        QVERIFY(bottom - top > 2 * (right - left));
        QVERIFY(bottom <= 70);
        // SelectObject returns the handle it replaces, so restoring previous gives back the
        // rotated font.
        QCOMPARE(gdi::SelectObject(*s, previous), font);
        QVERIFY(gdi::DeleteObject(font));
        // A second delete of the same handle fails.
        QVERIFY(!gdi::DeleteObject(font));
    }

    void redirectedDrawingLandsOnTheSamePixels()
    {
        auto screen = makeSurface(60, 42);
        drawSampler(*screen, true);

        auto redirected = makeSurface(60, 42);
        QImage page(60, 42, QImage::Format_RGB32);
        // The page is prefilled white, so matching the screen image shows that Cls under
        // redirection also paints the background onto the painter.
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            // The redirection lasts only for this scope. When the guard is destroyed the surface
            // must have no redirection, as checked below.
            const SurfaceRedirect onto(*redirected, painter);
            drawSampler(*redirected, true);
        }
        QCOMPARE(page, screen->image());
        // The surface itself kept its picture and its drawing state.
        QCOMPARE(redirected->image().pixelColor(3, 3), face);
        QCOMPARE(redirected->image().pixelColor(10, 30), face);
        QCOMPARE(redirected->FillStyle(), int(Surface::Transparent));
        // The sampler set the fill colour to red and moved the pen and CurrentY. The surface reads
        // back 0 and the origin, so state changed while redirected does not stay.
        QCOMPARE(redirected->FillColor(), OleColor(0));
        QCOMPARE(redirected->penPosition(), QPoint(0, 0));
        QCOMPARE(redirected->CurrentY(), 0.0);
        QVERIFY(!redirected->redirection());
    }

    // Text on the screen is copied from tiles where the pixels under it are plain; drawn onto a
    // printer's painter it is drawn glyph by glyph. Both must give the same pixels.
    void textFromTilesMatchesTextDrawnDirectly_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("crossed");
        QTest::newRow("small plain area") << QRect(4, 4, 40, 16) << int(gdi::DT_LEFT) << false;
        QTest::newRow("large plain area") << QRect(2, 2, 150, 60) << int(gdi::DT_CENTER) << false;
        QTest::newRow("area crossed by a line") << QRect(2, 2, 60, 20) << int(gdi::DT_RIGHT) << true;
        QTest::newRow("large area crossed by a line") << QRect(2, 2, 150, 60) << int(gdi::DT_RIGHT) << true;
        // The last two rows use rectangles smaller than the text, so clipping at the bottom and at
        // the left is covered too.
        QTest::newRow("text cut at the bottom") << QRect(2, 2, 60, 8) << int(gdi::DT_RIGHT) << true;
        QTest::newRow("text cut at the left") << QRect(2, 2, 9, 20) << int(gdi::DT_RIGHT) << true;
    }

    void textFromTilesMatchesTextDrawnDirectly()
    {
        QFETCH(QRect, area);
        QFETCH(int, format);
        QFETCH(bool, crossed);
        const auto draw = [&](Surface& s) {
            s.Cls();
            // A line down the area's left side, away from right-aligned text: a day's cell edge.
            if (crossed)
                s.Line(area.left(), area.top(), area.left(), area.bottom(), rgbColor(0, 0, 255));
            // QRect's right() and bottom() are inclusive, hence the +1 to give the exclusive right
            // and bottom that DrawText takes.
            gdi::DrawText(s, QStringLiteral("28"), {area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                          format);
        };
        auto screen = makeSurface(160, 70);
        // Twice: the first draw may make the tile, the second copies it.
        draw(*screen);
        draw(*screen);
        auto printed = makeSurface(160, 70);
        QImage page(160, 70, QImage::Format_RGB32);
        {
            QPainter painter(&page);
            const SurfaceRedirect onto(*printed, painter);
            draw(*printed);
        }
        QCOMPARE(page, screen->image());
        // Guards against both paths drawing nothing, which would also make the images equal.
        QVERIFY(screen->image() != makeSurface(160, 70)->image());
    }

    void redirectedDrawingScalesAsSquares()
    {
        // On a painter that doubles everything, each pixel becomes a square of four.
        auto screen = makeSurface(60, 42);
        drawSampler(*screen, false);
        auto redirected = makeSurface(60, 42);
        // The page is twice the surface in each direction, to hold the doubled drawing.
        QImage page(120, 84, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.scale(2, 2);
            const SurfaceRedirect onto(*redirected, painter);
            drawSampler(*redirected, false);
        }
        // Every logical pixel (x, y) maps to the four page pixels from (2x, 2y) to (2x+1, 2y+1),
        // and each must match the screen pixel.
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 60; ++x)
                for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                    QVERIFY2(page.pixelColor(QPoint(2 * x, 2 * y) + corner) == at(*screen, x, y),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    void redirectedTextKeepsItsSizeOnAFinerDevice()
    {
        // A point size is resolved at the device's resolution; on a device of twice the dots
        // under a painter that doubles, the text must come out twice as wide, not four times.
        const auto inkWidth = [](const QImage& image) {
            int left = image.width(), right = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) != face)
                        left = std::min(left, x), right = std::max(right, x);
            // The width from the leftmost to the rightmost non-face column over the whole image,
            // counting both ends.
            return right - left + 1;
        };
        auto s = makeSurface(100, 30);
        s->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        gdi::DrawText(*s, QStringLiteral("WWW"), {0, 0, 100, 30}, 0);
        s->setCurrentY(15);
        s->Print(QStringLiteral("WWW"));
        const int onScreen = inkWidth(s->image());

        QImage page(200, 60, QImage::Format_RGB32);
        // Doubling dots per metre makes the page a device of twice the resolution, which together
        // with the painter's scale is what the test covers.
        page.setDotsPerMeterX(2 * s->image().dotsPerMeterX());
        page.setDotsPerMeterY(2 * s->image().dotsPerMeterY());
        {
            QPainter painter(&page);
            painter.scale(2, 2);
            const SurfaceRedirect onto(*s, painter);
            s->Cls();
            gdi::DrawText(*s, QStringLiteral("WWW"), {0, 0, 100, 30}, 0);
            s->setCurrentY(15);
            s->Print(QStringLiteral("WWW"));
        }
        // Allows 4 pixels of difference for rounding of glyph advances at the finer size.
        QVERIFY2(qAbs(inkWidth(page) - 2 * onScreen) <= 4, qPrintable(QString::number(inkWidth(page))));
    }

    void surfaceKeepsItsImageAcrossResize()
    {
        auto s = makeSurface(20, 20);
        s->PSet(5, 5, rgbColor(255, 0, 0));
        s->resize(40, 40);
        QCOMPARE(at(*s, 5, 5), QColor(255, 0, 0));
        // The area added by the resize is filled with the back colour rather than left undefined.
        QCOMPARE(at(*s, 30, 30), face);
    }

    void twipScaleConvertsCoordinates()
    {
        auto s = makeSurface(20, 20);
        s->setScaleMode(Surface::Twips);
        // 20 pixels read as 300 twips, which is 15 twips per pixel. The point (150, 75) therefore
        // lands on pixel (10, 5).
        QCOMPARE(s->ScaleWidth(), 300.0);
        s->PSet(150, 75, rgbColor(0, 0, 255));
        QCOMPARE(at(*s, 10, 5), QColor(0, 0, 255));
    }

    void paintPictureCropsFromSource()
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < 10; ++y)
            image.setPixelColor(9, y, Qt::red);
        auto s = makeSurface();
        s->PaintPicture(Picture::fromImage(image), 2, 2, 5, 5, 0, 0, 5, 5);
        QCOMPARE(at(*s, 2, 2), QColor(Qt::blue));
        QCOMPARE(at(*s, 6, 6), QColor(Qt::blue));
        // The destination covers pixels 2 to 6, so column 7 stays background.
        QCOMPARE(at(*s, 7, 2), face);
    }

    void backImageStaysBoundedHoweverLargeTheSurface()
    {
        // Qt takes widgets up to 16777215 pixels a side: 1.3 GB of back image at this height.
        Surface s;
        s.setScaleMode(Surface::Pixels);
        s.setBackColor(rgbColor(0, 128, 0));
        s.resize(QWIDGETSIZE_MAX, 20);
        s.Cls();
        // The back image is capped at maximumControlPixels wide, however wide the surface.
        QCOMPARE(s.image().size(), QSize(maximumControlPixels, 20));
        s.Line(0, 0, 9000, 0, rgbColor(255, 0, 0));
        // What lies past the image shows the back colour.
        QImage shown(100, 20, QImage::Format_RGB32);
        shown.fill(Qt::black);
        // The region starts 50 pixels before the image ends, so shown columns 0 to 49 come from
        // the image and 50 to 99 lie past it.
        s.render(&shown, QPoint(), QRegion(maximumControlPixels - 50, 0, 100, 20));
        // Column 10, row 0 comes from the red line inside the image. Row 10 there and anything
        // past the image both show the green back colour.
        QCOMPARE(shown.pixelColor(10, 0), QColor(255, 0, 0));
        QCOMPARE(shown.pixelColor(10, 10), QColor(0, 128, 0));
        QCOMPARE(shown.pixelColor(60, 10), QColor(0, 128, 0));
    }

    void mouseEventsCarryButtonShiftAndPosition()
    {
        Surface s;
        s.setScaleMode(Surface::Pixels);
        s.resize(50, 50);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QStringList events;
        connect(&s, &Surface::MouseDown, this, [&](int b, int sh, double x, double y) {
            events << QStringLiteral("down %1 %2 %3 %4").arg(b).arg(sh).arg(x).arg(y);
        });
        connect(&s, &Surface::MouseUp, this, [&](int b, int sh, double x, double y) {
            events << QStringLiteral("up %1 %2 %3 %4").arg(b).arg(sh).arg(x).arg(y);
        });
        connect(&s, &Surface::DblClick, this, [&] { events << QStringLiteral("dbl"); });
        QTest::mouseClick(&s, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(7, 9));
        // A real double-click: press, release, the second press as a double-click, release.
        QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
        QTest::mouseDClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
        // Right button with Shift and Control arrives as button 2 and shift 3, and left with no
        // modifiers as 1 and 0, in logical coordinates. DblClick comes after the second click's
        // MouseUp and before the final release's MouseUp.
        QCOMPARE(
            events,
            QStringList({QStringLiteral("down 2 3 7 9"), QStringLiteral("up 2 3 7 9"), QStringLiteral("down 1 0 3 4"),
                         QStringLiteral("up 1 0 3 4"), QStringLiteral("dbl"), QStringLiteral("up 1 0 3 4")}));
    }

    void scrollBarReportsChangeForCodeAndScrollWhileDragging()
    {
        HScrollBar bar;
        bar.setMax(100);
        bar.resize(200, 16);
        QSignalSpy change(&bar, &HScrollBar::Change);
        QSignalSpy scroll(&bar, &HScrollBar::Scroll);
        bar.setValue(30);
        QCOMPARE(change.count(), 1);
        // Setting the value it already holds raises no second Change.
        bar.setValue(30);
        QCOMPARE(change.count(), 1);
        // Dragging: the thumb moves, the value waits for the release.
        bar.setSliderDown(true);
        bar.setSliderPosition(60);
        QCOMPARE(scroll.count(), 1);
        QCOMPARE(change.count(), 1);
        // While the thumb is held, Value already reads the dragged position, but Change waits
        // until the release.
        QCOMPARE(bar.Value(), 60);
        bar.setSliderDown(false);
        QCOMPARE(change.count(), 2);
        QCOMPARE(bar.Value(), 60);
    }

    void textBoxKeyDownCanSwallowKeys()
    {
        TextBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The handler takes the code by reference and zeroes it to swallow the key. It does so
        // only when the code is 13 and bit 2 of shift is set.
        connect(&box, &TextBox::KeyDown, this, [](int& code, int shift) {
            if (code == 13 && (shift & 2))
                code = 0;
        });
        QTest::keyClicks(&box, QStringLiteral("ab"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("c"));
        QTest::keyClick(&box, Qt::Key_Return, Qt::ControlModifier);
        // The plain Return was kept as a line break, and the Ctrl+Return after "c" was swallowed.
        QCOMPARE(box.Text(), QStringLiteral("ab\nc"));
    }
};

QUORVEX_TEST_MAIN(TestGdi)
#include "tst_gdi.moc"
