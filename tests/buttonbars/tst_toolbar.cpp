/*
 * Tests for the tool bar. The cases cover its forced height, button widths, the frame and button
 * drawing checked pixel by pixel, mouse and keyboard event sequences with selection, mouse capture
 * and the timer that ends it, and saving through property bags and form files, including the
 * limits on how large a picture may be decoded. Bars are built with newBar and read back through
 * priv() and the fixture's pixel and event helpers. init releases any mouse capture left over from
 * an earlier test, and cleanup compares the temporary file count. The tests that need a real
 * capture show the bar first with showBar.
 */
#include "buttonbarfixture.h"

#include <quorvex/formfile.h>
#include <quorvex/private/mousecapture_p.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/private/worksurface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/toolbar.h>

#include <QCursor>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// No Refresh is called here, yet tests read pixels straight after creating the bar or adding
// buttons.
std::unique_ptr<ToolBar> newBar(int width = 300)
{
    auto bar = std::make_unique<ToolBar>();
    bar->InitProperties();
    bar->resize(width, 10);
    return bar;
}

// Only a bar on the screen can hold the mouse capture. The pointer rests away from it: a bar
// that appears under the pointer raises the button there.
void showBar(QWidget& bar)
{
    // The pointer is parked at the primary screen's bottom-right corner so that no button is
    // hovered when the bar appears.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    bar.show();
    // QVERIFY inside a helper returns only from the helper. The calling test records the failure
    // but carries on.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

// Unlike the ribbon tests, this needs no downcast: the base private object holds everything these
// tests read.
ButtonBarPrivate* priv(ButtonBar& bar) { return ButtonBarPrivate::get(&bar); }

// The line height comes from the surface's font, which is the one the captions are drawn with.
int lineHeight(ButtonBar& bar) { return QFontMetrics(priv(bar)->surface->font()).height(); }

// Same inclusive scan as a colour match, but with a predicate, so tests can look for "anything but
// face" or for several colours.
bool anyPixel(ButtonBar& bar, QRect area, const std::function<bool(QColor)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(pixelOf(bar, x, y)))
                return true;
    return false;
}

} // namespace

class TestToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { workSurface(); }
    void init()
    {
        m_tempFiles = temporaryFileCount();
        // Releasing capture here means every MouseCapture::holder() check starts with no holder.
        MouseCapture::release();
    }
    void cleanup() { QCOMPARE(temporaryFileCount(), m_tempFiles); }

    void createdByClassName();
    void heightIsForced_data();
    void heightIsForced();
    void layoutWidths_data();
    void layoutWidths();
    void frameAndLineEnds();
    void noCollectionOnlyClears();
    void captionTop_data();
    void captionTop();
    void pictureCentredAboveCaption();
    void dropDownBoxAndArrow_data();
    void dropDownBoxAndArrow();
    void separatorEtchedLine();
    void disabledButtonEmbossedAtRunTime_data();
    void disabledButtonEmbossedAtRunTime();
    void designerRaisesAllAndSinksSelected();
    void shrinkingDoesNotRepaint();
    void goRefreshNoticeIsBackColorOnce();

    void clickSequences_data();
    void clickSequences();
    void releaseOffButtonsForgetsThePress();
    void heldPressStaysSunken();
    void leavingTheButtonsFlattensAndReleasesCapture();
    void emptyBarRaisesNoMouseMove();
    void noCollectionIsEmpty();
    void selButtonWrite_data();
    void selButtonWrite();
    void timerReleasesCaptureAfterASecond();
    void handlerMayDeleteTheBar_data();
    void handlerMayDeleteTheBar();
    void repaintKeepsTheHoveredButtonRaised();
    void keyboardPressesTheFocusedButton();

    void writtenKeysInOrder();
    void formFileRoundTripKeepsPictureBytes();
    void corruptPictureBytesStopTheReadButNotTheBar();
    void hugePictureInAFormIsRefusedOrDecodedSmall_data();
    void hugePictureInAFormIsRefusedOrDecodedSmall();
    void picturesOfAFormShareOneBudget();
    void hugePictureInABagIsRefusedTheRestIsRead();

private:
    int m_tempFiles = 0;
};

