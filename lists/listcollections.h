#ifndef QUORVEX_LISTCOLLECTIONS_H
#define QUORVEX_LISTCOLLECTIONS_H

// The item collections of the option and check lists. What only the library uses (button
// numbers, back references, the refresh notice, silent inserts) is private, reached through
// CLSInternal in listcollections_p.h.

#include <quorvex/itemlist.h>
#include <quorvex/quorvex_export.h>
#include <quorvex/units.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace quorvex {

class ListItemCollection;

/// What the option and check items share: a caption, free text and number for the host, an
/// enabled flag, and the number of the child button that shows the item.
class QUORVEX_EXPORT ListItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(qint32 ItemData READ ItemData WRITE setItemData)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Index READ Index)

public:
    ~ListItem() override;

    /// `Caption`: the text beside the item's button.
    ///@{
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = narrowed<QString>(caption); }
    ///@}
    /// `Tag`: any text the host keeps with the item.
    ///@{
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = narrowed<QString>(tag); }
    ///@}
    /// `ItemData`: any number the host keeps with the item.
    ///@{
    qint32 ItemData() const { return m_itemData; }
    void setItemData(qint32 data) { m_itemData = data; }
    ///@}
    ///@{
    bool Enabled() const { return m_enabled; }
    /// Stores the flag and sends the list's refresh notice, also when it is unchanged.
    void setEnabled(bool enabled);
    ///@}
    /// The 1-based position in the list; 0, reported, once the item has left it.
    qint16 Index() const;

protected:
    /// An item whose reports name module ("CLSOptionItem", "CLSCheckItem").
    explicit ListItem(const QString& module);
    /// Sends the list's refresh notice (nobody hears it once the item left its list).
    void notifyParent(qint16 newSelect) const;
    /// The module name of the item's error reports.
    const QString m_module;

private:
    friend class ListItemCollection;
    friend class CLSOptionItem;
    friend class CLSInternal;
    /// The number of the child button that shows the item.
    qint16 ControlIndex() const { return m_controlIndex; }
    void setControlIndex(qint16 index) { m_controlIndex = index; }
    /// The list the item is in; never owned.
    ListItemCollection* Parent() const { return m_parent; }
    void setParentCollection(ListItemCollection* parent) { m_parent = parent; }

    QString m_caption;
    QString m_tag;
    qint32 m_itemData = 0;
    bool m_enabled = true;
    qint16 m_controlIndex = 0;
    ListItemCollection* m_parent = nullptr;
};

/// One option of an OptionList; at most one item of a list is selected.
class QUORVEX_EXPORT CLSOptionItem : public ListItem
{
    Q_OBJECT

public:
    CLSOptionItem();

private:
    friend class CLSOptionCol;
    friend class CLSInternal;
    bool Selected() const { return m_selected; }
    /// Storing a new value sends the refresh notice with the item's position (true) or 0.
    void setSelected(bool selected);

    bool m_selected = false;
};

/// One box of a CheckList; boxes are independent of one another.
class QUORVEX_EXPORT CLSCheckItem : public ListItem
{
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)

public:
    CLSCheckItem();
    ///@{
    bool Checked() const { return m_checked; }
    /// Stores the flag and sends the refresh notice, also when it is unchanged.
    void setChecked(bool checked);
    ///@}

private:
    bool m_checked = false;
};

/// The ordered items of an option or check list, positions 1 to Count. Items are shared: a
/// host that keeps one keeps it alive after it leaves the list. The owning control hears of each
/// change through the signals of the concrete collection.
class QUORVEX_EXPORT ListItemCollection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(int NewIndex READ NewIndex)

