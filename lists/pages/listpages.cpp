// The "Items" pages of the option and check lists: captions edited in a working copy.
#include "listpages_p.h"

#include "../listcommon_p.h"

#include <quorvex/checklist.h>
#include <quorvex/dialogs.h>
#include <quorvex/optionlist.h>
#include <quorvex/private/pagehelpers_p.h>

#include <QSignalBlocker>
#include <QStyle>

namespace quorvex {

namespace {
// Binds each page to the class name its control registers under: the Option page to OptionList and
// the Check page to CheckList.
const bool registered = [] {
    registerPropertyPages(QStringLiteral("Quorvex.OptionList"), {[] { return new pagOption; }});
    registerPropertyPages(QStringLiteral("Quorvex.CheckList"), {[] { return new pagCheck; }});
    return true;
}();
} // namespace

// Sizes are twips converted to pixels, and the page's starting size is also its minimum. Only Add
// starts enabled. Each click runs through pages::deliver under a handler name.
ListItemsPage::ListItemsPage(const QString& name, const QString& word, int widthTwips, int heightTwips)
    : PropertyPage(QStringLiteral("Items"))
    , m_word(word)
{
    setObjectName(name);
    resize(lists::toPixels({0, 0, widthTwips, heightTwips}).size());
    setMinimumSize(size());
    lstItem = new ListBox(0, this);
    lstItem->setObjectName(QStringLiteral("lstItem"));
    lists::moveTwips(lstItem, {120, 120, 2415, 2400});
    const QStringList captions{QStringLiteral("Add"), QStringLiteral("Rename"), QStringLiteral("Remove")};
    for (int i = 0; i < 3; ++i) {
        cmdTab[i] = new CommandButton(captions[i], this);
        cmdTab[i]->setObjectName(QStringLiteral("cmdTab"));
        lists::moveTwips(cmdTab[i], {2640, 720 + 480 * i, 975, 375});
        cmdTab[i]->setEnabled(i == 0);
    }
    for (int i = 0; i < 2; ++i) {
        cmdDirection[i] = new CommandButton(QString(), this);
        cmdDirection[i]->setObjectName(QStringLiteral("cmdDirection"));
        cmdDirection[i]->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        cmdDirection[i]->setAccessibleName(i == 0 ? QStringLiteral("Move up") : QStringLiteral("Move down"));
        lists::moveTwips(cmdDirection[i], {2640 + 600 * i, 2160, 375, 375});
        cmdDirection[i]->setEnabled(false);
    }
    connect(lstItem, &ListBox::Click, this,
            [this] { pages::deliver(this, QStringLiteral("lstItem_Click"), [&] { updateButtons(); }); });
    connect(cmdTab[0], &CommandButton::Click, this,
            [this] { pages::deliver(this, QStringLiteral("cmdTab_Click"), [&] { cmdAdd(); }); });
    connect(cmdTab[1], &CommandButton::Click, this,
            [this] { pages::deliver(this, QStringLiteral("cmdTab_Click"), [&] { cmdRename(); }); });
    connect(cmdTab[2], &CommandButton::Click, this,
            [this] { pages::deliver(this, QStringLiteral("cmdTab_Click"), [&] { cmdRemove(); }); });
    connect(cmdDirection[0], &CommandButton::Click, this,
            [this] { pages::deliver(this, QStringLiteral("cmdDirection_Click"), [&] { move(-1); }); });
    connect(cmdDirection[1], &CommandButton::Click, this,
            [this] { pages::deliver(this, QStringLiteral("cmdDirection_Click"), [&] { move(1); }); });
}

// Rebuilds the working copy from the first selected control's items, copying captions and ItemData
// in order. The list box then mirrors it, so entry i is always working item i + 1, which every
// edit keeps true.
void ListItemsPage::SelectionChanged()
{
    pages::deliver(this, QStringLiteral("PropertyPage_SelectionChanged"), [&] {
        const std::shared_ptr<ListItemCollection> source = target();
        m_working = newWorkingCopy();
        // The working items keep each source item's ItemData, so applying loses none.
        for (const auto& item : pages::required(source).items()) {
            if (ListItem* copy = addTo(*m_working, item->Caption()))
                copy->setItemData(item->ItemData());
        }
        lstItem->Clear();
        for (const auto& item : m_working->items())
            lstItem->AddItem(item->Caption());
        updateButtons();
    });
}

// The target collection is cleared and refilled from the list box captions. Each entry takes the
// ItemData of the working item at the same position. The position check covers a list box longer
// than the working copy.
void ListItemsPage::ApplyChanges()
{
    pages::deliver(this, QStringLiteral("PropertyPage_ApplyChanges"), [&] {
        const std::shared_ptr<ListItemCollection> into = target();
        ListItemCollection& col = pages::required(into);
        col.Clear();
        for (int i = 0; i < lstItem->ListCount(); ++i) {
            ListItem* added = addTo(col, lstItem->List(i));
            const auto source = m_working && i < m_working->items().count() ? m_working->items().at(i + 1) : nullptr;
            if (added && source)
                added->setItemData(source->ItemData());
        }
        touchFirstSelected();
    });
}

// Writes the first selected control's BackColor back to itself, a same-value write through its
// setter. No selected control raises ObjectNotSet.
void ListItemsPage::touchFirstSelected() const
{
    QObject* control = SelectedControls().value(0);
    if (!control)
        raiseError(ErrorCode::ObjectNotSet);
    control->setProperty("BackColor", control->property("BackColor"));
}

// Names the new item with the page's word and the first unused number: "Option 1", or "Option 2"
// if that exists. The list box gains the entry only if the collection accepted the item.
void ListItemsPage::cmdAdd()
{
    if (!m_working)
        m_working = newWorkingCopy();
    QString name;
    for (int n = 1;; ++n) {
        name = m_word + QLatin1Char(' ') + QString::number(n);
        if (!m_working->Exists(name))
            break;
    }
    if (!addTo(*m_working, name))
        return;
    lstItem->AddItem(name);
    updateButtons();
    setChanged(true);
}

// An empty answer leaves the caption unchanged. Otherwise the list box entry and the working item
// are renamed together.
void ListItemsPage::cmdRename()
{
    const int entry = lstItem->ListIndex();
    if (entry < 0 || !m_working)
        return;
    const auto item = m_working->itemAt(entry + 1);
    if (!item)
        return;
    const QString answer = dialogs().inputBox(QStringLiteral("Enter the new name."), QStringLiteral("Rename"),
                                              item->Caption());
    if (answer.isEmpty())
        return;
    lstItem->setList(entry, answer);
    item->setCaption(answer);
    setChanged(true);
}

// Removal needs a selected entry and a Yes answer. The working collection counts from 1, hence
// entry + 1.
void ListItemsPage::cmdRemove()
{
    const int entry = lstItem->ListIndex();
    if (entry < 0 || !lstItem->Selected(entry) || !m_working)
        return;
    if (dialogs().messageBox(QStringLiteral("Do you wish to remove the selected item?"),
                             MsgBox::YesNo | MsgBox::Question, QStringLiteral("Remove?"))
        != MsgBox::Yes)
        return;
    m_working->Remove(entry + 1);
    lstItem->RemoveItem(entry);
    {
        // The list keeps no current entry after a removal.
        const QSignalBlocker blocker(lstItem);
        // Blocking signals keeps the cleared row from raising Click; updateButtons runs next
        // anyway.
        lstItem->setCurrentRow(-1);
    }
    updateButtons();
    setChanged(true);
}

// Moves the current entry one place up (-1) or down (+1) in the working copy. Both affected
// entries are then re-read from it, and the current row follows the item. For example, entry 2
// moving up gives a = 3 and b = 2.
void ListItemsPage::move(int direction)
{
    const int entry = lstItem->ListIndex();
    if (entry < 0 || !m_working)
        return;
    // The entry's position, not its caption: captions may repeat or read as numbers.
    const int a = entry + 1;
    if (direction < 0 && entry == 0)
        return;
    if (direction > 0 && entry == lstItem->ListCount() - 1)
        return;
    const int b = a + direction;
    m_working->setIndex(a, b);
    lstItem->setList(a - 1, m_working->itemAt(a)->Caption());
    lstItem->setList(b - 1, m_working->itemAt(b)->Caption());
    {
        const QSignalBlocker blocker(lstItem);
        lstItem->setCurrentRow(b - 1);
    }
    updateButtons();
    setChanged(true);
}

// Add is never disabled. Rename, Remove and both arrows need a current entry, and the list box is
// disabled when it is empty.
void ListItemsPage::updateButtons()
{
    const bool current = lstItem->ListIndex() >= 0;
    cmdTab[1]->setEnabled(current);
    cmdTab[2]->setEnabled(current);
    cmdDirection[0]->setEnabled(current);
    cmdDirection[1]->setEnabled(current);
    lstItem->setEnabled(lstItem->ListCount() > 0);
}

pagOption::pagOption()
    : ListItemsPage(QStringLiteral("pagOption"), QStringLiteral("Option"), 5925, 3495)
{
}

// The first selected control's live collection. Edits stay in the working copy until ApplyChanges
// writes them here.
std::shared_ptr<ListItemCollection> pagOption::target() const
{
    return pages::firstSelected<OptionList>(*this)->ListItems();
}

std::shared_ptr<ListItemCollection> pagOption::newWorkingCopy() const { return std::make_shared<CLSOptionCol>(); }

ListItem* pagOption::addTo(ListItemCollection& col, const QString& caption) const
{
    return static_cast<CLSOptionCol&>(col).addItem(caption).get();
}

pagCheck::pagCheck()
    : ListItemsPage(QStringLiteral("pagCheck"), QStringLiteral("Check"), 5625, 2685)
{
}

std::shared_ptr<ListItemCollection> pagCheck::target() const
{
    return pages::firstSelected<CheckList>(*this)->ListItems();
}

std::shared_ptr<ListItemCollection> pagCheck::newWorkingCopy() const { return std::make_shared<CLSCheckCol>(); }

ListItem* pagCheck::addTo(ListItemCollection& col, const QString& caption) const
{
    return static_cast<CLSCheckCol&>(col).addItem(caption).get();
}

} // namespace quorvex