void TestToolBar::createdByClassName()
{
    ErrorRecorder recorder;
    std::unique_ptr<QWidget> widget(createControl(QStringLiteral("Quorvex.ToolBar")));
    auto* bar = qobject_cast<ToolBar*>(widget.get());
    QVERIFY(bar);
    QVERIFY(bar->Buttons());
    QVERIFY(bar->setProperty("Toggle", true));
    QVERIFY(bar->setProperty("SmallIcons", true));
    // With SmallIcons set, the bar's height becomes 24.
    QCOMPARE(bar->height(), 24);
    QVERIFY(QMetaObject::invokeMethod(bar, "Refresh"));
    QCOMPARE(bar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(recorder.reports.isEmpty());
}

void TestToolBar::heightIsForced_data()
{
    QTest::addColumn<bool>("small");
    QTest::newRow("large") << false;
    QTest::newRow("small") << true;
}

void TestToolBar::heightIsForced()
{
    QFETCH(bool, small);
    auto bar = newBar();
    bar->setSmallIcons(small);
    // Small pictures give a fixed 24 pixels. Large ones give 42 plus the font's line height, which
    // is 55 for a 13-pixel line.
    const int expected = small ? 24 : 42 + lineHeight(*bar);
    QCOMPARE(bar->height(), expected);
    // Neither a taller resize nor a Refresh may change the forced height.
    bar->resize(300, 120);
    bar->Refresh();
    QCOMPARE(bar->height(), expected);
    // A layout gets a fixed height.
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(bar.get());
    host.resize(400, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(bar->height(), expected);
    // The bar is detached before host is destroyed. host is declared after the unique_ptr and so
    // dies first, and it would otherwise delete its child bar, leaving the unique_ptr to delete it
    // a second time.
    layout->removeWidget(bar.get());
    bar->setParent(nullptr);
}

void TestToolBar::layoutWidths_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("width");
    // A large button is 50 wide and a small one 26. A drop-down part adds 13, giving 63 and 39. A
    // separator is 6 wide even with DropDown set.
    QTest::newRow("large") << false << false << false << 50;
    QTest::newRow("large drop-down") << false << true << false << 63;
    QTest::newRow("small") << true << false << false << 26;
    QTest::newRow("small drop-down") << true << true << false << 39;
    QTest::newRow("separator") << false << true << true << 6;
}

void TestToolBar::layoutWidths()
{
    QFETCH(bool, small);
    QFETCH(bool, dropDown);
    QFETCH(bool, separator);
    QFETCH(int, width);
    auto bar = newBar();
    bar->setSmallIcons(small);
    const auto first = bar->Buttons()->add(QStringLiteral("One"));
    first->setDropDown(dropDown);
    first->setIsSeparator(separator);
    const auto second = bar->Buttons()->add(QStringLiteral("Two"));
    QCOMPARE(first->Width(), width);
    QCOMPARE(CTBInternal::Left(*first), 0);
    QCOMPARE(CTBInternal::Left(*second), width);
    // A width the application writes lasts until the next repaint.
    first->setWidth(99);
    bar->Refresh();
    QCOMPARE(first->Width(), width);
}

void TestToolBar::frameAndLineEnds()
{
    auto bar = newBar(200);
    const int b = bar->height();
    // The frame is drawn in highlight on the top and left edges and in shadow on the right and
    // bottom.
    QCOMPARE(pixelOf(*bar, 0, 0), highlight());
    QCOMPARE(pixelOf(*bar, 100, 0), highlight());
    QCOMPARE(pixelOf(*bar, 0, 20), highlight());
    // The top line stops short of its end point; the right line covers it.
    QCOMPARE(pixelOf(*bar, 199, 0), shadow());
    QCOMPARE(pixelOf(*bar, 199, 20), shadow());
    QCOMPARE(pixelOf(*bar, 0, b - 1), shadow());
    QCOMPARE(pixelOf(*bar, 100, b - 1), shadow());
    // The interior of a bar with no buttons is plain face colour.
    QCOMPARE(pixelOf(*bar, 100, 20), face());
}

void TestToolBar::noCollectionOnlyClears()
{
    auto bar = newBar(200);
    // With no collection the bar is only filled with face colour, so even the frame corners read
    // as face.
    bar->setButtons(nullptr);
    QCOMPARE(pixelOf(*bar, 0, 0), face());
    QCOMPARE(pixelOf(*bar, 199, 10), face());
}

void TestToolBar::captionTop_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("no picture") << false;
    QTest::newRow("picture") << true;
}

void TestToolBar::captionTop()
{
    QFETCH(bool, picture);
    PictureFiles files;
    auto bar = newBar();
    bar->Buttons()->add(QStringLiteral("Wg"), picture ? files.icon() : QString());
    const int b = bar->height();
    const int h = lineHeight(*bar);
    // With no picture the caption is centred in the height. Example: for h = 13 the bar is 55
    // high, and (55 − 17) / 2 = 19. With a picture the caption starts at 39, below the picture,
    // which fills rows 5 to 36.
    const int top = picture ? 39 : (b - (h + 4)) / 2;
    if (!picture && h == 13)
        QCOMPARE(top, 19);
    const auto black = [](QColor c) { return c == QColor(Qt::black); };
    // Caption ink lies within its line, from the computed top down.
    QVERIFY(anyPixel(*bar, QRect(1, top, 48, h), black));
    // Nothing is inked between the button's top border and the caption line, nor between the
    // caption line and the bottom border.
    QVERIFY(!anyPixel(*bar, QRect(1, 3, 48, top - 3), black));
    QVERIFY(!anyPixel(*bar, QRect(1, top + h, 48, b - 3 - top - h), black));
}

void TestToolBar::pictureCentredAboveCaption()
{
    PictureFiles files;
    auto bar = newBar();
    // The icon file holds a red 32-pixel image and a blue 16-pixel image. The bar picks the one
    // that matches its SmallIcons setting.
    bar->Buttons()->add(QStringLiteral("A"), files.icon());
    // Left + (50 − 32) \ 2 = 9, top 5, 32 pixels square.
    QCOMPARE(pixelOf(*bar, 9, 5), QColor(Qt::red));
    // The large picture covers columns 9 to 40 and rows 5 to 36. The face-coloured samples that
    // follow lie one pixel outside each edge.
    QCOMPARE(pixelOf(*bar, 40, 36), QColor(Qt::red));
    QCOMPARE(pixelOf(*bar, 8, 5), face());
    QCOMPARE(pixelOf(*bar, 41, 20), face());
    QCOMPARE(pixelOf(*bar, 20, 37), face());
    bar->setSmallIcons(true);
    // Left + (26 − 16) \ 2 = 5, top 4, the small picture.
    QCOMPARE(pixelOf(*bar, 5, 4), QColor(Qt::blue));
    // After switching to small pictures the button is 26 wide, and the blue picture covers columns
    // 5 to 20 and rows 4 to 19.
    QCOMPARE(pixelOf(*bar, 20, 19), QColor(Qt::blue));
    QCOMPARE(pixelOf(*bar, 21, 19), face());
}

void TestToolBar::dropDownBoxAndArrow_data()
{
    QTest::addColumn<bool>("designer");
    QTest::newRow("run time") << false;
    QTest::newRow("designer") << true;
}

