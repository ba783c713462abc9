#include <quorvex/calendarcollections.h>
#include <quorvex/errors.h>
#include <quorvex/units.h>

#include <algorithm>

namespace quorvex {

namespace {

const QString dayColModule = QStringLiteral("CDTDayCol");
const QString pictureColModule = QStringLiteral("CDTPictureCol");
const QString pictureElModule = QStringLiteral("CDTPictureEl");

constexpr int daysInCollection = 31;
constexpr int monthsInCollection = 12;

template<typename Item>
void checkPosition(const std::vector<std::shared_ptr<Item>>& items, qint16 position)
{
    if (position < 1 || std::size_t(position) > items.size())
        raiseError(ErrorCode::SubscriptOutOfRange);
}

} // namespace

// ---- CDTDayCol -------------------------------------------------------------------------------

CDTDayCol::CDTDayCol()
{
    guard(dayColModule, QStringLiteral("Class_Initialize"), [&] {
        m_items.reserve(daysInCollection);
        for (int day = 1; day <= daysInCollection; ++day)
            m_items.push_back(std::make_shared<CDTDayEl>());
    });
}

CDTDayCol::~CDTDayCol()
{
    // Element by element, so a host that still holds a day keeps only that day alive.
    guard(dayColModule, QStringLiteral("Class_Terminate"), [&] {
        const qint16 count = Count();
        for (qint16 i = 0; i < count; ++i)
            Remove(1);
    });
}

std::shared_ptr<CDTDayEl> CDTDayCol::at(qint16 idx) const
{
    return guarded(dayColModule, QStringLiteral("Item"), [&] {
        checkPosition(m_items, idx);
        return m_items[std::size_t(idx) - 1];
    });
}

qint16 CDTDayCol::Count() const
{
    return guarded(dayColModule, QStringLiteral("Count"), [&] { return toInt16(qint64(m_items.size())); });
}

void CDTDayCol::setDirty(bool dirty)
{
    if (dirty == m_dirty)
        return;
    m_dirty = dirty;
    Q_EMIT DirtyChanged(dirty);
}

void CDTDayCol::Remove(qint16 position)
{
    guard(dayColModule, QStringLiteral("Remove"), [&] {
        checkPosition(m_items, position);
        m_items.erase(m_items.begin() + (position - 1));
    });
}

// ---- CDTPictureEl ----------------------------------------------------------------------------

void CDTPictureEl::setDirty(bool dirty)
{
    guard(pictureElModule, QStringLiteral("Dirty"), [&] {
        m_dirty = dirty;
        // The collection's flag is derived from its months, so it announces, not the month.
        if (m_parent)
            m_parent->RaiseDirty();
    });
}

// ---- CDTPictureCol ---------------------------------------------------------------------------

CDTPictureCol::CDTPictureCol()
{
    guard(pictureColModule, QStringLiteral("Class_Initialize"), [&] {
        m_items.reserve(monthsInCollection);
        for (int month = 1; month <= monthsInCollection; ++month)
            Add(quorvex::Picture());
    });
}

CDTPictureCol::~CDTPictureCol()
{
    // Clearing detaches every month, so one a host still holds never points at a dead collection.
    guard(pictureColModule, QStringLiteral("Class_Terminate"), [&] { Clear(); });
}

std::shared_ptr<CDTPictureEl> CDTPictureCol::at(qint16 idx) const
{
    return guarded(pictureColModule, QStringLiteral("Item"), [&] {
        checkPosition(m_items, idx);
        return m_items[std::size_t(idx) - 1];
    });
}

qint16 CDTPictureCol::Count() const
{
    return guarded(pictureColModule, QStringLiteral("Count"),
                   [&] { return toInt16(qint64(m_items.size())); });
}

bool CDTPictureCol::Dirty() const
{
    return guarded(pictureColModule, QStringLiteral("Dirty"), [&] {
        return std::any_of(m_items.begin(), m_items.end(),
                           [](const std::shared_ptr<CDTPictureEl>& el) { return el->Dirty(); });
    });
}

void CDTPictureCol::setDirty(bool dirty)
{
    guard(pictureColModule, QStringLiteral("Dirty"), [&] {
        // Only the months can make the collection dirty.
        if (dirty)
            return;
        // A snapshot, so a DirtyChanged handler that changes the collection cannot upset the walk.
        const std::vector<std::shared_ptr<CDTPictureEl>> months = m_items;
        for (const std::shared_ptr<CDTPictureEl>& month : months)
            month->setDirty(false);
    });
}

void CDTPictureCol::Add(const quorvex::Picture& picture)
{
    guard(pictureColModule, QStringLiteral("Add"), [&] {
        auto month = std::make_shared<CDTPictureEl>();
        month->setParentCollection(this);
        month->setPicture(picture);
        m_items.push_back(std::move(month));
    });
}

void CDTPictureCol::Remove(qint16 position)
{
    guard(pictureColModule, QStringLiteral("Remove"), [&] {
        checkPosition(m_items, position);
        const auto it = m_items.begin() + (position - 1);
        (*it)->setParentCollection(nullptr);
        m_items.erase(it);
    });
}

void CDTPictureCol::Clear()
{
    guard(pictureColModule, QStringLiteral("Clear"), [&] {
        const qint16 count = Count();
        for (qint16 i = 0; i < count; ++i)
            Remove(1);
    });
}

void CDTPictureCol::RaiseDirty()
{
    guard(pictureColModule, QStringLiteral("RaiseDirty"), [&] { Q_EMIT DirtyChanged(Dirty()); });
}

} // namespace quorvex
