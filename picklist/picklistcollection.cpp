// The pick list's item collection: one list of entries, each on the left or the right side.
#include <quorvex/errors.h>
#include <quorvex/picklistcollection.h>
#include <quorvex/units.h>

namespace quorvex {

namespace {
// The module names that guard and guarded give with each error they report.
const QString colModule = QStringLiteral("CPLListCol");
const QString itemModule = QStringLiteral("CPLListItem");
} // namespace

/// Counts of items over the slots (a Fenwick tree): prefix sums and the slot of the k-th item.
class CPLListCol::Counts
{
public:
    // Index 0 is never used, so a tree over n slots holds n + 1 entries and slot k is entry k.
    explicit Counts(std::size_t slots) { m_tree.assign(slots + 1, 0); }

    void add(std::size_t slot, int delta)
    {
        // slot & (~slot + 1) is the lowest set bit, so the walk climbs the entries that cover this
        // slot: from slot 6 it goes to 8, then 16. A slot of 0 must not be passed.
        for (; slot < m_tree.size(); slot += slot & (~slot + 1))
            m_tree[slot] += delta;
    }
    int prefix(std::size_t slot) const
    {
        int sum = 0;
        // The same lowest bit taken away walks down to 0 and sums slots 1 to slot: from slot 6 it
        // reads entries 6 and 4.
        for (; slot > 0; slot -= slot & (~slot + 1))
            sum += m_tree[slot];
        return sum;
    }
    /// The slot that holds the k-th counted item (k from 1 to the total).
    std::size_t find(int k) const
    {
        std::size_t pos = 0;
        std::size_t step = 1;
        // The step starts at the largest power of two below the tree's size, so the descent can
        // reach every slot.
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            const std::size_t next = pos + step;
            // The descent only moves past entries whose sum is still below k. With flags 1, 0, 1,
            // 1 in slots 1 to 4 and k = 2, it passes slot 2 (sum 1) and stops before slot 3, so it
            // returns 3. A k above the total gives a slot past the last one.
            if (next < m_tree.size() && m_tree[next] < k) {
                pos = next;
                k -= m_tree[next];
            }
        }
        return pos + 1;
    }
    /// Rebuilds from one flag per slot in linear time.
    template<typename Counted>
    void rebuild(std::size_t slots, Counted&& counted)
    {
        m_tree.assign(slots + 1, 0);
        for (std::size_t i = 1; i <= slots; ++i) {
            m_tree[i] += counted(i) ? 1 : 0;
            // Each entry adds its finished sum to the one entry that covers it next, which gives
            // every prefix in one pass.
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= slots)
                m_tree[parent] += m_tree[i];
        }
    }
    std::size_t slots() const { return m_tree.size() - 1; }

    /// The slot that holds the k-th item counted by either of two trees of one size.
    static std::size_t findInBoth(const Counts& a, const Counts& b, int k)
    {
        std::size_t pos = 0;
        std::size_t step = 1;
        while (step * 2 < a.m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            const std::size_t next = pos + step;
            if (next < a.m_tree.size()) {
                // Entries of trees built over the same slots add up to the entries of a tree
                // counting both, so a single descent finds the k-th item of either side.
                const int here = a.m_tree[next] + b.m_tree[next];
                if (here < k) {
                    pos = next;
                    k -= here;
                }
            }
        }
        return pos + 1;
    }

private:
    std::vector<int> m_tree;
};

// ---- CPLListItem ----

CPLListItem::~CPLListItem() = default;

void CPLListItem::setSelected(bool selected)
{
    // Setting the side it already has changes nothing and reports nothing. An item that is in no
    // collection only takes the new flag.
    guard(itemModule, QStringLiteral("Selected [Let]"), [&] {
        if (selected == m_selected)
            return;
        CPLListCol* parent = m_parent;
        if (!parent || !parent->holds(this)) {
            m_selected = selected;
            return;
        }
        // The prefix count at its slot on its old side is its 1-based relative index there, read
        // before it leaves.
        const qint16 old = qint16(parent->side(m_selected).prefix(m_slot));
        // The item goes last of its new side in the collection's order, as its entry goes last
        // of the other list: both orders stay the same.
        const auto self = shared_from_this();
        // vacate drops the slot's reference to the item; self keeps the item alive until it is
        // placed again.
        parent->vacate(this);
        m_selected = selected;
        parent->placeLast(self);
        const qint16 n = parent->sideCount(selected);
        // Both indexes go out 0-based. An item third on the left that joins a right side of 4
        // reports 2 and 4.
        parent->FireSelectChanged(selected ? CPLListCol::lsRight : CPLListCol::lsLeft, qint16(old - 1), qint16(n - 1));
    });
}

// ---- CPLListCol ----

CPLListCol::CPLListCol()
    : m_left(std::make_unique<Counts>(0))
    , m_right(std::make_unique<Counts>(0))
{
    // Slot 0 stays empty, so an m_slot of 0 can mean "in no collection" and the trees can start at
    // 1.
    m_slots.resize(1);
}

