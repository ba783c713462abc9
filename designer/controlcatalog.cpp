/*
 * Holds the designer text for each library control class: its class id, a widget-box tool tip, a
 * What's This text, the label of the action that opens its pages, and whether it is a container.
 * registeredControls hands out only the entries whose classes the library reports as registered in
 * this build, keeping the catalog's order.
 */
#include "controlcatalog.h"

#include <quorvex/registry.h>

namespace quorvex::designer {

namespace {

QList<ControlEntry> catalog()
{
    // The order here is the widget-box order; only the notebook is a container, and the date box
    // and pick list have no pages action.
    return {
        {QStringLiteral("Quorvex.Calendar"), QStringLiteral("A month of day cells with captions and pictures"),
         QStringLiteral("A calendar month: each day cell can hold a caption and a picture, and each month a picture. "
                        "Days can be selected, edited in place, printed and previewed."),
         QStringLiteral("Edit Pictures…"), false},
        {QStringLiteral("Quorvex.DateBox"), QStringLiteral("A date text box with a drop-down month"),
         QStringLiteral("A text box that accepts a date in one of six orders, steps it with the arrow keys and "
                        "drops down a month to pick a day from."),
         QString(), false},
        {QStringLiteral("Quorvex.ToolBar"), QStringLiteral("A bar of picture buttons"),
         QStringLiteral("A tool bar of buttons with pictures and captions, separators, toggle groups and "
                        "drop-down parts."),
         QStringLiteral("Edit Buttons…"), false},
        {QStringLiteral("Quorvex.RibbonBar"), QStringLiteral("A row of caption tabs"),
         QStringLiteral("A ribbon of caption buttons of which one is selected, with optional pictures and "
                        "drop-down parts."),
         QStringLiteral("Edit Buttons…"), false},
        {QStringLiteral("Quorvex.NoteBook"), QStringLiteral("A notebook with tabs on its side"),
         QStringLiteral("Two facing pages with tabs on their edges; the form's widgets on the notebook are shown "
                        "or hidden by the program as the user turns the pages."),
         QStringLiteral("Edit Tabs…"), true},
        {QStringLiteral("Quorvex.PickList"), QStringLiteral("Two lists to move items between"),
         QStringLiteral("Two lists side by side with buttons that move the highlighted items, or all of them, "
                        "from one side to the other."),
         QString(), false},
        {QStringLiteral("Quorvex.OptionList"), QStringLiteral("A scrolling list of option buttons"),
         QStringLiteral("Option buttons in columns, of which one is selected, scrolling when they do not fit."),
         QStringLiteral("Edit Items…"), false},
        {QStringLiteral("Quorvex.CheckList"), QStringLiteral("A list of check boxes in columns"),
         QStringLiteral("Check boxes in columns, each checked, cleared or greyed on its own."),
         QStringLiteral("Edit Items…"), false},
    };
}

} // namespace

QList<ControlEntry> registeredControls()
{
    // A registered class that the catalog lacks is not listed, and a catalog class that is not
    // registered is dropped.
    const QStringList registered = controlClassIds();
    QList<ControlEntry> entries;
    // The catalog list is built afresh on each call.
    for (const ControlEntry& entry : catalog())
        if (registered.contains(entry.classId))
            entries.append(entry);
    return entries;
}

} // namespace quorvex::designer