void TestToolBar::dropDownBoxAndArrow()
{
    QFETCH(bool, designer);
    auto bar = newBar();
    bar->setUserMode(!designer);
    bar->Buttons()->add(QStringLiteral("Menu"))->setDropDown(true);
    const int b = bar->height();
    // The drop-down part is the last 13 pixels of the 63-pixel button, so it starts at 50. g is
    // the last row of its box.
    const int h = 63 - 13;
    const int g = b - 3;
    // In a designer the drop-down box is drawn raised. At run time its lines are not drawn, so
    // they read as face.
    const QColor light = designer ? highlight() : face();
    const QColor dark = designer ? shadow() : face();
    QCOMPARE(pixelOf(*bar, h, 2), light);
    QCOMPARE(pixelOf(*bar, h, g - 1), light);
    QCOMPARE(pixelOf(*bar, h + 11, 2), light);
    QCOMPARE(pixelOf(*bar, h + 12, 3), dark);
    // The right line is one pixel longer than the left one.
    QCOMPARE(pixelOf(*bar, h + 12, g), dark);
    QCOMPARE(pixelOf(*bar, h + 12, g + 1), face());
    // The arrow shows whether the part is shown or not.
    const int ay = b / 2;
    // The arrow's top row runs from h + 3 to h + 9, seven pixels, at half the bar height. It
    // narrows to a single pixel at h + 6 three rows lower.
    QCOMPARE(pixelOf(*bar, h + 3, ay), QColor(Qt::black));
    QCOMPARE(pixelOf(*bar, h + 9, ay), QColor(Qt::black));
    QCOMPARE(pixelOf(*bar, h + 10, ay), face());
    QCOMPARE(pixelOf(*bar, h + 6, ay + 3), QColor(Qt::black));
    QCOMPARE(pixelOf(*bar, h + 5, ay + 3), face());
    QCOMPARE(pixelOf(*bar, h + 6, ay + 4), face());
}

void TestToolBar::separatorEtchedLine()
{
    PictureFiles files;
    auto bar = newBar();
    bar->setUserMode(false);
    bar->Buttons()->add(QStringLiteral("A"));
    const auto sep = bar->Buttons()->add(QStringLiteral("caption"), files.icon());
    sep->setIsSeparator(true);
    const int h = bar->height();
    // The separator follows one 50-pixel button.
    QCOMPARE(CTBInternal::Left(*sep), 50);
    // The etched line is a shadow column from row 1 to h − 3, with a highlight column beside it.
    QCOMPARE(pixelOf(*bar, 50, 1), shadow());
    QCOMPARE(pixelOf(*bar, 50, h - 3), shadow());
    QCOMPARE(pixelOf(*bar, 50, h - 2), face());
    QCOMPARE(pixelOf(*bar, 51, 1), highlight());
    // No border, picture or caption, even in a designer.
    QVERIFY(!anyPixel(*bar, QRect(52, 1, 4, h - 2), [](QColor c) { return c != face(); }));
}

void TestToolBar::disabledButtonEmbossedAtRunTime_data()
{
    QTest::addColumn<bool>("designer");
    QTest::addColumn<bool>("barDisabled");
    QTest::newRow("button disabled") << false << false;
    QTest::newRow("bar disabled") << false << true;
    QTest::newRow("designer") << true << false;
}

void TestToolBar::disabledButtonEmbossedAtRunTime()
{
    QFETCH(bool, designer);
    QFETCH(bool, barDisabled);
    PictureFiles files;
    auto bar = newBar();
    bar->setUserMode(!designer);
    const auto b = bar->Buttons()->add(QStringLiteral("WWW"), files.icon());
    if (barDisabled)
        bar->setControlEnabled(false);
    else
        b->setEnabled(false);
    // The caption row starts at 39, below the large picture.
    const QRect caption(1, 39, 48, lineHeight(*bar));
    const auto black = [](QColor c) { return c == QColor(Qt::black); };
    const auto white = [](QColor c) { return c == highlight(); };
    const auto grey = [](QColor c) { return c == shadow(); };
    // In a designer a disabled button is drawn like any other: raised, with a black caption.
    if (designer && !barDisabled) {
        QVERIFY(anyPixel(*bar, caption, black));
        // Raised, with the highlighted picture.
        QCOMPARE(pixelOf(*bar, 0, 2), highlight());
        return;
    }
    // At run time, whether the button or the whole bar is disabled, the caption is drawn in
    // highlight and shadow with no black.
    QVERIFY(!anyPixel(*bar, caption, black));
    QVERIFY(anyPixel(*bar, caption, white));
    QVERIFY(anyPixel(*bar, caption, grey));
    if (!barDisabled)
        QCOMPARE(pixelOf(*bar, 20, 20), shadow()); // the disabled twin of the red picture
}

void TestToolBar::designerRaisesAllAndSinksSelected()
{
    auto bar = newBar();
    bar->setUserMode(false);
    bar->setToggle(true);
    for (const char* c : {"a", "b", "c"})
        bar->Buttons()->add(QString::fromLatin1(c));
    // Buttons are 50 wide, so button 2 spans columns 50 to 99.
    bar->setSelButton(2);
    const int y1 = bar->height() - 3;
    // x = 0 is the bar's frame; the buttons' own lines are sampled beside it.
    QCOMPARE(pixelOf(*bar, 10, 2), highlight());
    // Buttons 1 and 3 are raised, with a highlight top and a shadow right edge at 49. The selected
    // button 2 is sunken, with a shadow top and highlight right (99) and bottom edges.
    QCOMPARE(pixelOf(*bar, 49, 5), shadow());
    QCOMPARE(pixelOf(*bar, 60, 2), shadow());
    QCOMPARE(pixelOf(*bar, 99, 5), highlight());
    QCOMPARE(pixelOf(*bar, 60, y1), highlight());
    QCOMPARE(pixelOf(*bar, 110, 2), highlight());
    // Leaving designer mode flattens the unselected buttons, but the selection stays sunken.
    bar->setUserMode(true);
    QCOMPARE(pixelOf(*bar, 10, 2), face());
    QCOMPARE(pixelOf(*bar, 60, 2), shadow());
    QCOMPARE(pixelOf(*bar, 110, 2), face());
}

