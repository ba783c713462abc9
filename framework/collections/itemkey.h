#ifndef QUORVEX_ITEMKEY_H
#define QUORVEX_ITEMKEY_H

#include <quorvex/itemlist.h>
#include <quorvex/quorvex_export.h>

#include <QString>
#include <QVariant>

namespace quorvex {

/// A key-or-position argument of a collection member, read once.
///
/// A number, or a text that reads as a number once trimmed (" 3 ", "2.0", "1e1"), is a 1-based
/// position, rounded to the nearest whole number with halves to the even neighbour; it is not
/// compared with the collection's count, which is the caller's business. An invalid (empty)
/// QVariant is position 0, which no element has. Anything else is a name, matched without regard
/// to letter case; so an element whose name reads as a number can only be reached by position.
/// "inf" and "nan" are names, and a boolean is the name "true" or "false".
class QUORVEX_EXPORT ItemKey
{
public:
    /// Error 6 when the key is a number outside the 32-bit range.
    explicit ItemKey(const QVariant& key);

    /// True when the key is a position, false when it is a name.
    bool isPosition() const { return m_isPosition; }
    /// The position a numeric key gives; 0 for a name.
    qint32 position() const { return m_position; }
    /// The text of a name key; empty for a position.
    QString name() const { return m_name; }
    /// True when the key is a name equal to itemName without regard to letter case.
    bool names(const QString& itemName) const;

private:
    bool m_isPosition = true;
    qint32 m_position = 0;
    QString m_name;
};

/// The position a key stands for in a list: a numeric key's position as it is, or the position of
/// the first element from 1 upward whose nameOf(element) the key names; 0 when none does.
/// Error 6 as ItemKey.
template<typename Item, typename NameOf>
qint32 resolveItemKey(const ItemList<Item>& items, const QVariant& key, NameOf&& nameOf)
{
    const ItemKey itemKey(key);
    if (itemKey.isPosition())
        return itemKey.position();
    qint32 position = 0;
    for (const auto& item : items) {
        ++position;
        if (itemKey.names(nameOf(*item)))
            return position;
    }
    return 0;
}

} // namespace quorvex

#endif
