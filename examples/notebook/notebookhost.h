#ifndef NOTEBOOKHOST_H
#define NOTEBOOKHOST_H

// A host that gives each tab of a notebook a page of its own widgets: one group per tab on the
// left page. The notebook places the groups and shows the selected tab's; turning pages with
// the arrows is the host's business.

#include <quorvex/notebook.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class NoteBookHost : public QObject
{
public:
    explicit NoteBookHost(quorvex::NoteBook* notebook)
        : m_notebook(notebook)
    {
        connect(notebook, &quorvex::NoteBook::PageTurn, this, [this](int direction) {
            const int next = m_notebook->SelTab() + (direction == quorvex::NoteBook::ptNext ? 1 : -1);
            m_notebook->setSelTab(next); // outside the tabs it is ignored
        });
    }

    /// A new tab with an empty group for its widgets.
    QWidget* addPage(const QString& name, const QString& toolTip = QString())
    {
        m_notebook->Tabs()->add(name, toolTip);
        return addGroup(name);
    }
    /// An empty group for the next tab the notebook already has (one read from a form file).
    QWidget* addGroup(const QString& name)
    {
        auto* group = new QWidget;
        group->setObjectName(name);
        m_groups.push_back(group);
        m_notebook->setPageWidget(int(m_groups.size()), quorvex::NoteBook::psLeftPage, group);
        return group;
    }
    quorvex::NoteBook* notebook() const { return m_notebook; }
    QWidget* group(int tab) const { return tab >= 1 && tab <= int(m_groups.size()) ? m_groups[tab - 1] : nullptr; }
    /// Deletes the groups this host made.
    void deleteGroups()
    {
        for (const QPointer<QWidget>& group : m_groups)
            delete group;
        m_groups.clear();
    }

private:
    quorvex::NoteBook* m_notebook;
    std::vector<QPointer<QWidget>> m_groups;
};

#endif
