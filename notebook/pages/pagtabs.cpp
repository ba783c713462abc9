// The "Tab Setup" page: the tabs of the first selected notebook in a working copy, written back
// when the host applies.
#include "notebookpages_p.h"

#include <quorvex/dialogs.h>
#include <quorvex/notebook.h>
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/private/notebook_p.h>
#include <quorvex/private/notebooktabs_p.h>
#include <quorvex/private/pagehelpers_p.h>

#include <QPainter>
#include <QPolygon>
#include <QScopeGuard>
#include <QSet>

namespace quorvex {

using pages::deliver;
using pages::firstSelected;
using pages::required;

namespace {

// Runs once during static initialisation and registers a factory that makes a new pagTabs for the
// notebook class; the bool only gives the lambda somewhere to run.
const bool registered = [] {
    registerPropertyPages(QStringLiteral("Quorvex.NoteBook"), {[] { return new pagTabs; }});
    return true;
}();

// The move buttons' pictures: a black arrow pointing up or down.
Picture arrowPicture(bool up)
{
    // A 13 × 13 transparent image, so only the arrow is painted: for up, a triangle with its point
    // at (6,1) and its base on y = 7, over a 5-pixel shaft at x 4..8; for down, the same shape
    // mirrored top to bottom.
    QImage image(13, 13, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygon head = up ? QPolygon({QPoint(6, 1), QPoint(12, 7), QPoint(0, 7)})
                             : QPolygon({QPoint(6, 11), QPoint(12, 5), QPoint(0, 5)});
    p.drawPolygon(head);
    p.drawRect(up ? QRect(4, 7, 5, 5) : QRect(4, 1, 5, 5));
    p.end();
    return Picture::fromImage(image);
}

// Places a command button from a rectangle given in twips; the two arrow buttons get an empty
// caption because they show a picture instead.
CommandButton* button(const QString& name, const QString& caption, QRectF twips, QWidget* page)
{
    auto* b = new CommandButton(caption, page);
    b->setObjectName(name);
    moveTwips(b, twips.left(), twips.top(), twips.width(), twips.height());
    return b;
}

} // namespace

// Each child is created with the page as parent, so Qt deletes it with the page; the numbers in
// the rectangles are twips.
pagTabs::pagTabs(QWidget* parent)
    : PropertyPage(QStringLiteral("Tab Setup"), parent)
    , lstTabs(new ListBox(0, this))
    , lblToolTipText(new Label(this))
    , txtToolTipText(new LineTextBox(this))
    , cmdUp(button(QStringLiteral("cmdUp"), QString(), QRectF(2040, 1680, 375, 375), this))
    , cmdDown(button(QStringLiteral("cmdDown"), QString(), QRectF(2520, 1680, 375, 375), this))
    , cmdAdd(button(QStringLiteral("cmdAdd"), QStringLiteral("Add"), QRectF(2040, 2160, 1095, 375), this))
    , cmdRename(button(QStringLiteral("cmdRename"), QStringLiteral("Rename"), QRectF(3240, 2160, 1095, 375), this))
    , cmdDelete(button(QStringLiteral("cmdDelete"), QStringLiteral("Delete"), QRectF(4440, 2160, 1095, 375), this))
{
    setObjectName(QStringLiteral("pagTabs"));
    // The page is 5625 × 2685 twips, turned into pixels.
    resize(twipsToPixelRect(0, 0, 5625, 2685).size());
    lstTabs->setObjectName(QStringLiteral("lstTabs"));
    moveTwips(lstTabs, 120, 120, 1815, 2400);
    lblToolTipText->setObjectName(QStringLiteral("lblToolTipText"));
    lblToolTipText->setCaption(QStringLiteral("ToolTipText"));
    lblToolTipText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    moveTwips(lblToolTipText, 2160, 240, 3255, 255);
    txtToolTipText->setObjectName(QStringLiteral("txtToolTipText"));
    moveTwips(txtToolTipText, 2160, 480, 3255, 285);
    cmdUp->setPicture(arrowPicture(true));
    cmdUp->setAccessibleName(QStringLiteral("Move up"));
    cmdDown->setPicture(arrowPicture(false));
    cmdDown->setAccessibleName(QStringLiteral("Move down"));
    // Until a line is chosen, the tooltip field is off and empty and the four line buttons are
    // disabled.
    showToolTipField(false);
    EnableButtons();

    // Each handler runs through deliver under its event name; Up and Down share cmdMove_Click and
    // differ only in the step, -1 or +1.
    connect(lstTabs, &ListBox::Click, this,
            [this] { deliver(this, QStringLiteral("lstTabs_Click"), [this] { lstTabs_Click(); }); });
    connect(txtToolTipText, &LineTextBox::Change, this,
            [this] { deliver(this, QStringLiteral("txtToolTipText_Change"), [this] { txtToolTipText_Change(); }); });
    connect(cmdUp, &CommandButton::Click, this,
            [this] { deliver(this, QStringLiteral("cmdUp_Click"), [this] { cmdMove_Click(-1); }); });
    connect(cmdDown, &CommandButton::Click, this,
            [this] { deliver(this, QStringLiteral("cmdDown_Click"), [this] { cmdMove_Click(1); }); });
    connect(cmdAdd, &CommandButton::Click, this,
            [this] { deliver(this, QStringLiteral("cmdAdd_Click"), [this] { cmdAdd_Click(); }); });
    connect(cmdRename, &CommandButton::Click, this,
            [this] { deliver(this, QStringLiteral("cmdRename_Click"), [this] { cmdRename_Click(); }); });
    connect(cmdDelete, &CommandButton::Click, this,
            [this] { deliver(this, QStringLiteral("cmdDelete_Click"), [this] { cmdDelete_Click(); }); });
}

pagTabs::~pagTabs()
{
    // The working copy is dropped inside tolerate, so an error while it goes cannot leave the
    // destructor.
    tolerate([&] { Terminate(); });
}

CNBTabCol& pagTabs::NewTabs()
{
    // Made on first use, and again after Terminate has reset it, so callers always get a
    // collection.
    if (!m_newTabs)
        m_newTabs = std::make_shared<CNBTabCol>();
    return *m_newTabs;
}

void pagTabs::SelectionChanged()
{
    // A first selected notebook with no tab collection raises ObjectNotSet.
    OldTabs = firstSelected<NoteBook>(*this)->Tabs();
    if (!OldTabs)
        raiseError(ErrorCode::ObjectNotSet);
    CNBTabCol& copy = NewTabs();
    // The copy is emptied first, so a new selection never appends to the tabs of the previous
    // notebook.
    copy.Clear();
    for (int i = 1; i <= OldTabs->Count(); ++i) {
        // Positions run from 1; addKeepingName copies a caption that several tabs share instead of
        // refusing the duplicate, as add would.
        const auto tab = OldTabs->at(i);
        if (tab)
            CNBInternal::addKeepingName(copy, tab->Name(), tab->ToolTipText());
    }
    LoadTabList();
}

void pagTabs::ApplyChanges()
{
    NoteBook* notebook = firstSelected<NoteBook>(*this);
    if (!OldTabs)
        raiseError(ErrorCode::ObjectNotSet);
    // The QPointer becomes null if a handler of Changed destroys the notebook while the tabs are
    // refilled.
    const QPointer<NoteBook> alive(notebook);
    {
        // The notebook repaints once, when all tabs are in, so its selection stays while it fits.
        NoteBookPrivate* book = OldTabs == notebook->Tabs() ? NoteBookPrivate::get(notebook) : nullptr;
        if (book)
            book->holdRepaint = true;
        // The guard releases the hold on every exit, a raised error included, but only while the
        // notebook still exists.
        const auto release = qScopeGuard([&] {
            if (alive && book)
                book->holdRepaint = false;
        });
        // Cleared and refilled in the order of the working copy; each addKeepingName raises
        // Changed, which does not repaint while the hold is on.
        OldTabs->Clear();
        for (int i = 1; i <= NewTabs().Count(); ++i) {
            const auto tab = NewTabs().at(i);
            CNBInternal::addKeepingName(*OldTabs, tab->Name(), tab->ToolTipText());
        }
    }
    // Writing the colour back repaints and tells the host to save the new tabs.
    if (alive)
        notebook->setBackColor(notebook->BackColor());
}

// Only the working copy goes; OldTabs stays until the next SelectionChanged.
void pagTabs::Terminate() { m_newTabs.reset(); }

// Returns the first "Group n", counting from 1, that no tab already uses in any letter case. For
// example, with tabs "Group 1" and "group 3", n = 1 is taken and n = 2 is returned. The loop ends
// because the set of names is finite.
QString pagTabs::NextGroupName()
{
    // The names are gathered once: asking the tabs about each number in turn is a pass over them
    // per number, half a billion comparisons for one Add on a form of Group 1 to Group 32766.
    QSet<QString> taken;
    for (int i = 1; i <= NewTabs().Count(); ++i)
        taken.insert(NewTabs().at(i)->Name().toCaseFolded());
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Group ") + QString::number(n);
        if (!taken.contains(name.toCaseFolded()))
            return name;
    }
}

void pagTabs::LoadTabList()
{
    // Line k, counting from 0, shows tab k + 1; selectedPosition and cmdMove_Click rely on this.
    lstTabs->Clear();
    for (int i = 1; i <= NewTabs().Count(); ++i)
        lstTabs->AddItem(NewTabs().at(i)->Name());
    EnableButtons();
}

void pagTabs::EnableButtons()
{
    // The move buttons stay enabled on the first and last lines too; cmdMove_Click ignores a step
    // past either end.
    const bool selected = lstTabs->ListIndex() >= 0;
    cmdRename->setEnabled(selected);
    cmdDelete->setEnabled(selected);
    cmdUp->setEnabled(selected);
    cmdDown->setEnabled(selected);
}

qint16 pagTabs::selectedPosition() const
{
    const int index = lstTabs->ListIndex();
    if (index < 0)
        raiseError(ErrorCode::SubscriptOutOfRange);
    // A 0-based line index becomes a 1-based position: the third line, index 2, is position 3.
    return toInt16(index + 1);
}

void pagTabs::showToolTipField(bool on)
{
    lblToolTipText->setEnabled(on);
    txtToolTipText->setEnabled(on);
    if (!on) {
        // The flag makes txtToolTipText_Change ignore the Change event that setText raises; the
        // scope guard clears the flag even if setText raises an error.
        m_fillingToolTip = true;
        const auto done = qScopeGuard([&] { m_fillingToolTip = false; });
        txtToolTipText->setText(QString());
    }
}

void pagTabs::lstTabs_Click()
{
    if (lstTabs->ListIndex() >= 0) {
        showToolTipField(true);
        m_fillingToolTip = true;
        const auto done = qScopeGuard([&] { m_fillingToolTip = false; });
        // The field shows the selected tab's tooltip from the working copy, filled under the same
        // flag so that filling it is not taken as an edit.
        txtToolTipText->setText(required(NewTabs().at(selectedPosition())).ToolTipText());
    }
    EnableButtons();
}

void pagTabs::txtToolTipText_Change()
{
    // Ignores text the page fills in itself, and any text typed while no line is selected.
    if (m_fillingToolTip || lstTabs->ListIndex() < 0)
        return;
    required(NewTabs().at(selectedPosition())).setToolTipText(txtToolTipText->Text());
    // Marks the page changed, so that the host later calls ApplyChanges.
    setChanged(true);
}

void pagTabs::cmdMove_Click(int step)
{
    const qint16 p = selectedPosition();
    // Up on the first line gives q = 0 and Down on the last gives Count + 1; both return without a
    // change.
    const int q = p + step;
    if (q < 1 || q > NewTabs().Count())
        return;
    // For neighbouring positions, moving tab p to q is a swap, so only these two lines need new
    // text; the selection then follows the moved tab.
    NewTabs().setIndex(p, q);
    lstTabs->setList(p - 1, NewTabs().at(p)->Name());
    lstTabs->setList(q - 1, NewTabs().at(q)->Name());
    lstTabs->setListIndex(q - 1);
    setChanged(true);
}

void pagTabs::cmdAdd_Click()
{
    // NextGroupName never returns a name in use, so this add cannot fail as a duplicate; the new
    // tab comes last, and its line is selected.
    NewTabs().add(NextGroupName(), QString());
    LoadTabList();
    lstTabs->setListIndex(lstTabs->ListCount() - 1);
    afterEdit();
}

void pagTabs::cmdRename_Click()
{
    const qint16 position = selectedPosition();
    // The current caption is offered as the default; a cancelled or blank answer trims to empty
    // and changes nothing.
    const QString answer = dialogs()
                               .inputBox(QStringLiteral("Enter the new name for the selected tab."),
                                         QStringLiteral("New Tab"), lstTabs->List(position - 1))
                               .trimmed();
    if (answer.isEmpty())
        return;
    // Exists counts the selected tab as well, so its own name in another letter case is refused
    // here too.
    if (NewTabs().Exists(answer)) {
        dialogs().messageBox(QStringLiteral("Tab name is not unique. Multiple tabs can not have the same name."),
                             MsgBox::Exclamation, QStringLiteral("Error!"));
    } else {
        // The tab is addressed by its line, so a name that reads as a number is no position.
        NewTabs().Rename(position, answer);
        LoadTabList();
    }
    afterEdit();
}

void pagTabs::cmdDelete_Click()
{
    const qint16 position = selectedPosition();
    // The position is read before the dialog; any answer but Yes leaves the tabs as they are.
    if (dialogs().messageBox(QStringLiteral("Do you wish to remove the selected item from the collection?"),
                             MsgBox::YesNo | MsgBox::Question, QStringLiteral("Remove"))
        != MsgBox::Yes)
        return;
    NewTabs().Remove(position);
    LoadTabList();
    afterEdit();
}

void pagTabs::afterEdit()
{
    // When no line is selected after the list reloads, the tooltip field is turned off and
    // emptied.
    if (lstTabs->ListIndex() < 0)
        showToolTipField(false);
    EnableButtons();
    setChanged(true);
}

} // namespace quorvex
