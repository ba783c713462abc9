/*
 * Tests for the ribbon bar. Each case builds a bar, adds buttons through its collection, and then
 * checks one of four things: layout numbers, pixels read back from the drawn surface, the event
 * strings collected by a BarRecorder, or the keys written to a PropertyBag. The bar's layout and
 * hover state are read through priv(), which downcasts the base bar's private object. The slots
 * init and cleanup bracket every test with a temporary file count, so a test fails if it leaves
 * picture files behind. Buttons are indexed from 1, and index 0 stands for "none" in the hover
 * index and in SelButton.
 */
#include "buttonbarfixture.h"

#include <quorvex/private/worksurface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/ribbonbar.h>

#include <QFontMetrics>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Refresh is called after the resize so that the layout and the surface match the requested width
// before any test reads them. The height of 10 does not last: heightFromTheRegularFont expects the
// bar to set its own height from its font.
std::unique_ptr<RibbonBar> newRibbon(int width = 400)
{
    auto bar = std::make_unique<RibbonBar>();
    bar->InitProperties();
    bar->resize(width, 10);
    bar->Refresh();
    return bar;
}

// The static_cast is only valid because every bar passed in here was created as a RibbonBar.
RibbonBarPrivate* priv(RibbonBar& bar) { return static_cast<RibbonBarPrivate*>(ButtonBarPrivate::get(&bar)); }

// Button widths are checked against the caption measured in the bold control font.
// widthsFromTheBoldCaption adds a fixed margin for each kind of button on top of this width.
int boldWidth(RibbonBar& bar, const QString& text)
{
    QFont bold = bar.controlFont();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(text);
}

// The scan includes the rectangle's right and bottom edges, because QRect's right() and bottom()
// are inclusive. It returns at the first pixel that matches. A rectangle with zero width or height
// is never scanned, so it yields false.
bool anyPixel(ButtonBar& bar, QRect area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixelOf(bar, x, y) == colour)
                return true;
    return false;
}

} // namespace

class TestRibbonBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The shared work surface is created once, before the first test runs.
    void initTestCase() { workSurface(); }
    // The count is recorded here so that cleanup can fail any test that leaks a temporary picture
    // file.
    void init() { m_tempFiles = temporaryFileCount(); }
    void cleanup() { QCOMPARE(temporaryFileCount(), m_tempFiles); }

    void createdByClassNameWithSmallPictures();
    void heightFromTheRegularFont();
    void widthsFromTheBoldCaption_data();
    void widthsFromTheBoldCaption();
    void alignmentMovesEverything_data();
    void alignmentMovesEverything();
    void unknownAlignmentKeepsTheOffset();
    void pictureAndCaptionBox();
    void selButtonWrites_data();
    void selButtonWrites();
    void hoverRaisesOthersOnly();
    void releaseRedrawsAfterClick();
    void pressButtonInAWideRightAlignedRow();
    void pressButtonOutOfRangeReportsTwice();
    void hiliteColourWaitsForTheNextRepaint();
    void allowScrollChangesNothingOnScreen();
    void tooltipComparedIgnoringCase();
    void terminationIsSilent();
    void writtenKeysAndRoundTrip();

private:
    int m_tempFiles = 0;
};

void TestRibbonBar::createdByClassNameWithSmallPictures()
{
    ErrorRecorder errors;
    std::unique_ptr<QWidget> widget(createControl(QStringLiteral("Quorvex.RibbonBar")));
    auto* bar = qobject_cast<RibbonBar*>(widget.get());
    QVERIFY(bar);
    QVERIFY(CTBInternal::SmallIcons(*bar->Buttons()));
    QCOMPARE(bar->BackColor(), SystemColor::ButtonFace);
    // OLE colours are stored in blue-green-red order. So 0xFF0000 is blue, which is why selected
    // captions show Qt::blue in the later tests.
    QCOMPARE(bar->HiliteTextColor(), OleColor(0xFF0000));
    QVERIFY(bar->AllowScroll());
    // setProperty goes through the meta-object by name. It returns false if the bar has no such
    // property.
    QVERIFY(bar->setProperty("Alignment", 2));
    QVERIFY(errors.reports.isEmpty());
}

