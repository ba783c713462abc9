/*
 * Draws a 32-pixel picture of each known control class on a transparent pixmap and wraps it as an
 * icon. controlIcon looks the class id up in a table of drawing functions built once, and each
 * drawing uses the shared palette together with the box and textLine helpers. An id with no
 * drawing gives a null icon.
 */
#include "controlicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace quorvex::designer {

namespace {

// Every drawing is laid out for this 32 x 32 canvas.
constexpr int Side = 32;
const QColor Ink(60, 60, 60);
const QColor Paper(Qt::white);
const QColor Face(222, 222, 222);
const QColor Accent(40, 100, 190);
const QColor Note(255, 250, 200);

// A line of text as a grey bar, from x over width at height y.
void textLine(QPainter& p, int x, int y, int width) { p.fillRect(QRect(x, y, width, 2), QColor(120, 120, 120)); }

// Pen and brush stay set after this call, so later shapes in a drawing keep them until changed.
void box(QPainter& p, const QRect& r, const QColor& fill)
{
    p.setPen(Ink);
    p.setBrush(fill);
    p.drawRect(r);
}

void calendar(QPainter& p)
{
    box(p, QRect(2, 4, 27, 25), Paper);
    p.fillRect(QRect(3, 5, 26, 6), Accent);
    p.setPen(QColor(150, 150, 150));
    // Day-cell columns every 5 pixels (x 8 to 28) and rows every 4 (y 15 to 27) below the header
    // band.
    for (int x = 8; x < 29; x += 5)
        p.drawLine(x, 11, x, 28);
    for (int y = 15; y < 29; y += 4)
        p.drawLine(3, y, 28, y);
    p.fillRect(QRect(14, 16, 4, 3), QColor(230, 120, 40)); // the selected day
}

void dateBox(QPainter& p)
{
    box(p, QRect(1, 9, 29, 13), Paper);
    textLine(p, 4, 15, 14);
    box(p, QRect(21, 10, 8, 11), Face);
    // The drop-down arrow in the button at the right end.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(QPolygon({QPoint(23, 14), QPoint(28, 14), QPoint(25, 18)}));
}

void toolBar(QPainter& p)
{
    p.fillRect(QRect(0, 8, 32, 16), Face);
    const QColor pictures[] = {Accent, QColor(60, 160, 80), QColor(210, 70, 60)};
    for (int i = 0; i < 3; ++i) {
        // Three 9 x 14 buttons 10 pixels apart; light top and left edges with grey bottom and
        // right edges make them look raised.
        const QRect button(1 + 10 * i, 9, 9, 14);
        p.setPen(Paper);
        p.drawLine(button.topLeft(), button.topRight());
        p.drawLine(button.topLeft(), button.bottomLeft());
        p.setPen(QColor(130, 130, 130));
        p.drawLine(button.bottomLeft(), button.bottomRight());
        p.drawLine(button.topRight(), button.bottomRight());
        p.fillRect(QRect(button.x() + 2, button.y() + 2, 5, 5), pictures[i]);
        textLine(p, button.x() + 2, button.y() + 10, 5);
    }
}

void ribbonBar(QPainter& p)
{
    p.setPen(Ink);
    p.drawLine(0, 22, 31, 22);
    for (int i = 0; i < 3; ++i) {
        const QRect tab(1 + 10 * i, 11, 9, 11);
        // The first tab is the selected one, drawn in Paper against the others' Face.
        box(p, tab, i == 0 ? Paper : Face);
        textLine(p, tab.x() + 2, tab.y() + 5, 5);
    }
    p.setPen(Paper);
    p.drawLine(2, 22, 9, 22); // the selected tab opens onto the bar
}

void noteBook(QPainter& p)
{
    box(p, QRect(5, 4, 11, 24), Note);
    box(p, QRect(16, 4, 11, 24), Note);
    box(p, QRect(1, 6, 4, 7), Face);   // tabs on the left edge
    box(p, QRect(27, 17, 4, 7), Face); // and on the right
    // Three rings at y 8, 16 and 24 join the two pages across the spine.
    for (int y = 8; y < 28; y += 8)
        box(p, QRect(14, y, 4, 2), Paper);
    for (int y = 10; y < 26; y += 4) {
        textLine(p, 7, y, 6);
        textLine(p, 19, y, 6);
    }
}

void pickList(QPainter& p)
{
    box(p, QRect(1, 4, 11, 24), Paper);
    box(p, QRect(20, 4, 11, 24), Paper);
    // A highlighted item in the left list.
    p.fillRect(QRect(2, 9, 10, 4), Accent);
    for (int y = 6; y < 26; y += 5) {
        textLine(p, 3, y + 1, 7);
        textLine(p, 22, y + 1, 7);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // The upper arrow points right and the lower one left, for moving items each way.
    p.drawPolygon(QPolygon({QPoint(14, 9), QPoint(18, 12), QPoint(14, 15)}));
    p.drawPolygon(QPolygon({QPoint(18, 18), QPoint(14, 21), QPoint(18, 24)}));
}

void optionList(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        const int y = 5 + 9 * i;
        p.setPen(Ink);
        p.setBrush(Paper);
        p.drawEllipse(QRect(2, y, 7, 7));
        // Only the middle button is selected.
        if (i == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(Ink);
            p.drawEllipse(QRect(4, y + 2, 3, 3));
        }
        textLine(p, 12, y + 3, 17);
    }
}

void checkList(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        const int y = 5 + 9 * i;
        box(p, QRect(2, y, 7, 7), Paper);
        // The first and third boxes are checked; the middle one is left clear.
        if (i != 1) {
            p.setPen(QPen(Ink, 1.5));
            p.drawPolyline(QPolygonF({QPointF(3.5, y + 3.5), QPointF(5, y + 5.5), QPointF(8, y + 1.5)}));
        }
        textLine(p, 12, y + 3, 17);
    }
}

} // namespace

QIcon controlIcon(const QString& classId)
{
    // Built once on first call; the keys are the same class ids the catalog uses.
    static const QHash<QString, std::function<void(QPainter&)>> drawings{
        {QStringLiteral("Quorvex.Calendar"), calendar},     {QStringLiteral("Quorvex.DateBox"), dateBox},
        {QStringLiteral("Quorvex.ToolBar"), toolBar},       {QStringLiteral("Quorvex.RibbonBar"), ribbonBar},
        {QStringLiteral("Quorvex.NoteBook"), noteBook},     {QStringLiteral("Quorvex.PickList"), pickList},
        {QStringLiteral("Quorvex.OptionList"), optionList}, {QStringLiteral("Quorvex.CheckList"), checkList},
    };
    const auto draw = drawings.value(classId);
    // An unknown id gives an empty function, and so a null icon.
    if (!draw)
        return QIcon();
    QPixmap picture(Side, Side);
    // Filled transparent first, because a new pixmap's contents are undefined.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter);
    return QIcon(picture);
}

} // namespace quorvex::designer