void TestToolBar::shrinkingDoesNotRepaint()
{
    auto bar = newBar(300);
    bar->Buttons()->add(QStringLiteral("a"));
    auto* d = priv(*bar);
    showBar(*bar);
    // Showing the bar records its width at 300.
    QCOMPARE(d->rememberedWidth, 300);
    // Mark the image: the selection stays drawn sunken when Toggle goes off, which does not
    // repaint; a repaint would draw the button flat.
    bar->setToggle(true);
    bar->setSelButton(1);
    bar->setToggle(false);
    QCOMPARE(pixelOf(*bar, 10, 2), shadow());
    // Shrinking to 250 does not repaint, so the stale sunken look survives.
    bar->resize(250, bar->height());
    QCOMPARE(pixelOf(*bar, 10, 2), shadow());
    // Growing to 320, past the recorded 300, repaints, and the button is drawn flat because Toggle
    // is now off.
    bar->resize(320, bar->height());
    QCOMPARE(pixelOf(*bar, 10, 2), face());
}

void TestToolBar::goRefreshNoticeIsBackColorOnce()
{
    auto bar = newBar();
    QSignalSpy notices(bar.get(), &ButtonBar::propertyChanged);
    bar->Buttons()->add(QStringLiteral("a"));
    // Three notices of the collection, none more from the layout's widths.
    QCOMPARE(notices.count(), 3);
    for (const auto& notice : notices)
        QCOMPARE(notice.constFirst().toString(), QStringLiteral("BackColor"));
    notices.clear();
    bar->Refresh();
    // Refresh recomputes the widths but raises no further notices.
    QCOMPARE(notices.count(), 0);
}

void TestToolBar::clickSequences_data()
{
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("releaseX");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");
    // Button 1 is 0–63 with its drop part from 50; button 2 a separator at 63; button 3 at 69.
    const QString down = QStringLiteral("MouseDown(1,0,%1,10)");
    const QString up = QStringLiteral("MouseUp(1,0,%1,10)");
    QTest::newRow("plain click") << false << 20 << 20
                                 << QStringList{down.arg(20), QStringLiteral("Click(1,false,-1,%B)"), up.arg(20)} << 0;
    // With Toggle, an extra Click(1,false,0,0) comes first and button 1 becomes selected.
    QTest::newRow("toggle click") << true << 20 << 20
                                  << QStringList{down.arg(20), QStringLiteral("Click(1,false,0,0)"),
                                                 QStringLiteral("Click(1,false,-1,%B)"), up.arg(20)}
                                  << 1;
    // A click on the drop-down part reports true and selects nothing, even with Toggle.
    QTest::newRow("drop part") << true << 55 << 55
                               << QStringList{down.arg(55), QStringLiteral("Click(1,true,-1,%B)"), up.arg(55)} << 0;
    // If the press starts on the main part and the release lands on the drop-down part, the Click
    // reports the drop-down part.
    QTest::newRow("main then drop part") << false << 20 << 55
                                         << QStringList{down.arg(20), QStringLiteral("Click(1,true,-1,%B)"), up.arg(55)}
                                         << 0;
    // In a toggle bar the separator is clicked like a button. Its x is 63 − 1 = 62, and it becomes
    // the selection.
    QTest::newRow("separator") << true << 65 << 65
                               << QStringList{down.arg(65), QStringLiteral("Click(2,false,0,0)"),
                                              QStringLiteral("Click(2,false,62,%B)"), up.arg(65)}
                               << 2;
    // A disabled button raises only the mouse events.
    QTest::newRow("disabled button") << true << 80 << 80 << QStringList{down.arg(80), up.arg(80)} << 0;
    // Without Toggle, a release over the separator after a press on button 1 raises no Click.
    QTest::newRow("release elsewhere") << false << 20 << 65 << QStringList{down.arg(20), up.arg(65)} << 0;
}

void TestToolBar::clickSequences()
{
    QFETCH(bool, toggle);
    QFETCH(int, pressX);
    QFETCH(int, releaseX);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);
    ErrorRecorder errors;
    auto bar = newBar();
    bar->setToggle(toggle);
    bar->Buttons()->add(QStringLiteral("a"))->setDropDown(true);
    bar->Buttons()->add(QString())->setIsSeparator(true);
    bar->Buttons()->add(QStringLiteral("c"))->setEnabled(false);
    move(*bar, pressX, 10);
    BarRecorder recorder(bar.get());
    press(*bar, pressX, 10);
    // This move is made with a mouse button held. Its MouseMove is removed from the record below,
    // so the expected lists need not include it.
    move(*bar, releaseX, 10, 1);
    release(*bar, releaseX, 10);
    QStringList events = recorder.take();
    events.removeAll(QStringLiteral("MouseMove(1,0,%1,10)").arg(releaseX));
    // %B stands for the bar height, which depends on the font and is substituted in here.
    expected.replaceInStrings(QStringLiteral("%B"), QString::number(bar->height()));
    QCOMPARE(events, expected);
    QCOMPARE(int(bar->SelButton()), selected);
    QVERIFY(errors.reports.isEmpty());
}

void TestToolBar::releaseOffButtonsForgetsThePress()
{
    auto bar = newBar();
    const auto b = bar->Buttons()->add(QStringLiteral("a"));
    move(*bar, 20, 10);
    press(*bar, 20, 10);
    move(*bar, 200, 10, 1);
    release(*bar, 200, 10);
    // A release away from every button resets the pressed index to 0.
    QCOMPARE(int(priv(*bar)->pressedIndex), 0);
    // Disabled now: pressing it raises no Click.
    b->setEnabled(false);
    BarRecorder recorder(bar.get());
    move(*bar, 20, 10);
    press(*bar, 20, 10);
    release(*bar, 20, 10);
    QCOMPARE(recorder.take(),
             (QStringList{QStringLiteral("MouseMove(0,0,20,10)"), QStringLiteral("MouseDown(1,0,20,10)"),
                          QStringLiteral("MouseUp(1,0,20,10)")}));
}

