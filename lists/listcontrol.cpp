// What the option and check lists do alike: the collection's events, the button array in
// newspaper columns, the shared setters, persistence of the items, keys and resizing.
#include "listcontrol_p.h"

#include "listcollections_p.h"
#include "listcommon_p.h"

#include <quorvex/aboutbox.h>
#include <quorvex/errors.h>
#include <quorvex/private/frame_p.h>
#include <quorvex/private/guardedchild_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/units.h>

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <optional>

namespace quorvex {

namespace {
QString itemKey(int i, const char* field)
{
    return QStringLiteral("ListItems(") + QString::number(i) + QStringLiteral(").") + QLatin1String(field);
}
} // namespace

ListControlPrivate::ListControlPrivate(UserControl* control, const QString& module, const Rules& rules)
    : UserControlPrivate(control, module)
    , rules(rules)
{
}

ListControlPrivate::~ListControlPrivate() = default;

void ListControlPrivate::makeFrame(const lists::TwipRect& design)
{
    q_ptr->setKeyPreview(true);
    // As a list view: by Tab and by a click; the focus goes on to a button.
    q_ptr->setFocusPolicy(Qt::StrongFocus);
    fBack = new Frame(q_ptr);
    fBack->setObjectName(QStringLiteral("fBack"));
    lists::moveTwips(fBack, design);
}

void ListControlPrivate::adoptTemplate(QAbstractButton* button, const QString& name, const QString& caption,
                                       const lists::TwipRect& design)
{
    button->setObjectName(name);
    button->setText(caption);
    lists::moveTwips(button, design);
    button->hide();
    buttonTemplate = button;
}

ListItemCollection& ListControlPrivate::collection()
{
    if (!items)
        attachNew();
    return *items;
}

void ListControlPrivate::attachCollection(std::shared_ptr<ListItemCollection> col,
                                          QList<QMetaObject::Connection> connections)
{
    detach();
    items = std::move(col);
    itemConnections = std::move(connections);
    CLSInternal::setMoveHook(*items, [this](qint16) { layout(); });
}

void ListControlPrivate::detach()
{
    for (const auto& c : std::as_const(itemConnections))
        QObject::disconnect(c);
    itemConnections.clear();
    if (items)
        CLSInternal::setMoveHook(*items, nullptr);
}

void ListControlPrivate::followFocusButton()
{
    QWidget* target = focusButton();
    if (q_ptr->focusProxy() != target)
        q_ptr->setFocusProxy(target);
}

QWidget* ListControlPrivate::createButton(qint16 index)
{
    if (QWidget* existing = buttons.value(index))
        return existing;
    // A new element takes the template's name, size, font, colours and caption.
    QWidget* b = makeButton(index);
    b->setObjectName(buttonTemplate->objectName());
    b->setProperty("Index", int(index));
    b->setGeometry(buttonTemplate->geometry());
    b->hide();
    buttons.insert(index, b);
    return b;
}

void ListControlPrivate::destroyButton(qint32 index)
{
    fitted.remove(index);
    captionsChanged();
    disposeChild(buttons.take(index));
}

void ListControlPrivate::dropButtons()
{
    for (QWidget* b : std::as_const(buttons))
        disposeChild(b);
    buttons.clear();
    fitted.clear();
    captionsChanged();
    forgetItems();
    placementValid = false;
}

void ListControlPrivate::showItems()
{
    for (const auto& item : items->items()) {
        QWidget* b = createButton(CLSInternal::controlIndex(*item));
        // The option list's layout shows its buttons; the check list's never changes visibility.
        if (!rules.layoutShowsButtons)
            b->show();
    }
    layout();
}

qint16 ListControlPrivate::beginLayout()
{
    ListItemCollection& col = collection();
    fBack->setFrameFont(font);
    fBack->setEnabled(enabled);
    return col.Count();
}

qint16 ListControlPrivate::rowsPerColumn(qint16 count) const
{
    // Nothing divides by fewer than one column.
    const qint16 cols = std::max<qint16>(columns, 1);
    return toInt16(intDiv(count, cols) + (count % cols ? 1 : 0));
}

void ListControlPrivate::placeColumns(bool onlyNew, qint16 count, const Placement& now, qint64 left, qint64 top)
{
    int first = 1;
    if (onlyNew && placementValid && now == placement && placedCount <= count)
        first = placedCount + 1;
    placement = now;
    placementValid = false;

    const auto alive = lifeline();
    // Captions are measured in the control's own font, which Font does not change.
    const QFontMetrics metrics(q_ptr->font());
    ListItemCollection& col = collection();
    for (int i = first; i <= col.Count(); ++i) {
        const auto item = col.itemAt(i);
        if (!item)
            return;
        const qint16 number = CLSInternal::controlIndex(*item);
        QWidget* b = buttons.value(number);
        if (!b)
            b = createButton(number);
        const qint64 row = itemsPerCol > 0 ? (i - 1) % itemsPerCol : 0;
        const qint64 column = itemsPerCol > 0 ? (i - 1) / itemsPerCol : 0;
        // The height stays the button's own unless the list sets it.
        const lists::TwipRect place{now.columnWidth * column + left, row * now.spacing + now.spacing + top,
                                    now.columnWidth, -1};
        if (!placeButton(b, *item, place, metrics, alive))
            return;
    }
    placedCount = col.Count();
    placementValid = true;
    followFocusButton();
}

void ListControlPrivate::nameButton(QWidget* button, const ListItem& item)
{
    if (button->toolTip() != item.Caption())
        button->setToolTip(item.Caption());
    if (button->accessibleName() != item.Caption())
        button->setAccessibleName(item.Caption());
}

void ListControlPrivate::captionsChanged()
{
    if (!widest)
        return;
    widest.reset();
    q_ptr->updateGeometry();
}

qint64 ListControlPrivate::widestCaption() const
{
    if (widest && widest->measuring == q_ptr->font() && widest->shown == font)
        return widest->width;
    // Captions are cut by the measuring font; the buttons draw them in their own.
    const QFontMetrics measuring(q_ptr->font());
    const QFontMetrics shown(font);
    int pixels = 0;
    if (items) {
        for (const auto& item : items->items())
            pixels = std::max(
                {pixels, measuring.horizontalAdvance(item->Caption()), shown.horizontalAdvance(item->Caption())});
    }
    widest = Widest{q_ptr->font(), font, qint64(pixels) * twipsPerPixel};
    return widest->width;
}

QSize ListControlPrivate::fittingSize(const lists::TwipRect& base, qint64 chromeWidth, qint64 spacing, qint64 rowsTop,
                                      qint64 bottom) const
{
    const qint64 count = items ? items->Count() : 0;
    if (count == 0)
        return lists::toPixels(base).size();
    // A caption stays whole while it is narrower than its column less 660 twips.
    const qint64 cols = std::max<qint16>(columns, 1);
    const qint64 column = widestCaption() + 660 + twipsPerPixel;
    const qint64 rows = (count + cols - 1) / cols;
    const qint64 width = cols * column + chromeWidth;
    const qint64 height = rowsTop + (rows - 1) * std::max<qint64>(spacing, 0) + bottom;
    const auto pixels = [](qint64 twips) {
        return int(std::min<qint64>((twips + twipsPerPixel - 1) / twipsPerPixel, maximumControlPixels));
    };
    return lists::toPixels(base).size().expandedTo(QSize(pixels(width), pixels(height)));
}

qint64 ListControlPrivate::twips(const QWidget* w, bool height) const
{
    return qint64(height ? w->height() : w->width()) * twipsPerPixel;
}

qint64 ListControlPrivate::surfaceWidth() const { return twips(q_ptr, false); }

qint64 ListControlPrivate::surfaceHeight() const { return twips(q_ptr, true); }

void ListControlPrivate::setCaption(const QString& value)
{
    setListed(caption, value, 0, [&] { fBack->setCaption(caption); });
}

void ListControlPrivate::setColumns(int value)
{
    // The check list looks at the value before it narrows it: far below 1 is a refusal there,
    // an overflow in the option list.
    const int stored = rules.refusesColumnsBeforeNarrowing ? std::max<int>(value, std::numeric_limits<qint16>::min())
                                                           : value;
    setListed(columns, stored, RestoreOnRefusal, [&] {
        if (value < 1)
            raiseError(ErrorCode::UserBase, QStringLiteral("The Columns property must be greater than or equal to 1."));
        layout();
        // The columns the captions need changed.
        q_ptr->updateGeometry();
    });
}

void ListControlPrivate::setEnabled(bool value)
{
    setListed(enabled, value, 0, [&] { applyEnabled(); });
}

void ListControlPrivate::setColor(OleColor& field, OleColor value)
{
    setListed(field, value, 0, [&] {
        applyColors();
        layout();
    });
}

void ListControlPrivate::refresh()
{
    placementValid = false;
    layout();
}

double ListControlPrivate::textWidth(const QString& text) const
{
    return double(QFontMetrics(q_ptr->font()).horizontalAdvance(text)) * twipsPerPixel;
}

double ListControlPrivate::textHeight(const QString& text) const
{
    const qsizetype lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return double(QFontMetrics(q_ptr->font()).height() * lines) * twipsPerPixel;
}

void ListControlPrivate::aboutBox()
{
    guard(module, QStringLiteral("AboutBox"), [&] {
        if (!q_ptr->UserMode())
            showAboutBox(icon, q_ptr);
    });
}

void ListControlPrivate::readProperties(const PropertyBag& bag, const std::function<void()>& readOwn)
{
    guard(module, QStringLiteral("UserControl_ReadProperties"), [&] {
        const auto alive = lifeline();
        ListItemCollection& col = collection();
        // A control that already has items takes the bag's in their place.
        if (col.Count() > 0)
            col.Clear();
        if (!alive)
            return;
        readOwn();
        // A handler of what the reading raised may have deleted the control.
        if (alive)
            readItems(bag, alive);
    });
}

void ListControlPrivate::readItems(const PropertyBag& bag, const QPointer<UserControl>& alive)
{
    const qint16 count = bag.readInt16(QStringLiteral("ListItems.Count"), 0);
    for (int i = 1; i <= count && alive; ++i) {
        const auto item = addItem(bag.readText(itemKey(i, "Caption")));
        if (item)
            item->setItemData(bag.readInt32(itemKey(i, "ItemData"), 0));
    }
    if (alive)
        refresh();
}

void ListControlPrivate::writeProperties(PropertyBag& bag, const std::function<void()>& writeOwn)
{
    guard(module, QStringLiteral("UserControl_WriteProperties"), [&] {
        writeOwn();
        writeItems(bag);
    });
}

void ListControlPrivate::writeItems(PropertyBag& bag)
{
    ListItemCollection& col = collection();
    bag.writeInt16(QStringLiteral("ListItems.Count"), col.Count(), 0);
    int i = 0;
    for (const auto& item : col.items()) {
        ++i;
        bag.writeText(itemKey(i, "Caption"), item->Caption());
        bag.writeInt32(itemKey(i, "ItemData"), item->ItemData(), 0);
    }
}

void ListControlPrivate::terminate()
{
    guard(module, QStringLiteral("UserControl_Terminate"), [&] {
        // The buttons go with their items while the children still exist; a host that keeps the
        // list sees it empty.
        if (items) {
            const auto kept = items;
            kept->Clear();
            detach();
        }
        items.reset();
    });
}

void ListControlPrivate::itemAdded(ListItem* item)
{
    guard(module, QStringLiteral("ListItems_ItemAdded"), [&] {
        const auto alive = lifeline();
        const QPointer<QWidget> button(createButton(CLSInternal::controlIndex(*item)));
        layout(true);
        if (!alive)
            return;
        if (button)
            button->show();
        raiseItemAdded();
    });
}

void ListControlPrivate::itemRemoved(qint32 controlIndex)
{
    guard(module, QStringLiteral("ListItems_ItemRemoved"), [&] {
        const auto alive = lifeline();
        // A moved item keeps its button (number and state); the move puts it in its new place.
        if (items && CLSInternal::movingControlIndex(*items) != controlIndex)
            destroyButton(controlIndex);
        placementValid = false;
        // Removals inside Clear leave the layout to the Cleared event.
        if (items && CLSInternal::isClearing(*items))
            deferLayout = true;
        else
            layout();
        if (!alive)
            return;
        followFocusButton();
        raiseItemRemoved();
    });
}

void ListControlPrivate::itemsRefresh(qint16 newSelect)
{
    guard(module, QStringLiteral("ListItems_Refresh"), [&] {
        const auto alive = lifeline();
        placementValid = false;
        refreshed(newSelect);
        if (alive)
            followFocusButton();
    });
}

void ListControlPrivate::itemsCleared()
{
    guard(module, QStringLiteral("ListItems_Cleared"), [&] {
        const auto alive = lifeline();
        if (deferLayout) {
            deferLayout = false;
            layout();
        }
        if (!alive)
            return;
        followFocusButton();
        raiseCleared();
    });
}

void ListControlPrivate::keyDown(int& code, int shift)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("UserControl_KeyDown"), [&] {
        passKeys = false;
        if (!isNavigationKey(code)) {
            raiseKeyDown(code, shift);
            if (alive)
                passKeys = true;
            return;
        }
        // Navigation keys are the list's own: the focused button never sees them.
        const int key = code;
        code = 0;
        navigate(key, shift);
    });
}

void ListControlPrivate::keyPress(int& keyAscii)
{
    guard(module, QStringLiteral("UserControl_KeyPress"), [&] {
        if (passKeys)
            raiseKeyPress(keyAscii);
    });
}

void ListControlPrivate::keyUp(int& keyCode, int shift)
{
    guard(module, QStringLiteral("UserControl_KeyUp"), [&] {
        if (!passKeys)
            return;
        passKeys = false;
        raiseKeyUp(keyCode, shift);
    });
}

void ListControlPrivate::resized()
{
    if (resizing)
        return;
    const auto alive = lifeline();
    {
        std::optional<ReentryScope> scope;
        if (rules.dropsNestedResize)
            scope.emplace(q_ptr, resizing);
        tolerate([&] { collection(); });
        if (q_ptr->height() > 0 || rules.fillsFlatSurface)
            tolerate([&] { lists::moveTwips(fBack, {0, 0, surfaceWidth(), surfaceHeight()}); });
        tolerate([&] { layout(); });
        if (!alive)
            return;
    }
    raiseResizeWhenDone();
}

} // namespace quorvex
