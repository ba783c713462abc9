// The examples of the reference, one function per control between snippet markers. The build
// compiles them and the test suite runs them, so what the reference shows is what works.
#include <quorvex/quorvex.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

namespace {

QStringList failures;

void expect(bool ok, const char* what)
{
    if (!ok)
        failures << QString::fromLatin1(what);
}

// A collection member's result by name: Add, Item and FindItem hand out the element itself.
QObject* call(QObject* object, const char* method, const QString& argument)
{
    QObject* result = nullptr;
    QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QObject*, result), Q_ARG(QString, argument));
    return result;
}

void calendar(QWidget* form, const QString& folder)
{
    //! [calendar]
    // Made by class id, as a host that knows only names makes it; then used by name.
    QWidget* calendar = quorvex::createControl(QStringLiteral("Quorvex.Calendar"), form);
    calendar->setProperty("Year", 2004);
    calendar->setProperty("Month", 2); // March: months count from January = 0
    calendar->setProperty("SelDay", 5);
    QObject* days = calendar->property("Days").value<QObject*>();
    QObject* day = nullptr;
    QMetaObject::invokeMethod(days, "Item", Q_RETURN_ARG(QObject*, day), Q_ARG(int, 5));
    day->setProperty("Caption", QStringLiteral("Launch"));

    // Every event of the control, by name and with its arguments as text.
    QStringList log;
    quorvex::EventWatcher watcher;
    watcher.watch(calendar);
    watcher.ignore({QStringLiteral("propertyChanged")});
    QObject::connect(&watcher, &quorvex::EventWatcher::eventRaised,
                     [&log](QObject*, const QString& name, const QStringList& arguments) {
                         log << quorvex::EventWatcher::text(name, arguments);
                     });
    calendar->setProperty("SelDay", 12); // log: "SelDayChange(5,12)"

    // Saved with the form and read back: the form file holds each control's property bag under
    // the control's name.
    calendar->setObjectName(QStringLiteral("calendar1"));
    quorvex::FormFile file;
    file.addControl(static_cast<quorvex::UserControl*>(calendar));
    file.save(folder + QStringLiteral("/calendar.json"));
    const quorvex::FormFile loaded = quorvex::FormFile::load(folder + QStringLiteral("/calendar.json"));
    QWidget copyForm;
    const QList<quorvex::UserControl*> copies = loaded.createControls(&copyForm);
    // copies.first()->property("Year") is 2004 again.
    //! [calendar]
    expect(log.contains(QStringLiteral("SelDayChange(5,12)")), "calendar: SelDayChange by name");
    expect(copies.size() == 1 && copies.first()->property("Year").toInt() == 2004
               && copies.first()->property("Month").toInt() == 2 && copies.first()->property("SelDay").toInt() == 12,
           "calendar: saved and read back");
}

void dateBox(QWidget* form)
{
    //! [datebox]
    QWidget* dateBox = quorvex::createControl(QStringLiteral("Quorvex.DateBox"), form);
    dateBox->setProperty("DateFormat", quorvex::DateBox::dfYearMonthDay);
    dateBox->setProperty("Value", 38000.0); // an OLE date: 15 January 2004

    // The typed interface is the same control: its signals connect as any Qt signal.
    auto* typed = static_cast<quorvex::DateBox*>(dateBox);
    double changedTo = 0;
    QObject::connect(typed, &quorvex::DateBox::DateChanged,
                     [&changedTo](double /*oldDate*/, double newDate) { changedTo = newDate; });
    typed->setValue(38001.0);

    // The property bag alone: what a control writes, another one reads.
    quorvex::PropertyBag bag;
    typed->WriteProperties(bag);
    quorvex::DateBox other;
    other.ReadProperties(bag); // other.Value() is 38001
    //! [datebox]
    expect(changedTo == 38001.0, "date box: DateChanged");
    expect(other.Value() == 38001.0 && other.DateFormat() == quorvex::DateBox::dfYearMonthDay,
           "date box: bag read back");
}

void toolBar(QWidget* form)
{
    //! [toolbar]
    QWidget* toolBar = quorvex::createControl(QStringLiteral("Quorvex.ToolBar"), form);
    toolBar->setProperty("Toggle", true); // a button group: the selected button stays down
    QObject* buttons = toolBar->property("Buttons").value<QObject*>();
    // Add takes a caption and a picture file (none here).
    QMetaObject::invokeMethod(buttons, "Add", Q_ARG(QString, QStringLiteral("Open")), Q_ARG(QString, QString()));
    QMetaObject::invokeMethod(buttons, "Add", Q_ARG(QString, QStringLiteral("Save")), Q_ARG(QString, QString()));

    int clicked = 0;
    auto* bar = static_cast<quorvex::ToolBar*>(toolBar);
    QObject::connect(bar, &quorvex::ToolBar::Click,
                     [&clicked](int& index, bool& /*dropDown*/, int& /*x*/, int& /*y*/) { clicked = index; });
    toolBar->setProperty("SelButton", 2); // clicked is 2
    //! [toolbar]
    expect(clicked == 2, "tool bar: Click");
    expect(buttons->property("Count").toInt() == 2, "tool bar: buttons");
}