CPLListCol::~CPLListCol()
{
    // Each remaining item leaves through Remove, so hosts hear every one and each item's slot goes
    // back to 0.
    guard(colModule, QStringLiteral("Class_Terminate"), [&] { Clear(); });
}

CPLListItem* CPLListCol::Add(const QString& Name, const QString& Tag, bool Selected)
{
    return guarded(colModule, QStringLiteral("Add"), [&]() -> CPLListItem* {
        // Every position must fit 16 bits: the 32,768th item is refused before anything changes.
        if (m_count >= 32767)
            raiseOverflow();
        std::shared_ptr<CPLListItem> item(new CPLListItem);
        item->m_parent = this;
        item->m_name = narrowed<QString>(Name);
        item->m_tag = narrowed<QString>(Tag);
        // The item is not placed yet, and SelectChanged stays silent while it takes its side.
        m_notice = false;
        item->setSelected(Selected);
        m_notice = true;
        placeLast(item);
        // The new item is last, so its absolute position is the new count.
        Q_EMIT Add(qint16(m_count), item->Selected());
        return item.get();
    });
}

void CPLListCol::Remove(int Index)
{
    guard(colModule, QStringLiteral("Remove"), [&] {
        const qint16 position = narrowed<qint16>(Index);
        const std::size_t slot = slotAt(position);
        // This copy keeps the item alive after vacate gives up its slot, until Remove has been
        // raised.
        const std::shared_ptr<CPLListItem> item = m_slots[slot];
        const bool side = item->Selected();
        // The relative index is read while the item still counts on its side.
        const qint16 rel = GetRelativeIndex(position, position);
        vacate(item.get());
        Q_EMIT Remove(rel, side);
    });
}

void CPLListCol::removeOnSide(bool right, const std::vector<int>& relIndexes)
{
    guard(colModule, QStringLiteral("Remove"), [&] {
        // Each index is checked against the side as it is at that step. Indexes from the last to
        // the first are not shifted by the removals before them.
        for (int rel : relIndexes) {
            if (rel < 1 || rel > sideCount(right))
                raiseError(ErrorCode::SubscriptOutOfRange);
            const std::shared_ptr<CPLListItem> item = m_slots[side(right).find(rel)];
            vacate(item.get());
            Q_EMIT Remove(qint16(rel), right);
        }
    });
}

void CPLListCol::moveOnSide(bool right, int fromRel, int toRel)
{
    const qint16 count = sideCount(right);
    if (fromRel < 1 || fromRel > count || toRel < 1 || toRel > count)
        raiseError(ErrorCode::SubscriptOutOfRange);
    if (fromRel == toRel)
        return;
    // The side's items between the two places rotate through their slots: the slots stay on
    // that side, so neither side's counts change.
    const int step = toRel > fromRel ? 1 : -1;
    // The search reads the trees, which stay the same during the rotation because every slot keeps
    // an item of the same side. With the side in slots 2, 5 and 9, a move from 1 to 3 gives slot 2
    // the item from 5, slot 5 the item from 9, and slot 9 the moving item.
    std::size_t slot = side(right).find(fromRel);
    std::shared_ptr<CPLListItem> moving = std::move(m_slots[slot]);
    for (int rel = fromRel; rel != toRel; rel += step) {
        const std::size_t next = side(right).find(rel + step);
        m_slots[slot] = std::move(m_slots[next]);
        m_slots[slot]->m_slot = slot;
        slot = next;
    }
    m_slots[slot] = std::move(moving);
    m_slots[slot]->m_slot = slot;
}

void CPLListCol::Clear()
{
    guard(colModule, QStringLiteral("Clear"), [&] {
        // The count taken at the start bounds the walk, so a handler that keeps adding items
        // cannot make it endless.
        const qint32 times = m_count;
        // A handler of Remove may add or remove items itself: the walk stops when none is left.
        for (qint32 i = 0; i < times && m_count > 0; ++i)
            Remove(1);
    });
}

int CPLListCol::Count() const
{
    return guarded(colModule, QStringLiteral("Count"), [&] { return int(m_count); });
}

CPLListItem* CPLListCol::Item(int Index) const
{
    return guarded(colModule, QStringLiteral("Item"),
                   [&]() -> CPLListItem* { return m_slots[slotAt(narrowed<qint16>(Index))].get(); });
}

std::shared_ptr<CPLListItem> CPLListCol::at(int position) const
{
    CPLListItem* item = Item(position);
    // A bad position has already been reported by Item, which then gives null.
    return item ? item->shared_from_this() : nullptr;
}

int CPLListCol::AbsIndex(int Side, int Index) const
{
    return guarded(colModule, QStringLiteral("AbsIndex"), [&]() -> int {
        if (Side != lsLeft && Side != lsRight)
            return 0;
        const Counts& side = Side == lsRight ? *m_right : *m_left;
        if (Index < 1 || Index > sideCount(Side == lsRight))
            return 0;
        // The slot of the side's Index-th item becomes an absolute position by counting the items
        // of both sides up to it.
        return positionOf(side.find(Index));
    });
}

