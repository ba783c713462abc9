// The day-pictures page: a picture for each day of the shown month, applied through the
// calendar's day collection.
#include "pages_p.h"

#include <quorvex/calendar.h>
#include <quorvex/private/surface_p.h>

namespace quorvex {

using pages::deliver;
using pages::firstSelected;
using pages::required;

namespace {

// Builds a named label with its caption and fixed geometry, parented to the page so that the page
// deletes it.
Label* captionLabel(const QString& name, const QString& caption, QRect geometry, QWidget* page)
{
    auto* label = new Label(page);
    label->setObjectName(name);
    label->setCaption(caption);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// Every child is created in the initialiser list with the page as its parent, in member
// declaration order. The body only names, places and wires them.
pagDayPictures::pagDayPictures(QWidget* parent)
    : PropertyPage(QStringLiteral("Day Info"), parent)
    , lstDay(new ListBox(0, this))
    , lblPicture(captionLabel(QStringLiteral("lblPicture"), QStringLiteral("Picture"), QRect(137, 8, 193, 15), this))
    , picDay(new Surface(this))
    , lblCaption(captionLabel(QStringLiteral("lblCaption"), QStringLiteral("Caption"), QRect(137, 153, 277, 15), this))
    , txtDay(new pages::PageTextBox(this))
    , lblToolTipText(
          captionLabel(QStringLiteral("lblToolTipText"), QStringLiteral("ToolTipText"), QRect(137, 200, 277, 15), this))
    , txtToolTipText(new pages::PageTextBox(this))
    , cmdAdd(new CommandButton(QStringLiteral("Add"), this))
    , cmdRemove(new CommandButton(QStringLiteral("Clear"), this))
{
    setObjectName(QStringLiteral("pagDayPictures"));
    resize(422, 307); // 6330 × 4605 twips

    lstDay->setObjectName(QStringLiteral("lstDay"));
    lstDay->setGeometry(8, 8, 121, 291);
    picDay->setObjectName(QStringLiteral("picDay"));
    picDay->setGeometry(137, 25, 193, 120);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setGeometry(338, 25, 76, 23);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove->setGeometry(338, 54, 76, 23);

    txtDay->setObjectName(QStringLiteral("txtDay"));
    txtDay->setGeometry(137, 170, 277, 22);
    txtDay->setFrameShape(QFrame::StyledPanel);
    txtDay->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A single-line box: Enter adds no line break.
    connect(txtDay, &TextBox::KeyDown, txtDay, [](int& keyCode, int) {
        // 13 is the Enter key code. Zeroing it through the reference swallows the key before the
        // box acts on it.
        if (keyCode == 13)
            keyCode = 0;
    });

    txtToolTipText->setObjectName(QStringLiteral("txtToolTipText"));
    txtToolTipText->setGeometry(137, 217, 277, 82);
    txtToolTipText->setFrameShape(QFrame::StyledPanel);
    txtToolTipText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Row i of the list is day i + 1, which is index i of the three copy arrays. chosenDay relies
    // on this.
    for (int day = 1; day <= 31; ++day)
        lstDay->AddItem(QStringLiteral("Day ") + QString::number(day));

    // Handlers that can raise go through deliver under their handler names. cmdAdd is connected
    // directly because beepOnFailure catches its failures.
    connect(lstDay, &ListBox::Click, this,
            [this] { deliver(this, QStringLiteral("lstDay_Click"), [this] { lstDay_Click(); }); });
    connect(txtDay, &TextBox::Change, this,
            [this] { deliver(this, QStringLiteral("txtDay_Change"), [this] { txtDay_Change(); }); });
    connect(txtToolTipText, &TextBox::Change, this,
            [this] { deliver(this, QStringLiteral("txtToolTipText_Change"), [this] { txtToolTipText_Change(); }); });
    connect(cmdAdd, &CommandButton::Click, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &CommandButton::Click, this,
            [this] { deliver(this, QStringLiteral("cmdRemove_Click"), [this] { cmdRemove_Click(); }); });
    // The back image only takes its size when the page is laid out; the picture must survive that.
    connect(picDay, &Surface::Resize, picDay, &Surface::Cls);
}

void pagDayPictures::SelectionChanged()
{
    // Copies all 31 days out of the first selected calendar, reading the collection at 1 to 31.
    // Edits touch only these copies until ApplyChanges.
    CDTDayCol& days = required(firstSelected<Calendar>(*this)->Days());
    for (int day = 1; day <= 31; ++day) {
        const CDTDayEl& element = required(days.at(qint16(day)));
        m_pictures[day - 1] = element.Picture();
        m_captions[day - 1] = element.Caption();
        m_toolTipTexts[day - 1] = element.ToolTipText();
    }
    lstDay->setListIndex(0);
}

void pagDayPictures::ApplyChanges()
{
    // Every day is written back, changed or not, and the calendar is then refreshed so that it
    // draws the new pictures and captions.
    Calendar* calendar = firstSelected<Calendar>(*this);
    CDTDayCol& days = required(calendar->Days());
    for (int day = 1; day <= 31; ++day) {
        CDTDayEl& element = required(days.at(qint16(day)));
        element.setPicture(m_pictures[day - 1]);
        element.setCaption(m_captions[day - 1]);
        element.setToolTipText(m_toolTipTexts[day - 1]);
    }
    calendar->Refresh();
}

int pagDayPictures::chosenDay() const
{
    // ListIndex is -1 while nothing is selected. That, or any index past 30, raises error 9 before
    // an array is touched.
    const int index = lstDay->ListIndex();
    if (index < 0 || index >= int(m_captions.size()))
        raiseError(ErrorCode::SubscriptOutOfRange);
    return index;
}

void pagDayPictures::lstDay_Click()
{
    // Filling the boxes runs their change handlers; that is no change of the user's.
    const bool wasChanged = Changed();
    const int day = chosenDay();
    setDayPicture(m_pictures[day]);
    txtDay->setText(m_captions[day]);
    txtToolTipText->setText(m_toolTipTexts[day]);
    // Restores the flag saved on entry, so moving between days never marks the page changed, even
    // though setDayPicture and the text boxes' handlers set it along the way.
    setChanged(wasChanged);
}

void pagDayPictures::txtDay_Change()
{
    setChanged(true);
    // The text goes into the copy of whichever day is selected at this moment.
    m_captions[chosenDay()] = txtDay->Text();
}

void pagDayPictures::txtToolTipText_Change()
{
    setChanged(true);
    m_toolTipTexts[chosenDay()] = txtToolTipText->Text();
}

void pagDayPictures::setDayPicture(const Picture& picture)
{
    // picDay_Change is called directly after the picture is set; it does not wait for a signal
    // from the box.
    picDay->setPicture(picture);
    picDay_Change();
}

void pagDayPictures::picDay_Change()
{
    m_pictures[chosenDay()] = picDay->picture();
    setChanged(true);
}

// Clearing sends an empty picture down the same path as adding, so the copy and the changed flag
// update in the same way.
void pagDayPictures::cmdRemove_Click() { setDayPicture(Picture()); }

void pagDayPictures::cmdAdd_Click()
{
    // A cancelled dialog fails too; every failure beeps and leaves the copy as it was.
    beepOnFailure([this] {
        // The dialog opens in the folder given to setPictureFolder, through the options that both
        // pages share.
        const Picture picture = loadPicture(dialogs().openFile(calendarpages::pictureDialogOptions()));
        setDayPicture(picture);
        // Reloads the picture and both text boxes from the copies, so the page shows exactly what
        // was stored.
        lstDay_Click();
        setChanged(true);
    });
}

} // namespace quorvex