void ribbonBar(QWidget* form)
{
    //! [ribbonbar]
    QWidget* ribbonBar = quorvex::createControl(QStringLiteral("Quorvex.RibbonBar"), form);
    ribbonBar->setProperty("Alignment", quorvex::vbCenter);
    QObject* buttons = ribbonBar->property("Buttons").value<QObject*>();
    QMetaObject::invokeMethod(buttons, "Add", Q_ARG(QString, QStringLiteral("Mail")), Q_ARG(QString, QString()));
    QObject* entry = nullptr;
    QMetaObject::invokeMethod(buttons, "Item", Q_RETURN_ARG(QObject*, entry), Q_ARG(int, 1));
    entry->setProperty("ToolTipText", QStringLiteral("Read your mail"));

    int pressed = 0;
    QObject::connect(static_cast<quorvex::RibbonBar*>(ribbonBar), &quorvex::RibbonBar::Click,
                     [&pressed](int& index, bool&, int&, int&) { pressed = index; });
    QMetaObject::invokeMethod(ribbonBar, "PressButton", Q_ARG(int, 1)); // pressed is 1
    //! [ribbonbar]
    expect(pressed == 1, "ribbon bar: PressButton");
}

void noteBook(QWidget* form)
{
    //! [notebook]
    QWidget* noteBook = quorvex::createControl(QStringLiteral("Quorvex.NoteBook"), form);
    QObject* tabs = noteBook->property("Tabs").value<QObject*>();
    for (const QString& name : {QStringLiteral("Contacts"), QStringLiteral("Notes"), QStringLiteral("Dates")})
        call(tabs, "Add", name);
    noteBook->setProperty("SelTab", 2); // raises TabClick(2)

    // A page's widgets go inside the client rectangle the notebook reports, in twips.
    const int left = noteBook->property("Page2ClientLeft").toInt();
    const int top = noteBook->property("PageClientTop").toInt();
    auto* label = new QWidget(noteBook);
    label->move(qRound(quorvex::twipsToPixels(left)), qRound(quorvex::twipsToPixels(top)));
    //! [notebook]
    int count = 0;
    QMetaObject::invokeMethod(tabs, "Count", Q_RETURN_ARG(int, count));
    expect(noteBook->property("SelTab").toInt() == 2 && count == 3, "notebook: tabs");
}

void pickList(QWidget* form)
{
    //! [picklist]
    QWidget* pickList = quorvex::createControl(QStringLiteral("Quorvex.PickList"), form);
    pickList->setProperty("MultiSelect", quorvex::vbMultiSelectExtended);
    // Side 0 is the list of what is available, side 1 the list of what was picked.
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")})
        QMetaObject::invokeMethod(pickList, "AddItem", Q_ARG(int, 0), Q_ARG(QString, name));
    QMetaObject::invokeMethod(pickList, "MoveItem", Q_ARG(int, 0), Q_ARG(int, 1)); // Bob is picked
    int picked = 0;
    QMetaObject::invokeMethod(pickList, "ListCount", Q_RETURN_ARG(int, picked), Q_ARG(int, 1)); // 1
    //! [picklist]
    QString name;
    QMetaObject::invokeMethod(pickList, "List", Q_RETURN_ARG(QString, name), Q_ARG(int, 1), Q_ARG(int, 0));
    expect(picked == 1 && name == QStringLiteral("Bob"), "pick list: MoveItem");
}

void optionList(QWidget* form)
{
    //! [optionlist]
    QWidget* optionList = quorvex::createControl(QStringLiteral("Quorvex.OptionList"), form);
    optionList->setProperty("Caption", QStringLiteral("Colour"));
    optionList->setProperty("Columns", 2);
    QObject* items = optionList->property("ListItems").value<QObject*>();
    call(items, "Add", QStringLiteral("Red"));
    QObject* green = call(items, "Add", QStringLiteral("Green"));
    green->setProperty("ItemData", 0x00ff00);

    int clicks = 0;
    QObject::connect(static_cast<quorvex::OptionList*>(optionList), &quorvex::OptionList::Click,
                     [&clicks] { ++clicks; });
    optionList->setProperty("SelectedItem", QVariant::fromValue(green)); // raises Click
    //! [optionlist]
    expect(clicks == 1 && optionList->property("SelectedItem").value<QObject*>() == green, "option list: SelectedItem");
}

void checkList(QWidget* form)
{
    //! [checklist]
    QWidget* checkList = quorvex::createControl(QStringLiteral("Quorvex.CheckList"), form);
    checkList->setProperty("Caption", QStringLiteral("Toppings"));
    QObject* items = checkList->property("ListItems").value<QObject*>();
    call(items, "Add", QStringLiteral("Cheese"));
    call(items, "Add", QStringLiteral("Olives"))->setProperty("Checked", true);
    QObject* found = nullptr;
    QMetaObject::invokeMethod(items, "FindItem", Q_RETURN_ARG(QObject*, found),
                              Q_ARG(QVariant, QStringLiteral("Cheese")), Q_ARG(int, quorvex::CLSCheckCol::cfcCaption),
                              Q_ARG(int, 0));
    found->setProperty("Checked", true);
    int ticked = 0;
    QMetaObject::invokeMethod(items, "CheckedCount", Q_RETURN_ARG(int, ticked)); // 2
    //! [checklist]
    expect(ticked == 2, "check list: CheckedCount");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A failure is reported in a message box by default; here it fails the run instead.
    quorvex::setErrorReporter([](const quorvex::ErrorReport& report) {
        failures << QStringLiteral("error %1 in %2.%3: %4")
                        .arg(report.number)
                        .arg(report.module, report.procedure, report.description);
    });
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(folder);

    QWidget form;
    try {
        calendar(&form, folder);
        dateBox(&form);
        toolBar(&form);
        ribbonBar(&form);
        noteBook(&form);
        pickList(&form);
        optionList(&form);
        checkList(&form);
    } catch (const quorvex::Error& error) {
        failures << QStringLiteral("error %1: %2").arg(error.number()).arg(error.description());
    }
    QTextStream err(stderr);
    for (const QString& failure : failures)
        err << "FAIL: " << failure << Qt::endl;
    return failures.isEmpty() ? 0 : 1;
}
