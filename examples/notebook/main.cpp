// A form with a notebook whose tabs each show their own widgets.
#include "notebookhost.h"

#include <quorvex/quorvex.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget form;
    form.resize(480, 320);
    auto* notebook = qobject_cast<quorvex::NoteBook*>(
        quorvex::createControl(QStringLiteral("Quorvex.NoteBook"), &form));
    notebook->setGeometry(form.rect());
    // The host steps the selected tab by one on each PageTurn, so it stays alive on this stack
    // until exec returns.
    NoteBookHost host(notebook);
    for (const char* name : {"Contacts", "Notes", "Plans"}) {
        // Each call adds a tab with a tooltip and returns an empty group shown as that tab's left
        // page, which the layout below fills.
        QWidget* page = host.addPage(QString::fromLatin1(name), QStringLiteral("Open the %1").arg(name));
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(QString::fromLatin1(name)));
        layout->addWidget(new QLineEdit);
        layout->addStretch();
    }
    notebook->setSelTab(1);
    form.show();
    return app.exec();
}
