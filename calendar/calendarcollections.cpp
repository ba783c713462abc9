// The calendar's day and month-picture collections, and the settings mirror the day collection
// keeps.
#include <quorvex/calendarcollections.h>
#include <quorvex/errors.h>

#include <algorithm>

namespace quorvex {

namespace {

const QString dayColModule = QStringLiteral("CDTDayCol");
const QString pictureColModule = QStringLiteral("CDTPictureCol");
const QString pictureElModule = QStringLiteral("CDTPictureEl");

constexpr int daysInCollection = 31;
constexpr int monthsInCollection = 12;

} // namespace

// ---- CDTDayCol -------------------------------------------------------------------------------

CDTDayCol::CDTDayCol()
{
    guard(dayColModule, QStringLiteral("Class_Initialize"), [&] {
        m_items.reserve(daysInCollection);
        for (int day = 1; day <= daysInCollection; ++day)
            m_items.append(std::make_shared<CDTDayEl>());
    });
}

CDTDayCol::~CDTDayCol()
{
    // Element by element, so a host that still holds a day keeps only that day alive.
    guard(dayColModule, QStringLiteral("Class_Terminate"),
          [&] { removeFromFront(Count(), [this](qint16 position) { Remove(position); }); });
}

std::shared_ptr<CDTDayEl> CDTDayCol::at(int idx) const
{
    return guarded(dayColModule, QStringLiteral("Item"), [&] { return m_items.at(idx); });
}

qint16 CDTDayCol::Count() const
{
    return guarded(dayColModule, QStringLiteral("Count"), [&] { return m_items.count(); });
}

void CDTDayCol::setDirty(bool dirty)
{
    if (m_dirty.set(dirty))
        Q_EMIT DirtyChanged(dirty);
}

void CDTDayCol::Remove(qint16 position)
{
    guard(dayColModule, QStringLiteral("Remove"), [&] { m_items.take(position); });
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

std::shared_ptr<CDTPictureEl> CDTPictureCol::at(int idx) const
{
    return guarded(pictureColModule, QStringLiteral("Item"), [&] { return m_items.at(idx); });
}

qint16 CDTPictureCol::Count() const
{
    return guarded(pictureColModule, QStringLiteral("Count"), [&] { return m_items.count(); });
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
        const auto months = m_items.snapshot();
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
        m_items.append(std::move(month));
    });
}

void CDTPictureCol::Remove(qint16 position)
{
    guard(pictureColModule, QStringLiteral("Remove"), [&] {
        m_items.at(position)->setParentCollection(nullptr);
        m_items.take(position);
    });
}

void CDTPictureCol::Clear()
{
    guard(pictureColModule, QStringLiteral("Clear"),
          [&] { removeFromFront(Count(), [this](qint16 position) { Remove(position); }); });
}

void CDTPictureCol::RaiseDirty()
{
    guard(pictureColModule, QStringLiteral("RaiseDirty"), [&] { Q_EMIT DirtyChanged(Dirty()); });
}

} // namespace quorvex
