// A program outside the Quorvex tree: creates a control by class name and calls it by name, then
// builds a form drawn in Qt Designer and reads back what the form gave its calendar.
#include <quorvex/quorvex.h>

#include "ui_controls.h"

#include <QApplication>
#include <QTextStream>

namespace {

QString dayCaption(QObject* calendar, int day)
{
    QObject* days = qvariant_cast<QObject*>(calendar->property("Days"));
    QObject* item = nullptr;
    if (!days || !QMetaObject::invokeMethod(days, "Item", Q_RETURN_ARG(QObject*, item), Q_ARG(int, day)) || !item)
        return QString();
    return item->property("Caption").toString();
}

// The number of elements of a collection member, whether Count is a property or a method.
int count(QObject* control, const char* collection)
{
    QObject* elements = qvariant_cast<QObject*>(control->property(collection));
    if (!elements)
        return -1;
    const QVariant property = elements->property("Count");
    if (property.isValid())
        return property.toInt();
    int n = -1;
    QMetaObject::invokeMethod(elements, "Count", Q_RETURN_ARG(int, n));
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    out << quorvex::controlClassIds().join(QLatin1Char(' ')) << Qt::endl;
    QWidget* calendar = quorvex::createControl(QStringLiteral("Quorvex.Calendar"));
    if (!calendar)
        return 1;
    calendar->setProperty("Year", 2001);
    out << "Year " << calendar->property("Year").toInt() << Qt::endl;
    delete calendar;

    QWidget form;
    Ui::ControlsForm ui;
    ui.setupUi(&form);
    out << "Form calendar: month " << ui.calendar->Month() << ", year " << ui.calendar->Year() << ", day 5 \""
        << dayCaption(ui.calendar, 5) << "\", last month " << ui.calendar->MaxMonth() << ", "
        << (ui.calendar->Appearance() == quorvex::Flat ? "flat" : "3-D") << Qt::endl;
    out << "Form items: tool bar " << count(ui.toolBar, "Buttons") << ", ribbon " << count(ui.ribbonBar, "Buttons")
        << ", notebook " << count(ui.noteBook, "Tabs") << " tab " << ui.noteBook->SelTab() << ", options "
        << count(ui.optionList, "ListItems") << ", checks " << count(ui.checkList, "ListItems") << ", pick list mode "
        << ui.pickList->MultiSelect() << ", date " << ui.dateBox->property("Value").toDouble() << ", on the notebook "
        << (ui.pageLabel->parentWidget() == ui.noteBook ? ui.pageLabel->text() : QString()) << Qt::endl;
    return 0;
}
