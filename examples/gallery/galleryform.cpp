/*
 * Builds the gallery's form in code. Every picture is drawn with QPainter: canvas gives a
 * premultiplied image, the drawing goes onto it, and straightAlpha turns the result into
 * straight-alpha pixels. buildForm creates each control by class id through make, fills its
 * collections and returns the controls in the order they were made. loadForm works on any list of
 * controls: it picks them out by type and object name and sets their list contents, selection and
 * ticks.
 */
#include "galleryform.h"

#include <quorvex/quorvex.h>

#include <QDate>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

namespace gallery {

namespace {

using namespace quorvex;

// ---- Pictures, drawn with the painter so that nothing is fetched from elsewhere ----

enum class Icon { New, Open, Save, Print, Find, AlignLeft, AlignCentre, AlignRight, Home, Mail, Chart, Gear };

// A filled, outlined rectangle, as most parts of the pictures are.
void box(QPainter& p, const QColor& fill, const QRectF& area)
{
    // The outline uses whatever pen the caller last set.
    p.setBrush(fill);
    p.drawRect(area);
}

// QPainter blends in premultiplied form and pictures are kept with straight alpha. The way back
// is taken here, in exact integers: Qt's own conversion rounds differently on different
// processors, and the saved form must not depend on the machine that made it.
QImage canvas(int size)
{
    // The fill gives every pixel that is not painted alpha 0.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage straightAlpha(const QImage& premultiplied)
{
    QImage image(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(from[x]);
            // This rounds to the nearest value: premultiplied red 64 at alpha 128 gives (64·255 +
            // 64) / 128 = 128. A valid premultiplied channel never exceeds alpha, so the result
            // stays within 0–255.
            const auto straight = [alpha](int channel) { return (channel * 255 + alpha / 2) / alpha; };
            // Fully transparent pixels become 0, which also avoids dividing by zero.
            to[x] = alpha == 0
                ? 0
                : qRgba(straight(qRed(from[x])), straight(qGreen(from[x])), straight(qBlue(from[x])), alpha);
        }
    }
    return image;
}

// A picture of size × size pixels; shapes are laid out on a 32-unit grid and scaled.
QImage icon(Icon which, int size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The 32-unit grid maps onto size pixels: at size 16, one unit is half a pixel.
    p.scale(size / 32.0, size / 32.0);
    // This is the default outline; some cases replace it.
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    switch (which) {
    case Icon::New: {
        QPainterPath sheet;
        sheet.moveTo(7, 3);
        sheet.lineTo(19, 3);
        sheet.lineTo(26, 10);
        sheet.lineTo(26, 29);
        sheet.lineTo(7, 29);
        sheet.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.setBrush(QColor(200, 200, 200));
        p.drawPolygon(QPolygonF({QPointF(19, 3), QPointF(19, 10), QPointF(26, 10)}));
        p.setPen(QPen(QColor(70, 110, 200), 1.5));
        // Draws four text lines, at y 15, 18, 21 and 24.
        for (int y = 15; y <= 24; y += 3)
            p.drawLine(QPointF(10, y), QPointF(23, y));
        break;
    }
    case Icon::Open:
        box(p, QColor(222, 180, 70), QRectF(3, 8, 24, 19));
        // The folder tab keeps the brush that box just set.
        p.drawRect(QRectF(3, 5, 10, 4));
        p.setBrush(QColor(250, 212, 100));
        p.drawPolygon(QPolygonF({QPointF(7, 14), QPointF(30, 14), QPointF(26, 27), QPointF(3, 27)}));
        break;
    case Icon::Save:
        p.setBrush(QColor(60, 90, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        box(p, Qt::white, QRectF(9, 4, 14, 9));
        box(p, QColor(180, 180, 180), QRectF(8, 18, 16, 10));
        break;
    case Icon::Print:
        box(p, Qt::white, QRectF(9, 3, 14, 10));
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        box(p, Qt::white, QRectF(9, 20, 14, 9));
        p.setBrush(QColor(60, 200, 60));
        p.drawEllipse(QPointF(24, 16), 1.5, 1.5);
        break;
    case Icon::Find:
        // The handle is drawn first, so the lens covers its inner end.
        p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(QColor(190, 225, 250));
        p.drawEllipse(QPointF(13, 13), 9, 9);
        break;
    case Icon::AlignLeft:
    case Icon::AlignCentre:
    case Icon::AlignRight: {
        p.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::FlatCap));
        const int widths[] = {24, 16, 24, 12, 20};
        for (int line = 0; line < 5; ++line) {
            const int w = widths[line];
            // The centred line of width 16 starts at 16 − 8 = 8 and ends at 24. The right-aligned
            // line of width 12 starts at 28 − 12 = 16.
            const qreal left = which == Icon::AlignLeft ? 4 : which == Icon::AlignRight ? 28 - w : 16 - w / 2.0;
            // The five lines lie at y 6, 11, 16, 21 and 26.
            const qreal y = 6 + line * 5;
            p.drawLine(QPointF(left, y), QPointF(left + w, y));
        }
        break;
    }
    case Icon::Home:
        p.setBrush(QColor(200, 60, 50));
        p.drawPolygon(QPolygonF({QPointF(2, 16), QPointF(16, 3), QPointF(30, 16)}));
        box(p, QColor(240, 230, 200), QRectF(6, 16, 20, 13));
        box(p, QColor(120, 80, 40), QRectF(13, 20, 6, 9));
        break;
    case Icon::Mail:
        box(p, Qt::white, QRectF(3, 7, 26, 18));
        p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(16, 18), QPointF(29, 7)}));
        break;
    case Icon::Chart:
        box(p, QColor(70, 160, 70), QRectF(4, 16, 6, 13));
        box(p, QColor(70, 110, 200), QRectF(13, 8, 6, 21));
        box(p, QColor(220, 140, 40), QRectF(22, 12, 6, 17));
        break;
    case Icon::Gear: {
        p.setBrush(QColor(130, 130, 140));
        // Each tooth is drawn pointing up from the centre and the painter then turns 45°, so eight
        // teeth go all the way round. The body drawn after them covers their inner ends.
        p.translate(16, 16);
        for (int tooth = 0; tooth < 8; ++tooth) {
            p.drawRect(QRectF(-3, -15, 6, 8));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 4, 4);
        break;
    }
    }
    // The painter is ended before the image is read.
    p.end();
    return straightAlpha(image);
}

