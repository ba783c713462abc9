// The month-pictures page: a picture for each of the twelve months.
#include "pages_p.h"

#include <quorvex/calendar.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/private/surface_p.h>

namespace quorvex {

using pages::deliver;
using pages::firstSelected;
using pages::required;

// Children are created in the initialiser list with the page as their parent. The body only names,
// places and wires them.
pagMonthPictures::pagMonthPictures(QWidget* parent)
    : PropertyPage(QStringLiteral("Month Pictures"), parent)
    , lstMonth(new ListBox(0, this))
    , picMonth(new Surface(this))
    , cmdAdd(new CommandButton(QStringLiteral("Add"), this))
    , cmdRemove(new CommandButton(QStringLiteral("Clear"), this))
{
    setObjectName(QStringLiteral("pagMonthPictures"));
    resize(422, 179); // 6330 × 2685 twips

    lstMonth->setObjectName(QStringLiteral("lstMonth"));
    lstMonth->setGeometry(8, 8, 121, 163);
    picMonth->setObjectName(QStringLiteral("picMonth"));
    picMonth->setGeometry(137, 8, 193, 163);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setGeometry(338, 8, 76, 23);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove->setGeometry(338, 37, 76, 23);

    // Rows are added for 0 to 11, so row i and m_pictures[i] both stand for month i + 1.
    // chosenPicture relies on this.
    for (int month = 0; month < 12; ++month)
        lstMonth->AddItem(dates::monthName(month));

    connect(lstMonth, &ListBox::Click, this,
            [this] { deliver(this, QStringLiteral("lstMonth_Click"), [this] { lstMonth_Click(); }); });
    // Not wrapped in deliver, because beepOnFailure already handles failures in cmdAdd_Click.
    connect(cmdAdd, &CommandButton::Click, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &CommandButton::Click, this,
            [this] { deliver(this, QStringLiteral("cmdRemove_Click"), [this] { cmdRemove_Click(); }); });
    // The back image only takes its size when the page is laid out; the picture must survive that.
    connect(picMonth, &Surface::Resize, picMonth, &Surface::Cls);
}

void pagMonthPictures::SelectionChanged()
{
    // Copies the twelve pictures out of the first selected calendar, mapping the collection's
    // months 1 to 12 onto array indexes 0 to 11. Edits touch only these copies until ApplyChanges.
    CDTPictureCol& pictures = required(firstSelected<Calendar>(*this)->MonthPictures());
    for (int month = 0; month < 12; ++month)
        m_pictures[month] = required(pictures.at(qint16(month + 1))).Picture();
    lstMonth->setListIndex(0);
}

void pagMonthPictures::ApplyChanges()
{
    Calendar* calendar = firstSelected<Calendar>(*this);
    CDTPictureCol& pictures = required(calendar->MonthPictures());
    for (int month = 0; month < 12; ++month)
        required(pictures.at(qint16(month + 1))).setPicture(m_pictures[month]);
    // Redraws the calendar with the pictures just written. Every month is written, changed or not.
    calendar->Refresh();
}

Picture& pagMonthPictures::chosenPicture()
{
    const int index = lstMonth->ListIndex();
    // ListIndex is -1 with no selection. That, or any index past 11, raises error 9.
    if (index < 0 || index >= int(m_pictures.size()))
        raiseError(ErrorCode::SubscriptOutOfRange);
    return m_pictures[index];
}

// Only shows the copy of the chosen month; it changes neither the copy nor the changed flag.
void pagMonthPictures::lstMonth_Click() { picMonth->setPicture(chosenPicture()); }

void pagMonthPictures::cmdRemove_Click()
{
    // With nothing selected, Clear does nothing instead of raising error 9 through chosenPicture.
    if (lstMonth->ListIndex() < 0)
        return;
    chosenPicture() = Picture();
    setChanged(true);
    // Shows the now empty copy, so the box matches it.
    lstMonth_Click();
}

void pagMonthPictures::cmdAdd_Click()
{
    // A cancelled dialog fails too; every failure beeps and leaves the copy as it was.
    beepOnFailure([this] {
        const QString path = dialogs().openFile(calendarpages::pictureDialogOptions());
        const Picture picture = loadPicture(path);
        // With no month selected, chosenPicture raises here after the dialog has already been
        // shown, and that failure also ends in a beep.
        chosenPicture() = picture;
        picMonth->setPicture(picture);
        setChanged(true);
    });
}

} // namespace quorvex
