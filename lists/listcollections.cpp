// The option and check item collections and their items: adding, removing, keys, and the
// notices the lists lay out on.
#include <quorvex/errors.h>
#include <quorvex/itemkey.h>
#include <quorvex/listcollections.h>
#include <quorvex/units.h>

#include <QPointer>

#include <limits>

namespace quorvex {

namespace {
const QString optionItemModule = QStringLiteral("CLSOptionItem");
const QString checkItemModule = QStringLiteral("CLSCheckItem");
} // namespace

ListItem::ListItem(const QString& module)
    : m_module(module)
{
}

ListItem::~ListItem() { m_parent = nullptr; }

void ListItem::notifyParent(qint16 newSelect) const
{
    // An item that left its list keeps its value and tells nobody.
    if (m_parent)
        m_parent->refreshNotice(newSelect);
}

// The notice carries 0, so an option list clears no selection and only re-emits Refresh(0).
void ListItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    notifyParent(0);
}

qint16 ListItem::Index() const
{
    // Raises ObjectNotSet for an item with no collection; otherwise asks the collection for the
    // item's position, counted from 1.
    return guarded(m_module, QStringLiteral("Index"), [&]() -> qint16 {
        if (!m_parent)
            raiseError(ErrorCode::ObjectNotSet);
        return m_parent->ElementIndex(this);
    });
}

CLSOptionItem::CLSOptionItem()
    : ListItem(optionItemModule)
{
}

void CLSOptionItem::setSelected(bool selected)
{
    // An unchanged value returns at once, which also ends the chain when refreshNotice clears the
    // other items. Selecting an item passes its own position, so the collection clears every other
    // item, while clearing one passes 0. An item with no collection only stores the value.
    guard(m_module, QStringLiteral("Selected"), [&] {
        if (selected == m_selected)
            return;
        m_selected = selected;
        if (!Parent())
            return;
        notifyParent(selected ? Parent()->ElementIndex(this) : qint16(0));
    });
}

CLSCheckItem::CLSCheckItem()
    : ListItem(checkItemModule)
{
}

// Unlike setSelected there is no equality check, so setting the same value again still notifies
// the collection.
void CLSCheckItem::setChecked(bool checked)
{
    guard(m_module, QStringLiteral("Checked"), [&] {
        m_checked = checked;
        notifyParent(0);
    });
}

ListItemCollection::ListItemCollection(const QString& module)
    : m_module(module)
{
}

ListItemCollection::~ListItemCollection()
{
    // The concrete list has cleared itself; whatever a failing removal left must not point here.
    for (const auto& item : m_items)
        item->setParentCollection(nullptr);
}

qint16 ListItemCollection::Count() const
{
    return guarded(m_module, QStringLiteral("Count"), [&] { return m_items.count(); });
}

std::shared_ptr<ListItem> ListItemCollection::itemAt(int index) const
{
    return guarded(m_module, QStringLiteral("Item"), [&] { return m_items.at(index); });
}

// Positions count from 1, so m_newIndex becomes the new item's position: adding to a list of 4
// sets it to 5.
std::shared_ptr<ListItem> ListItemCollection::addNew(std::shared_ptr<ListItem> item, const QString& caption)
{
    // Button numbers are 16 bits and never reused: the list refuses an Add past the last one
    // before anything changes.
    if (m_nextControlIndex > std::numeric_limits<qint16>::max())
        raiseError(ErrorCode::Overflow);
    item->setParentCollection(this);
    item->setCaption(caption);
    // The number is taken before the host hears of the item: an item its handler adds gets the
    // next one, and a button of its own.
    item->setControlIndex(qint16(m_nextControlIndex++));
    m_items.append(item);
    m_newIndex = m_items.count();
    raiseItemAdded(item.get());
    return item;
}

void ListItemCollection::removeAt(qint32 position)
{
    // The button number is read before the item leaves, because the removal notice reports the
    // number and not the position.
    const std::shared_ptr<ListItem> item = m_items.at(position);
    const qint16 controlIndex = item->ControlIndex();
    item->setParentCollection(nullptr);
    m_items.take(position);
    // The position of the last Add means nothing once the positions have shifted.
    m_newIndex = 0;
    raiseItemRemoved(controlIndex);
}

void ListItemCollection::Remove(int Index)
{
    guard(m_module, QStringLiteral("Remove"), [&] { removeAt(Index); });
}

void ListItemCollection::Clear()
{
    // Example: 3 items give three calls to Remove(1), each taking the current first item. If a
    // handler deletes the collection, the loop stops and nothing else is touched, m_clearing
    // included.
    guard(m_module, QStringLiteral("Clear"), [&] {
        const QPointer<ListItemCollection> alive(this);
        const int count = m_items.count();
        m_clearing = true;
        // A handler may empty the list itself meanwhile; removals stop with the items.
        for (int i = 0; i < count && alive && !m_items.isEmpty(); ++i)
            Remove(1);
        if (!alive)
            return;
        m_clearing = false;
        raiseCleared();
    });
}

