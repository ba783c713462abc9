/*
 * CDTInternal forwards to private members of CDTDayCol, CDTPictureEl and CDTPictureCol, which all
 * name it as a friend. Tests can then read the settings mirror, write a setting, remove or clear
 * elements and read a month's parent without being friends themselves.
 */
#ifndef QUORVEX_CALENDARCOLLECTIONS_P_H
#define QUORVEX_CALENDARCOLLECTIONS_P_H

// The collections' library-internal members, for the library's own tests.
#include <quorvex/calendarcollections.h>

namespace quorvex {

class CDTInternal
{
public:
    static const CalendarSettings& settings(const CDTDayCol& days) { return days.settings(); }
    // As with the member it forwards to, writing Font leaves Dirty alone, while writing any other
    // field sets it.
    template<typename T, typename V>
    static void setSetting(CDTDayCol& days, T CalendarSettings::*field, const V& value)
    {
        days.setSetting(field, value);
    }
    static void remove(CDTDayCol& days, qint16 position) { days.Remove(position); }
    static void remove(CDTPictureCol& months, qint16 position) { months.Remove(position); }
    static void clear(CDTPictureCol& months) { months.Clear(); }
    static CDTPictureCol* parent(const CDTPictureEl& month) { return month.Parent(); }
};

} // namespace quorvex

#endif
