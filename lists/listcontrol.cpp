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
#include <QScopeGuard>
#include <QSet>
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
    QWidget* b = makeButton();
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
    if (QWidget* b = buttons.take(index))
        disposeChild(b);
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
    captionsChanged();
    placementValid = false;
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

void ListControlPrivate::placeColumns(bool onlyNew, qint16 count, const Placement& now)
{
    const bool all = !(onlyNew && placementValid && now == placement && placedCount <= count);
    placement = now;
    placementValid = false;
    if (!syncButtons(all))
        return;
    placedCount = collection().Count();
    placementValid = true;
    followFocusButton();
}

lists::TwipRect ListControlPrivate::itemPlace(int position) const
{
    const qint64 row = itemsPerCol > 0 ? (position - 1) % itemsPerCol : 0;
    const qint64 column = itemsPerCol > 0 ? (position - 1) / itemsPerCol : 0;
    // The height stays the button's own unless the list sets it.
    return {placement.columnWidth * column + placement.left,
            row * placement.spacing + placement.spacing + placement.top, placement.columnWidth, -1};
}

namespace {
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
} // namespace

bool ListControlPrivate::syncButtons(bool all)
{
    const auto alive = lifeline();
    ListItemCollection& col = collection();
    const int count = col.Count();
    std::optional<ReentryScope> scope;
    if (!placing)
        scope.emplace(q_ptr, placing);

    // The rows in view, and one more above and below, so that an arrow key finds its neighbour.
    QHash<int, int> wanted; // item number -> position
    if (count > 0) {
        const qint64 rows = std::max<qint64>(itemsPerCol, 1);
        qint64 first = 0;
        qint64 last = rows - 1;
        // Row r stands at r × spacing + offset: it shows when above < r × spacing < below.
        const qint64 spacing = placement.spacing;
        const auto [bandTop, bandBottom] = visibleBand();
        const qint64 height = std::max<qint64>(buttonTemplate->height(), 1) * twipsPerPixel;
        const qint64 offset = spacing + placement.top;
        const qint64 above = bandTop - height - offset;
        const qint64 below = bandBottom - offset;
        if (spacing > 0) {
            first = std::max<qint64>(first, floorDiv(above, spacing));
            last = std::min<qint64>(last, floorDiv(below, spacing) + 1);
        } else if (spacing < 0) {
            // Rows climb: the same with the band turned over.
            first = std::max<qint64>(first, floorDiv(-below, -spacing));
            last = std::min<qint64>(last, floorDiv(-above, -spacing) + 1);
        } else if (!(above < 0 && 0 < below)) {
            // Every row of a column shares one top, out of view.
            last = -1;
        }
        const qint64 columns = (count + rows - 1) / rows;
        for (qint64 c = 0; c < columns; ++c) {
            for (qint64 r = first; r <= last; ++r) {
                const qint64 position = c * rows + r + 1;
                if (position > count)
                    break;
                wanted.insert(CLSInternal::controlIndex(*col.itemAt(int(position))), int(position));
            }
        }
        // The first item takes the focus for the list.
        wanted.insert(CLSInternal::controlIndex(*col.itemAt(1)), 1);
    }
    // Items that hold the focus keep their buttons; a button busy with its own event stays too.
    QList<int> pinned = pinnedItems();
    // An item on its way to another place keeps its button (number and state).
    if (const qint16 moving = CLSInternal::movingControlIndex(col))
        pinned.append(moving);
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        if (it.value()->hasFocus() || BusyScope::isBusy(it.value()))
            pinned.append(it.key());
    QSet<int> kept;
    for (const int number : std::as_const(pinned)) {
        if (wanted.contains(number) || kept.contains(number))
            continue;
        if (!all && buttons.contains(number)) {
            kept.insert(number);
            continue;
        }
        if (const qint16 position = CLSInternal::indexFromControlIndex(col, qint16(number)))
            wanted.insert(number, position);
        else if (buttons.contains(number))
            kept.insert(number);
    }

    // Buttons of rows gone from view serve the rows that came.
    QList<QPointer<QWidget>> spare;
    for (auto it = buttons.begin(); it != buttons.end();) {
        if (wanted.contains(it.key()) || kept.contains(it.key())) {
            ++it;
            continue;
        }
        spare.append(it.value());
        it = buttons.erase(it);
    }
    const auto disposeSpare = qScopeGuard([&] {
        for (const QPointer<QWidget>& b : std::as_const(spare))
            if (b)
                disposeChild(b);
    });

    QList<std::pair<int, int>> order; // position, number
    order.reserve(wanted.size());
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        order.append({it.value(), it.key()});
    std::sort(order.begin(), order.end());
    // Captions are measured in the control's own font, which Font does not change.
    const QFontMetrics metrics(q_ptr->font());
    bool made = false;
    for (const auto& [position, number] : std::as_const(order)) {
        // A handler of what placing raised may have changed the items.
        if (position > col.Count())
            return false;
        const auto item = col.itemAt(position);
        if (!item || CLSInternal::controlIndex(*item) != number)
            return false;
        QWidget* b = buttons.value(number);
        const bool fresh = !b;
        while (fresh && !spare.isEmpty() && !spare.constLast())
            spare.removeLast();
        if (fresh) {
            if (spare.isEmpty()) {
                b = createButton(qint16(number));
            } else {
                b = spare.takeLast();
                b->setProperty("Index", number);
                buttons.insert(number, b);
            }
            made = true;
        }
        if (!fresh && !all)
            continue;
        if (!placeButton(b, *item, itemPlace(position), metrics, alive))
            return false;
        if (fresh && !rules.layoutShowsButtons && buttons.value(number) == b)
            b->show();
    }
    if (made) {
        // Tab and the focus chain go through the buttons in the items' order.
        QWidget* previous = nullptr;
        for (const auto& [position, number] : std::as_const(order)) {
            QWidget* b = buttons.value(number);
            if (previous && b)
                QWidget::setTabOrder(previous, b);
            previous = b;
        }
    }
    return bool(alive);
}

QWidget* ListControlPrivate::ensureButton(qint16 position)
{
    ListItemCollection& col = collection();
    const auto item = col.itemAt(position);
    if (!item)
        return nullptr;
    const qint16 number = CLSInternal::controlIndex(*item);
    if (QWidget* b = buttons.value(number))
        return b;
    // Items that are about to go get no button.
    if (CLSInternal::isClearing(col))
        return nullptr;
    // Out of view: made and placed where its row is, until it no longer holds the focus.
    const auto alive = lifeline();
    QWidget* b = createButton(number);
    const QPointer<QWidget> made(b);
    if (!placeButton(b, *item, itemPlace(position), QFontMetrics(q_ptr->font()), alive) || !made)
        return nullptr;
    if (!rules.layoutShowsButtons)
        b->show();
    return buttons.value(number);
}

void ListControlPrivate::scrolled()
{
    // A scroll inside a layout leaves the buttons to it.
    if (placing || placement.columnWidth < 0)
        return;
    syncButtons(false);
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
        captionsChanged();
        // The layout gives the new item a button when its row is in view.
        layout(true);
        if (!alive)
            return;
        if (QWidget* button = buttons.value(CLSInternal::controlIndex(*item)))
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