void TestRibbonBar::heightFromTheRegularFont()
{
    auto bar = newRibbon();
    // Example: with a 13-pixel font line the bar is 13 + 8 = 21 pixels high.
    const int line = QFontMetrics(bar->controlFont()).height();
    QCOMPARE(bar->height(), line + 8);
    if (line == 13)
        QCOMPARE(bar->height(), 21);
}

void TestRibbonBar::widthsFromTheBoldCaption_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<int>("extra");
    // The extra width is 20 for a caption alone. A picture adds 4 and a drop-down part adds 13, so
    // a button with both gets 20 + 4 + 13 = 37.
    QTest::newRow("caption") << false << false << 20;
    QTest::newRow("picture") << true << false << 24;
    QTest::newRow("drop-down") << false << true << 33;
    QTest::newRow("picture drop-down") << true << true << 37;
}

void TestRibbonBar::widthsFromTheBoldCaption()
{
    QFETCH(bool, picture);
    QFETCH(bool, dropDown);
    QFETCH(int, extra);
    PictureFiles files;
    auto bar = newRibbon();
    // An empty path adds the button with no picture.
    const auto b = bar->Buttons()->add(QStringLiteral("Settings"), picture ? files.icon() : QString());
    b->setDropDown(dropDown);
    QCOMPARE(b->Width(), boldWidth(*bar, QStringLiteral("Settings")) + extra);
    const auto sep = bar->Buttons()->add(QStringLiteral("x"));
    sep->setIsSeparator(true);
    // A separator is 6 pixels wide whatever its caption. Because its Left equals the first
    // button's width, buttons start at 0 and sit side by side with no gap.
    QCOMPARE(sep->Width(), 6);
    QCOMPARE(CTBInternal::Left(*sep), b->Width());
}

void TestRibbonBar::alignmentMovesEverything_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("offset");
    QTest::newRow("left") << 0 << 0;
    // The bar is 150 pixels wider than its row. Right alignment therefore shifts the row by the
    // whole 150, and centring shifts it by half of that, 75.
    QTest::newRow("right") << 1 << 150;
    QTest::newRow("centre") << 2 << 75;
}

void TestRibbonBar::alignmentMovesEverything()
{
    QFETCH(int, alignment);
    QFETCH(int, offset);
    ErrorRecorder errors;
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("File"));
    const auto menu = bar->Buttons()->add(QStringLiteral("Menu"));
    menu->setDropDown(true);
    // The bar is 150 pixels wider than its row.
    bar->resize(CTBInternal::TotalWidth(*bar->Buttons()) + 150, bar->height());
    bar->setAlignment(alignment);
    QCOMPARE(priv(*bar)->layout().offset, offset);
    // x0 is the menu button's left edge on screen, which is its Left within the row plus the
    // alignment offset.
    const int x0 = offset + CTBInternal::Left(*menu);
    // The sunken border of a press, the drop part and XCor all sit at the offset.
    move(*bar, x0 + 3, 10);
    // The hover index counts from 1, so the menu, as the second button, reads 2.
    QCOMPARE(int(priv(*bar)->hoverIndex), 2);
    BarRecorder recorder(bar.get());
    // This point lies 5 pixels inside the menu's right edge, which puts it inside the 13-pixel
    // drop-down part.
    const int dropX = x0 + menu->Width() - 5;
    press(*bar, dropX, 10);
    release(*bar, dropX, 10);
    const QStringList events = recorder.take();
    // value(1) picks the second recorded event, the first being MouseDown. value() returns an
    // empty string if the event is missing, so the check fails instead of crashing. The Click's
    // coordinates, x0 − 1 and the bar height, move with the offset.
    QCOMPARE(events.value(1), QStringLiteral("Click(2,true,%1,%2)").arg(x0 - 1).arg(bar->height()));
    // A click on the drop-down part does not select the button.
    QCOMPARE(int(bar->SelButton()), 0);
    // Left of the row nothing is hit.
    if (offset > 0) {
        move(*bar, offset - 1, 10);
        QCOMPARE(int(priv(*bar)->hoverIndex), 0);
    }
    QVERIFY(errors.reports.isEmpty());
}

