// The bars' layout as a pure function: widths, positions, alignment and the parts of each button,
// without a widget or a pixel.
#include <quorvex/private/buttonlayout_p.h>

#include <QList>
#include <QPoint>
#include <QTest>

#include <numeric>

using namespace quorvex;

namespace {

using Entries = std::vector<ButtonLayoutEntry>;

// ButtonLayoutEntry is filled as {isSeparator, dropDown, picture, captionWidth}. The helpers below
// name the three kinds of entry used in the rows.
ButtonLayoutEntry button(double captionWidth = 0, bool picture = false, bool dropDown = false)
{
    return {false, dropDown, picture, captionWidth};
}
ButtonLayoutEntry dropButton() { return {false, true, false, 0}; }
ButtonLayoutEntry separator() { return {true, false, false, 0}; }

// Tool bars use fixed sizes: a 32-pixel icon in a 55-high button, or 16 in 24 when small. The
// caption width is not used, which is why the tool rows pass none.
ButtonLayoutInput tool(const Entries& entries, bool small = false)
{
    ButtonLayoutInput input;
    input.style = ButtonLayoutInput::Tool;
    input.smallPictures = small;
    input.iconSize = small ? 16 : 32;
    input.buttonHeight = small ? 24 : 55;
    input.entries = entries;
    return input;
}

// Ribbon bars take their widths from the caption. alignment and previousOffset decide where the
// row sits across barWidth.
ButtonLayoutInput ribbon(const Entries& entries, qint32 barWidth = 400, qint32 alignment = 0, qint32 previousOffset = 0)
{
    ButtonLayoutInput input;
    input.style = ButtonLayoutInput::Ribbon;
    input.buttonHeight = 21;
    input.barWidth = barWidth;
    input.alignment = alignment;
    input.previousOffset = previousOffset;
    input.entries = entries;
    return input;
}

QList<int> lefts(const ButtonLayout& layout)
{
    QList<int> out;
    for (const ButtonRect& r : layout.buttons)
        out << r.left;
    return out;
}

QList<int> widths(const ButtonLayout& layout)
{
    QList<int> out;
    for (const ButtonRect& r : layout.buttons)
        out << r.width;
    return out;
}

} // namespace

// ButtonLayoutInput is declared as a metatype so it can be a data-table column.
Q_DECLARE_METATYPE(ButtonLayoutInput)

class TestButtonLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowOfEntries_data();
    void rowOfEntries();
    void partsOfAButton_data();
    void partsOfAButton();
    void buttonAtAPoint_data();
    void buttonAtAPoint();
};

void TestButtonLayout::rowOfEntries_data()
{
    QTest::addColumn<ButtonLayoutInput>("input");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("offset");

    // Tool widths in these rows: 50 for a large button, 26 for a small one, plus 13 for a drop
    // part (63 and 39). A separator is 6, so the third row's lefts are 0, 63, 69.
    QTest::newRow("tool large") << tool({button(), button()}) << QList<int>{0, 50} << QList<int>{50, 50} << 0;
    QTest::newRow("tool small") << tool({button(), button()}, true) << QList<int>{0, 26} << QList<int>{26, 26} << 0;
    QTest::newRow("tool drop-down and separator")
        << tool({dropButton(), separator(), button()}) << QList<int>{0, 63, 69} << QList<int>{63, 6, 50} << 0;
    QTest::newRow("tool small drop-down") << tool({dropButton()}, true) << QList<int>{0} << QList<int>{39} << 0;
    // The ribbon's width: bold caption + 4 + 16 without a picture, 20 with one, 13 for a drop part.
    QTest::newRow("ribbon widths") << ribbon({button(30), button(30, true), button(30, false, true), separator()})
                                   << QList<int>{0, 50, 104, 167} << QList<int>{50, 54, 63, 6} << 0;
    // Halves round to even.
    QTest::newRow("ribbon rounding") << ribbon({button(29.5), button(30.5)}) << QList<int>{0, 50} << QList<int>{50, 50}
                                     << 0;
    // Right alignment (1) puts the row at barWidth − total: 400 − 250 = 150. Centre (2) halves
    // that to 75.
    QTest::newRow("ribbon right") << ribbon({button(230)}, 400, 1) << QList<int>{0} << QList<int>{250} << 150;
    QTest::newRow("ribbon centre") << ribbon({button(230)}, 400, 2) << QList<int>{0} << QList<int>{250} << 75;
    // Wider than the bar: the first buttons lie off the left edge; halving truncates toward zero.
    QTest::newRow("ribbon centre too wide") << ribbon({button(231)}, 100, 2) << QList<int>{0} << QList<int>{251} << -75;
    // An alignment other than 0, 1 or 2 keeps the previous offset of 33. Left alignment (0) always
    // starts at 0.
    QTest::newRow("ribbon other alignment keeps the row")
        << ribbon({button(230)}, 400, 7, 33) << QList<int>{0} << QList<int>{250} << 33;
    QTest::newRow("ribbon left forgets the row")
        << ribbon({button(230)}, 400, 0, 33) << QList<int>{0} << QList<int>{250} << 0;
    QTest::newRow("tool ignores alignment") << [] {
        ButtonLayoutInput input = tool({button()});
        input.barWidth = 400;
        input.alignment = 1;
        return input;
    }() << QList<int>{0} << QList<int>{50} << 0;
    // An empty right-aligned row has total width 0, so its offset is the full bar width, 400.
    QTest::newRow("empty") << ribbon({}, 400, 1) << QList<int>{} << QList<int>{} << 400;
}

