#ifndef QUORVEX_PICKLISTCOLLECTION_H
#define QUORVEX_PICKLISTCOLLECTION_H

// The pick list's item collection. What only the library uses (side counts, the walk in list
// order, positions by identity) is private, reached through CPLInternal in
// picklistcollection_p.h.

#include <quorvex/quorvex_export.h>
#include <quorvex/units.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace quorvex {

class CPLListCol;

/// One entry of a pick list: its text, the host's tag and number, and its side.
class QUORVEX_EXPORT CPLListItem : public QObject, public std::enable_shared_from_this<CPLListItem>
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(qint32 ItemData READ ItemData WRITE setItemData)
    Q_PROPERTY(bool Selected READ Selected WRITE setSelected)

public:
    ~CPLListItem() override;

    /// `Name`: the entry's text.
    ///@{
    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = narrowed<QString>(name); }
    ///@}
    /// `Tag`: any text the host keeps with the entry.
    ///@{
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = narrowed<QString>(tag); }
    ///@}
    /// `ItemData`: any number the host keeps with the entry.
    ///@{
    qint32 ItemData() const { return m_itemData; }
    void setItemData(qint32 data) { m_itemData = data; }
    ///@}
    /// The item's side: false left, true right. Assigning the other side to an item that is in
    /// its collection moves it there, last of that side, and the collection reports it.
    ///@{
    bool Selected() const { return m_selected; }
    void setSelected(bool selected);
    ///@}

private:
    friend class CPLListCol;
    CPLListItem() = default;

    QString m_name;
    QString m_tag;
    qint32 m_itemData = 0;
    bool m_selected = false;
    /// The collection that made the item; it never owns it, and is null once the collection is
    /// gone.
    QPointer<CPLListCol> m_parent;
    /// Where the item sits in its collection's order (0 when it is in none).
    std::size_t m_slot = 0;
};

/// The items of a pick list in one order; each belongs to the left or the right side by its
/// Selected flag. Absolute positions (1-based) count every item, relative indexes (1-based) the
/// items of one side in the same order. Every per-item operation takes logarithmic time.
class QUORVEX_EXPORT CPLListCol : public QObject, public std::enable_shared_from_this<CPLListCol>
{
    Q_OBJECT
    Q_CLASSINFO("DefaultMember", "Item")

public:
    /// The two sides: left (available) and right (picked).
    enum ListSideConstants { lsLeft = 0, lsRight = 1 };
    Q_ENUM(ListSideConstants)

    /// An empty collection.
    CPLListCol();
    ~CPLListCol() override;

    /// Appends a new item on the given side; raises Add. Error 6 (reported) when the collection
    /// already holds 32,767 items; the result is then null.
    Q_INVOKABLE quorvex::CPLListItem* Add(const QString& Name, const QString& Tag = QString(), bool Selected = false);
    /// Removes the item at an absolute position; raises Remove.
    Q_INVOKABLE void Remove(int Index);
    /// Removes every item, each raising Remove.
    Q_INVOKABLE void Clear();
    /// `Count`: the number of items on both sides.
    Q_INVOKABLE int Count() const;
    /// The item at an absolute position; error 9 (reported) and null outside 1 to Count.
    Q_INVOKABLE quorvex::CPLListItem* Item(int Index) const;
    /// The absolute position of the Index-th item of a side; 0 when there is none.
    Q_INVOKABLE int AbsIndex(int Side, int Index) const;
    /// Item(AbsIndex(Side, Index)).
    Q_INVOKABLE quorvex::CPLListItem* ItemBySide(int Side, int Index) const;

    /// The shared item at an absolute position (null after the report of a bad position).
    std::shared_ptr<CPLListItem> at(int position) const;
Q_SIGNALS:
    /// An item was appended at absolute position Index, on side Selected.
    void Add(qint16 Index, bool Selected);
    /// An item left the list; RelIndex is the 1-based place it had on its side.
    void Remove(qint16 RelIndex, bool Selected);
    /// An item in the list changed side; both indexes 0-based: the place it left and the last
    /// index of the side it joined.
    void SelectChanged(qint32 Side, qint16 OldIndex, qint16 NewIndex);

private:
    friend class CPLListItem;
    friend class CPLInternal;

    /// The number of items on a side.
    qint16 sideCount(bool right) const;
    /// Calls fn for every item in order.
    template<typename Fn>
    void forEach(Fn&& fn) const
    {
        for (const auto& item : m_slots)
            if (item)
                fn(*item);
    }

    /// Removes the items at relative indexes of a side (1-based, from the last to the first),
    /// raising Remove for each as Remove(AbsIndex(side, index)) does, without the walks from
    /// positions to slots and back.
    void removeOnSide(bool right, const std::vector<int>& relIndexes);

    /// Moves the item at a relative index of a side to another (both 1-based, error 9 outside the
    /// side); the items between shift by one, each keeping its side.
    void moveOnSide(bool right, int fromRel, int toRel);

    /// The absolute position of an item by identity; 0 when it is not in the list.
    qint16 GetIndex(const CPLListItem* item) const;
    /// The relative index of the item at p, counting over positions 1 to u.
    qint16 GetRelativeIndex(qint16 p, qint16 u) const;
    void FireSelectChanged(qint32 side, qint16 oldIndex, qint16 newIndex);

    // The order is kept as slots in increasing order with holes; two Fenwick trees count the
    // items of each side over the slots. A moved or added item takes a fresh slot at the end; the
    // slots are renumbered when they run out.
    class Counts;
    void placeLast(const std::shared_ptr<CPLListItem>& item);
    void vacate(CPLListItem* item);
    void renumber();
    bool holds(const CPLListItem* item) const;
    Counts& side(bool right) const { return right ? *m_right : *m_left; }
    /// The slot of an absolute position; error 9 outside 1 to Count.
    std::size_t slotAt(qint16 position) const;
    qint16 positionOf(std::size_t slot) const;

    std::vector<std::shared_ptr<CPLListItem>> m_slots; // m_slots[0] stays empty
    std::unique_ptr<Counts> m_left, m_right;
    qint32 m_count = 0;
    qint32 m_rightCount = 0;
    bool m_notice = true;
};

} // namespace quorvex

#endif