public:
    ~ListItemCollection() override;

    /// `Count`: the number of items.
    qint16 Count() const;
    /// `NewIndex`: the position of the item added last; 0 at first and after any removal.
    qint16 NewIndex() const { return m_newIndex; }
    /// The item at a position; error 9 (reported) and null outside 1 to Count.
    std::shared_ptr<ListItem> itemAt(int index) const;
    /// Removes the item at a position and raises ItemRemoved with its button number.
    Q_INVOKABLE void Remove(int Index);
    /// Removes position 1 Count times, then raises Cleared once.
    Q_INVOKABLE void Clear();
    /// The position a key names: a number (or a text that reads as one) as it is, narrowed to
    /// 16 bits; a caption compared without regard to letter case; 0 when none matches.
    Q_INVOKABLE int Index(const QVariant& Key) const;
    /// Moves the item a key names to a new position: one ItemRemoved, then a silent re-insert.
    Q_INVOKABLE void setIndex(const QVariant& Key, int position);
    /// True when the key (a position or a caption) names an item.
    Q_INVOKABLE bool Exists(const QVariant& Key) const;

    /// The items, in order.
    const ItemList<ListItem>& items() const { return m_items; }

protected:
    /// A collection whose reports name module ("CLSOptionCol", "CLSCheckCol").
    explicit ListItemCollection(const QString& module);
    /// Appends a new item; the concrete list makes it and raises ItemAdded.
    std::shared_ptr<ListItem> addNew(std::shared_ptr<ListItem> item, const QString& caption);
    /// The first item from position startIndex on whose field (1 caption, 2 tag, 3 item data)
    /// matches value; null when none does.
    std::shared_ptr<ListItem> find(const QVariant& value, int field, int startIndex) const;
    /// The refresh notice of the items' setters; the concrete list raises Refresh.
    virtual void refreshNotice(qint16 newSelect) = 0;
    /// Raise the concrete collection's ItemAdded, ItemRemoved and Cleared.
    ///@{
    virtual void raiseItemAdded(ListItem* item) = 0;
    virtual void raiseItemRemoved(qint32 controlIndex) = 0;
    virtual void raiseCleared() = 0;
    ///@}
    /// Takes out the item at a position as Remove does.
    void removeAt(qint32 position);

    /// The module name of the collection's error reports.
    const QString m_module;
    /// The items.
    ItemList<ListItem> m_items;

private:
    friend class ListItem;
    friend class CLSOptionItem;
    friend class CLSInternal;
    qint16 ElementIndex(const ListItem* item) const;
    qint16 IndexFromControlIndex(int controlIndex) const;
    /// Inserts an existing item at the end, or before or after a position (0 = not given).
    void AddElement(const std::shared_ptr<ListItem>& item, qint16 before = 0, qint16 after = 0);
    /// The button number of the item being moved by setIndex, 0 when none is: its control keeps
    /// the button through the removal the move reports.
    qint16 movingControlIndex() const { return m_movingControlIndex; }
    /// True while Clear removes the items: a control may leave its layout to the Cleared event.
    bool isClearing() const { return m_clearing; }
    /// Told after a moved item is back in the list (the move itself raises no further event).
    void setMoveHook(std::function<void(qint16 controlIndex)> hook) { m_moveHook = std::move(hook); }

    qint32 m_nextControlIndex = 1;
    qint16 m_newIndex = 0;
    qint16 m_movingControlIndex = 0;
    bool m_clearing = false;
    std::function<void(qint16)> m_moveHook;
};

/// The items of an OptionList.
class QUORVEX_EXPORT CLSOptionCol : public ListItemCollection, public std::enable_shared_from_this<CLSOptionCol>
{
    Q_OBJECT

public:
    /// The field FindItem compares: the caption, the tag or the item data.
    enum OptionFindConstants { ofcCaption = 1, ofcTag = 2, ofcItemData = 3 };
    Q_ENUM(OptionFindConstants)

    /// An empty collection.
    CLSOptionCol();
    ~CLSOptionCol() override;

    /// The typed forms of Add, Item and FindItem.
    ///@{
    std::shared_ptr<CLSOptionItem> addItem(const QString& caption);
    std::shared_ptr<CLSOptionItem> at(int index) const;
    std::shared_ptr<CLSOptionItem> findItem(const QVariant& value, int field = ofcCaption, int startIndex = 0) const;
    ///@}