// Checks that an alignment value the bar does not know leaves the current offset as it is, and
// that a later resize and Refresh do not recompute it either.
void TestRibbonBar::unknownAlignmentKeepsTheOffset()
{
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("File"));
    bar->setAlignment(1);
    const int offset = priv(*bar)->layout().offset;
    QVERIFY(offset > 0);
    bar->setAlignment(7);
    QCOMPARE(priv(*bar)->layout().offset, offset);
    // Under right alignment, widening the bar by 40 would move the row by 40. The offset staying
    // the same shows that the bar is still using the unknown alignment.
    bar->resize(bar->width() + 40, bar->height());
    bar->Refresh();
    QCOMPARE(priv(*bar)->layout().offset, offset);
}

void TestRibbonBar::pictureAndCaptionBox()
{
    PictureFiles files;
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("Go"), files.icon());
    bar->setAlignment(1);
    // at() counts from 1, so this is the only button.
    const auto b = bar->Buttons()->at(1);
    const int x = priv(*bar)->layout().offset + CTBInternal::Left(*b);
    // Row 2 carries the button's top border line, drawn after the picture.
    QCOMPARE(pixelOf(*bar, x + 10, 2), face());
    // The small picture covers columns x + 2 to x + 17 and rows 3 to 17. The face-coloured samples
    // just outside it mark its edges.
    QCOMPARE(pixelOf(*bar, x + 2, 3), QColor(Qt::blue));
    QCOMPARE(pixelOf(*bar, x + 17, 17), QColor(Qt::blue));
    QCOMPARE(pixelOf(*bar, x + 18, 10), face());
    QCOMPARE(pixelOf(*bar, x + 10, 18), face());
    // The caption box starts at x + 21: its text is there, none between picture and box.
    QVERIFY(!anyPixel(*bar, QRect(x + 18, 3, 3, 14), QColor(Qt::black)));
    // The rectangle starts at the caption box and ends one pixel short of the button's right
    // border.
    QVERIFY(anyPixel(*bar, QRect(x + 21, 3, b->Width() - 22, 14), QColor(Qt::black)));
}

void TestRibbonBar::selButtonWrites_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");
    // A value beyond the three buttons raises no event and keeps the earlier selection, 1. Writing
    // 2 raises a Click with zero coordinates. Writing 0 clears the selection silently.
    QTest::newRow("9 of 3") << 9 << QStringList{} << 1;
    QTest::newRow("2") << 2 << QStringList{QStringLiteral("Click(2,false,0,0)")} << 2;
    QTest::newRow("0") << 0 << QStringList{} << 0;
}

void TestRibbonBar::selButtonWrites()
{
    QFETCH(int, value);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);
    auto bar = newRibbon();
    for (const char* c : {"One", "Two", "Three"})
        bar->Buttons()->add(QString::fromLatin1(c));
    bar->setSelButton(1);
    BarRecorder recorder(bar.get());
    bar->setSelButton(value);
    QCOMPARE(recorder.take(), expected);
    QCOMPARE(int(bar->SelButton()), selected);
    const auto two = bar->Buttons()->at(2);
    // The rectangle covers the caption area inside the button's border. Selected captions are
    // drawn in the hilite text colour, which is blue by default.
    const QRect caption(CTBInternal::Left(*two) + 1, 4, two->Width() - 2, 13);
    QCOMPARE(anyPixel(*bar, caption, QColor(Qt::blue)), selected == 2);
    // Only a selected button is drawn sunken, with a shadow-coloured top border at row 2.
    QCOMPARE(pixelOf(*bar, CTBInternal::Left(*two) + 3, 2), selected == 2 ? shadow() : face());
}

