#ifndef QUORVEX_CALENDAR_PAGES_P_H
#define QUORVEX_CALENDAR_PAGES_P_H

// The calendar's property pages. Hosts reach them through createPropertyPages("Quorvex.Calendar").

#include <quorvex/private/childcontrols_p.h>
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/propertypage.h>

#include <array>
#include <memory>
#include <utility>

namespace quorvex {

class Calendar;
class Surface;

namespace calendarpages {

/// The file-open dialog both pages' "Add" buttons show.
FileDialogOptions pictureDialogOptions();

/// The first selected control as a calendar; fails when there is none or it is no calendar.
Calendar* firstCalendar(const PropertyPage& page);

/// The object a calendar member handed out; error 91 when it gave none (after its own report).
template<typename T>
T& required(const std::shared_ptr<T>& object)
{
    if (!object)
        raiseError(ErrorCode::ObjectNotSet);
    return *object;
}

/// Qt cannot carry an exception out of a signal. A page's handlers have no guard of their own:
/// what one lets escape goes to the host's report, under the page's and the handler's names.
template<typename Handler>
void deliver(const PropertyPage* page, const QString& handler, Handler&& body)
{
    guard(page->objectName(), handler, std::forward<Handler>(body));
}

/// A text box whose text reads back exactly as code set it until somebody edits it. Qt's editor
/// turns CR LF into one line break, and a caption merely shown must go back unchanged.
class PageTextBox : public TextBox
{
public:
    using TextBox::TextBox;

    void setText(const QString& text)
    {
        m_setText = text;
        m_settingText = true;
        TextBox::setText(text);
        m_settingText = false;
        m_shownText = toPlainText();
    }
    QString Text() const
    {
        const QString shown = toPlainText();
        return m_settingText || shown == m_shownText ? m_setText : shown;
    }

private:
    QString m_setText;
    QString m_shownText;
    bool m_settingText = false;
};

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
    calendarpages::PageTextBox* txtDay;
    Label* lblToolTipText;
    calendarpages::PageTextBox* txtToolTipText;
    CommandButton* cmdAdd;
    CommandButton* cmdRemove;

    // index 0 = day 1
    std::array<Picture, 31> m_pictures;
    std::array<QString, 31> m_captions;
    std::array<QString, 31> m_toolTipTexts;
};

} // namespace quorvex

#endif