void TestToolBar::heldPressStaysSunken()
{
    auto bar = newBar();
    bar->Buttons()->add(QStringLiteral("a"));
    bar->Buttons()->add(QStringLiteral("b"));
    move(*bar, 20, 10);
    press(*bar, 20, 10);
    // While the press is held, button 1 is drawn sunken.
    QCOMPARE(pixelOf(*bar, 0, 5), shadow());
    // Moving over button 2, which starts at 50, neither raises it nor releases button 1's sunken
    // look.
    move(*bar, 70, 10, 1);
    // The pressed button stays sunken, the other is not raised.
    QCOMPARE(pixelOf(*bar, 0, 5), shadow());
    QCOMPARE(pixelOf(*bar, 50, 5), face());
    release(*bar, 70, 10);
    QCOMPARE(pixelOf(*bar, 0, 5), face());
}

void TestToolBar::leavingTheButtonsFlattensAndReleasesCapture()
{
    auto bar = newBar();
    bar->Buttons()->add(QStringLiteral("a"));
    bar->Buttons()->add(QStringLiteral("b"));
    auto* surface = priv(*bar)->surface;
    showBar(*bar);
    // Hovering button 2 raises it and gives the mouse capture to the surface. No tooltip is set
    // because the button has none.
    move(*bar, 70, 10);
    QCOMPARE(pixelOf(*bar, 50, 5), highlight());
    QCOMPARE(MouseCapture::holder(), surface);
    QCOMPARE(surface->ToolTipText(), QString());
    BarRecorder recorder(bar.get());
    // Moving to x = 150, past both 50-pixel buttons, flattens the hovered button, raises one
    // MouseMove, and releases the capture.
    move(*bar, 150, 10);
    QCOMPARE(pixelOf(*bar, 50, 5), face());
    QCOMPARE(recorder.take(), QStringList{QStringLiteral("MouseMove(0,0,150,10)")});
    QCOMPARE(MouseCapture::holder(), nullptr);
}

void TestToolBar::emptyBarRaisesNoMouseMove()
{
    auto bar = newBar();
    BarRecorder recorder(bar.get());
    // With an empty collection, the move raises no MouseMove at all; only the press and release
    // are recorded.
    move(*bar, 20, 10);
    press(*bar, 20, 10);
    release(*bar, 20, 10);
    QCOMPARE(recorder.take(),
             (QStringList{QStringLiteral("MouseDown(1,0,20,10)"), QStringLiteral("MouseUp(1,0,20,10)")}));
}

void TestToolBar::noCollectionIsEmpty()
{
    ErrorRecorder errors;
    auto bar = newBar();
    bar->setButtons(nullptr);
    BarRecorder recorder(bar.get());
    move(*bar, 20, 10);
    press(*bar, 20, 10);
    release(*bar, 20, 10);
    // With no collection only MouseDown and MouseUp are recorded, and no errors are reported.
    QCOMPARE(recorder.take().size(), 2);
    QVERIFY(errors.reports.isEmpty());
}

void TestToolBar::selButtonWrite_data()
{
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("readBack");
    // With Toggle on, writing 3 raises one Click with zero coordinates and sinks button 3, which
    // spans columns 100 to 149.
    QTest::newRow("toggle 3") << true << 3 << QStringList{QStringLiteral("Click(3,false,0,0)")} << 3;
    // In a bar without Toggle the write is ignored and reads back 0.
    QTest::newRow("not a toggle bar") << false << 3 << QStringList{} << 0;
    // Unlike the ribbon bar, an out-of-range value is stored and reads back as 9, with no event
    // and no button sunken.
    QTest::newRow("out of range") << true << 9 << QStringList{} << 9;
}

void TestToolBar::selButtonWrite()
{
    QFETCH(bool, toggle);
    QFETCH(int, value);
    QFETCH(QStringList, expected);
    QFETCH(int, readBack);
    auto bar = newBar(400);
    bar->setToggle(toggle);
    for (int i = 0; i < 5; ++i)
        bar->Buttons()->add(QStringLiteral("b"));
    BarRecorder recorder(bar.get());
    bar->setSelButton(value);
    QCOMPARE(recorder.take(), expected);
    QCOMPARE(int(bar->SelButton()), readBack);
    QCOMPARE(pixelOf(*bar, 100, 5), value == 3 && toggle ? shadow() : face());
}

void TestToolBar::timerReleasesCaptureAfterASecond()
{
    // FixedClock controls the time the bar reads, so the capture timeout does not depend on how
    // fast the test runs.
    FixedClock clock(QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0)));
    auto bar = newBar();
    bar->Buttons()->add(QStringLiteral("a"));
    auto* d = priv(*bar);
    showBar(*bar);
    move(*bar, 20, 10);
    QCOMPARE(MouseCapture::holder(), d->surface);
    // Each wait lets the 500 ms timer tick once; the clock says how much time has passed.
    clock.advance(500);
    // Each 600 ms real wait lets one timer tick happen, while the fixed clock says exactly 500 ms
    // have passed. The capture is kept at 500 ms and released at 1000 ms.
    QTest::qWait(600);
    QCOMPARE(MouseCapture::holder(), d->surface);
    clock.advance(500);
    QTest::qWait(600);
    QCOMPARE(MouseCapture::holder(), nullptr);
    // The raised button keeps its look.
    QCOMPARE(pixelOf(*bar, 0, 5), highlight());
}

void TestToolBar::handlerMayDeleteTheBar_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("clearOnly");
    QTest::newRow("Click deletes") << QStringLiteral("Click") << false;
    QTest::newRow("MouseDown deletes") << QStringLiteral("MouseDown") << false;
    QTest::newRow("MouseMove deletes") << QStringLiteral("MouseMove") << false;
    QTest::newRow("Click clears") << QStringLiteral("Click") << true;
}

