#ifndef QUORVEX_PICKLISTCOLLECTION_P_H
#define QUORVEX_PICKLISTCOLLECTION_P_H

// The pick-list collection's library-internal members, for the pick list and the library's own
// tests: a host reaches none of them.
#include <quorvex/picklistcollection.h>

#include <utility>
#include <vector>

namespace quorvex {

class CPLInternal
{
public:
    /// The number of items on a side.
    static qint16 sideCount(const CPLListCol& col, bool right) { return col.sideCount(right); }
    /// Removes the items at relative indexes of a side (1-based, from the last to the first),
    /// each raising Remove.
    static void removeOnSide(CPLListCol& col, bool right, const std::vector<int>& relIndexes)
    {
        col.removeOnSide(right, relIndexes);
    }
    /// Moves the item at a relative index of a side (1-based) to another relative index of that
    /// side; the other side keeps its order and nothing is raised.
    static void moveOnSide(CPLListCol& col, bool right, int fromRel, int toRel)
    {
        col.moveOnSide(right, fromRel, toRel);
    }
    /// Calls fn for every item in list order.
    template<typename Fn>
    static void forEach(const CPLListCol& col, Fn&& fn)
    {
        col.forEach(std::forward<Fn>(fn));
    }
};

} // namespace quorvex

#endif