// The small marks drawn in day cells, low enough to leave the day's number clear.
QImage dayMark(const QColor& colour, bool star)
{
    QImage image = canvas(10);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    if (star) {
        QPolygonF points;
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between the outer radius 4.8 and the inner radius 2, which
            // makes a five-pointed star. Starting at −π/2 puts the first tip straight up, and the
            // centre at y 5.3 sits slightly below the middle.
            const qreal radius = i % 2 ? 2 : 4.8;
            const qreal angle = -M_PI / 2 + i * M_PI / 5;
            points << QPointF(5 + radius * std::cos(angle), 5.3 + radius * std::sin(angle));
        }
        p.drawPolygon(points);
    } else {
        p.drawEllipse(QRectF(1, 1, 8, 8));
    }
    p.end();
    return straightAlpha(image);
}

// A landscape for each month: the sky and hills take the season's colours. Flat areas keep the
// pictures, and so the saved form, small.
QImage monthPicture(int month)
{
    static const QColor sky[12] = {"#9db4c8", "#a9c1d6", "#8fc1e8", "#84c6f0", "#78c4f5", "#6ec0fa",
                                   "#64bcff", "#6ec0fa", "#84c0e6", "#a0b8cc", "#a8b0bc", "#b4bcc8"};
    static const QColor land[12] = {"#f4f6f8", "#e8eef0", "#9ccc65", "#7cb342", "#689f38", "#558b2f",
                                    "#7c9c36", "#a0a040", "#c0902c", "#b0702c", "#8c7050", "#eef2f4"};
    // The picture is opaque RGB32 and the sky fills every pixel, so it needs no alpha conversion.
    // month must be 0–11, since it indexes both colour tables.
    QImage image(200, 96, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), sky[month]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 80));
    p.drawEllipse(QPointF(150, 30), 14, 14);
    // The back hill is drawn darker, and the front hill is drawn over it.
    p.setBrush(land[month].darker(115));
    p.drawEllipse(QRectF(-40, 50, 170, 110));
    p.setBrush(land[month]);
    p.drawEllipse(QRectF(60, 62, 220, 110));
    return image;
}

QString savedPicture(const QTemporaryDir& dir, const QString& name, const QImage& image)
{
    // Each file is named after its caption and lives in the temporary folder passed in.
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    image.save(path, "PNG");
    return path;
}

