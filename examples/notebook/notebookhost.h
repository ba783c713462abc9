#ifndef NOTEBOOKHOST_H
#define NOTEBOOKHOST_H

// A host that gives each tab of a notebook a page of its own widgets: one group per tab, laid
// into the left page's client rectangle, only the selected tab's group shown. The notebook only
// reports; showing pages is the host's business.

#include <quorvex/notebook.h>

#include <QObject>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <vector>

class NoteBookHost : public QObject
{
public:
    explicit NoteBookHost(quorvex::NoteBook* notebook)
        : m_notebook(notebook)
    {
        connect(notebook, &quorvex::NoteBook::TabClick, this, [this](qint16) { showSelected(); });
        connect(notebook, &quorvex::NoteBook::Resize, this, [this] { place(); });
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
        auto* group = new QWidget(m_notebook);
        group->setObjectName(name);
        m_groups.push_back(group);
        place();
        showSelected();
        return group;
    }
    quorvex::NoteBook* notebook() const { return m_notebook; }
    QWidget* group(int tab) const { return tab >= 1 && tab <= int(m_groups.size()) ? m_groups[tab - 1] : nullptr; }

    /// Every group fills the first page's client area, in pixels. The notebook gives it from its
    /// left edge; right to left the page is drawn mirrored, and the group stands there.
    void place()
    {
        const QRect logical(m_notebook->Page1ClientLeft() / 15, m_notebook->PageClientTop() / 15,
                            m_notebook->PageClientWidth() / 15, m_notebook->PageClientHeight() / 15);
        const QRect area = QStyle::visualRect(m_notebook->layoutDirection(), m_notebook->rect(), logical);
        for (QWidget* group : m_groups)
            if (group)
                group->setGeometry(area);
    }
    void showSelected()
    {
        for (std::size_t i = 0; i < m_groups.size(); ++i)
            if (m_groups[i])
                m_groups[i]->setVisible(int(i) + 1 == m_notebook->SelTab());
    }

private:
    quorvex::NoteBook* m_notebook;
    std::vector<QPointer<QWidget>> m_groups;
};

#endif