    /// `Add`: appends an item with a caption, raises ItemAdded and returns the item.
    Q_INVOKABLE QObject* Add(const QString& Caption) { return addItem(Caption).get(); }
    /// `Item`: the item at a position (1 to Count); error 9 is reported, and null given, outside.
    Q_INVOKABLE QObject* Item(int Index) const { return at(Index).get(); }
    /// `FindItem`: the first item from position StartIndex on whose field SearchValue (caption, tag
    /// or item data) matches sSearchValue; null when none does.
    Q_INVOKABLE QObject* FindItem(const QVariant& sSearchValue, int SearchValue = ofcCaption, int StartIndex = 0) const
    {
        return findItem(sSearchValue, SearchValue, StartIndex).get();
    }

Q_SIGNALS:
    /// Item NewEl was added (NewIndex is its position).
    void ItemAdded(quorvex::CLSOptionItem* NewEl);
    /// An item left the list; ControlIndex is the number of the button that showed it.
    void ItemRemoved(qint32 ControlIndex);
    /// An item changed; NewSelect is the position of a newly selected item, or 0.
    void Refresh(qint16 NewSelect);
    /// Clear emptied the list.
    void Cleared();

protected:
    ///@{
    void refreshNotice(qint16 newSelect) override;
    void raiseItemAdded(ListItem* item) override;
    void raiseItemRemoved(qint32 controlIndex) override { Q_EMIT ItemRemoved(controlIndex); }
    void raiseCleared() override { Q_EMIT Cleared(); }
    ///@}

private:
    bool m_refreshing = false;
};

/// The items of a CheckList.
class QUORVEX_EXPORT CLSCheckCol : public ListItemCollection, public std::enable_shared_from_this<CLSCheckCol>
{
    Q_OBJECT

public:
    /// The field FindItem compares: the caption, the tag or the item data.
    enum CheckFindConstants { cfcCaption = 1, cfcTag = 2, cfcItemData = 3 };
    Q_ENUM(CheckFindConstants)

    /// An empty collection.
    CLSCheckCol();
    ~CLSCheckCol() override;

    /// The typed forms of Add, Item and FindItem.
    ///@{
    std::shared_ptr<CLSCheckItem> addItem(const QString& caption);
    std::shared_ptr<CLSCheckItem> at(int index) const;
    std::shared_ptr<CLSCheckItem> findItem(const QVariant& value, int field = cfcCaption, int startIndex = 0) const;
    ///@}

    /// `Add`: appends an item with a caption, raises ItemAdded and returns the item.
    Q_INVOKABLE QObject* Add(const QString& Caption) { return addItem(Caption).get(); }
    /// `Item`: the item at a position (1 to Count); error 9 is reported, and null given, outside.
    Q_INVOKABLE QObject* Item(int Index) const { return at(Index).get(); }
    /// `FindItem`: the first item from position StartIndex on whose field SearchValue (caption, tag
    /// or item data) matches sSearchValue; null when none does.
    Q_INVOKABLE QObject* FindItem(const QVariant& sSearchValue, int SearchValue = cfcCaption, int StartIndex = 0) const
    {
        return findItem(sSearchValue, SearchValue, StartIndex).get();
    }
    /// The number of ticked items.
    Q_INVOKABLE int CheckedCount() const;

Q_SIGNALS:
    /// Item NewEl was added (NewIndex is its position).
    void ItemAdded(quorvex::CLSCheckItem* NewEl);
    /// An item left the list; ControlIndex is the number of the box that showed it.
    void ItemRemoved(qint32 ControlIndex);
    /// An item changed; the list draws it anew.
    void Refresh();
    /// Clear emptied the list.
    void Cleared();

protected:
    ///@{
    void refreshNotice(qint16 newSelect) override;
    void raiseItemAdded(ListItem* item) override;
    void raiseItemRemoved(qint32 controlIndex) override { Q_EMIT ItemRemoved(controlIndex); }
    void raiseCleared() override { Q_EMIT Cleared(); }
    ///@}
};

} // namespace quorvex

#endif
