// The notebook as its host and its user meet it: the image from the page formulas, releases and
// their events, tooltips, event order, persistence and widgets on the pages.
#include <quorvex/notebook.h>
#include <quorvex/private/notebook_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include "../../examples/notebook/notebookhost.h"
#include "eventrecorder.h"
#include "testfixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <limits>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Colours the tests read back from the surface image. face is the background. white and dark are
// the border's top-left and bottom-right edges. black is the outlines, rings and caption ink. page
// is the page fill. midlight is the greyed ink of a disabled notebook at run time.
const QColor face(192, 192, 192);
const QColor white(255, 255, 255);
const QColor dark(128, 128, 128);
const QColor midlight(223, 223, 223);
const QColor black(0, 0, 0);
const QColor page(255, 255, 225);

// Converts twips to surface pixels at 15 twips each, rounding to the nearest: px(135) = 9, px(435)
// = 29, px(2467) = 164.
int px(double twips) { return int(std::lround(twips / 15.0)); }

// The page formulas at the surface's size, with the test font's metrics.
struct Metrics
{
    // Takes the surface's size in pixels and keeps it in twips, 4800 × 3600 for the default 320 ×
    // 240. It derives the other fields with the formulas the tests expect of the layout, so pixels
    // can be found without reading the notebook's internals.
    explicit Metrics(int widthPx = 320, int heightPx = 240)
        : w(widthPx * 15)
        , h(heightPx * 15)
    {
        // The application font serves as the measuring font. A 13-pixel line gives 13 × 15 + 120 =
        // 315 twips for the tab column.
        const QFontMetrics fm(QApplication::font());
        tabWidth = fm.height() * 15 + 120;
        // Two tab columns and 390 twips of margins and spine come off the width, and the rest is
        // halved by integer division: (4800 − 1020) / 2 = 1890.
        pageWidth = (w - (2 * tabWidth + 390)) / 2;
        // Pages start 135 twips down and 270 comes off the height in all: 3600 − 270 = 3330.
        pageHeight = h - 270;
        // The left page starts 135 twips past the tab column (450). The right page starts 255 past
        // the left page's end: 315 + 1890 + 255 = 2460.
        page1Left = tabWidth + 135;
        page2Left = tabWidth + pageWidth + 255;
        // A tab's thickness across the column, computed the same way as the column's width.
        breadth = fm.height() * 15 + 120;
    }
    // The run of a tab down the page for a caption: its advance in twips plus 120, so a 20-pixel
    // caption takes 420.
    int length(const QString& caption) const
    {
        return QFontMetrics(QApplication::font()).horizontalAdvance(caption) * 15 + 120;
    }
    int w, h, tabWidth, pageWidth, pageHeight, page1Left, page2Left, breadth;
};

// Tabs are numbered from 1, so the loop runs from 1 to Count() inclusive. An empty collection
// gives an empty list.
QStringList tabNames(const CNBTabCol& tabs)
{
    QStringList names;
    for (int i = 1; i <= tabs.Count(); ++i)
        names << tabs.at(i)->Name();
    return names;
}

// A shown notebook, made through the registry by its class name, that fills a window of the given
// size. It has one tab per name, whose tooltip is "tip " followed by the name. Its helpers read
// the surface image and drive the surface with synthetic mouse events.
struct Book
{
    explicit Book(const QStringList& tabs = {}, QSize size = QSize(320, 240))
    {
        window.resize(size);
        notebook = qobject_cast<NoteBook*>(createControl(QStringLiteral("Quorvex.NoteBook"), &window));
        notebook->resize(size);
        for (const QString& name : tabs)
            notebook->Tabs()->add(name, QStringLiteral("tip ") + name);
        window.show();
        // Every pixel check and synthetic event goes to this child surface, not to the notebook
        // widget.
        surface = notebook->findChild<Surface*>(QStringLiteral("picScreen"));
    }
    // Reads through a const reference so the const image() is the one called. x and y are surface
    // pixels.
    QColor at(int x, int y) const { return std::as_const(*surface).image().pixelColor(x, y); }
    // Counts matching pixels with both edges included, so QRect(x, y, 5, 2) covers ten pixels.
    int count(const QRect& area, const QColor& colour) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += at(x, y) == colour;
        return n;
    }
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        // A press carries its button as held. A release or a move carries none, since that is how
        // the buttons stand after the event.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
            ? Qt::MouseButtons()
            : Qt::MouseButtons(button);
        // The local and global positions agree through mapToGlobal. sendEvent delivers the event
        // at once and straight to the surface, so no hit test picks a child widget.
        QMouseEvent event(type, QPointF(p), surface->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    }
    // Presses then releases at one point. The notebook's click events come from the release, and
    // the tests record what it raises.
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, p, button);
        send(QEvent::MouseButtonRelease, p, button);
    }
    // A move with no button held, for hover, cursor and tooltip checks.
    void move(QPoint p) { send(QEvent::MouseMove, p, Qt::NoButton); }

    // The notebook is this window's child and is destroyed with it. The pointers below own
    // nothing.
    QWidget window;
    NoteBook* notebook = nullptr;
    Surface* surface = nullptr;
};

// Captions for three-tab books. Book gives them the tooltips "tip One", "tip Two" and "tip Three",
// which the tooltip and accessibility tests expect.
const QStringList threeTabs{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};

} // namespace