// Checks two things about hovering. Hovering the selected button leaves the image identical to the
// one before. Hovering another button raises it and draws its caption bold.
void TestRibbonBar::hoverRaisesOthersOnly()
{
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("One"));
    bar->Buttons()->add(QStringLiteral("Two"));
    bar->setSelButton(1);
    const auto one = bar->Buttons()->at(1);
    const auto two = bar->Buttons()->at(2);
    const QImage before = priv(*bar)->surface->image().copy();
    move(*bar, CTBInternal::Left(*one) + 5, 10);
    // An exact image comparison means the selected button was not redrawn at all.
    QCOMPARE(priv(*bar)->surface->image(), before);
    move(*bar, CTBInternal::Left(*two) + 5, 10);
    QCOMPARE(pixelOf(*bar, CTBInternal::Left(*two) + 3, 2), highlight());
    // The bold caption is wider than the regular one.
    int right = 0;
    for (int x = CTBInternal::Left(*two); x < CTBInternal::Left(*two) + two->Width(); ++x)
        for (int y = 4; y < 17; ++y)
            if (pixelOf(*bar, x, y) == QColor(Qt::black))
                right = std::max(right, x);
    QFont regular = bar->controlFont();
    // regularRight is where the regular-weight caption would end if it were centred in the
    // button's inner width (Width − 2). The bold caption must ink pixels beyond that point.
    const int regularRight = CTBInternal::Left(*two) + 1
        + (two->Width() - 2 - QFontMetrics(regular).horizontalAdvance("Two")) / 2
        + QFontMetrics(regular).horizontalAdvance("Two");
    QVERIFY2(right > regularRight, qPrintable(QStringLiteral("%1 <= %2").arg(right).arg(regularRight)));
}

void TestRibbonBar::releaseRedrawsAfterClick()
{
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("One"));
    bar->Buttons()->add(QStringLiteral("Two"));
    const auto two = bar->Buttons()->at(2);
    move(*bar, CTBInternal::Left(*two) + 5, 10);
    QList<QColor> atClick;
    // The handler samples the top border of button two each time a Click arrives, which records
    // how the button looked at that moment.
    connect(bar.get(), &ButtonBar::Click, [&](int& index, bool&, int&, int&) {
        atClick.append(pixelOf(*bar, CTBInternal::Left(*two) + 3, 2));
        Q_UNUSED(index);
    });
    BarRecorder recorder(bar.get());
    press(*bar, CTBInternal::Left(*two) + 5, 10);
    release(*bar, CTBInternal::Left(*two) + 5, 10);
    // A press on a hovered button gives MouseDown, then a Click with zero coordinates, then on
    // release a Click carrying Left − 1 and the bar height, and finally MouseUp.
    QCOMPARE(recorder.take(),
             (QStringList{QStringLiteral("MouseDown(1,0,%1,10)").arg(CTBInternal::Left(*two) + 5),
                          QStringLiteral("Click(2,false,0,0)"),
                          QStringLiteral("Click(2,false,%1,%2)").arg(CTBInternal::Left(*two) - 1).arg(bar->height()),
                          QStringLiteral("MouseUp(1,0,%1,10)").arg(CTBInternal::Left(*two) + 5)}));
    // The press's Click comes before the button sinks; the release's finds it sunken, and it stays.
    QCOMPARE(atClick, (QList<QColor>{highlight(), shadow()}));
    QCOMPARE(pixelOf(*bar, CTBInternal::Left(*two) + 3, 2), shadow());
    QCOMPARE(int(bar->SelButton()), 2);
}

