#ifndef QUORVEX_CALENDAR_PAGES_P_H
#define QUORVEX_CALENDAR_PAGES_P_H

// The calendar's property pages. Hosts reach them through createPropertyPages("Quorvex.Calendar").

#include <quorvex/dialogs.h>
#include <quorvex/picture.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/pagehelpers_p.h>
#include <quorvex/propertypage.h>

#include <array>

namespace quorvex {

class Calendar;
class Surface;

namespace calendarpages {

/// The file-open dialog both pages' "Add" buttons show.
FileDialogOptions pictureDialogOptions();

} // namespace calendarpages

/// "Month Pictures": the twelve month pictures of the first selected calendar.
class pagMonthPictures : public PropertyPage
{
    Q_OBJECT

public:
    explicit pagMonthPictures(QWidget* parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

private:
    void lstMonth_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    /// The copy of the chosen month; error 9 while no month is chosen.
    Picture& chosenPicture();

    ListBox* lstMonth;
    Surface* picMonth;
    CommandButton* cmdAdd;
    CommandButton* cmdRemove;

    std::array<Picture, 12> m_pictures; // index 0 = January
};

/// "Day Info": the picture, caption and tooltip text of each day number of the first selected
/// calendar.
class pagDayPictures : public PropertyPage
{
    Q_OBJECT

public:
    explicit pagDayPictures(QWidget* parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

private:
    void lstDay_Click();
    void txtDay_Change();
    void txtToolTipText_Change();
    /// Puts a picture into picDay; the box's change handler then stores it in the copy.
    void setDayPicture(const Picture& picture);
    void picDay_Change();
    void cmdAdd_Click();
    void cmdRemove_Click();
    /// Index of the chosen day into the copies; error 9 while no day is chosen.
    int chosenDay() const;

    ListBox* lstDay;
    Label* lblPicture;
    Surface* picDay;
    Label* lblCaption;
    pages::PageTextBox* txtDay;
    Label* lblToolTipText;
    pages::PageTextBox* txtToolTipText;
    CommandButton* cmdAdd;
    CommandButton* cmdRemove;

    // index 0 = day 1
    std::array<Picture, 31> m_pictures;
    std::array<QString, 31> m_captions;
    std::array<QString, 31> m_toolTipTexts;
};

} // namespace quorvex

#endif
