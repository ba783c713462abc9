#include <quorvex/errors.h>
#include <quorvex/propertypage.h>

#include <QDialogButtonBox>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorvex {

namespace {

QMap<QString, QList<PropertyPageFactory>>& pageRegistry()
{
    static QMap<QString, QList<PropertyPageFactory>> registry;
    return registry;
}

// The name under which a failure of a page reaches the user: its object name, or its class.
QString pageModule(const PropertyPage* page)
{
    if (!page->objectName().isEmpty())
        return page->objectName();
    const QString name = QString::fromLatin1(page->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace

PropertyPage::PropertyPage(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_caption(caption)
{
}

PropertyPage::~PropertyPage() = default;

QList<QObject*> PropertyPage::SelectedControls() const
{
    // A control deleted since stays in its place as null, so "the first" never shifts to another.
    QList<QObject*> controls;
    controls.reserve(m_selected.size());
    for (const QPointer<QObject>& control : m_selected)
        controls.append(control.data());
    return controls;
}

void PropertyPage::setSelectedControls(const QList<QObject*>& controls)
{
    m_selected.clear();
    for (QObject* control : controls)
        m_selected.append(QPointer<QObject>(control));
    SelectionChanged();
}

void PropertyPage::setChanged(bool changed)
{
    if (m_changed == changed)
        return;
    m_changed = changed;
    Q_EMIT changedChanged(changed);
}

void registerPropertyPages(const QString& classId, const QList<PropertyPageFactory>& pages)
{
    pageRegistry().insert(classId, pages);
}

QList<PropertyPage*> createPropertyPages(const QString& classId)
{
    QList<PropertyPage*> pages;
    for (const PropertyPageFactory& factory : pageRegistry().value(classId)) {
        if (PropertyPage* page = factory ? factory() : nullptr)
            pages.append(page);
    }
    return pages;
}

PropertyWindow::PropertyWindow(const QList<QObject*>& selected, const QList<PropertyPage*>& pages, QWidget* parent)
    : QDialog(parent)
    , m_pages(pages)
    , m_tabs(new QTabWidget(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this))
{
    QObject* first = selected.isEmpty() ? nullptr : selected.constFirst();
    setWindowTitle(first && !first->objectName().isEmpty() ? tr("%1 Properties").arg(first->objectName())
                                                           : tr("Property Pages"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (PropertyPage* page : std::as_const(m_pages)) {
        // A page keeps the size it was designed for; the tab area grows to the largest. A page
        // laid out by a layout has no such size (an unshown widget reports Qt's 640 × 480):
        // its layout sizes it.
        if (page->testAttribute(Qt::WA_Resized))
            page->setMinimumSize(page->size());
        m_tabs->addTab(page, page->Caption());
        connect(page, &PropertyPage::changedChanged, this, &PropertyWindow::updateApplyButton);
    }

    connect(applyButton(), &QPushButton::clicked, this, &PropertyWindow::apply);
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        // A page whose apply failed still holds its changes; the window stays for another try.
        for (PropertyPage* page : std::as_const(m_pages))
            if (page->Changed())
                return;
        accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] {
        for (PropertyPage* page : std::as_const(m_pages))
            guard(pageModule(page), QStringLiteral("PropertyPage_Terminate"), [page] { page->Terminate(); });
    });

    for (PropertyPage* page : std::as_const(m_pages))
        guard(pageModule(page), QStringLiteral("PropertyPage_SelectionChanged"),
              [page, &selected] { page->setSelectedControls(selected); });
    updateApplyButton();
}

PropertyWindow::~PropertyWindow()
{
    // Closing already told the pages; a window destroyed while open tells them now.
    if (isVisible()) {
        for (PropertyPage* page : std::as_const(m_pages))
            guard(pageModule(page), QStringLiteral("PropertyPage_Terminate"), [page] { page->Terminate(); });
    }
}

void PropertyWindow::apply()
{
    for (PropertyPage* page : std::as_const(m_pages)) {
        if (!page->Changed())
            continue;
        // Failures of a page go to the host, which reports them and keeps the page's changes.
        if (guard(pageModule(page), QStringLiteral("PropertyPage_ApplyChanges"), [page] { page->ApplyChanges(); }))
            page->setChanged(false);
    }
    updateApplyButton();
}

QPushButton* PropertyWindow::applyButton() const { return m_buttons->button(QDialogButtonBox::Apply); }

QPushButton* PropertyWindow::okButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

QPushButton* PropertyWindow::cancelButton() const { return m_buttons->button(QDialogButtonBox::Cancel); }

void PropertyWindow::updateApplyButton()
{
    bool anyChanged = false;
    for (PropertyPage* page : std::as_const(m_pages))
        anyChanged = anyChanged || page->Changed();
    applyButton()->setEnabled(anyChanged);
}

} // namespace quorvex
