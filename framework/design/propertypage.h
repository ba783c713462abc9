#ifndef QUORVEX_PROPERTYPAGE_H
#define QUORVEX_PROPERTYPAGE_H

#include <quorvex/quorvex_export.h>

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace quorvex {

/// A design-time property page. The host hands it the selected controls, reads its changed
/// flag and asks it to apply; the page edits a private copy until then.
class QUORVEX_EXPORT PropertyPage : public QWidget
{
    Q_OBJECT

public:
    /// A page shown under caption on its tab.
    explicit PropertyPage(const QString& caption, QWidget* parent = nullptr);
    ~PropertyPage() override;

    /// The text of the page's tab.
    QString Caption() const { return m_caption; }

    /// The controls the page works on; pages read and write the first one only.
    QList<QObject*> SelectedControls() const;
    /// Hands the page a new selection and runs SelectionChanged.
    void setSelectedControls(const QList<QObject*>& controls);

    /// True while the page holds changes to apply.
    ///@{
    bool Changed() const { return m_changed; }
    void setChanged(bool changed);
    ///@}

    /// Host notifications; the defaults do nothing.
    /// Host notifications: the selection changed (read the first selected control into the page),
    /// apply the page's changes to the selected controls, the page is closing. The defaults do nothing.
    ///@{
    virtual void SelectionChanged() { }
    virtual void ApplyChanges() { }
    virtual void Terminate() { }
    ///@}

Q_SIGNALS:
    /// The page's changed flag went to `changed`; the window enables Apply by it.
    void changedChanged(bool changed);

private:
    QString m_caption;
    QList<QPointer<QObject>> m_selected;
    bool m_changed = false;
};

using PropertyPageFactory = std::function<PropertyPage*()>;

/// Makes a control class's pages known, in the order they are shown.
QUORVEX_EXPORT void registerPropertyPages(const QString& classId, const QList<PropertyPageFactory>& pages);
/// New instances of the pages of a control class (empty for a class without pages).
QUORVEX_EXPORT QList<PropertyPage*> createPropertyPages(const QString& classId);

/// The property window: the pages of the selected controls as tabs, with OK, Cancel and Apply
/// (Apply enabled while a page is changed). OK applies and closes; Cancel closes.
class QUORVEX_EXPORT PropertyWindow : public QDialog
{
    Q_OBJECT

public:
    /// A window over the selected controls with the given pages, which it owns.
    PropertyWindow(const QList<QObject*>& selected, const QList<PropertyPage*>& pages, QWidget* parent = nullptr);
    ~PropertyWindow() override;

    /// The pages, in the order of their tabs.
    QList<PropertyPage*> pages() const { return m_pages; }
    /// Applies every changed page and clears its flag.
    void apply();

    /// The window's buttons.
    ///@{
    QPushButton* applyButton() const;
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    ///@}

private:
    void updateApplyButton();

    QList<PropertyPage*> m_pages;
    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
};

} // namespace quorvex

#endif
