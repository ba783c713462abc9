// A program outside the Quorvex tree: creates a control by class name and calls it by name.
#include <quorvex/quorvex.h>

#include <QApplication>
#include <QTextStream>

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
    return 0;
}