int ListItemCollection::Index(const QVariant& Key) const
{
    return guarded(m_module, QStringLiteral("Index"), [&]() -> int {
        // Resolves Key against m_items, matching names against each caption, and narrows the
        // result to qint16.
        return toInt16(resolveItemKey(m_items, Key, [](const ListItem& item) { return item.Caption(); }));
    });
}

void ListItemCollection::setIndex(const QVariant& Key, int position)
{
    // Example with 5 items, moving position 2 to 4: removeAt leaves 4, to equals left, and
    // AddElement inserts at position 4. Asking for 10 with 2 items left takes the last branch and
    // places the item after the last one.
    guard(m_module, QStringLiteral("Index"), [&] {
        const ItemKey key(Key);
        const qint32 from = key.isPosition() ? qint32(toInt16(key.position())) : qint32(Index(Key));
        // An unknown name makes the move do nothing.
        if (from == 0 && !key.isPosition())
            return;
        const std::shared_ptr<ListItem> item = m_items.at(from);
        const qint16 to = toInt16(position);
        // A position below 1 has no place in the list: refused before the item leaves it.
        if (to < 1)
            raiseError(ErrorCode::SubscriptOutOfRange);
        const qint16 controlIndex = item->ControlIndex();
        // Holds the moving item's button number while removeAt raises its notice, then goes back
        // to 0.
        m_movingControlIndex = controlIndex;
        const QPointer<ListItemCollection> alive(this);
        removeAt(from);
        // A removal handler may have deleted the collection.
        if (!alive)
            return;
        m_movingControlIndex = 0;
        const qint16 left = m_items.count();
        if (left == 0)
            AddElement(item);
        else if (to == left)
            AddElement(item, left);
        else if (to < left)
            AddElement(item, to);
        else
            AddElement(item, 0, left);
        // The hook runs only if the item still belongs to this collection after its re-insertion.
        if (m_moveHook && item->Parent() == this)
            m_moveHook(controlIndex);
    });
}

bool ListItemCollection::Exists(const QVariant& Key) const
{
    // A positional key is checked against 1 to Count; any other key is tried against each caption.
    return guarded(m_module, QStringLiteral("Exists"), [&]() -> bool {
        const ItemKey key(Key);
        if (key.isPosition())
            return key.position() >= 1 && key.position() <= m_items.count();
        for (const auto& item : m_items) {
            if (key.names(item->Caption()))
                return true;
        }
        return false;
    });
}

qint16 ListItemCollection::ElementIndex(const ListItem* item) const
{
    return guarded(m_module, QStringLiteral("ElementIndex"), [&] { return m_items.positionOf(item); });
}

qint16 ListItemCollection::IndexFromControlIndex(int controlIndex) const
{
    // A linear scan that returns the position counted from 1, or 0 when no item carries the
    // number. Example: items numbered 1, 3, 4 after item 2 left; 3 gives position 2.
    return guarded(m_module, QStringLiteral("IndexFromControlIndex"), [&]() -> qint16 {
        int position = 0;
        for (const auto& item : m_items) {
            ++position;
            if (item->ControlIndex() == controlIndex)
                return qint16(position);
        }
        return 0;
    });
}

void ListItemCollection::AddElement(const std::shared_ptr<ListItem>& item, qint16 before, qint16 after)
{
    // before inserts at that position, after inserts just behind that position, and neither
    // appends. No ItemAdded is raised and no new number is given, so a moved item keeps its
    // button.
    guard(m_module, QStringLiteral("AddElement"), [&] {
        if (!item)
            raiseError(ErrorCode::ObjectNotSet);
        if (before > 0)
            m_items.insert(before, item);
        else if (after > 0)
            m_items.insert(qint32(after) + 1, item);
        else
            m_items.append(item);
        item->setParentCollection(this);
    });
}

std::shared_ptr<ListItem> ListItemCollection::find(const QVariant& value, int field, int startIndex) const
{
    // startIndex runs from 0 to Count, and 0 starts at the first item. Field 1 matches captions
    // and 2 matches Tag, both ignoring case; 3 matches ItemData against a numeric value. Returns
    // null when nothing matches.
    return guarded(m_module, QStringLiteral("FindItem"), [&]() -> std::shared_ptr<ListItem> {
        const qint16 count = m_items.count();
        if (startIndex < 0 || startIndex > count)
            raiseError(ErrorCode::SubscriptOutOfRange);
        const qint32 start = startIndex == 0 ? 1 : startIndex;
        std::function<bool(const ListItem&)> matches;
        switch (field) {
        case 1:
        case 2: {
            const QString text = value.toString();
            const bool byCaption = field == 1;
            matches = [text, byCaption](const ListItem& item) {
                return QString::compare(byCaption ? item.Caption() : item.Tag(), text, Qt::CaseInsensitive) == 0;
            };
            break;
        }
        case 3: {
            const ItemKey key(value);
            if (!key.isPosition() || !value.isValid())
                raiseError(ErrorCode::TypeMismatch);
            const qint32 data = key.position();
            matches = [data](const ListItem& item) { return item.ItemData() == data; };
            break;
        }
        default: raiseError(ErrorCode::UserBase, QStringLiteral("Invalid SearchValue specified"));
        }
        for (qint32 i = start; i <= count; ++i) {
            const auto item = m_items.at(i);
            if (matches(*item))
                return item;
        }
        return nullptr;
    });
}

