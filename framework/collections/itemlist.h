#ifndef QUORVEX_ITEMLIST_H
#define QUORVEX_ITEMLIST_H

#include <quorvex/errors.h>
#include <quorvex/units.h>

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quorvex {

/// What an ItemList tells its change hook.
enum class ItemListChange { Added, Removed, Cleared };

/// The elements of a collection, in order, at positions 1 to count().
///
/// Elements are shared: a host that keeps one keeps it alive after it leaves the list. The list
/// raises plain errors and reports nothing itself; the collection member that calls it holds the
/// guard, so a failure is reported under that member's name.
template<typename Item>
class ItemList
{
public:
    /// An element as the list shares it, the storage, and an iterator over the elements.
    ///@{
    using Pointer = std::shared_ptr<Item>;
    using Storage = std::vector<Pointer>;
    using const_iterator = typename Storage::const_iterator;
    ///@}
    /// Told of each change after it is made: the new element's position, the position the removed
    /// element had, or 0 after clear().
    using ChangeHook = std::function<void(ItemListChange change, qint16 position)>;

    /// The number of elements; error 6 when it no longer fits 16 bits.
    qint16 count() const { return toInt16(qint64(size())); }
    /// True when the list holds no element.
    bool isEmpty() const { return size() == 0; }

    /// The element at a position; error 9 outside 1 to count().
    Pointer at(qint32 position) const
    {
        checkPosition(position, count());
        return m_items[m_first + std::size_t(position) - 1];
    }

    /// The position of an element, or 0 when it is not in the list.
    qint16 positionOf(const Item* item) const
    {
        for (std::size_t i = m_first; i < m_items.size(); ++i) {
            if (m_items[i].get() == item)
                return toInt16(qint64(i - m_first) + 1);
        }
        return 0;
    }

    /// Adds an element at the end; error 6 when the list already holds 32767.
    void append(Pointer item)
    {
        ensureRoom();
        m_items.push_back(std::move(item));
        notify(ItemListChange::Added, count());
    }

    /// Puts an element at a position from 1 to count() + 1 (the end); error 9 otherwise, error 6
    /// when the list is full.
    void insert(qint32 position, Pointer item)
    {
        ensureRoom();
        checkPosition(position, count() + 1);
        m_items.insert(begin() + (position - 1), std::move(item));
        notify(ItemListChange::Added, qint16(position));
    }

    /// Takes out the element at a position and hands it back; error 9 outside 1 to count().
    Pointer take(qint32 position)
    {
        checkPosition(position, count());
        const auto it = m_items.begin() + std::ptrdiff_t(m_first) + (position - 1);
        Pointer item = std::move(*it);
        if (position == 1) {
            // Emptied from the front (as Clear does), the list moves the rest once in a while, not
            // at every removal.
            ++m_first;
            if (m_first == m_items.size() || m_first * 2 > m_items.size()) {
                m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_first));
                m_first = 0;
            }
        } else {
            m_items.erase(it);
        }
        notify(ItemListChange::Removed, qint16(position));
        return item;
    }

    /// Drops every element at once. A collection whose Clear lets each element go through its own
    /// Remove uses removeFromFront() instead.
    void clear()
    {
        Storage gone;
        gone.swap(m_items);
        m_first = 0;
        notify(ItemListChange::Cleared, 0);
        // Elements die only here, so none of their destructors sees a half-emptied list.
    }

    /// A copy of the elements: walk this when a handler run during the walk may change the list.
    Storage snapshot() const { return Storage(begin(), end()); }

    /// The elements from the first to the last.
    ///@{
    const_iterator begin() const { return m_items.begin() + std::ptrdiff_t(m_first); }
    const_iterator end() const { return m_items.end(); }
    ///@}

    /// Makes room for size elements ahead of time.
    void reserve(std::size_t size) { m_items.reserve(m_first + size); }
    /// Installs the function told of each change.
    void setChangeHook(ChangeHook hook) { m_hook = std::move(hook); }

private:
    static void checkPosition(qint32 position, qint32 last)
    {
        if (position < 1 || position > last)
            raiseError(ErrorCode::SubscriptOutOfRange);
    }
    // Every position must fit 16 bits, so the list refuses to grow past them.
    void ensureRoom() const { toInt16(qint64(size()) + 1); }
    std::size_t size() const { return m_items.size() - m_first; }
    void notify(ItemListChange change, qint16 position) const
    {
        if (m_hook)
            m_hook(change, position);
    }

    /// The elements from m_first on; the slots before it were taken from the front.
    Storage m_items;
    std::size_t m_first = 0;
    ChangeHook m_hook;
};

/// Empties a collection through its own Remove at position 1, once for each of `times` elements,
/// so each element leaves exactly as a single removal lets it go (and reports under "Remove").
template<typename RemoveAt>
void removeFromFront(int times, RemoveAt&& removeAt)
{
    for (int i = 0; i < times; ++i)
        removeAt(qint16(1));
}

/// A collection's dirty flag.
class DirtyFlag
{
public:
    /// The flag's value.
    bool value() const { return m_value; }
    /// Stores the value; true when it differed, so the owner raises DirtyChanged only then.
    bool set(bool value)
    {
        if (value == m_value)
            return false;
        m_value = value;
        return true;
    }

private:
    bool m_value = false;
};

/// The shared owner of a collection a host hands to a control as a plain pointer: null for null.
/// A collection that no std::shared_ptr owns cannot be shared with the control, and fails with
/// error 380 instead of letting std::bad_weak_ptr escape.
template<class T>
std::shared_ptr<T> sharedCollection(T* object)
{
    if (!object)
        return nullptr;
    auto shared = std::static_pointer_cast<T>(object->weak_from_this().lock());
    if (!shared)
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("The collection must be created as shared (std::make_shared) "
                                  "before it is handed to a control."));
    return shared;
}

} // namespace quorvex

#endif