void TestToolBar::handlerMayDeleteTheBar()
{
    QFETCH(QString, event);
    QFETCH(bool, clearOnly);
    ErrorRecorder errors;
    // The bar is released from its unique_ptr into a QPointer so that a handler may delete it; the
    // QPointer then turns null.
    QPointer<ToolBar> bar = newBar().release();
    bar->setToggle(true);
    bar->Buttons()->add(QStringLiteral("a"));
    bar->Buttons()->add(QStringLiteral("b"));
    // A handler either deletes the bar or, in the clearOnly case, only empties its collection.
    // Either way, the bar must handle the change that happens inside its own signal.
    const auto act = [&] {
        if (clearOnly)
            bar->Buttons()->Clear();
        else
            delete bar.data();
    };
    if (event == QLatin1String("Click"))
        connect(bar.data(), &ButtonBar::Click, act);
    else if (event == QLatin1String("MouseDown"))
        connect(bar.data(), &ButtonBar::MouseDown, act);
    else
        connect(bar.data(), &ButtonBar::MouseMove, act);
    ButtonBar* raw = bar.data();
    move(*raw, 20, 10);
    // Each later step runs only if the bar survived the one before. A MouseMove handler deletes it
    // during the move, a MouseDown handler during the press, and a Click handler during the toggle
    // press's first Click.
    if (bar) {
        press(*raw, 20, 10);
        if (bar)
            release(*raw, 20, 10);
    }
    // The bar is gone exactly when the handler deleted it. In the clearOnly case the delete below
    // frees it; otherwise that delete is a no-op on null.
    QCOMPARE(bar.isNull(), !clearOnly);
    delete bar.data();
    QVERIFY(errors.reports.isEmpty());
}

void TestToolBar::repaintKeepsTheHoveredButtonRaised()
{
    auto bar = newBar();
    bar->Buttons()->add(QStringLiteral("a"))->setToolTipText(QStringLiteral("first"));
    bar->Buttons()->add(QStringLiteral("b"))->setToolTipText(QStringLiteral("second"));
    move(*bar, 20, 10);
    // A Refresh while the pointer rests on button 1 keeps it raised and keeps its tooltip.
    bar->Refresh();
    QCOMPARE(pixelOf(*bar, 0, 5), highlight());
    QCOMPARE(priv(*bar)->surface->ToolTipText(), QStringLiteral("first"));
    // After moving off every button, a Refresh leaves the tooltip empty.
    move(*bar, 200, 10);
    bar->Refresh();
    QCOMPARE(priv(*bar)->surface->ToolTipText(), QString());
    // In a designer every button is raised, and no tooltip of the last one covers the bar.
    bar->setUserMode(false);
    QCOMPARE(priv(*bar)->surface->ToolTipText(), QString());
}

void TestToolBar::keyboardPressesTheFocusedButton()
{
    auto bar = newBar();
    bar->Buttons()->add(QStringLiteral("a"));
    bar->Buttons()->add(QString())->setIsSeparator(true);
    bar->Buttons()->add(QStringLiteral("c"));
    auto* d = priv(*bar);
    // Focus indices count from 1. Home focuses button 1, and Right skips the separator to reach
    // button 3.
    key(*bar, Qt::Key_Home);
    QCOMPARE(int(d->focusIndex), 1);
    key(*bar, Qt::Key_Right);
    QCOMPARE(int(d->focusIndex), 3);
    BarRecorder recorder(bar.get());
    key(*bar, Qt::Key_Space);
    // Space raises only the release-style Click. Its x is 56 − 1 = 55, because button 3 starts
    // after 50 + 6 pixels; without Toggle there is no zero-coordinate Click.
    QCOMPARE(recorder.take(), QStringList{QStringLiteral("Click(3,false,55,%1)").arg(bar->height())});
}

void TestToolBar::writtenKeysInOrder()
{
    PictureFiles files;
    auto bar = newBar();
    bar->setToggle(true);
    bar->Buttons()->add(QStringLiteral("Open"), files.icon())->setTag(QStringLiteral("t"));
    bar->Buttons()->add(QString())->setIsSeparator(true);
    bar->setSelButton(1);
    PropertyBag bag;
    bar->WriteProperties(bag);
    // Values equal to their defaults are left out of the bag.
    QCOMPARE(bag.keys(),
             (QStringList{QStringLiteral("Toggle"), QStringLiteral("Buttons.Count"), QStringLiteral("BPictures(1)"),
                          QStringLiteral("BHilitePictures(1)"), QStringLiteral("ButtonCaptions(1)"),
                          QStringLiteral("ButtonTags(1)"), QStringLiteral("ButtonIsSeparator(2)")}));
    // The count is stored as a 32-bit integer.
    QCOMPARE(bag.kind(QStringLiteral("Buttons.Count")), PropertyBag::Kind::Int32);
    // The picture bytes are written unchanged from the icon file.
    QCOMPARE(bag.readBytes(QStringLiteral("BPictures(1)")), twoSizeIcon());

    // A new bar holds only defaults: a count of 0 and no per-button keys.
    PropertyBag empty;
    newBar()->WriteProperties(empty);
    QCOMPARE(empty.keys(), QStringList());
}