template<typename Control>
Control* make(const char* classId, const char* name, QWidget* form, QRect geometry)
{
    // Control must be the class that is registered under classId.
    auto* control = qobject_cast<Control*>(createControl(QString::fromLatin1(classId), form));
    control->setObjectName(QString::fromLatin1(name));
    // A height of 0 takes the control's own (the bars keep a fixed one).
    if (geometry.height() == 0)
        geometry.setHeight(control->sizeHint().height());
    control->setGeometry(geometry);
    return control;
}

// Days in the gallery's month with a caption, a mark and a tooltip.
struct Occasion
{
    int day;
    const char* caption;
    const char* toolTip;
    QColor mark;
    bool star;
};

} // namespace

QList<UserControl*> buildForm(QWidget* form)
{
    QList<UserControl*> made;
    // The bars keep copies of the picture files they are given; these go with the folder.
    QTemporaryDir pictures;

    auto* tools = make<ToolBar>("Quorvex.ToolBar", "toolBar", form, {8, 24, 330, 0});
    const auto addTool = [&](const char* caption, Icon picture) {
        const QString name = QString::fromLatin1(caption);
        // add takes the caption and the picture file and returns the new button.
        const auto button = tools->Buttons()->add(name, savedPicture(pictures, name, icon(picture, 32)));
        button->setToolTipText(name + QStringLiteral(" a document"));
    };
    addTool("New", Icon::New);
    addTool("Open", Icon::Open);
    addTool("Save", Icon::Save);
    // The buttons are New, Open and Save, then the separator, then Print and Find.
    tools->Buttons()->add(QString())->setIsSeparator(true);
    addTool("Print", Icon::Print);
    addTool("Find", Icon::Find);
    // at() counts from 1, so at(2) is Open, which gets the drop-down.
    tools->Buttons()->at(2)->setDropDown(true);
    tools->Buttons()->at(2)->setToolTipText(QStringLiteral("Open a document, or one of the last ones"));
    made << tools;

    auto* toggles = make<ToolBar>("Quorvex.ToolBar", "toggleBar", form, {348, 24, 100, 0});
    // These pictures are drawn at 32 px like the main bar's, and the bar is set to small icons.
    toggles->setSmallIcons(true);
    toggles->setToggle(true);
    const std::pair<const char*, Icon> alignments[] = {
        {"Left", Icon::AlignLeft}, {"Centre", Icon::AlignCentre}, {"Right", Icon::AlignRight}};
    for (const auto& [caption, picture] : alignments) {
        const QString name = QString::fromLatin1(caption);
        toggles->Buttons()->add(name, savedPicture(pictures, name, icon(picture, 32)))->setToolTipText(name);
    }
    made << toggles;

    auto* ribbon = make<RibbonBar>("Quorvex.RibbonBar", "ribbonBar", form, {458, 24, 470, 0});
    const std::pair<const char*, Icon> ribbonButtons[] = {
        {"Home", Icon::Home}, {"Mail", Icon::Mail}, {"Reports", Icon::Chart}, {"Settings", Icon::Gear}};
    for (const auto& [caption, picture] : ribbonButtons) {
        const QString name = QString::fromLatin1(caption);
        // The ribbon's pictures are drawn at 16 px.
        ribbon->Buttons()->add(name, savedPicture(pictures, name, icon(picture, 16)))->setToolTipText(name);
    }
    made << ribbon;

    auto* calendar = make<Calendar>("Quorvex.Calendar", "calendar", form, {8, 112, 380, 400});
    calendar->SetMinMaxDate(Calendar::January, 2026, Calendar::December, 2027);
    calendar->setYear(2026);
    calendar->setMonth(Calendar::March);
    calendar->setDisplayPicture(true);
    // MonthPictures counts from 1 while monthPicture takes 0–11, hence month + 1.
    for (int month = 0; month < 12; ++month)
        calendar->MonthPictures()->at(month + 1)->setPicture(Picture::fromImage(monthPicture(month)));
    // Captions short enough to stand beside the pictures in a cell.
    const Occasion occasions[] = {
        {3, "Ship", "The spring release goes out", QColor(230, 80, 60), true},
        {12, "Talk", "Design review at ten", QColor(70, 130, 220), false},
        {20, "Fair", "The spring fair opens", QColor(250, 200, 40), true},
        {27, "Party", "Team dinner", QColor(60, 170, 90), false},
    };
    for (const Occasion& occasion : occasions) {
        // Days() is indexed by the day of the month.
        const auto day = calendar->Days()->at(occasion.day);
        day->setCaption(QString::fromLatin1(occasion.caption));
        day->setToolTipText(QString::fromLatin1(occasion.toolTip));
        day->setPicture(Picture::fromImage(dayMark(occasion.mark, occasion.star)));
    }
    // Day 12 is the "Talk" occasion.
    calendar->setSelDay(12);
    made << calendar;

    auto* notebook = make<NoteBook>("Quorvex.NoteBook", "noteBook", form, {398, 112, 530, 240});
    const std::pair<const char*, const char*> tabs[] = {{"Contacts", "People and their numbers"},
                                                        {"Notes", "Thoughts worth keeping"},
                                                        {"Plans", "What comes next"},
                                                        {"Ideas", "Maybe one day"}};
    for (const auto& [name, tip] : tabs)
        notebook->Tabs()->add(QString::fromLatin1(name), QString::fromLatin1(tip));
    notebook->setSelTab(2);
    made << notebook;

    auto* date = make<DateBox>("Quorvex.DateBox", "dateBox", form, {758, 376, 170, 0});
    date->setDateFormat(DateBox::dfDayMonthYear);
    // The value is the number of days from 30 December 1899, the OLE date origin, to 20 March
    // 2026.
    date->setValue(double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 20))));
    made << date;

    auto* picks = make<PickList>("Quorvex.PickList", "pickList", form, {398, 376, 350, 136});
    picks->setMultiSelect(2);
    made << picks;

    auto* options = make<OptionList>("Quorvex.OptionList", "optionList", form, {758, 424, 170, 88});
    options->setCaption(QStringLiteral("Delivery"));
    options->setColumns(2);
    // Six items in two columns make three rows.
    for (const char* way : {"Post", "Van", "Ship", "Air", "Rail", "Bike"})
        options->ListItems()->addItem(QString::fromLatin1(way));
    made << options;

    auto* checks = make<CheckList>("Quorvex.CheckList", "checkList", form, {8, 536, 920, 84});
    checks->setCaption(QStringLiteral("Toppings"));
    checks->setColumns(5);
    // Nine items in five columns make two rows, the second holding four items.
    const char* toppings[] = {"Basil", "Cheese", "Garlic", "Ham", "Olives", "Onion", "Pepper", "Tomato", "Tuna"};
    for (const char* topping : toppings)
        checks->ListItems()->addItem(QString::fromLatin1(topping));
    made << checks;

    return made;
}

