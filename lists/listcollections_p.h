#ifndef QUORVEX_LISTCOLLECTIONS_P_H
#define QUORVEX_LISTCOLLECTIONS_P_H

// The option and check collections' library-internal members, for the lists, their pages and
// the library's own tests: a host reaches none of them.
#include <quorvex/listcollections.h>

namespace quorvex {

class CLSInternal
{
public:
    /// The number of the child button that shows the item.
    static qint16 controlIndex(const ListItem& item) { return item.ControlIndex(); }
    /// The list the item is in; never owned.
    static ListItemCollection* parent(const ListItem& item) { return item.Parent(); }
    static bool selected(const CLSOptionItem& item) { return item.Selected(); }
    /// Storing a new value sends the refresh notice with the item's position (true) or 0.
    static void setSelected(CLSOptionItem& item, bool selected) { item.setSelected(selected); }

    static qint16 elementIndex(const ListItemCollection& col, const ListItem* item) { return col.ElementIndex(item); }
    static qint16 indexFromControlIndex(const ListItemCollection& col, int controlIndex)
    {
        return col.IndexFromControlIndex(controlIndex);
    }
    /// Inserts an existing item at the end, or before or after a position (0 = not given).
    static void addElement(ListItemCollection& col, const std::shared_ptr<ListItem>& item, qint16 before = 0,
                           qint16 after = 0)
    {
        col.AddElement(item, before, after);
    }
    /// The refresh notice the items' setters send.
    static void refresh(ListItemCollection& col, qint16 newSelect) { col.refreshNotice(newSelect); }
    /// The button number of the item being moved by setIndex, 0 when none is: its control keeps
    /// the button through the removal the move reports.
    static qint16 movingControlIndex(const ListItemCollection& col) { return col.movingControlIndex(); }
    /// True while Clear removes the items: a control may leave its layout to the Cleared event.
    static bool isClearing(const ListItemCollection& col) { return col.isClearing(); }
    /// Told after a moved item is back in the list (the move itself raises no further event).
    static void setMoveHook(ListItemCollection& col, std::function<void(qint16)> hook)
    {
        col.setMoveHook(std::move(hook));
    }
};

} // namespace quorvex

#endif