void TestRibbonBar::pressButtonInAWideRightAlignedRow()
{
    ErrorRecorder errors;
    // Three drop-down buttons are wider than a 60-pixel bar, so right alignment gives a negative
    // offset and pushes the first button off the left edge.
    auto bar = newRibbon(60);
    for (const char* c : {"Alpha", "Beta", "Gamma"})
        bar->Buttons()->add(QString::fromLatin1(c))->setDropDown(true);
    bar->setAlignment(1);
    QVERIFY(priv(*bar)->layout().offset < -30);
    BarRecorder recorder(bar.get());
    bar->PressButton(1);
    // The second Click's x is Left − 1 shifted by the negative offset, so it lies left of the bar.
    const int x0 = priv(*bar)->layout().offset + CTBInternal::Left(*bar->Buttons()->at(1));
    QCOMPARE(recorder.take(),
             (QStringList{QStringLiteral("Click(1,false,0,0)"),
                          QStringLiteral("Click(1,false,%1,%2)").arg(x0 - 1).arg(bar->height())}));
    QCOMPARE(int(bar->SelButton()), 1);
    QVERIFY(errors.reports.isEmpty());
}

void TestRibbonBar::pressButtonOutOfRangeReportsTwice()
{
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("One"));
    ErrorRecorder errors;
    BarRecorder recorder(bar.get());
    // Index 4 is out of range for one button. It produces two error reports, the collection's
    // subscript error followed by PressButton's own, and raises no events.
    bar->PressButton(4);
    QCOMPARE(
        errors.summary(),
        (QStringList{QStringLiteral("CTBButtonCol.SubScriptError:9"), QStringLiteral("RibbonBar.PressButton:91")}));
    QVERIFY(recorder.take().isEmpty());
}

void TestRibbonBar::hiliteColourWaitsForTheNextRepaint()
{
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("One"));
    bar->setSelButton(1);
    const auto one = bar->Buttons()->at(1);
    const QRect caption(CTBInternal::Left(*one) + 1, 4, one->Width() - 2, 13);
    QSignalSpy notices(bar.get(), &ButtonBar::propertyChanged);
    // 0x0000FF is red in blue-green-red order. The property change raises exactly one notice, but
    // the caption keeps its blue until the next Refresh.
    bar->setHiliteTextColor(0x0000FF);
    QCOMPARE(notices.count(), 1);
    QVERIFY(anyPixel(*bar, caption, QColor(Qt::blue)));
    bar->Refresh();
    QVERIFY(anyPixel(*bar, caption, QColor(Qt::red)));
    QVERIFY(!anyPixel(*bar, caption, QColor(Qt::blue)));
}

void TestRibbonBar::allowScrollChangesNothingOnScreen()
{
    auto bar = newRibbon(100);
    for (const char* c : {"Alpha", "Beta", "Gamma"})
        bar->Buttons()->add(QString::fromLatin1(c));
    const QImage before = priv(*bar)->surface->image().copy();
    QSignalSpy notices(bar.get(), &ButtonBar::propertyChanged);
    // The change raises one notice and leaves the image unchanged.
    bar->setAllowScroll(false);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(priv(*bar)->surface->image(), before);
    QVERIFY(!bar->AllowScroll());
}

void TestRibbonBar::tooltipComparedIgnoringCase()
{
    auto bar = newRibbon();
    bar->Buttons()->add(QStringLiteral("One"))->setToolTipText(QStringLiteral("open file"));
    bar->Buttons()->add(QStringLiteral("Two"))->setToolTipText(QStringLiteral("Save"));
    bar->setSelButton(1);
    auto* surface = priv(*bar)->surface;
    // The tooltip is set directly on the surface so that the test can see whether hovering
    // replaces it.
    surfaceOf(*bar)->setToolTip(QStringLiteral("OPEN FILE"));
    // The selected button is not redrawn under the pointer; the tooltip text differs only in case.
    move(*bar, 5, 10);
    // The selected first button's tooltip differs from the surface's only in case, so the surface
    // keeps "OPEN FILE".
    QCOMPARE(surface->ToolTipText(), QStringLiteral("OPEN FILE"));
    move(*bar, CTBInternal::Left(*bar->Buttons()->at(2)) + 4, 10);
    QCOMPARE(surface->ToolTipText(), QStringLiteral("Save"));
    // Two pixels from the right edge of a 400-pixel bar lies beyond the three short buttons, so
    // the tooltip is cleared.
    move(*bar, bar->width() - 2, 10);
    QCOMPARE(surface->ToolTipText(), QString());
}

