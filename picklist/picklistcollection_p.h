#ifndef QUORVEX_PICKLISTCOLLECTION_P_H
#define QUORVEX_PICKLISTCOLLECTION_P_H

// The pick-list collection's library-internal members, for the pick list and the library's own
// tests: a host reaches none of them.
#include <quorvex/picklistcollection.h>

#include <utility>

namespace quorvex {

class CPLInternal
{
public:
    /// The number of items on a side.
    static qint16 sideCount(const CPLListCol& col, bool right) { return col.sideCount(right); }
    /// Calls fn for every item in list order.
    template<typename Fn>
    static void forEach(const CPLListCol& col, Fn&& fn)
    {
        col.forEach(std::forward<Fn>(fn));
    }
};

} // namespace quorvex

#endif