// Besides the table's values, every layout must have a total width equal to the sum of its widths
// and place each button at x = offset + left. Laying out the same input twice must give an equal
// result.
void TestButtonLayout::rowOfEntries()
{
    QFETCH(ButtonLayoutInput, input);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, widths);
    QFETCH(int, offset);

    const ButtonLayout layout = layoutButtons(input);
    QCOMPARE(::lefts(layout), lefts);
    QCOMPARE(::widths(layout), widths);
    QCOMPARE(layout.offset, offset);
    QCOMPARE(layout.totalWidth, std::accumulate(widths.begin(), widths.end(), 0));
    for (const ButtonRect& r : layout.buttons)
        QCOMPARE(r.x, offset + r.left);
    QCOMPARE(layoutButtons(input), layout);
}

void TestButtonLayout::partsOfAButton_data()
{
    QTest::addColumn<ButtonLayoutInput>("input");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<int>("dropX");
    QTest::addColumn<int>("separatorX");
    QTest::addColumn<QPoint>("picture");
    QTest::addColumn<int>("captionX");
    QTest::addColumn<int>("captionWidth");

    // A tool picture is centred in the part left of the arrow area, 5 from the top (4 when small).
    QTest::newRow("tool large") << tool({button(), button()}) << 2 << 50 << 87 << 50 << QPoint(59, 5) << 0 << 0;
    QTest::newRow("tool drop-down") << tool({button(), dropButton()}) << 2 << 50 << 100 << 50 << QPoint(59, 5) << 0
                                    << 0;
    QTest::newRow("tool small") << tool({button(), button()}, true) << 2 << 26 << 39 << 26 << QPoint(31, 4) << 0 << 0;
    QTest::newRow("tool separator") << tool({button(), separator()}) << 2 << 6 << 43 << 50 << QPoint(37, 5) << 0 << 0;
    // The ribbon's separator line and caption box follow the row offset.
    QTest::newRow("ribbon separator right")
        << ribbon({button(230), separator()}, 400, 1) << 2 << 6 << 387 << 396 << QPoint() << 0 << 0;
    // Centred: (400 − 54) / 2 = 173. The caption box starts at x + 1 with width mainWidth − 2,
    // moved 20 right and narrowed by 20 when there is a picture. That gives 173 + 21 = 194 and 54
    // − 22 = 32 here, against 1 and 48 for the drop-down row at x = 0.
    QTest::newRow("ribbon caption, picture")
        << ribbon({button(30, true)}, 400, 2) << 1 << 54 << 214 << 175 << QPoint() << 194 << 32;
    QTest::newRow("ribbon caption, drop-down")
        << ribbon({button(30, false, true)}) << 1 << 50 << 50 << 2 << QPoint() << 1 << 48;
}

void TestButtonLayout::partsOfAButton()
{
    QFETCH(ButtonLayoutInput, input);
    QFETCH(int, index);
    QFETCH(int, mainWidth);
    QFETCH(int, dropX);
    QFETCH(int, separatorX);
    QFETCH(QPoint, picture);
    QFETCH(int, captionX);
    QFETCH(int, captionWidth);

    const ButtonLayout layout = layoutButtons(input);
    // Layout indexes are 1-based, like buttonAt.
    const ButtonRect* r = layout.at(index);
    QVERIFY(r);
    QCOMPARE(r->mainWidth, mainWidth);
    QCOMPARE(r->dropX, dropX);
    QCOMPARE(r->separatorX, separatorX);
    // The ribbon rows leave the picture position unchecked.
    if (input.style == ButtonLayoutInput::Tool)
        QCOMPARE(QPoint(r->pictureX, r->pictureY), picture);
    QCOMPARE(r->captionX, captionX);
    QCOMPARE(r->captionWidth, captionWidth);
    // A button's rectangle spans its x and width across the full height of the bar.
    QCOMPARE(r->rect(input.buttonHeight), QRect(r->x, 0, r->width, input.buttonHeight));
}

void TestButtonLayout::buttonAtAPoint_data()
{
    QTest::addColumn<ButtonLayoutInput>("input");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("index");

    // Lefts 0, 50, 56 and total 106. buttonAt returns a 1-based index, or 0 when x falls outside
    // every button.
    const ButtonLayoutInput three = tool({button(), separator(), button()});
    QTest::newRow("first") << three << 0 << 1;
    // Both ends count: at the shared edge the left one wins.
    QTest::newRow("shared edge") << three << 50 << 1;
    QTest::newRow("separator") << three << 51 << 2;
    QTest::newRow("last edge") << three << 106 << 3;
    QTest::newRow("beyond") << three << 107 << 0;
    QTest::newRow("before") << three << -1 << 0;
    // Right-aligned, the one button covers 150 to 400 inclusive, so 149 misses and 400 hits.
    const ButtonLayoutInput right = ribbon({button(230)}, 400, 1);
    QTest::newRow("offset: before the row") << right << 149 << 0;
    QTest::newRow("offset: first") << right << 150 << 1;
    QTest::newRow("offset: end") << right << 400 << 1;
}

void TestButtonLayout::buttonAtAPoint()
{
    QFETCH(ButtonLayoutInput, input);
    QFETCH(int, x);
    QFETCH(int, index);
    QCOMPARE(int(layoutButtons(input).buttonAt(x)), index);
}

QTEST_APPLESS_MAIN(TestButtonLayout)
#include "tst_buttonlayout.moc"