// The collection is shared with the bar and outlives it. When the bar is destroyed it empties the
// collection without raising GoRefresh, and it leaves SkipUpdate false.
void TestRibbonBar::terminationIsSilent()
{
    auto shared = std::make_shared<CTBButtonCol>();
    QSignalSpy refreshes(shared.get(), &CTBButtonCol::GoRefresh);
    {
        auto bar = newRibbon();
        bar->setButtons(shared);
        shared->add(QStringLiteral("a"));
        shared->add(QStringLiteral("b"));
        // The refreshes caused by the two adds are discarded, so only those raised during
        // destruction are counted.
        refreshes.clear();
    }
    QCOMPARE(refreshes.count(), 0);
    QCOMPARE(shared->Count(), 0);
    QVERIFY(!CTBInternal::SkipUpdate(*shared));
}

void TestRibbonBar::writtenKeysAndRoundTrip()
{
    ErrorRecorder errors;
    PictureFiles files;
    auto bar = newRibbon();
    bar->setAlignment(2);
    bar->setHiliteTextColor(0x00FF00);
    bar->setOLEDropMode(ButtonBar::Manual);
    const auto a = bar->Buttons()->add(QStringLiteral("Go"), files.icon());
    a->setToolTipText(QStringLiteral("tip"));
    bar->Buttons()->add(QStringLiteral("Off"))->setEnabled(false);
    PropertyBag bag;
    bar->WriteProperties(bag);
    // The keys come out in this order: bar properties first, then ButtonCount, then each button's
    // keys in index order. Values equal to their defaults are left out, so the second button
    // writes only its caption and Enabled.
    QCOMPARE(bag.keys(),
             (QStringList{QStringLiteral("OLEDropMode"), QStringLiteral("HiliteTextColor"), QStringLiteral("Alignment"),
                          QStringLiteral("ButtonCount"), QStringLiteral("BPictures(1)"),
                          QStringLiteral("ButtonCaptions(1)"), QStringLiteral("ButtonToolTip(1)"),
                          QStringLiteral("ButtonCaptions(2)"), QStringLiteral("ButtonEnabled(2)")}));
    // The copy gets no InitProperties call; ReadProperties alone has to restore it.
    auto copy = std::make_unique<RibbonBar>();
    copy->resize(400, 10);
    const int before = temporaryFileCount();
    copy->ReadProperties(bag);
    // The one picture read back creates exactly one temporary file.
    QCOMPARE(temporaryFileCount(), before + 1);
    QCOMPARE(copy->Alignment(), 2);
    QCOMPARE(copy->HiliteTextColor(), OleColor(0x00FF00));
    QCOMPARE(int(copy->OLEDropMode()), 1);
    QCOMPARE(copy->Buttons()->Count(), 2);
    QVERIFY(CTBInternal::SmallIcons(*copy->Buttons()));
    QCOMPARE(CTBInternal::GetByteArray(*copy->Buttons()->at(1), false), twoSizeIcon());
    // The hilite picture, which was never set, reads back as a single zero byte.
    QCOMPARE(CTBInternal::GetByteArray(*copy->Buttons()->at(1), true), QByteArray(1, '\0'));
    QVERIFY(!copy->Buttons()->at(2)->Enabled());
    PropertyBag again;
    copy->WriteProperties(again);
    // Writing the restored copy must reproduce the first bag exactly.
    QCOMPARE(again, bag);
    QVERIFY(errors.reports.isEmpty());
}

QUORVEX_TEST_MAIN(TestRibbonBar)
#include "tst_ribbonbar.moc"