CLSOptionCol::CLSOptionCol()
    : ListItemCollection(QStringLiteral("CLSOptionCol"))
{
}

CLSOptionCol::~CLSOptionCol()
{
    // Clear raises a removal notice for each item before the collection goes.
    guard(m_module, QStringLiteral("Class_Terminate"), [&] { Clear(); });
}

std::shared_ptr<CLSOptionItem> CLSOptionCol::addItem(const QString& caption)
{
    return guarded(m_module, QStringLiteral("Add"), [&] {
        return std::static_pointer_cast<CLSOptionItem>(addNew(std::make_shared<CLSOptionItem>(), caption));
    });
}

std::shared_ptr<CLSOptionItem> CLSOptionCol::at(int index) const
{
    return std::static_pointer_cast<CLSOptionItem>(itemAt(index));
}

std::shared_ptr<CLSOptionItem> CLSOptionCol::findItem(const QVariant& value, int field, int startIndex) const
{
    return std::static_pointer_cast<CLSOptionItem>(find(value, field, startIndex));
}

void CLSOptionCol::raiseItemAdded(ListItem* item) { Q_EMIT ItemAdded(static_cast<CLSOptionItem*>(item)); }

void CLSOptionCol::refreshNotice(qint16 newSelect)
{
    guard(m_module, QStringLiteral("Refresh"), [&] {
        // m_refreshing stops re-entry: each setSelected(false) below calls notifyParent(0), which
        // lands here and returns. Example: selecting item 2 of 3 clears items 1 and 3, then emits
        // Refresh(2) once.
        if (m_refreshing)
            return;
        {
            const QPointer<CLSOptionCol> alive(this);
            m_refreshing = true;
            if (newSelect > 0) {
                int position = 0;
                // The loop walks a snapshot because selection handlers may change the list while
                // it runs.
                for (const auto& item : m_items.snapshot()) {
                    ++position;
                    if (position != newSelect)
                        static_cast<CLSOptionItem*>(item.get())->setSelected(false);
                }
            }
            // If the collection was deleted meanwhile, no member may be touched.
            if (!alive)
                return;
            m_refreshing = false;
        }
        Q_EMIT Refresh(newSelect);
    });
}

CLSCheckCol::CLSCheckCol()
    : ListItemCollection(QStringLiteral("CLSCheckCol"))
{
}

CLSCheckCol::~CLSCheckCol()
{
    guard(m_module, QStringLiteral("Class_Terminate"), [&] { Clear(); });
}

std::shared_ptr<CLSCheckItem> CLSCheckCol::addItem(const QString& caption)
{
    return guarded(m_module, QStringLiteral("Add"), [&] {
        return std::static_pointer_cast<CLSCheckItem>(addNew(std::make_shared<CLSCheckItem>(), caption));
    });
}

std::shared_ptr<CLSCheckItem> CLSCheckCol::at(int index) const
{
    return std::static_pointer_cast<CLSCheckItem>(itemAt(index));
}

std::shared_ptr<CLSCheckItem> CLSCheckCol::findItem(const QVariant& value, int field, int startIndex) const
{
    return std::static_pointer_cast<CLSCheckItem>(find(value, field, startIndex));
}

int CLSCheckCol::CheckedCount() const
{
    return guarded(m_module, QStringLiteral("CheckedCount"), [&]() -> int {
        // Counts the ticked items; the total is narrowed to qint16 as Count is.
        qint32 count = 0;
        for (const auto& item : m_items)
            count += static_cast<const CLSCheckItem*>(item.get())->Checked() ? 1 : 0;
        return toInt16(count);
    });
}

void CLSCheckCol::raiseItemAdded(ListItem* item) { Q_EMIT ItemAdded(static_cast<CLSCheckItem*>(item)); }

void CLSCheckCol::refreshNotice(qint16)
{
    // The position is ignored: a check list has no single selection to enforce, so each notice
    // only emits Refresh().
    guard(m_module, QStringLiteral("Refresh"), [&] { Q_EMIT Refresh(); });
}

} // namespace quorvex
