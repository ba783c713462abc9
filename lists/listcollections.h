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

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = narrowed<QString>(caption); }
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = narrowed<QString>(tag); }
    qint32 ItemData() const { return m_itemData; }
    void setItemData(qint32 data) { m_itemData = data; }
    bool Enabled() const { return m_enabled; }
    /// Stores the flag and sends the list's refresh notice, also when it is unchanged.
    void setEnabled(bool enabled);
    /// The 1-based position in the list; 0, reported, once the item has left it.
    qint16 Index() const;

protected:
    explicit ListItem(const QString& module);
    /// Sends the list's refresh notice (nobody hears it once the item left its list).
    void notifyParent(qint16 newSelect) const;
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
    bool Checked() const { return m_checked; }
    /// Stores the flag and sends the refresh notice, also when it is unchanged.
    void setChecked(bool checked);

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

    qint16 Count() const;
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
    Q_INVOKABLE bool Exists(const QVariant& Key) const;

    const ItemList<ListItem>& items() const { return m_items; }

protected:
    explicit ListItemCollection(const QString& module);
    /// Appends a new item; the concrete list makes it and raises ItemAdded.
    std::shared_ptr<ListItem> addNew(std::shared_ptr<ListItem> item, const QString& caption);
    std::shared_ptr<ListItem> find(const QVariant& value, int field, int startIndex) const;
    /// The refresh notice of the items' setters; the concrete list raises Refresh.
    virtual void refreshNotice(qint16 newSelect) = 0;
    virtual void raiseItemAdded(ListItem* item) = 0;
    virtual void raiseItemRemoved(qint32 controlIndex) = 0;
    virtual void raiseCleared() = 0;
    /// Takes out the item at a position as Remove does.
    void removeAt(qint32 position);

    const QString m_module;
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
    enum OptionFindConstants { ofcCaption = 1, ofcTag = 2, ofcItemData = 3 };
    Q_ENUM(OptionFindConstants)

    CLSOptionCol();
    ~CLSOptionCol() override;

    std::shared_ptr<CLSOptionItem> addItem(const QString& caption);
    std::shared_ptr<CLSOptionItem> at(int index) const;
    std::shared_ptr<CLSOptionItem> findItem(const QVariant& value, int field = ofcCaption, int startIndex = 0) const;

    Q_INVOKABLE QObject* Add(const QString& Caption) { return addItem(Caption).get(); }
    Q_INVOKABLE QObject* Item(int Index) const { return at(Index).get(); }
    Q_INVOKABLE QObject* FindItem(const QVariant& sSearchValue, int SearchValue = ofcCaption, int StartIndex = 0) const
    {
        return findItem(sSearchValue, SearchValue, StartIndex).get();
    }

Q_SIGNALS:
    void ItemAdded(quorvex::CLSOptionItem* NewEl);
    void ItemRemoved(qint32 ControlIndex);
    void Refresh(qint16 NewSelect);
    void Cleared();

protected:
    void refreshNotice(qint16 newSelect) override;
    void raiseItemAdded(ListItem* item) override;
    void raiseItemRemoved(qint32 controlIndex) override { Q_EMIT ItemRemoved(controlIndex); }
    void raiseCleared() override { Q_EMIT Cleared(); }

private:
    bool m_refreshing = false;
};

/// The items of a CheckList.
class QUORVEX_EXPORT CLSCheckCol : public ListItemCollection, public std::enable_shared_from_this<CLSCheckCol>
{
    Q_OBJECT

public:
    enum CheckFindConstants { cfcCaption = 1, cfcTag = 2, cfcItemData = 3 };
    Q_ENUM(CheckFindConstants)

    CLSCheckCol();
    ~CLSCheckCol() override;

    std::shared_ptr<CLSCheckItem> addItem(const QString& caption);
    std::shared_ptr<CLSCheckItem> at(int index) const;
    std::shared_ptr<CLSCheckItem> findItem(const QVariant& value, int field = cfcCaption, int startIndex = 0) const;

    Q_INVOKABLE QObject* Add(const QString& Caption) { return addItem(Caption).get(); }
    Q_INVOKABLE QObject* Item(int Index) const { return at(Index).get(); }
    Q_INVOKABLE QObject* FindItem(const QVariant& sSearchValue, int SearchValue = cfcCaption, int StartIndex = 0) const
    {
        return findItem(sSearchValue, SearchValue, StartIndex).get();
    }
    /// The number of ticked items.
    Q_INVOKABLE int CheckedCount() const;

Q_SIGNALS:
    void ItemAdded(quorvex::CLSCheckItem* NewEl);
    void ItemRemoved(qint32 ControlIndex);
    void Refresh();
    void Cleared();

protected:
    void refreshNotice(qint16 newSelect) override;
    void raiseItemAdded(ListItem* item) override;
    void raiseItemRemoved(qint32 controlIndex) override { Q_EMIT ItemRemoved(controlIndex); }
    void raiseCleared() override { Q_EMIT Cleared(); }
};

} // namespace quorvex

#endif