void loadForm(const QList<UserControl*>& controls)
{
    for (UserControl* control : controls) {
        const QString name = control->objectName();
        // AddItem's first argument is the side: 0 lists what is available and 1 what was picked.
        if (auto* picks = qobject_cast<PickList*>(control); picks && name == QLatin1String("pickList")) {
            for (const char* fruit : {"Apples", "Apricots", "Cherries", "Figs", "Lemons", "Mangoes", "Plums"})
                picks->AddItem(0, QString::fromLatin1(fruit));
            for (const char* fruit : {"Bananas", "Grapes", "Pears"})
                picks->AddItem(1, QString::fromLatin1(fruit));
        } else if (auto* options = qobject_cast<OptionList*>(control); options && name == QLatin1String("optionList")) {
            // findItem looks the item up by caption; when it returns null, nothing is selected.
            if (const auto chosen = options->ListItems()->findItem(QStringLiteral("Van")))
                options->setSelectedItem(chosen);
        } else if (auto* checks = qobject_cast<CheckList*>(control); checks && name == QLatin1String("checkList")) {
            // Captions that are not found are skipped, and the others are ticked.
            for (const char* ticked : {"Cheese", "Olives", "Tomato"})
                if (const auto item = checks->ListItems()->findItem(QString::fromLatin1(ticked)))
                    item->setChecked(true);
        } else if (auto* bar = qobject_cast<ButtonBar*>(control);
                   bar && (name == QLatin1String("toggleBar") || name == QLatin1String("ribbonBar"))) {
            // The Count check keeps an empty bar from being given a selection. setSelButton(1)
            // selects the first button.
            if (bar->Buttons()->Count() > 0)
                bar->setSelButton(1);
        }
    }
}

} // namespace gallery
