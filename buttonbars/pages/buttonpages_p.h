#ifndef QUORVEX_BUTTONPAGES_P_H
#define QUORVEX_BUTTONPAGES_P_H

// The button bars' property pages. Hosts reach them through createPropertyPages("Quorvex.ToolBar")
// and createPropertyPages("Quorvex.RibbonBar").

#include <quorvex/buttoncollection.h>
#include <quorvex/dialogs.h>
#include <quorvex/private/buttoncollection_p.h>
#include <quorvex/private/checkbox_p.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/image_p.h>
#include <quorvex/private/linetextbox_p.h>
#include <quorvex/propertypage.h>

#include <array>
#include <memory>

namespace quorvex {

/// What both pages share: a working copy of the selected bar's buttons, edited one at a time and
/// written back on apply. The ToolBar's page also edits highlighted pictures.
class QUORVEX_AUTOTEST_EXPORT ButtonPage : public PropertyPage
{
    Q_OBJECT

public:
    /// Fills the page from the target's buttons.
    Q_INVOKABLE void LoadItems();

    void SelectionChanged() override;
    void ApplyChanges() override;
    void Terminate() override;

    // The controls, by their names on the page; tests drive them.
    std::array<Label*, 5> lbl1{};
    Label* txtIndex = nullptr;
    HScrollBar* HScroll = nullptr;
    CommandButton* cmdAdd = nullptr;
    CommandButton* cmdRemove = nullptr;
    LineTextBox* txtCaption = nullptr;
    LineTextBox* txtToolTip = nullptr;
    std::array<Image*, 3> picIcon{};
    std::array<Image*, 2> Image1{};
    Image* Image2 = nullptr;
    std::array<CommandButton*, 2> cmdChangePicture{};
    std::array<CommandButton*, 2> cmdChangePictureHilite{};
    CheckBox* chkEnabled = nullptr;
    CheckBox* chkDropDown = nullptr;
    CheckBox* chkSeparator = nullptr;
    FileDialogOptions Dialog1;

    std::shared_ptr<CTBButtonCol> workingCopy() const { return m_working; }
    bool loading() const { return m_loading; }

protected:
    ButtonPage(const QString& name, const QString& caption, bool hilite, QWidget* parent);

private:
    void LoadButton(qint16 i);
    void InitControls();
    void EnableControls(bool b);
    void Remove(qint16 index);
    void Save();
    qint16 CurIndex() const;
    /// The working button at the current index, null at 0.
    std::shared_ptr<CTBButtonEl> current() const;
    void showPictures(const CTBButtonEl* button);
    void markChanged();

    void HScroll_Change();
    void txtCaption_Change();
    void txtToolTip_Change();
    void chkEnabled_Click();
    void chkDropDown_Click();
    void chkSeparator_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    /// The icon file the user picks for a button picture; empty when cancelled.
    QString askIconFile();
    void cmdChangePicture_Click(int index);
    void cmdChangePictureHilite_Click(int index);
    /// Runs a handler as the page's guarded procedure of that name.
    template<typename Body>
    void handle(const char* name, Body&& body);

    const bool m_hilite;
    std::shared_ptr<CTBButtonCol> m_working;
    std::shared_ptr<CTBButtonCol> m_target;
    bool m_loading = false;
};

/// "Toolbar": the buttons of a ToolBar with their large, small and highlighted pictures.
class QUORVEX_AUTOTEST_EXPORT pagToolBar : public ButtonPage
{
    Q_OBJECT

public:
    explicit pagToolBar(QWidget* parent = nullptr);
};

/// "Ribbonbar": the buttons of a RibbonBar with their small pictures.
class QUORVEX_AUTOTEST_EXPORT pagRibbonBar : public ButtonPage
{
    Q_OBJECT

public:
    explicit pagRibbonBar(QWidget* parent = nullptr);
};

} // namespace quorvex

#endif