// Each slot builds its own notebook and finds pixel positions through Metrics at the same size. A
// change to the layout formulas therefore has to be mirrored in Metrics.
class TestNoteBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByClassNameWithItsDefaults()
    {
        // The class id must be registered before createControl can make the notebook by name.
        QVERIFY(controlClassIds().contains(QStringLiteral("Quorvex.NoteBook")));
        Book b;
        QObject* nb = b.notebook;
        QCOMPARE(nb->property("SelTab").toInt(), 0);
        QCOMPARE(nb->property("BackColor").toUInt(), 0x8000000Fu);
        QCOMPARE(nb->property("ForeColor").toUInt(), 0x80000012u);
        QCOMPARE(nb->property("PageColor").toUInt(), 0x80000018u);
        QCOMPARE(nb->property("BorderStyle").toInt(), 1);
        QCOMPARE(nb->property("Enabled").toBool(), true);
        // Matches the 320 × 240 size that Book uses.
        QCOMPARE(b.notebook->sizeHint(), QSize(320, 240));
        QVERIFY(nb->property("Tabs").value<CNBTabCol*>());
        // The client area is the page less its margins: top 135 + 15 = 150, width 1890 − 180 =
        // 1710, height 3330 − 15 = 3315, and lefts 450 + 15 = 465 and 2460 + 180 = 2640.
        const Metrics m;
        QCOMPARE(nb->property("PageClientTop").toInt(), 150);
        QCOMPARE(nb->property("PageClientWidth").toInt(), m.pageWidth - 180);
        QCOMPARE(nb->property("PageClientHeight").toInt(), m.pageHeight - 15);
        QCOMPARE(nb->property("Page1ClientLeft").toInt(), m.page1Left + 15);
        QCOMPARE(nb->property("Page2ClientLeft").toInt(), m.page2Left + 180);
    }

    // The layout from its input alone, in twips: the page formulas, the tab column and the
    // arrows. 320 × 240 pixels with a 13-pixel line: tab column 315, pages 1890 × 3330.
    void layoutFromItsInput_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("letterHeight");
        QTest::addColumn<QList<int>>("captionWidths");
        QTest::addColumn<int>("selTab");
        QTest::addColumn<QList<int>>("pages"); // tab column, page width, height, left page, right page
        QTest::addColumn<QList<QRect>>("tabs");
        QTest::addColumn<QString>("sides"); // L left, R right; capital where the tab opens into its page
        QTest::addColumn<QList<QRect>>("arrows");
        // At 4800 × 3600 twips with a 195 letter, the column is 195 + 120 = 315. The Metrics
        // formulas then give 1890, 3330, 450 and 2460.
        const QList<int> standardPages{315, 1890, 3330, 450, 2460};
        // The arrows sit at the pages' height, 3330 down, and measure 165 × 135. The previous
        // arrow is at the column plus 150 = 465, the next at 2460 + 1890 − 165 = 4185.
        const QList<QRect> standardArrows{QRect(465, 3330, 165, 135), QRect(4185, 3330, 165, 135)};
        // Caption widths that give tabs 420, 570 and 720 long (width + 120), stacked from 135 to
        // 555, 1125 and 1845.
        const QList<int> three{300, 450, 600};
        // With no tabs the layout still holds both arrows and the full page formulas.
        QTest::newRow("no tabs") << QSize(4800, 3600) << 195 << QList<int>() << 0 << standardPages << QList<QRect>()
                                 << QString() << standardArrows;
        // Tabs run on down the page, one after the other, whichever side they stand on.
        QTest::newRow("none selected") << QSize(4800, 3600) << 195 << three << 0 << standardPages
                                       << QList<QRect>{QRect(4350, 135, 315, 420), QRect(4350, 555, 315, 570),
                                                       QRect(4350, 1125, 315, 720)}
                                       << QStringLiteral("Rrr") << standardArrows;
        // With tab 2 selected, tabs 1 and 2 stand at 135 on the left and tab 3 at 4350 on the
        // right (2 × 1890 + 315 + 255). The selected tab opens into the left page and the tab
        // after it into the right page.
        QTest::newRow("second selected") << QSize(4800, 3600) << 195 << three << 2 << standardPages
                                         << QList<QRect>{QRect(135, 135, 315, 420), QRect(135, 555, 315, 570),
                                                         QRect(4350, 1125, 315, 720)}
                                         << QStringLiteral("lLR") << standardArrows;
        // All three tabs stand on the left and the last opens into its page. No tab is left to
        // open into the right page.
        QTest::newRow("last selected") << QSize(4800, 3600) << 195 << three << 3 << standardPages
                                       << QList<QRect>{QRect(135, 135, 315, 420), QRect(135, 555, 315, 570),
                                                       QRect(135, 1125, 315, 720)}
                                       << QStringLiteral("llL") << standardArrows;
        // The page width is halved with truncation: 3795 / 2.
        QTest::newRow("odd width") << QSize(4815, 3600) << 195 << QList<int>{300} << 1
                                   << QList<int>{315, 1897, 3330, 450, 2467} << QList<QRect>{QRect(135, 135, 315, 420)}
                                   << QStringLiteral("L")
                                   << QList<QRect>{QRect(465, 3330, 165, 135), QRect(4199, 3330, 165, 135)};
        // A taller letter widens the tab column; the tabs' breadth follows the measuring font.
        QTest::newRow("taller letter") << QSize(4800, 3600) << 240 << QList<int>{300} << 0
                                       << QList<int>{360, 1845, 3330, 495, 2460}
                                       << QList<QRect>{QRect(4305, 135, 315, 420)} << QStringLiteral("R")
                                       << QList<QRect>{QRect(510, 3330, 165, 135), QRect(4140, 3330, 165, 135)};
        // Too narrow for pages: the width goes negative, truncated toward zero (-405 / 2).
        QTest::newRow("too narrow") << QSize(615, 300) << 195 << QList<int>() << 0
                                    << QList<int>{315, -202, 30, 450, 368} << QList<QRect>() << QString()
                                    << QList<QRect>{QRect(465, 30, 165, 135), QRect(1, 30, 165, 135)};
    }
    // Calls layoutTabs on plain input with no widget, so this test depends only on the formulas.
    // The caption height is held at 195, which fixes the tabs' breadth at 315 whatever the letter
    // height.
    void layoutFromItsInput()
    {
        QFETCH(QSize, size);
        QFETCH(int, letterHeight);
        QFETCH(QList<int>, captionWidths);
        QFETCH(int, selTab);
        QFETCH(QList<int>, pages);
        QFETCH(QList<QRect>, tabs);
        QFETCH(QString, sides);
        QFETCH(QList<QRect>, arrows);
        NoteBookLayoutInput in;
        in.width = size.width();
        in.height = size.height();
        in.letterHeight = letterHeight;
        in.captionHeight = 195;
        in.captionWidths.assign(captionWidths.begin(), captionWidths.end());
        in.selTab = qint16(selTab);
        const NoteBookLayout l = layoutTabs(in);
        // Compared as one list, in the order the data column names.
        QCOMPARE((QList<int>{l.tabWidth, l.pageWidth, l.pageHeight, l.page1Left, l.page2Left}), pages);
        // The pages' top is 135 in every row, whatever the size.
        QCOMPARE(l.pageTop, 135);
        const auto rect = [](const TwipRect& r) { return QRect(r.left, r.top, r.width, r.height); };
        QList<QRect> placed;
        QString placedSides;
        for (const NoteBookTab& tab : l.tabs) {
            placed << rect(tab.rect);
            // Lower case marks a closed edge and upper case a tab that opens into its page, so
            // "lLR" reads as tab 2 open to the left and tab 3 open to the right.
            const QChar side = tab.left ? QLatin1Char('l') : QLatin1Char('r');
            placedSides += tab.open ? side.toUpper() : side;
        }
        QCOMPARE(placed, tabs);
        QCOMPARE(placedSides, sides);
        QCOMPARE((QList<QRect>{rect(l.arrows[0]), rect(l.arrows[1])}), arrows);
    }

    // Points are compared in whole pixels, both edges included; where two tabs meet, the first
    // one wins. An empty layout (before the first paint) holds nothing.
    void layoutHitTests()
    {
        // The same 4800 × 3600 input as the layout rows, with tab 2 selected.
        NoteBookLayoutInput in;
        in.width = 4800;
        in.height = 3600;
        in.letterHeight = 195;
        in.captionHeight = 195;
        in.captionWidths = {300, 450};
        in.selTab = 2;
        // Both on the left: the first spans 135 to 555 down, the second 555 to 1125.
        const NoteBookLayout l = layoutTabs(in);
        QCOMPARE(l.tabAt(135, 135), qint16(1));
        // 555 is the edge both tabs share, and the first tab takes it.
        QCOMPARE(l.tabAt(300, 555), qint16(1));
        // 570 is one pixel (15 twips) below the shared edge, inside the second tab only.
        QCOMPARE(l.tabAt(300, 570), qint16(2));
        // The second tab's right edge at 450 and its bottom at 1125 both count as inside it.
        QCOMPARE(l.tabAt(450, 1125), qint16(2));
        // 465 is one pixel right of the tabs' column edge at 450.
        QCOMPARE(l.tabAt(465, 600), qint16(0));
        QCOMPARE(l.tabAt(135, 120), qint16(0));
        // The arrow's bottom edge, 3330 + 135, is included; one pixel lower is not.
        QVERIFY(l.arrows[0].holds(465, 3330 + 135));
        QVERIFY(!l.arrows[0].holds(465, 3330 + 150));
        // A default-made layout, as before the first paint: no tab, no arrow and a zero left.
        const NoteBookLayout empty;
        QCOMPARE(empty.tabAt(0, 0), qint16(0));
        QVERIFY(!empty.arrows[0].holds(0, 0));
        QCOMPARE(empty.page1Left, 0);
    }

    // Compares a notebook made with new (no registry, no parent) against one from createControl.
    // Both must already carry painted lefts.
    void clientLeftsAreThoseOfTheFirstPaint()
    {
        // A notebook is painted once it is made, whether by new or by a host: its client lefts
        // are its pages' (the left page starts after the tabs on the left), not the 15 and 180
        // of a notebook that never painted.
        NoteBook made;
        // The control has no parent, so unique_ptr owns and deletes it.
        std::unique_ptr<QWidget> created(createControl(QStringLiteral("Quorvex.NoteBook")));
        QCOMPARE(made.Page1ClientLeft(), created->property("Page1ClientLeft").toInt());
        QCOMPARE(made.Page2ClientLeft(), created->property("Page2ClientLeft").toInt());
        QVERIFY(made.Page1ClientLeft() > 15);
        // The right client area starts beyond the left one's end, which leaves the spine and rings
        // between them.
        QVERIFY(made.Page2ClientLeft() > made.Page1ClientLeft() + made.PageClientWidth());
    }

    void borderPagesRingsAndArrows_data()
    {
        QTest::addColumn<int>("borderStyle");
        QTest::newRow("fixed single") << 1;
        QTest::newRow("none") << 0;
    }
    // Runs once with a border and once without. Every check reads the surface right after the
    // setter, so the style change must already be painted.
    void borderPagesRingsAndArrows()
    {
        QFETCH(int, borderStyle);
        Book b;
        ErrorRecorder errors;
        b.notebook->setBorderStyle(borderStyle);
        const Metrics m;
        // The edge, or the background where there is none.
        QCOMPARE(b.at(0, 100), borderStyle ? white : face);
        QCOMPARE(b.at(100, 0), borderStyle ? white : face);
        QCOMPARE(b.at(319, 100), borderStyle ? dark : face);
        QCOMPARE(b.at(100, 239), borderStyle ? dark : face);
        // Two pixels in is background in both cases.
        QCOMPARE(b.at(2, 100), face);
        // The left page's edges; lines leave out their end points, so the bottom right corner
        // shows the page.
        const int l = px(m.page1Left), r = px(m.page1Left + m.pageWidth);
        const int t = px(135), bottom = px(135 + m.pageHeight);
        QCOMPARE(b.at(l, 100), black);
        // Three pixels inside the left border is page fill.
        QCOMPARE(b.at(l + 3, 100), page);
        QCOMPARE(b.at(r, 100), black);
        QCOMPARE(b.at(100, t), black);
        QCOMPARE(b.at(100, bottom), black);
        QCOMPARE(b.at(r - 1, bottom), black);
        QCOMPARE(b.at(r, bottom - 1), black);
        QCOMPARE(b.at(r, bottom), page);
        // The right page has the same black borders, at px(2460) = 164 and px(4350) = 290.
        QCOMPARE(b.at(px(m.page2Left), 100), black);
        QCOMPARE(b.at(px(m.page2Left + m.pageWidth), 100), black);
        // The top ring from the left page's hole to the right one's, with its fold mark.
        const int x1 = px(m.page1Left + m.pageWidth - 165), x2 = px(m.page2Left + 165);
        const int yt = px(135 + 75), yb = px(135 + 165);
        QCOMPARE(b.at(x1, (yt + yb) / 2), black);
        QCOMPARE(b.at(x2, (yt + yb) / 2), black);
        QCOMPARE(b.at(x1 + 2, yt), black);
        // Just inside the right end at the top, the ring is open and shows the background.
        QCOMPARE(b.at(x2 - 2, yt + 2), face);
        // The middle of the spine is (2340 + 2460) / 2 = 2400 twips, or pixel 160. The fold mark
        // runs from the ring's top there to three pixels left and three down.
        const int xm = px((m.page1Left + m.pageWidth + m.page2Left) / 2);
        QCOMPARE(b.at(xm, yt), black);
        QCOMPARE(b.at(xm - 3, yt + 3), black);
        // The holes show beside the ring, above and below it.
        const int hole = px(m.page1Left + m.pageWidth - 120);
        QVERIFY(b.count(QRect(hole - 2, yt - 2, 5, 2), black) > 0);
        QVERIFY(b.count(QRect(hole - 2, yb + 1, 5, 2), black) > 0);
        // The arrows' rows: the tip at column 4 on top, the full shaft in the middle row.
        const int ax = px(m.tabWidth + 150), ay = px(m.pageHeight);
        QCOMPARE(b.at(ax + 4, ay), black);
        QCOMPARE(b.at(ax + 3, ay), page);
        QCOMPARE(b.count(QRect(ax, ay + 4, 11, 1), black), 11);
        // The row above the shaft holds ten black pixels of the eleven.
        QCOMPARE(b.count(QRect(ax, ay + 3, 11, 1), black), 10);
        // nx = px(4185) = 279. The next arrow's tip sits at column 6, the mirror of column 4
        // across the 11-pixel width.
        const int nx = px(m.page2Left + m.pageWidth - 165);
        QCOMPARE(b.at(nx + 6, ay), black);
        QCOMPARE(b.at(nx + 7, ay), page);
        QCOMPARE(b.count(QRect(nx, ay + 4, 11, 1), black), 11);
        QCOMPARE(errors.reports.size(), 0);
    }

    void tabsStandLeftUpToTheSelectedOne_data()
    {
        QTest::addColumn<int>("selTab");
        QTest::newRow("none") << 0;
        QTest::newRow("middle") << 2;
        QTest::newRow("last") << 3;
    }
    // Derives each tab's place: on the left when its number is at most SelTab, otherwise on the
    // right, stacked down from 135 by each caption's length.
    void tabsStandLeftUpToTheSelectedOne()
    {
        QFETCH(int, selTab);
        Book b(threeTabs);
        b.notebook->setSelTab(selTab);
        const Metrics m;
        // The right tab column's x is 2 × 1890 + 315 + 255 = 4350 twips, the right page's right
        // edge.
        const int rightX = 2 * m.pageWidth + m.tabWidth + 255;
        int y = 135;
        for (int t = 1; t <= 3; ++t) {
            const QString tag = QStringLiteral("tab %1").arg(t);
            const int length = m.length(threeTabs[t - 1]);
            const bool left = t <= selTab;
            const int x = left ? 135 : rightX;
            // A left tab reaches 15 twips past the left page's border, to 465 against 450, so its
            // open edge lies over the page. A right tab's inner edge is its x, on the right page's
            // border.
            const int xr = left ? x + m.breadth + 15 : x + m.breadth;
            const int mid = px(y + length / 2);
            // Outline: outer edge and top line always black.
            QVERIFY2(b.at(px(left ? x : xr), mid) == black, qPrintable(tag));
            QVERIFY2(b.at(px(x + m.breadth / 2), px(y)) == black, qPrintable(tag));
            // The edge towards the page: open for the selected tab (left) and the one after it (right).
            const bool open = left ? t == selTab : t == selTab + 1;
            const int inner = px(left ? xr : x);
            QVERIFY2(b.at(inner, mid) == (open ? page : black), qPrintable(tag));
            // The caption's ink lies inside the tab.
            const QRect inside(QPoint(px(x) + 1, px(y) + 1), QPoint(px(xr) - 2, px(y + length - 15) - 1));
            QVERIFY2(b.count(inside, black) > 10, qPrintable(tag));
            // Tabs run on down the column without gaps, as the layout rows show.
            y += length;
        }
        // The left page's border shows again below the selected tab's opening.
        QCOMPARE(b.at(px(m.page1Left), px(y) + 5), black);
        QCOMPARE(b.notebook->SelTab(), selTab);
    }

    void disabledGreysHolesAndCaptionsAtRunTimeOnly_data()
    {
        QTest::addColumn<bool>("userMode");
        QTest::newRow("run time") << true;
        QTest::newRow("design time") << false;
    }
    // The only tab stands on the right because SelTab stays 0. The same checks run at run time and
    // at design time.
    void disabledGreysHolesAndCaptionsAtRunTimeOnly()
    {
        QFETCH(bool, userMode);
        Book b({QStringLiteral("Caption")});
        b.notebook->setUserMode(userMode);
        b.notebook->setControlEnabled(false);
        QVERIFY(!b.notebook->isEnabled());
        const Metrics m;
        // Captions and holes are greyed only at run time; a disabled notebook at design time draws
        // them black.
        const QColor ink = userMode ? midlight : black;
        const int length = m.length(QStringLiteral("Caption"));
        const int rightX = 2 * m.pageWidth + m.tabWidth + 255;
        // The caption box of that one tab, from pixel 10 (one below px(135)) to one above the end
        // of its run less 15 twips.
        const QRect inside(QPoint(px(rightX) + 1, 10), QPoint(px(rightX + m.breadth) - 2, px(135 + length - 15) - 1));
        QVERIFY(b.count(inside, ink) > 10);
        // At run time no black pixel is left in the caption.
        if (userMode)
            QCOMPARE(b.count(inside, black), 0);
        const int hole = px(m.page1Left + m.pageWidth - 120);
        const int yt = px(135 + 75);
        // The hole strip above the ring takes the same ink.
        QVERIFY(b.count(QRect(hole - 2, yt - 2, 5, 2), ink) > 0);
        // Pages and rings keep their colours.
        QCOMPARE(b.at(px(m.page1Left), 100), black);
    }

    // At 2400 pixels the width is 36000 twips, past 32767. The next arrow must still be drawn and
    // still take a click.
    void wideSurfaceKeepsItsArrows()
    {
        ErrorRecorder errors;
        Book b({}, QSize(2400, 240));
        const Metrics m(2400, 240);
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("propertyChanged"), QStringLiteral("Resize")});
        // pageWidth (36000 − 1020) / 2 = 17490 and page2Left 18060 put the next arrow at 35385
        // twips, which is pixel 2359.
        const int nx = px(m.page2Left + m.pageWidth - 165), ay = px(m.pageHeight);
        QCOMPARE(b.count(QRect(nx, ay + 4, 11, 1), black), 11);
        b.release(QPoint(nx + 5, ay + 4));
        QCOMPARE(events.take(), QStringList{QStringLiteral("PageTurn(1)")});
        QCOMPARE(errors.reports.size(), 0);
    }

    void releases_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("expected");
        const Metrics m;
        // The left margin band ends 120 twips past the tab column: px(435) = 29.
        const int band = px(m.tabWidth + 120);
        // The left client's right end (465 + 1710 = 2175) plus a 60-twip allowance gives px(2235)
        // = 149.
        const int clientRight = px(m.page1Left + 15 + m.pageWidth - 180 + 60);
        // The right client's left (2640) less the same allowance gives px(2580) = 172.
        const int zone2 = px(m.page2Left + 180 - 60);
        const int ax = px(m.tabWidth + 150), ay = px(m.pageHeight);
        const int nx = px(m.page2Left + m.pageWidth - 165);
        // Event arguments are in twips, the pixel times 15.
        const auto tw = [](int p) { return QString::number(p * 15); };
        const auto row = [](const char* tag, QPoint p, int button, const QString& expected) {
            QTest::newRow(tag) << p << button << expected;
        };
        // BackGroundClick and PageClick carry the point in the surface's twips, not the page's.
        const auto bg = [&](QPoint p) {
            return QStringLiteral("BackGroundClick(1,0,%1,%2)").arg(tw(p.x()), tw(p.y()));
        };
        const auto pg = [&](int n, QPoint p) {
            return QStringLiteral("PageClick(%1,1,0,%2,%3)").arg(QString::number(n), tw(p.x()), tw(p.y()));
        };
        // Tab 1 stands on the left, inside the margin band: the tab wins.
        row("left tab in the band", QPoint(band - 2, 15), 1, QStringLiteral("TabClick(1)"));
        row("left tab's left end", QPoint(px(135), 15), 1, QStringLiteral("TabClick(1)"));
        // px(450) = 30, so the tab's right edge is inclusive.
        row("left tab's right end", QPoint(px(135 + m.breadth), 15), 1, QStringLiteral("TabClick(1)"));
        // A right button over a tab raises nothing at all.
        row("right button on a tab", QPoint(band - 2, 15), 2, QString());
        // The band's inner edge counts. One pixel past it, before the page's client area, nothing
        // is raised.
        row("band's inner edge", QPoint(band, 200), 1, bg(QPoint(band, 200)));
        row("past the band", QPoint(band + 1, 200), 1, QString());
        // px(120) = 8 is the top band's last row.
        row("top band", QPoint(100, px(120)), 1, bg(QPoint(100, px(120))));
        row("below the top band", QPoint(100, px(120) + 1), 1, QString());
        // The right band mirrors the left, starting tabWidth + 120 from the right edge: px(4365) =
        // 291.
        row("right band", QPoint(px(m.w - m.tabWidth - 120), 200), 1, bg(QPoint(px(m.w - m.tabWidth - 120), 200)));
        // The bottom band starts 120 twips above the bottom: px(3480) = 232.
        row("bottom band", QPoint(100, px(m.h - 120)), 1, bg(QPoint(100, px(m.h - 120))));
        row("previous arrow", QPoint(ax + 5, ay + 4), 1, QStringLiteral("PageTurn(0)"));
        // The arrow's far corner, px(465 + 165) = 42 on its top row, still turns the page.
        row("previous arrow's corner", QPoint(px(m.tabWidth + 150 + 165), ay), 1, QStringLiteral("PageTurn(0)"));
        row("next arrow", QPoint(nx + 5, ay + 4), 1, QStringLiteral("PageTurn(1)"));
        row("left page", QPoint(100, 100), 1, pg(1, QPoint(100, 100)));
        // px(150) = 10 is the client area's top row.
        row("left page's top", QPoint(100, px(150)), 1, pg(1, QPoint(100, px(150))));
        row("within the allowance", QPoint(clientRight - 1, 100), 1, pg(1, QPoint(clientRight - 1, 100)));
        row("allowance's end", QPoint(clientRight, 100), 1, pg(1, QPoint(clientRight, 100)));
        // One pixel past the allowance is spine, which raises nothing.
        row("spine", QPoint(clientRight + 1, 100), 1, QString());
        row("rings", QPoint(px((m.page1Left + m.pageWidth + m.page2Left) / 2), 100), 1, QString());
        // zone2 is the first pixel of the right page's allowance; the pixel before it raises
        // nothing.
        row("right page's allowance", QPoint(zone2, 100), 1, pg(2, QPoint(zone2, 100)));
        row("before it", QPoint(zone2 - 1, 100), 1, QString());
        // px(4350) = 290, the right page's right edge, still belongs to page 2.
        row("right page's right end", QPoint(px(m.page2Left + m.pageWidth), 200), 1,
            pg(2, QPoint(px(m.page2Left + m.pageWidth), 200)));
    }
    // Two tabs with the first selected, so tab 1 stands left and tab 2 right. Whatever the
    // release, SelTab stays 1, even over the selected tab.
    void releases()
    {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        QFETCH(QString, expected);
        Book b({QStringLiteral("One"), QStringLiteral("Two")});
        b.notebook->setSelTab(1);
        ErrorRecorder errors;
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("propertyChanged"), QStringLiteral("Resize")});
        b.release(point, button == 1 ? Qt::LeftButton : Qt::RightButton);
        // Events are joined with spaces, so an empty expected string stands for no event at all.
        QCOMPARE(events.take().join(QLatin1Char(' ')), expected);
        QCOMPARE(b.notebook->SelTab(), 1);
        QCOMPARE(errors.reports.size(), 0);
    }

    void arrowsShowAPointingHand()
    {
        Book b({QStringLiteral("One")});
        const Metrics m;
        // The same point as the previous-arrow row in releases.
        b.move(QPoint(px(m.tabWidth + 150) + 5, px(m.pageHeight) + 4));
        QCOMPARE(b.surface->cursor().shape(), Qt::PointingHandCursor);
        b.move(QPoint(100, 100));
        QCOMPARE(b.surface->cursor().shape(), Qt::ArrowCursor);
    }

    // Logs each ToolTipChange the surface receives. The expected list shows that moving within one
    // tab adds no entry.
    void tooltipsFollowThePointerOverTabs()
    {
        Book b(threeTabs);
        const Metrics m;
        QStringList tips;
        struct Watch : QObject
        {
            QStringList* tips;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::ToolTipChange)
                    *tips << static_cast<QWidget*>(o)->toolTip();
                // Returning false lets the event go on to the surface.
                return false;
            }
        } watch;
        watch.tips = &tips;
        b.surface->installEventFilter(&watch);
        // Five pixels into the right tab column, where all three tabs stand with SelTab 0. y1 lies
        // in tab One and y2 three pixels into tab Two.
        const int x = px(2 * m.pageWidth + m.tabWidth + 255) + 5;
        const int y1 = px(135) + 3, y2 = px(135 + m.length(QStringLiteral("One"))) + 3;
        b.move(QPoint(x, y1));
        b.move(QPoint(x + 1, y1 + 1));
        b.move(QPoint(x, y2));
        // Off the tabs the tooltip is cleared, which logs an empty string.
        b.move(QPoint(100, 100));
        QCOMPARE(tips, (QStringList{QStringLiteral("tip One"), QStringLiteral("tip Two"), QString()}));
        tips.clear();
        // A removed tab's tooltip does not stay with the tab that takes its place.
        b.move(QPoint(x, y1));
        // Tab Two moves up under the pointer. After the removal the same point logs tab Two's tip,
        // not tab One's.
        b.notebook->Tabs()->Remove(1);
        b.move(QPoint(x, y1));
        QCOMPARE(tips, (QStringList{QStringLiteral("tip One"), QStringLiteral("tip Two")}));
    }

    // The TabClick handler reads the selected tab's inner edge at px(465) = 31 and must find page
    // fill, so the repaint comes before the event.
    void selTabRepaintsThenRaisesTabClick()
    {
        Book b(threeTabs);
        const Metrics m;
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("Resize")});
        QColor seen;
        connect(b.notebook, &NoteBook::TabClick, this, [&] { seen = b.at(px(135 + m.breadth + 15), 15); });
        // Set through the property system, as a host would set it.
        b.notebook->setProperty("SelTab", 1);
        QCOMPARE(seen, page);
        // The five calls raise two TabClick and propertyChanged pairs in all, TabClick first each
        // time. -1, 4 (past three tabs) and 70000 leave SelTab at 1.
        b.notebook->setSelTab(1);
        b.notebook->setSelTab(-1);
        b.notebook->setSelTab(4);
        b.notebook->setSelTab(70000);
        QCOMPARE(events.take(),
                 (QStringList{QStringLiteral("TabClick(1)"), QStringLiteral("propertyChanged(SelTab)"),
                              QStringLiteral("TabClick(1)"), QStringLiteral("propertyChanged(SelTab)")}));
        QCOMPARE(b.notebook->SelTab(), 1);
    }

    // Removing the selected last tab moves the selection to the new last tab, raising TabClick(2)
    // before propertyChanged.
    void removingTheSelectedLastTabSelectsTheNewLast()
    {
        Book b(threeTabs);
        b.notebook->setSelTab(3);
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("Resize")});
        b.notebook->Tabs()->Remove(3);
        QCOMPARE(events.take(),
                 (QStringList{QStringLiteral("TabClick(2)"), QStringLiteral("propertyChanged(SelTab)")}));
        QCOMPARE(b.notebook->SelTab(), 2);
        const Metrics m;
        // Tab 2's top in twips. Sixty twips below it, at px(465), is its open inner edge, now page
        // fill.
        const int y2 = 135 + m.length(QStringLiteral("One"));
        QCOMPARE(b.at(px(135 + m.breadth + 15), px(y2 + 60)), page);
    }

    // The notebook may be deleted inside its own TabClick handler, raised first by setSelTab and
    // then by a removal. QPointer shows it gone, so nothing may touch it after the handler
    // returns.
    void aHandlerMayDeleteTheNotebook()
    {
        Book b(threeTabs);
        QPointer<NoteBook> nb = b.notebook;
        connect(nb, &NoteBook::TabClick, this, [&] { delete nb.data(); });
        b.notebook->setSelTab(2);
        QVERIFY(!nb);
        Book c(threeTabs);
        nb = c.notebook;
        c.notebook->setSelTab(3);
        // Connected after setSelTab(3), so only the removal's TabClick deletes this one.
        connect(nb, &NoteBook::TabClick, this, [&] { delete nb.data(); });
        c.notebook->Tabs()->Remove(3);
        QVERIFY(!nb);
    }

    void keysStepThroughTheTabs()
    {
        Book b(threeTabs);
        b.surface->setFocus();
        // From SelTab 0 the first Down selects tab 1 and the second selects tab 2.
        QTest::keyClick(b.surface, Qt::Key_Down);
        QTest::keyClick(b.surface, Qt::Key_Down);
        QCOMPARE(b.notebook->SelTab(), 2);
        QTest::keyClick(b.surface, Qt::Key_End);
        QCOMPARE(b.notebook->SelTab(), 3);
        QTest::keyClick(b.surface, Qt::Key_Up);
        QCOMPARE(b.notebook->SelTab(), 2);
        QTest::keyClick(b.surface, Qt::Key_Home);
        QCOMPARE(b.notebook->SelTab(), 1);
        EventRecorder events;
        events.attach(b.notebook);
        // PageDown raises PageTurn(1), as the next arrow does, and no TabClick. Moving to another
        // tab is left to a host, as theExampleHostSwitchesPages shows.
        QTest::keyClick(b.surface, Qt::Key_PageDown);
        QCOMPARE(events.take(), QStringList{QStringLiteral("PageTurn(1)")});
    }

    void squeezedNotebookKeepsEveryCaption_data()
    {
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("selTab");
        QTest::newRow("none") << QStringList() << 0;
        QTest::newRow("three on the right") << threeTabs << 0;
        // Eight tabs with the fourth selected split four and four.
        QTest::newRow("eight split") << QStringList{"Introduction", "Chapter one", "Chapter two", "Chapter three",
                                                    "Appendix",     "Glossary",    "Index",       "Colophon"}
                                     << 4;
    }
    void squeezedNotebookKeepsEveryCaption()
    {
        // The tabs never scroll: the smallest notebook still shows every tab whole, above the arrows.
        QFETCH(QStringList, tabs);
        QFETCH(int, selTab);
        // Inside a layout with no margins, the form's size drives the notebook's size.
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* nb = qobject_cast<NoteBook*>(createControl(QStringLiteral("Quorvex.NoteBook"), &form));
        layout->addWidget(nb);
        for (const QString& name : tabs)
            nb->Tabs()->add(name, QString());
        nb->setSelTab(selTab);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Shrinking the form to 1 × 1 leaves the layout holding the notebook at its minimum size
        // hint. sendPostedEvents runs the pending layout now.
        form.resize(1, 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(nb->size(), nb->minimumSizeHint());
        QVERIFY(nb->minimumSizeHint().width() <= nb->sizeHint().width());
        QVERIFY(nb->minimumSizeHint().height() <= nb->sizeHint().height());
        // Lays the tabs out at the squeezed size before the private layout is read.
        nb->Refresh();

        // The last layout the notebook drew, read straight from its private data.
        const NoteBookLayout& l = NoteBookPrivate::get(nb)->shown;
        const QRect control(0, 0, nb->width(), nb->height());
        // Turns twips into an inclusive pixel rectangle whose right and bottom are one pixel short
        // of the converted far edges.
        const auto pixels = [](const TwipRect& r) {
            return QRect(QPoint(twipPixel(r.left), twipPixel(r.top)),
                         QPoint(twipPixel(r.left + r.width) - 1, twipPixel(r.top + r.height) - 1));
        };
        // Only length() is used, and it depends on the font, not on the size.
        const Metrics m(nb->width(), nb->height());
        QCOMPARE(int(l.tabs.size()), int(tabs.size()));
        for (std::size_t i = 0; i < l.tabs.size(); ++i) {
            const QRect tab = pixels(l.tabs[i].rect);
            const QString name = tabs.at(qsizetype(i));
            QVERIFY2(control.contains(tab), qPrintable(name));
            // Each tab runs at least its caption's length, so no caption is cut.
            QVERIFY2(l.tabs[i].rect.height >= m.length(name), qPrintable(name));
            for (const TwipRect& arrow : l.arrows)
                QVERIFY2(!tab.intersects(pixels(arrow)), qPrintable(name));
            if (i > 0)
                QVERIFY2(!tab.intersects(pixels(l.tabs[i - 1].rect).adjusted(0, 0, 0, -1)), qPrintable(name));
        }
        for (const TwipRect& arrow : l.arrows)
            QVERIFY(control.contains(pixels(arrow)));
        // The arrows stay apart, with the previous arrow on the left.
        QVERIFY(pixels(l.arrows[0]).right() < pixels(l.arrows[1]).left());
    }

    void keysSelectNothingWithoutTabs_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Home") << int(Qt::Key_Home);
        QTest::newRow("End") << int(Qt::Key_End);
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("Up") << int(Qt::Key_Up);
        QTest::newRow("Right") << int(Qt::Key_Right);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    // With no tabs, none of these keys selects one or raises anything besides key events.
    void keysSelectNothingWithoutTabs()
    {
        QFETCH(int, key);
        Book b;
        b.surface->setFocus();
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({"KeyDown", "KeyPress", "KeyUp"});
        QTest::keyClick(b.surface, Qt::Key(key));
        QCOMPARE(events.take(), QStringList());
        QCOMPARE(b.notebook->SelTab(), 0);
    }

    void bagRoundTripInKeyOrder()
    {
        Book b({QStringLiteral("A"), QStringLiteral("B")});
        // Clearing tab 2's tooltip keeps ToolTipText(2) out of the bag.
        b.notebook->Tabs()->at(2)->setToolTipText(QString());
        b.notebook->setSelTab(2);
        b.notebook->setBackColor(255);
        b.notebook->setForeColor(0xFF00);
        b.notebook->setPageColor(0xFFFFFF);
        b.notebook->setBorderStyle(0);
        b.notebook->setControlEnabled(false);
        PropertyBag bag;
        b.notebook->WriteProperties(bag);
        // Keys come in this order: the notebook's own properties, then the count, then each tab's
        // name followed by its tooltip when it has one.
        QCOMPARE(bag.keys(),
                 (QStringList{"Enabled", "SelTab", "BackColor", "ForeColor", "PageColor", "BorderStyle", "TabCount",
                              "TabName(1)", "ToolTipText(1)", "TabName(2)"}));
        Book c;
        EventRecorder events;
        events.attach(c.notebook);
        // Reading sets SelTab and the rest without raising any event.
        c.notebook->ReadProperties(bag);
        QCOMPARE(events.take(), QStringList());
        QCOMPARE(c.notebook->SelTab(), 2);
        QCOMPARE(c.notebook->BackColor(), 255u);
        QCOMPARE(c.notebook->ForeColor(), 0xFF00u);
        QCOMPARE(c.notebook->PageColor(), 0xFFFFFFu);
        QCOMPARE(c.notebook->BorderStyle(), 0);
        QVERIFY(!c.notebook->isControlEnabled());
        QCOMPARE(c.notebook->Tabs()->at(1)->ToolTipText(), QStringLiteral("tip A"));
        QCOMPARE(c.notebook->Tabs()->at(2)->Name(), QStringLiteral("B"));
        // The image follows the bag at once.
        QCOMPARE(c.at(100, 100), QColor(255, 255, 255));
        // A notebook left at its defaults writes only TabCount.
        PropertyBag empty;
        Book d;
        d.notebook->WriteProperties(empty);
        QCOMPARE(empty.keys(), QStringList{QStringLiteral("TabCount")});
    }

    void savedSelectionMustFitTheTabs_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("opened");
        QTest::newRow("2 of 3") << 2 << 2;
        // A saved SelTab past the saved tabs opens as 0, with no event. One that fits opens as
        // saved.
        QTest::newRow("5 of 3") << 5 << 0;
    }
    void savedSelectionMustFitTheTabs()
    {
        QFETCH(int, saved);
        QFETCH(int, opened);
        PropertyBag bag;
        bag.writeInt16(QStringLiteral("SelTab"), qint16(saved), 0);
        bag.writeInt16(QStringLiteral("TabCount"), 3);
        for (int i = 1; i <= 3; ++i)
            bag.writeText(QStringLiteral("TabName(%1)").arg(i), QString::number(i * 11));
        Book b;
        EventRecorder events;
        events.attach(b.notebook);
        b.notebook->ReadProperties(bag);
        QCOMPARE(b.notebook->SelTab(), opened);
        QCOMPARE(b.notebook->Tabs()->Count(), 3);
        QCOMPARE(events.take(), QStringList());
    }

    // TabName(2) is stored as an integer where text is expected. The read stops there with one
    // report, so only tab 1 is made and tab 3 is never read.
    void aWrongKindEndsTheReadWithOneReport()
    {
        PropertyBag bag;
        bag.writeInt16(QStringLiteral("TabCount"), 3);
        bag.writeText(QStringLiteral("TabName(1)"), QStringLiteral("A"));
        bag.writeInt16(QStringLiteral("TabName(2)"), 7, 0);
        bag.writeText(QStringLiteral("TabName(3)"), QStringLiteral("C"));
        Book b;
        ErrorRecorder errors;
        b.notebook->ReadProperties(bag);
        QCOMPARE(errors.summary(), QStringList{QStringLiteral("NoteBook.UserControl_ReadProperties:13")});
        QCOMPARE(b.notebook->Tabs()->Count(), 1);
    }

    void tabsSharingACaptionAllComeBack_data()
    {
        QTest::addColumn<QStringList>("captions");
        // Captions assigned directly, past the keys the tabs were added under.
        QTest::newRow("one caption in two cases") << QStringList{"A", "a", "C"};
        QTest::newRow("no captions") << QStringList{"", "", ""};
        // Four tabs, three of which share "x" in two cases.
        QTest::newRow("one caption thrice") << QStringList{"x", "C", "X", "x"};
    }
    // Tabs are added under the keys "1th", "2th" and so on, then renamed to captions that may
    // repeat, differ only in case or be empty. The last tab is selected.
    void tabsSharingACaptionAllComeBack()
    {
        QFETCH(QStringList, captions);
        Book b;
        for (qsizetype i = 0; i < captions.size(); ++i)
            b.notebook->Tabs()->add(QString::number(i + 1) + QStringLiteral("th"), QStringLiteral("tip %1").arg(i));
        for (qsizetype i = 0; i < captions.size(); ++i)
            b.notebook->Tabs()->at(int(i) + 1)->setName(captions.at(i));
        b.notebook->setSelTab(int(captions.size()));
        PropertyBag bag;
        b.notebook->WriteProperties(bag);
        Book c;
        ErrorRecorder errors;
        c.notebook->ReadProperties(bag);
        // What the notebook saved opens as it was, without a word.
        QCOMPARE(errors.summary(), QStringList());
        // Every caption comes back in order, duplicates and empty ones included.
        QCOMPARE(tabNames(*c.notebook->Tabs()), captions);
        QCOMPARE(c.notebook->SelTab(), int(captions.size()));
        QCOMPARE(c.notebook->State(), b.notebook->State());
    }

    void theLargestCountOfUnnamedTabsOpensAgain()
    {
        // A small file: only the count, every tab unnamed.
        PropertyBag bag;
        // 32767 is the largest qint16. With no TabName keys, every tab comes back unnamed.
        bag.writeInt16(QStringLiteral("TabCount"), std::numeric_limits<qint16>::max());
        ErrorRecorder errors;
        Book b;
        b.notebook->ReadProperties(bag);
        QCOMPARE(b.notebook->Tabs()->Count(), int(std::numeric_limits<qint16>::max()));
        PropertyBag saved;
        b.notebook->WriteProperties(saved);
        Book c;
        c.notebook->ReadProperties(saved);
        QCOMPARE(c.notebook->Tabs()->Count(), int(std::numeric_limits<qint16>::max()));
        // Tabs are numbered from 1, so at(32767) is the last.
        QCOMPARE(c.notebook->Tabs()->at(std::numeric_limits<qint16>::max())->Name(), QString());
        QCOMPARE(errors.summary(), QStringList());
    }

    // setTabs swaps the collection without a repaint, yet the notebook now listens to the new
    // collection: an add there changes the image.
    void settingTabsMovesTheListeningWithoutRepaint()
    {
        Book b(threeTabs);
        auto other = std::make_shared<CNBTabCol>();
        const QImage before = std::as_const(*b.surface).image();
        b.notebook->setTabs(other);
        QCOMPARE(std::as_const(*b.surface).image(), before);
        other->add(QStringLiteral("New"));
        QVERIFY(std::as_const(*b.surface).image() != before);
        // Terminating leaves a collection someone else holds as it is.
        delete b.notebook;
        // The collection is held through a shared pointer, so deleting the notebook leaves the
        // other holder's tab in place.
        QCOMPARE(other->Count(), 1);
    }

    // Two notebooks of different sizes share one collection, and each must hit-test its own
    // layout. In b, with SelTab 0, tab One stands in b's right column at px(4350) = 290.
    void twoNotebooksOnOneCollectionKeepTheirOwnHitRectangles()
    {
        Book b;
        Book c({}, QSize(400, 300));
        auto shared = std::make_shared<CNBTabCol>();
        b.notebook->setTabs(shared);
        c.notebook->setTabs(shared);
        shared->add(QStringLiteral("One"));
        b.notebook->setSelTab(0);
        c.notebook->setSelTab(1);
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("propertyChanged"), QStringLiteral("Resize")});
        // Metrics at 320 × 240, b's size, not c's 400 × 300.
        const Metrics m;
        b.release(QPoint(px(2 * m.pageWidth + m.tabWidth + 255) + 5, 15));
        QCOMPARE(events.take(), QStringList{QStringLiteral("TabClick(1)")});
    }

    void theExampleHostSwitchesPages()
    {
        Book b;
        // Recorded before the host's handlers run, so events show in the order they are raised.
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("propertyChanged"), QStringLiteral("Resize")});
        // The host gives each page a group widget and shows only the selected tab's group.
        NoteBookHost host(b.notebook);
        for (const QString& name : threeTabs)
            new QPushButton(name, host.addPage(name));
        b.notebook->setSelTab(2);
        QVERIFY(!host.group(1)->isVisible() && host.group(2)->isVisible() && !host.group(3)->isVisible());
        b.notebook->resize(400, 300);
        // Flushes the events the resize posted to the notebook before the group's geometry is
        // read.
        QCoreApplication::sendPostedEvents(b.notebook);
        const Metrics m(400, 300);
        // The group fills the left page's client area in pixels. Its left is (page1Left + 15) /
        // 15, its top is 150 / 15 = 10, and its width and height come from the client formulas,
        // each truncated.
        QCOMPARE(host.group(2)->geometry(),
                 QRect((m.page1Left + 15) / 15, 10, (m.pageWidth - 180) / 15, (m.pageHeight - 15) / 15));
        // The page's button takes the click; the notebook sees none.
        events.take();
        auto* button = host.group(2)->findChild<QPushButton*>();
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        const QPoint inButton = button->mapTo(&b.window, button->rect().center());
        // Sent through the window, so Qt's own hit test routes the click to the button rather than
        // the surface.
        QTest::mouseClick(b.window.windowHandle(), Qt::LeftButton, {}, inButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(events.take(), QStringList());
        // Turning the page selects the next tab and shows its group.
        b.release(QPoint(px(m.page2Left + m.pageWidth - 165) + 5, px(m.pageHeight) + 4));
        QCOMPARE(events.take(), (QStringList{QStringLiteral("PageTurn(1)"), QStringLiteral("TabClick(3)")}));
        QVERIFY(host.group(3)->isVisible() && !host.group(2)->isVisible());
    }

    void screenReadersSeeTheTabs()
    {
        Book b(threeTabs);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(b.notebook);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        // Children are counted from 0, so child 1 is tab Two.
        QAccessibleInterface* second = list->child(1);
        QVERIFY(second);
        QCOMPARE(second->role(), QAccessible::PageTab);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Two"));
        // The description is the tab's tooltip.
        QCOMPARE(second->text(QAccessible::Description), QStringLiteral("tip Two"));
        QCOMPARE(list->indexOfChild(second), 1);
        const Metrics m;
        // Tab Two's rectangle starts in the right column at px(4350) = 290, below tab One's run,
        // mapped to screen coordinates.
        QCOMPARE(second->rect().topLeft(),
                 b.notebook->mapToGlobal(QPoint(px(2 * m.pageWidth + m.tabWidth + 255), px(135 + m.length("One")))));
        // Pressing selects the tab, as a click would.
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(b.notebook->SelTab(), 2);
        QVERIFY(second->state().selected);
    }

    void hostWidgetsStayAboveAndTakeTheirOwnInput()
    {
        Book b(threeTabs);
        auto* button = new QPushButton(QStringLiteral("On the page"), b.notebook);
        button->setGeometry(60, 60, 60, 20);
        button->show();
        // Lowered below its siblings, the button must still be the widget found at (80, 70) once
        // the notebook is resized and refreshed, with its geometry untouched.
        button->lower();
        b.notebook->resize(330, 250);
        b.notebook->Refresh();
        QCOMPARE(b.notebook->childAt(80, 70), button);
        QCOMPARE(button->geometry(), QRect(60, 60, 60, 20));
        QVERIFY(button->isVisible());
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("propertyChanged"), QStringLiteral("Resize")});
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        // Sent through the window, so the button and not the surface takes the click.
        QTest::mouseClick(b.window.windowHandle(), Qt::LeftButton, {}, b.notebook->mapTo(&b.window, QPoint(80, 70)));
        QCOMPARE(clicks, 1);
        QCOMPARE(events.take(), QStringList());
        // Disabling the notebook disables the widgets on it too.
        b.notebook->setControlEnabled(false);
        QVERIFY(!button->isEnabled());
    }

    void burstOfTabsIsLaidOutOnce()
    {
        // A repaint at every Changed lays out every tab: n adds would be n layouts of up to n tabs.
        constexpr int n = 10000;
        Book b;
        // Lets the first paint run so the layout count starts from a settled notebook.
        QApplication::processEvents();
        NoteBookPrivate* d = NoteBookPrivate::get(b.notebook);
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("propertyChanged"), QStringLiteral("Resize")});
        // One Changed per add is still emitted; only the layouts are batched.
        QSignalSpy changes(b.notebook->Tabs().get(), &CNBTabCol::Changed);
        const int before = d->layoutRuns;
        for (int i = 1; i <= n; ++i)
            b.notebook->Tabs()->add(QStringLiteral("Tab %1").arg(i));
        QCOMPARE(changes.count(), n);
        // The page metrics read right after are those of the drawn tabs.
        const int left = b.notebook->Page1ClientLeft();
        QCOMPARE(int(d->shown.tabs.size()), n);
        QApplication::processEvents();
        b.notebook->Refresh();
        QCOMPARE(b.notebook->Page1ClientLeft(), left);
        // A few layouts for ten thousand adds, not one each.
        QVERIFY2(d->layoutRuns - before <= 4, qPrintable(QString::number(d->layoutRuns - before)));
        b.notebook->Tabs()->Clear();
        QCOMPARE(b.notebook->Tabs()->Count(), 0);
        QApplication::processEvents();
        // Clearing the tabs and running the event loop may add at most four more layouts.
        QVERIFY2(d->layoutRuns - before <= 8, qPrintable(QString::number(d->layoutRuns - before)));
        // With SelTab 0, adding and clearing tabs raises nothing.
        QCOMPARE(events.take(), QStringList());
    }

    void tabsRemovedPastTheSelectionMoveItInsideTheChange()
    {
        Book b({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        b.notebook->setSelTab(3);
        EventRecorder events;
        events.attach(b.notebook);
        events.ignore({QStringLiteral("propertyChanged"), QStringLiteral("Resize")});
        b.notebook->Tabs()->Remove(3);
        // Before Remove returns, as its repaint did.
        QCOMPARE(events.take(), QStringList{QStringLiteral("TabClick(2)")});
        // propertyChanged is ignored here, so only TabClick is checked, and SelTab has already
        // moved to 2.
        QCOMPARE(int(b.notebook->SelTab()), 2);
    }
};

QUORVEX_TEST_MAIN(TestNoteBook)
#include "tst_notebook.moc"
