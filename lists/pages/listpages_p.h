#ifndef QUORVEX_LISTPAGES_P_H
#define QUORVEX_LISTPAGES_P_H

// The item pages of the option and check lists. Hosts reach them through
// createPropertyPages("Quorvex.OptionList") and createPropertyPages("Quorvex.CheckList").

#include <quorvex/listcollections.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/propertypage.h>
#include <quorvex/quorvex_export.h>

#include <array>
#include <memory>

namespace quorvex {

/// "Items": the captions of the first selected list's items, edited in a working copy that
/// belongs to no control and written back when the host applies the page.
class QUORVEX_AUTOTEST_EXPORT ListItemsPage : public PropertyPage
{
    Q_OBJECT

public:
    void SelectionChanged() override;
    void ApplyChanges() override;

    ListBox* lstItem = nullptr;
    std::array<CommandButton*, 3> cmdTab{};       ///< Add, Rename, Remove
    std::array<CommandButton*, 2> cmdDirection{}; ///< up, down

    const ListItemCollection& workingItems() const { return *m_working; }

protected:
    /// `word` starts the invented names ("Option 1"); sizes in twips.
    ListItemsPage(const QString& name, const QString& word, int widthTwips, int heightTwips);
    /// The items of the first selected control.
    virtual std::shared_ptr<ListItemCollection> target() const = 0;
    virtual std::shared_ptr<ListItemCollection> newWorkingCopy() const = 0;
    virtual ListItem* addTo(ListItemCollection& col, const QString& caption) const = 0;
    /// Assigns the first selected control's BackColor its own value, so the host hears of the change.
    void touchFirstSelected() const;

private:
    void cmdAdd();
    void cmdRename();
    void cmdRemove();
    void move(int direction);
    void updateButtons();

    QString m_word;
    std::shared_ptr<ListItemCollection> m_working;
};

class QUORVEX_AUTOTEST_EXPORT pagOption : public ListItemsPage
{
    Q_OBJECT

public:
    explicit pagOption();

protected:
    std::shared_ptr<ListItemCollection> target() const override;
    std::shared_ptr<ListItemCollection> newWorkingCopy() const override;
    ListItem* addTo(ListItemCollection& col, const QString& caption) const override;
};

class QUORVEX_AUTOTEST_EXPORT pagCheck : public ListItemsPage
{
    Q_OBJECT

public:
    explicit pagCheck();

protected:
    std::shared_ptr<ListItemCollection> target() const override;
    std::shared_ptr<ListItemCollection> newWorkingCopy() const override;
    ListItem* addTo(ListItemCollection& col, const QString& caption) const override;
};

} // namespace quorvex

#endif
