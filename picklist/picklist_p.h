#ifndef QUORVEX_PICKLIST_P_H
#define QUORVEX_PICKLIST_P_H

// The pick list's private part: its two lists, buttons, settings and the steps the members share.

#include <quorvex/picklist.h>
#include <quorvex/picture.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/private/usercontrol_p.h>

#include <QMetaMethod>
#include <QPointer>

#include <vector>

#include <memory>

namespace quorvex {

class OleDragDrop;

class QUORVEX_AUTOTEST_EXPORT PickListPrivate : public UserControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(PickList)

    explicit PickListPrivate(PickList* control);

    std::shared_ptr<CPLListCol> items;
    ListBox* lists[2] = {nullptr, nullptr};        // List1 (left), List2 (right)
    OleDragDrop* dragDrop[2] = {nullptr, nullptr}; // the lists' drag and drop
    CommandButton* cmdSingle[2] = {nullptr, nullptr};
    CommandButton* cmdAll[2] = {nullptr, nullptr};
    /// "Up" and "Down" beside the picked list, made when they are first shown.
    CommandButton* cmdOrder[2] = {nullptr, nullptr};
    Picture icon;

    qint32 multiSelect = 0;
    qint32 oleDragMode = 0;
    qint32 oleDropMode = 0;
    bool enabled = true;
    bool showSelectAll = true;
    bool showOrderButtons = false;
    bool resizing = false;
    /// Counts the changes of each list, so a walk can tell whether a handler changed a list.
    quint64 changes[2] = {0, 0};
    /// Set while the items change for a move or filter that no host hears entry by entry: the
    /// lists follow in one step afterwards instead of at each collection event.
    bool listsDeferred = false;

    /// Persisted properties in the order the bag is written.
    template<typename Visitor>
    void visitPersisted(Visitor&& v)
    {
        v(u"MultiSelect", multiSelect, 0);
        v(u"OLEDragMode", oleDragMode, 0);
        v(u"OLEDropMode", oleDropMode, 0);
        v(u"Enabled", enabled, true);
        v(u"ShowSelectAll", showSelectAll, true);
        v(u"ShowOrderButtons", showOrderButtons, false);
    }
    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }

    ListBox* list(int side) const { return lists[side]; }
    static QString listName(int side) { return side == 0 ? QStringLiteral("List1") : QStringLiteral("List2"); }

    CPLListCol& itemCol();
    void connectItems();
    void connectList(int side);

    // Collection events.
    void itemsAdd(qint16 index, bool selected);
    void itemsRemove(qint16 relIndex, bool selected);
    void itemsSelectChanged(qint32 side, qint16 oldIndex, qint16 newIndex);

    /// The index check: error 9 reported under "ValidIndex"; false when the index is bad.
    bool validIndex(int side, int index);
    /// Moves the entry at Index of a side to the other side (no checks).
    void moveEntry(int side, int index);
    /// The item at a relative index (1-based) of a side; error 91 when there is none.
    CPLListItem& itemBySide(int side, int relIndex);
    void removeEntry(int side, int index);
    void moveHighlighted(int side);
    void moveAll(int side);
    /// Whether a host is connected to one of the control's events.
    template<typename Signal>
    bool heard(Signal signal) const
    {
        return q_func()->isSignalConnected(QMetaMethod::fromSignal(signal));
    }
    /// Moves the entries at rows of a side (from the last to the first) to the other side, the
    /// items one by one and each list in one step; for moves no handler can watch.
    void moveInBulk(int side, const std::vector<int>& rows);
    void listDblClick(int side);
    /// Gives a list that lost its current entry the old index, or its last entry.
    void restoreCurrent(int side, int before);

    /// Moves an entry within its list, and its item within its side, without checks; raises
    /// OrderChange.
    void reorderEntry(int side, int from, int to);
    /// Moves the picked list's current entry one place up (-1) or down (1) when it can go there.
    void stepPicked(int step);
    void makeOrderButtons();
    /// The order buttons are enabled only while the current picked entry can move their way.
    void updateOrderButtons();
    /// The width the order buttons take beside the picked list, with their gap; 0 while hidden.
    int orderReserve() const;
    int orderButtonWidth() const;

    void rebuild();
    void arrangeLists();
    void layout();
    void applyEnabled();
};

} // namespace quorvex

#endif