void TestToolBar::formFileRoundTripKeepsPictureBytes()
{
    ErrorRecorder errors;
    PictureFiles files;
    const QString path = files.icon();
    // The hilite picture has its own two sizes, so it can be told apart from the normal picture
    // after the round trip.
    const QByteArray hiliteBytes = iconBytes({{32, 32, Qt::green, true}, {16, 4, Qt::yellow, false}});
    QString formPath;
    {
        auto bar = newBar();
        bar->setObjectName(QStringLiteral("tbr"));
        bar->setToggle(true);
        bar->setSelButton(0);
        const auto a = bar->Buttons()->add(QStringLiteral("Open"), path);
        CTBInternal::LoadHilitePictureFile(*a, files.write(QStringLiteral("hi.ico"), hiliteBytes));
        a->setToolTipText(QStringLiteral("Opens"));
        a->setTag(QStringLiteral("tag"));
        a->setDropDown(true);
        bar->Buttons()->add(QString())->setIsSeparator(true);
        bar->Buttons()->add(QStringLiteral("Off"))->setEnabled(false);
        bar->setSelButton(3);
        FormFile form;
        form.addControl(bar.get());
        // An empty file is written first only to obtain a path inside the PictureFiles directory;
        // save then fills it.
        formPath = files.write(QStringLiteral("form.json"), QByteArray());
        form.save(formPath);
    }
    QWidget host;
    const int before = temporaryFileCount();
    const QList<UserControl*> controls = FormFile::load(formPath).createControls(&host);
    QCOMPARE(controls.size(), 1);
    auto* bar = qobject_cast<ToolBar*>(controls.constFirst());
    QVERIFY(bar);
    const auto buttons = bar->Buttons();
    QCOMPARE(buttons->Count(), 3);
    // Each picture has its private copy; the intermediate files are gone.
    QCOMPARE(temporaryFileCount(), before + 2);
    const auto a = buttons->at(1);
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(CTBInternal::GetByteArray(*a, false), original.readAll());
    QCOMPARE(CTBInternal::GetByteArray(*a, true), hiliteBytes);
    QCOMPARE(a->Caption(), QStringLiteral("Open"));
    QCOMPARE(a->ToolTipText(), QStringLiteral("Opens"));
    QCOMPARE(a->Tag(), QStringLiteral("tag"));
    QVERIFY(a->DropDown());
    QVERIFY(buttons->at(2)->IsSeparator());
    QVERIFY(!buttons->at(3)->Enabled());
    QVERIFY(bar->Toggle());
    // Although button 3 was selected before saving, the loaded bar reports no selection.
    QCOMPARE(int(bar->SelButton()), 0);
    // Disabled versions of the picture are built at both sizes, 32 and 16.
    QCOMPARE(CTBInternal::PictureDisabled(*a).size(), QSize(32, 32));
    QCOMPARE(CTBInternal::PictureSmallDisabled(*a).size(), QSize(16, 16));
    QVERIFY(!CTBInternal::SkipUpdate(*buttons));
    QVERIFY(errors.reports.isEmpty());
    delete bar;
}

void TestToolBar::corruptPictureBytesStopTheReadButNotTheBar()
{
    PropertyBag bag;
    bag.writeInt32(QStringLiteral("Buttons.Count"), 3, 0);
    bag.writeText(QStringLiteral("ButtonCaptions(1)"), QStringLiteral("good"));
    // The second button's picture bytes are not a valid picture.
    bag.writeBytes(QStringLiteral("BPictures(2)"), QByteArray("\0\0\1\0", 4) + QByteArray(" not an icon at all"));
    bag.writeText(QStringLiteral("ButtonCaptions(3)"), QStringLiteral("never read"));
    ErrorRecorder errors;
    auto bar = std::make_unique<ToolBar>();
    bar->resize(300, 10);
    const int before = temporaryFileCount();
    bar->ReadProperties(bag);
    // Reading stops at the bad picture with a single report, so the third caption is never read.
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("ToolBar.UserControl_ReadProperties:-2147221447")});
    // The read stops with two buttons: the first, and the one whose picture failed.
    QCOMPARE(bar->Buttons()->Count(), 2);
    // No temporary file is left behind for the picture that failed.
    QCOMPARE(temporaryFileCount(), before);
    // The bar still hears its buttons.
    QVERIFY(!CTBInternal::SkipUpdate(*bar->Buttons()));
    bar->Buttons()->add(QStringLiteral("later"));
    // A button added later lands at 100, after two 50-pixel buttons, which shows the layout still
    // follows the collection.
    QCOMPARE(CTBInternal::Left(*bar->Buttons()->at(3)), 100);
}

namespace {

// Builds one property record of a form file: its key, its type name and its value.
QJsonObject entry(const QString& key, const QString& type, const QJsonValue& value)
{
    return QJsonObject{{"key", key}, {"type", type}, {"value", value}};
}

// JSON has no byte type, so bytes are stored as a Base64 string.
QJsonValue base64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// A form file of tool bars, each a name and its properties.
QString writeForm(const QTemporaryDir& dir, const QList<std::pair<QString, QJsonArray>>& bars)
{
    QJsonArray controls;
    for (const auto& [name, properties] : bars)
        controls.append(QJsonObject{{"name", name}, {"class", "Quorvex.ToolBar"}, {"properties", properties}});
    const QString path = dir.filePath(QStringLiteral("form.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(
            QJsonDocument(QJsonObject{{"format", "quorvex-form"}, {"version", 1}, {"controls", controls}}).toJson());
    return path;
}

} // namespace

void TestToolBar::hugePictureInAFormIsRefusedOrDecodedSmall_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("needsSvg");
    // A few bytes each that declare 16384 × 16384 pixels, where 32 × 32 are drawn.
    const QByteArray png = pngClaimingSize(16384, 16384);
    const QByteArray svg = svgOfSize(16384, 16384);
    const QStringList none;
    const QString button = QStringLiteral("BPictures(1)");
    const QString pointer = QStringLiteral("MouseIcon");
    // A PNG button picture is refused when the bar is created, with report 481, and the button is
    // left with no picture.
    QTest::newRow("PNG button picture") << button << "bytes" << png << QStringList{"FormFile.createControls:481"}
                                        << QSize() << false;
    // An SVG is drawn at the 32 × 32 it is shown at, so it is decoded small and accepted without a
    // report.
    QTest::newRow("SVG button picture") << button << "bytes" << svg << none << QSize(32, 32) << true;
    // A pointer is shown at its own size: no budget pays for that.
    QTest::newRow("PNG pointer picture") << pointer << "picture" << png << QStringList{"FormFile.load:481"} << QSize()
                                         << false;
    QTest::newRow("SVG pointer picture") << pointer << "picture" << svg << QStringList{"FormFile.load:481"} << QSize()
                                         << true;
}