CPLListItem* CPLListCol::ItemBySide(int Side, int Index) const
{
    return guarded(colModule, QStringLiteral("ItemBySide"), [&]() -> CPLListItem* {
        // Straight to the slot; a relative index that names no item is reported through Item.
        if ((Side == lsLeft || Side == lsRight) && Index >= 1 && Index <= sideCount(Side == lsRight))
            return m_slots[side(Side == lsRight).find(Index)].get();
        return Item(0);
    });
}

// Only the right count is kept; the left one is what remains of the total.
qint16 CPLListCol::sideCount(bool right) const { return qint16(right ? m_rightCount : m_count - m_rightCount); }

bool CPLListCol::holds(const CPLListItem* item) const
{
    // The last test refuses an item whose slot number points at another item, such as an item from
    // another collection.
    return item && item->m_slot != 0 && item->m_slot < m_slots.size() && m_slots[item->m_slot].get() == item;
}

// The items of both sides at or before the slot, which is the slot's 1-based position.
qint16 CPLListCol::positionOf(std::size_t slot) const { return qint16(m_left->prefix(slot) + m_right->prefix(slot)); }

qint16 CPLListCol::GetIndex(const CPLListItem* item) const
{
    return guarded(colModule, QStringLiteral("GetIndex"),
                   [&]() -> qint16 { return holds(item) ? positionOf(item->m_slot) : qint16(0); });
}

qint16 CPLListCol::GetRelativeIndex(qint16 p, qint16 u) const
{
    return guarded(colModule, QStringLiteral("GetRelativeIndex"), [&]() -> qint16 {
        // When u equals p, the slot already found is reused instead of searching again.
        const std::size_t at = slotAt(p);
        const Counts& counts = side(m_slots[at]->Selected());
        return qint16(counts.prefix(u == p ? at : slotAt(u)));
    });
}

void CPLListCol::FireSelectChanged(qint32 side, qint16 oldIndex, qint16 newIndex)
{
    guard(colModule, QStringLiteral("FireSelectChanged"), [&] {
        if (m_notice)
            Q_EMIT SelectChanged(side, oldIndex, newIndex);
    });
}

std::size_t CPLListCol::slotAt(qint16 position) const
{
    if (position < 1 || position > m_count)
        raiseError(ErrorCode::SubscriptOutOfRange);
    // Position k lands on the slot of the k-th live item; holes count on neither tree.
    return Counts::findInBoth(*m_left, *m_right, position);
}

void CPLListCol::placeLast(const std::shared_ptr<CPLListItem>& item)
{
    // The highest slot in use has reached the trees' capacity. The first placement also comes
    // here, as the trees start with 0 slots.
    if (m_slots.size() - 1 >= m_left->slots())
        renumber();
    // A new item always takes the slot after the last one, so slots rise in list order.
    const std::size_t slot = m_slots.size();
    m_slots.push_back(item);
    item->m_slot = slot;
    side(item->Selected()).add(slot, 1);
    ++m_count;
    if (item->Selected())
        ++m_rightCount;
}

void CPLListCol::vacate(CPLListItem* item)
{
    const std::size_t slot = item->m_slot;
    side(item->Selected()).add(slot, -1);
    item->m_slot = 0;
    --m_count;
    if (item->Selected())
        --m_rightCount;
    // The last slots are handed out again; a hole inside waits for the next renumbering.
    std::shared_ptr<CPLListItem> gone = std::move(m_slots[slot]);
    // Empty slots at the end are dropped so the next placement reuses them; their counts are
    // already 0.
    while (m_slots.size() > 1 && !m_slots.back())
        m_slots.pop_back();
}

void CPLListCol::renumber()
{
    std::vector<std::shared_ptr<CPLListItem>> live;
    live.reserve(std::size_t(m_count) + 1);
    // This empty entry keeps slot 0 unused after the compaction.
    live.emplace_back();
    for (auto& item : m_slots)
        if (item)
            live.push_back(std::move(item));
    m_slots.swap(live);
    for (std::size_t i = 1; i < m_slots.size(); ++i)
        m_slots[i]->m_slot = i;
    // With 40 live items the vector has 41 entries and the trees get 82 slots. The minimum of 64
    // and the doubling leave room for about as many placements as there are live items before the
    // next renumbering.
    const std::size_t capacity = std::max<std::size_t>(64, 2 * m_slots.size());
    // Slots past the live items count on neither side.
    const auto counted = [this](std::size_t i, int side) {
        return i < m_slots.size() && m_slots[i]->Selected() == (side == 1);
    };
    m_left->rebuild(capacity, [&](std::size_t i) { return counted(i, 0); });
    m_right->rebuild(capacity, [&](std::size_t i) { return counted(i, 1); });
}

} // namespace quorvex
