#ifndef QUORVEX_NOTEBOOKTABS_P_H
#define QUORVEX_NOTEBOOKTABS_P_H

// The tab collection's library-internal members, for the notebook, its property page and the
// library's own tests; a host reaches only what notebooktabs.h declares public.
#include <quorvex/notebooktabs.h>

#include <memory>

namespace quorvex {

class CNBInternal
{
public:
    static void addElement(CNBTabCol& tabs, std::shared_ptr<CNBTabEl> element, int before = 0, int after = 0)
    {
        tabs.AddElement(std::move(element), before, after);
    }
    static std::shared_ptr<CNBTabEl> addKeepingName(CNBTabCol& tabs, const QString& name, const QString& toolTipText)
    {
        return tabs.addKeepingName(name, toolTipText);
    }
};

} // namespace quorvex

#endif