void TestToolBar::hugePictureInAFormIsRefusedOrDecodedSmall()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, reports);
    QFETCH(QSize, shown);
    QFETCH(bool, needsSvg);
    // QSKIP ends this data row as skipped when Qt cannot read SVG images.
    if (needsSvg && !canReadSvg())
        QSKIP("Qt's SVG image plugin is not installed");
    QTemporaryDir dir;
    const QString path = writeForm(
        dir,
        {{QStringLiteral("Bar"),
          QJsonArray{entry("Buttons.Count", "int32", 2), entry(key, type, base64(bytes)),
                     entry("ButtonCaptions(1)", "text", "One"), entry("ButtonCaptions(2)", "text", "Two")}}});
    QWidget host;
    ErrorRecorder errors;
    const qint64 before = decodedPicturePixels();
    const QList<UserControl*> controls = FormFile::load(path).createControls(&host);

    QCOMPARE(errors.summary(), reports);
    for (const ErrorReport& report : std::as_const(errors.reports)) {
        // Every report must name the key, the bar's name in quotes, and the 8192 × 8192 limit.
        for (const QString& word : {key, QStringLiteral("\"Bar\""), QStringLiteral("8192 × 8192")})
            QVERIFY2(report.description.contains(word), qPrintable(report.description));
    }
    // Across the whole load, the decoded pixel counter may grow by at most one 32 × 32 picture, so
    // no huge picture is ever fully decoded.
    QVERIFY2(decodedPicturePixels() - before <= 32 * 32, qPrintable(QString::number(decodedPicturePixels() - before)));
    // The refused picture reads as none; the rest of the form is there.
    QCOMPARE(controls.size(), 1);
    auto* bar = qobject_cast<ToolBar*>(controls.constFirst());
    QVERIFY(bar);
    QCOMPARE(bar->Buttons()->Count(), 2);
    QCOMPARE(bar->Buttons()->at(1)->Caption(), QStringLiteral("One"));
    QCOMPARE(bar->Buttons()->at(2)->Caption(), QStringLiteral("Two"));
    // The picture checked is the one the key refers to: the bar's pointer, or button 1's picture.
    const Picture picture = key == QLatin1String("MouseIcon") ? bar->MouseIcon() : bar->Buttons()->at(1)->Picture();
    QCOMPARE(picture.size(), shown);
}

void TestToolBar::picturesOfAFormShareOneBudget()
{
    // The first bar's pointer takes the whole budget as the file is read (its bytes end early, so
    // it cannot be decoded either); the second bar's 16 × 16 picture, decoded when the bar is
    // made, finds nothing left.
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = writeForm(
        dir,
        {{QStringLiteral("Pointer"), QJsonArray{entry("MouseIcon", "picture", base64(pngClaimingSize(8192, 8192)))}},
         {QStringLiteral("Bar"),
          QJsonArray{entry("Buttons.Count", "int32", 1), entry("BPictures(1)", "bytes", base64(png(small))),
                     entry("ButtonCaptions(1)", "text", "One")}}});
    QWidget host;
    ErrorRecorder errors;
    const QList<UserControl*> controls = FormFile::load(path).createControls(&host);

    // The reports come in reading order: the pointer's while the file loads, then the button
    // picture's when the controls are created.
    QCOMPARE(errors.summary(), (QStringList{"FormFile.load:481", "FormFile.createControls:481"}));
    // Exactly the budget is not refused for its size.
    QVERIFY2(!errors.reports.at(0).description.contains(QStringLiteral("8192 × 8192")),
             qPrintable(errors.reports.at(0).description));
    for (const QString& word :
         {QStringLiteral("\"Bar\""), QStringLiteral("BPictures(1)"), QStringLiteral("8192 × 8192")})
        QVERIFY2(errors.reports.at(1).description.contains(word), qPrintable(errors.reports.at(1).description));
    QCOMPARE(controls.size(), 2);
    auto* bar = qobject_cast<ToolBar*>(controls.at(1));
    QVERIFY(bar);
    // The refused picture reads as empty, while the caption in the same bar is still read.
    QVERIFY(bar->Buttons()->at(1)->Picture().isEmpty());
    QCOMPARE(bar->Buttons()->at(1)->Caption(), QStringLiteral("One"));
}

void TestToolBar::hugePictureInABagIsRefusedTheRestIsRead()
{
    // A bag read on its own is a form of its own: the bar reports what it refused.
    PropertyBag bag;
    bag.writeInt32(QStringLiteral("Buttons.Count"), 2, 0);
    bag.writeBytes(QStringLiteral("BPictures(1)"), pngClaimingSize(16384, 16384));
    bag.writeText(QStringLiteral("ButtonCaptions(2)"), QStringLiteral("Two"));
    ErrorRecorder errors;
    auto bar = std::make_unique<ToolBar>();
    bar->ReadProperties(bag);
    // The report is issued by ReadProperties itself. Unlike with corrupt bytes, reading goes on
    // after the refusal, so both buttons and the second caption are restored.
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("ToolBar.UserControl_ReadProperties:481")});
    for (const QString& word : {QStringLiteral("BPictures(1)"), QStringLiteral("8192 × 8192")})
        QVERIFY2(errors.reports.constFirst().description.contains(word),
                 qPrintable(errors.reports.constFirst().description));
    QCOMPARE(bar->Buttons()->Count(), 2);
    QVERIFY(bar->Buttons()->at(1)->Picture().isEmpty());
    QCOMPARE(bar->Buttons()->at(2)->Caption(), QStringLiteral("Two"));
}

QUORVEX_TEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
