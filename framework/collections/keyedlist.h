#ifndef QUORVEX_KEYEDLIST_H
#define QUORVEX_KEYEDLIST_H

#include <quorvex/errors.h>
#include <quorvex/itemkey.h>
#include <quorvex/units.h>

#include <QSet>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace quorvex {

/// Error number of a key that another element of a keyed collection already has.
constexpr qint32 DuplicateKeyError = 457;

/// The ordered, keyed elements of a collection, at positions 1 to count(). Keys are unique
/// without regard to letter case; elements are shared, so a caller that keeps one keeps it alive
/// after it leaves the list. Like ItemList it raises plain errors and reports nothing itself.
template<typename Item>
class KeyedList
{
public:
    /// An element as the list shares it.
    using Pointer = std::shared_ptr<Item>;
    /// An element with its key.
    struct Entry
    {
        /// the key, unique without regard to letter case
        QString key;
        /// the element
        Pointer item;
    };
    /// An iterator over the entries.
    using const_iterator = typename std::vector<Entry>::const_iterator;

    /// Error 6 when the count no longer fits 16 bits.
    qint16 count() const { return toInt16(qint64(m_entries.size())); }
    /// True when the list holds no element.
    bool isEmpty() const { return m_entries.empty(); }

    /// The element at a position; error 9 outside 1 to count().
    Pointer at(qint32 position) const { return entry(position).item; }
    /// The key at a position; error 9 outside 1 to count().
    QString keyAt(qint32 position) const { return entry(position).key; }

    /// The position of the entry under a key (letter case ignored), 0 for none.
    qint32 positionOfKey(const QString& key) const
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (QString::compare(m_entries[i].key, key, Qt::CaseInsensitive) == 0)
                return qint32(i) + 1;
        }
        return 0;
    }
    /// True when an element is kept under the key, letter case ignored.
    bool containsKey(const QString& key) const { return m_foldedKeys.contains(key.toCaseFolded()); }

    /// Puts an element under a key: at the end, before position `before` or after position
    /// `after` (0 = not given; at most one of them). Error 457 when the key is taken, 9 for a
    /// position outside 1 to count(), 5 for both positions, 6 when the list is full.
    void add(const QString& key, Pointer item, qint32 before = 0, qint32 after = 0)
    {
        if (before != 0 && after != 0)
            raiseError(ErrorCode::InvalidProcedureCall);
        if (containsKey(key))
            raiseError(DuplicateKeyError,
                       QStringLiteral("This key is already associated with an element of this collection"));
        toInt16(qint64(m_entries.size()) + 1);
        std::size_t index = m_entries.size();
        if (before != 0) {
            checkPosition(before);
            index = std::size_t(before) - 1;
        } else if (after != 0) {
            checkPosition(after);
            index = std::size_t(after);
        }
        m_entries.insert(m_entries.begin() + std::ptrdiff_t(index), Entry{key, std::move(item)});
        m_foldedKeys.insert(key.toCaseFolded());
    }

    /// Takes out the entry at a position and hands its element back; error 9 outside 1 to count().
    Pointer removeAt(qint32 position)
    {
        checkPosition(position);
        const auto it = m_entries.begin() + (position - 1);
        Pointer item = std::move(it->item);
        m_foldedKeys.remove(it->key.toCaseFolded());
        m_entries.erase(it);
        return item;
    }

    /// Takes out every entry, the last first, as removing them one by one from the end would.
    void clear()
    {
        m_foldedKeys.clear();
        while (!m_entries.empty())
            m_entries.pop_back();
    }

    /// Takes out the entry under a key; error 5 when no entry has it.
    Pointer removeKey(const QString& key)
    {
        const qint32 position = positionOfKey(key);
        if (position == 0)
            raiseError(ErrorCode::InvalidProcedureCall);
        return removeAt(position);
    }

    /// Moves the entry at `from` to position `to`, keeping its key; error 9 for either outside.
    void move(qint32 from, qint32 to)
    {
        checkPosition(from);
        checkPosition(to);
        Entry moving = std::move(m_entries[std::size_t(from) - 1]);
        m_entries.erase(m_entries.begin() + (from - 1));
        m_entries.insert(m_entries.begin() + (to - 1), std::move(moving));
    }

    /// Gives the entry at a position a new key; error 457 when another entry has it already.
    void rekey(qint32 position, const QString& key)
    {
        checkPosition(position);
        const qint32 holder = positionOfKey(key);
        if (holder != 0 && holder != position)
            raiseError(DuplicateKeyError,
                       QStringLiteral("This key is already associated with an element of this collection"));
        QString& held = m_entries[std::size_t(position) - 1].key;
        m_foldedKeys.remove(held.toCaseFolded());
        held = key;
        m_foldedKeys.insert(key.toCaseFolded());
    }

    /// The position a key-or-position argument stands for: a numeric key's position as it is
    /// (not compared with count()), or the first element whose nameOf(element) the key names
    /// without regard to letter case; 0 when none does. Error 6 as ItemKey.
    template<typename NameOf>
    qint32 resolve(const QVariant& key, NameOf&& nameOf) const
    {
        const ItemKey itemKey(key);
        if (itemKey.isPosition())
            return itemKey.position();
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (itemKey.names(nameOf(*m_entries[i].item)))
                return qint32(i) + 1;
        }
        return 0;
    }

    /// The entries from the first to the last.
    ///@{
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    ///@}
    /// Makes room for size entries ahead of time.
    void reserve(std::size_t size) { m_entries.reserve(size); }

private:
    const Entry& entry(qint32 position) const
    {
        checkPosition(position);
        return m_entries[std::size_t(position) - 1];
    }
    void checkPosition(qint32 position) const
    {
        if (position < 1 || qint64(position) > qint64(m_entries.size()))
            raiseError(ErrorCode::SubscriptOutOfRange);
    }

    std::vector<Entry> m_entries;
    // The keys as letter case folds them, so that adding n elements checks n keys, not n².
    QSet<QString> m_foldedKeys;
};

} // namespace quorvex

#endif
