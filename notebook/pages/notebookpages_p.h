#ifndef QUORVEX_NOTEBOOKPAGES_P_H
#define QUORVEX_NOTEBOOKPAGES_P_H

// The notebook's property page. Hosts reach it through createPropertyPages("Quorvex.NoteBook").

#include <quorvex/notebooktabs.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/linetextbox_p.h>
#include <quorvex/propertypage.h>

#include <memory>

namespace quorvex {

/// "Tab Setup": the tabs of the first selected notebook, edited in a working copy that goes back
/// to the notebook when the host applies.
class pagTabs : public PropertyPage
{
    Q_OBJECT

public:
    explicit pagTabs(QWidget* parent = nullptr);
    ~pagTabs() override;

    void SelectionChanged() override;
    void ApplyChanges() override;
    void Terminate() override;

    /// The first selected notebook's own collection, and the working copy.
    std::shared_ptr<CNBTabCol> OldTabs;
    CNBTabCol& NewTabs();

private:
    QString NextGroupName();
    void LoadTabList();
    void EnableButtons();
    /// The position in the working copy of the selected line; error 9 while none is selected.
    qint16 selectedPosition() const;
    void showToolTipField(bool on);

    void lstTabs_Click();
    void txtToolTipText_Change();
    void cmdMove_Click(int step);
    void cmdAdd_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void afterEdit();

    ListBox* lstTabs;
    Label* lblToolTipText;
    LineTextBox* txtToolTipText;
    CommandButton* cmdUp;
    CommandButton* cmdDown;
    CommandButton* cmdAdd;
    CommandButton* cmdRename;
    CommandButton* cmdDelete;

    std::shared_ptr<CNBTabCol> m_newTabs;
    /// True while the page itself fills the tooltip field: that is no edit of the user's.
    bool m_fillingToolTip = false;
};

} // namespace quorvex

#endif
