// The Qt Designer plugin as Designer and QUiLoader load it: its widget box entries, design mode,
// forms that carry each control's State, and the page editor on the form's context menu.
#include "testfixture.h"

#include <quorvex/calendar.h>
#include <quorvex/colorpage.h>
#include <quorvex/olecolor.h>
#include <quorvex/propertypage.h>
#include <quorvex/registry.h>

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiTools/QUiLoader>

#include <QBuffer>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMap>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QXmlStreamReader>

using namespace quorvex;

namespace {

// Fetches the calendar's Days object, then calls its Item method by name through the meta-object
// system. item starts as null, so an empty caption comes back both when Item yields no object and
// when the call cannot be made.
QString dayCaption(QObject* calendar, int day)
{
    QObject* days = qvariant_cast<QObject*>(calendar->property("Days"));
    QObject* item = nullptr;
    QMetaObject::invokeMethod(days, "Item", Q_RETURN_ARG(QObject*, item), Q_ARG(int, day));
    return item ? item->property("Caption").toString() : QString();
}

// The class a domXml text places, or an empty text when the XML does not parse.
QString domXmlWidgetClass(const QString& xml)
{
    // Reads the whole text, not just up to the first widget, so that hasError also reflects
    // malformed XML that comes after the class.
    QXmlStreamReader reader(xml);
    QString widgetClass;
    while (!reader.atEnd()) {
        reader.readNext();
        // Only the first widget element counts. For "<ui><widget class=\"A\"><widget
        // class=\"B\"/></widget></ui>" the result is "A", not "B".
        if (reader.isStartElement() && reader.name() == QLatin1String("widget") && widgetClass.isEmpty())
            widgetClass = reader.attributes().value(QLatin1String("class")).toString();
    }
    // A parse error discards any class already found, so a broken domXml never matches a plugin
    // name.
    return reader.hasError() ? QString() : widgetClass;
}

// The part of Designer's form editor that the plugin talks to: its extension manager.
class FormEditor : public QDesignerFormEditorInterface
{
public:
    // The manager is parented to the editor, so it is deleted along with it.
    FormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

// The State each control of the consumer's form holds, by name.
QMap<QString, QString> storedStates()
{
    // If the form file cannot be opened, the result is an empty map, and callers that compare its
    // size with the class count fail.
    QFile form(QStringLiteral(QUORVEX_CONSUMER_FORM));
    if (!form.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&form);
    QMap<QString, QString> states;
    // widget always holds the name of the last widget element that was opened. A State string is
    // filed under that name, and a repeated name keeps only the last string.
    QString widget;
    // This is set anew at every property start, so only string elements read after a property
    // named State are taken.
    bool inState = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("widget"))
            widget = reader.attributes().value(QLatin1String("name")).toString();
        else if (reader.isStartElement() && reader.name() == QLatin1String("property"))
            inState = reader.attributes().value(QLatin1String("name")) == QLatin1String("State");
        else if (reader.isStartElement() && reader.name() == QLatin1String("string") && inState)
            states.insert(widget, reader.readElementText());
    }
    return states;
}

/// A control made by its plugin in Designer's form editor, with the task menu Designer shows for it.
struct InDesigner
{
    // The plugin is initialised with the editor before createWidget, so the widget is made in
    // design mode. The task menu is looked up afterwards, because the extension manager needs the
    // widget itself as its key. menu stays null when no task-menu extension answers for the
    // widget.
    explicit InDesigner(QDesignerCustomWidgetInterface* plugin)
    {
        plugin->initialize(&core);
        widget.reset(plugin->createWidget(nullptr));
        menu = qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), widget.get());
    }
    // core is declared before widget, so members are destroyed in reverse order and the widget
    // goes before the editor that made it.
    FormEditor core;
    std::unique_ptr<QWidget> widget;
    QDesignerTaskMenuExtension* menu = nullptr;
};

} // namespace

// initTestCase loads the plugin once, and every later test reads the same m_collection, so a
// failed load stops the whole run.
class TestDesignerPlugin : public QObject
{
    Q_OBJECT

private:
    QPluginLoader m_loader{QStringLiteral(QUORVEX_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetCollectionInterface* m_collection = nullptr;

    // Does a linear search by the plugin's name(), which is the namespaced class name, such as
    // "quorvex::Calendar". Returns null when no plugin has that name.
    QDesignerCustomWidgetInterface* widgetFor(const QString& className) const
    {
        for (QDesignerCustomWidgetInterface* widget : m_collection->customWidgets())
            if (widget->name() == className)
                return widget;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A QVERIFY2 failure in initTestCase aborts every test, with the loader's error as the
        // message.
        QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
        // qobject_cast yields null when the plugin's root object is not a widget collection.
        m_collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(m_loader.instance());
        QVERIFY(m_collection);
    }

    void widgetBoxHoldsEveryControl()
    {
        const QList<QDesignerCustomWidgetInterface*> widgets = m_collection->customWidgets();
        // There is one widget-box entry per control class id.
        QCOMPARE(widgets.size(), controlClassIds().size());
        QSet<QString> names;
        for (QDesignerCustomWidgetInterface* widget : widgets) {
            // A duplicate name fails with that name as the message.
            QVERIFY2(!names.contains(widget->name()), qPrintable(widget->name()));
            names.insert(widget->name());
            QCOMPARE(widget->group(), QStringLiteral("Quorvex"));
            QVERIFY(!widget->toolTip().isEmpty());
            QVERIFY(!widget->whatsThis().isEmpty());
            QVERIFY(!widget->icon().isNull());
            QCOMPARE(domXmlWidgetClass(widget->domXml()), widget->name());
            // uic writes the include as given: the installed header of the class.
            const QString include = widget->includeFile();
            QVERIFY2(include.startsWith(QLatin1String("<quorvex/")) && include.endsWith(QLatin1String(".h>")),
                     qPrintable(include));
            // mid(1, size - 2) strips the angle brackets. For "<quorvex/calendar.h>" (20
            // characters) it keeps the 18 characters "quorvex/calendar.h", which are then appended
            // to the public include directory.
            const QString header = QStringLiteral(QUORVEX_PUBLIC_INCLUDES "/") + include.mid(1, include.size() - 2);
            QVERIFY2(QFileInfo::exists(header), qPrintable(header));
        }
        QVERIFY(names.contains(QStringLiteral("quorvex::Calendar")));
    }

    void designerMakesControlsInDesignMode()
    {
        QDesignerCustomWidgetInterface* calendarPlugin = widgetFor(QStringLiteral("quorvex::Calendar"));
        QVERIFY(calendarPlugin);
        QVERIFY(!calendarPlugin->isContainer());

        // A form loader never initialises the plugin: its controls run as in the program.
        std::unique_ptr<QWidget> atRunTime(calendarPlugin->createWidget(nullptr));
        // This widget was made before any initialize call. The UserMode it reports is compared
        // with the false that every initialised plugin must give below.
        QVERIFY(qobject_cast<UserControl*>(atRunTime.get())->UserMode());

        FormEditor core;
        // Initialises every plugin with one shared local editor. Each widget made afterwards must
        // be a UserControl whose meta-object class name equals the plugin's namespaced name.
        for (QDesignerCustomWidgetInterface* widget : m_collection->customWidgets()) {
            widget->initialize(&core);
            QVERIFY(widget->isInitialized());
            std::unique_ptr<QWidget> made(widget->createWidget(nullptr));
            auto* control = qobject_cast<UserControl*>(made.get());
            QVERIFY2(control, qPrintable(widget->name()));
            QCOMPARE(QString::fromLatin1(control->metaObject()->className()), widget->name());
            QVERIFY(!control->UserMode());
        }
    }

    // Designer offers enumerations by name; by-name callers still pass plain numbers.
    void enumerationsTakeNamesAndNumbers_data()
    {
        QTest::addColumn<QString>("classId");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("other");
        // Each row is named "classId.property", so a failure points to the control and its
        // property.
        const auto row = [](const char* classId, const char* property, const char* key, int value, int other) {
            QTest::addRow("%s.%s", classId, property)
                << QString::fromLatin1(classId) << QByteArray(property) << QString::fromLatin1(key) << value << other;
        };
        // key must be the enumerator's name for value, checked through valueToKey, and other is a
        // second number written afterwards. For Appearance: "Flat" must read back as 0, then 1 is
        // written and read back.
        row("Quorvex.Calendar", "Appearance", "Flat", 0, 1);
        row("Quorvex.Calendar", "BorderStyle", "bdrFixedSingle", 1, 0);
        row("Quorvex.Calendar", "Month", "Feburary", 1, 6);
        row("Quorvex.DateBox", "DateFormat", "dfYearMonthDay", 5, 2);
        row("Quorvex.ToolBar", "MousePointer", "vbHourglass", 11, 3);
        row("Quorvex.ToolBar", "OLEDropMode", "Manual", 1, 0);
        row("Quorvex.RibbonBar", "Alignment", "vbCenter", 2, 1);
        row("Quorvex.NoteBook", "BorderStyle", "bdrNone", 0, 5); // any number is kept
        row("Quorvex.PickList", "MultiSelect", "vbMultiSelectExtended", 2, 1);
        row("Quorvex.PickList", "OLEDragMode", "oleDragAutomatic", 1, 0);
        row("Quorvex.OptionList", "MousePointer", "vbIbeam", 3, 0);
        row("Quorvex.CheckList", "BorderStyle", "bdrNone", 0, 1);
    }

    void enumerationsTakeNamesAndNumbers()
    {
        QFETCH(QString, classId);
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(int, other);
        // The recorder collects the error reports raised while it exists. This row passes only if
        // none were raised.
        quorvex::test::ErrorRecorder errors;
        std::unique_ptr<QWidget> control(createControl(classId));
        QVERIFY(control);
        // An unknown property name gives index -1 and an invalid QMetaProperty, so the isEnumType
        // check on the next line fails.
        const QMetaProperty meta = control->metaObject()->property(control->metaObject()->indexOfProperty(property));
        QVERIFY(meta.isEnumType() && meta.isDesignable());
        QCOMPARE(meta.enumerator().valueToKey(value), key.toLatin1());

        // QMetaProperty::write turns a string into an enum value by key name, which is how
        // Designer's enum editor writes.
        QVERIFY(control->setProperty(property, key));
        QCOMPARE(control->property(property).toInt(), value);
        // A plain int goes through the same property without a name lookup.
        QVERIFY(control->setProperty(property, other));
        QCOMPARE(control->property(property).toInt(), other);
        QVERIFY(errors.reports.isEmpty());
    }

    // Designer writes back what its editor shows and uic replays it: for every designable
    // property, its own value written again changes nothing the control saves.
    void designablePropertiesWriteBackUnchanged()
    {
        quorvex::test::ErrorRecorder errors;
        for (const QString& classId : controlClassIds()) {
            std::unique_ptr<QWidget> widget(createControl(classId));
            auto* control = qobject_cast<UserControl*>(widget.get());
            QVERIFY2(control, qPrintable(classId));
            const QString before = control->State();
            const QMetaObject* meta = control->metaObject();
            // Starting at UserControl's property offset skips the properties of its Qt base
            // classes. Only those declared by UserControl and its subclasses are tested.
            for (int i = UserControl::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (!property.isDesignable())
                    continue;
                const QByteArray where = classId.toLatin1() + '.' + property.name();
                QVERIFY2(property.isWritable(), where.constData());
                // The read value is written straight back, which mimics uic replaying what
                // Designer displayed.
                QVERIFY2(property.write(control, property.read(control)), where.constData());
                // State is compared as text, so any change at all in the saved form of the control
                // fails, and the message names the property.
                QVERIFY2(control->State() == before, where.constData());
            }
        }
        // The error summary is compared with an empty list, so any report fails and its summary
        // appears in the output.
        QCOMPARE(errors.summary(), QStringList());
    }

    // A number outside the enumeration reaches the setter, which checks it as before.
    void enumerationNumbersReachTheSetter()
    {
        quorvex::test::ErrorRecorder errors;
        std::unique_ptr<QWidget> pickList(createControl(QStringLiteral("Quorvex.PickList")));
        // 3 lies outside the MultiSelect values used above (0 to 2). The write is still accepted
        // by the property system, and the setter raises one report and leaves the value at 0.
        QVERIFY(pickList->setProperty("MultiSelect", 3));
        QCOMPARE(errors.reports.size(), 1);
        QCOMPARE(pickList->property("MultiSelect").toInt(), 0);
    }

    void formLoaderRestoresState()
    {
        quorvex::test::ErrorRecorder errors;
        QUiLoader loader;
        // With the default paths cleared, only the build's plugin directory is searched, so an
        // installed copy cannot be picked up.
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(QUORVEX_DESIGNER_PLUGIN_DIR));
        QVERIFY(loader.availableWidgets().contains(QStringLiteral("quorvex::Calendar")));
        QFile form(QStringLiteral(QUORVEX_CONSUMER_FORM));
        QVERIFY(form.open(QIODevice::ReadOnly));
        // load returns null on failure, and the loader's errorString then explains why.
        std::unique_ptr<QWidget> widget(loader.load(&form));
        QVERIFY2(widget, qPrintable(loader.errorString()));
        auto* calendar = widget->findChild<Calendar*>(QStringLiteral("calendar"));
        QVERIFY(calendar);
        QVERIFY(calendar->UserMode());
        QCOMPARE(calendar->property("Month").toInt(), 3);
        QCOMPARE(calendar->property("Year").toInt(), 2004); // set after State: it wins
        // Enumerations are saved by name, as Designer's enum editors write them.
        QCOMPARE(calendar->Appearance(), Flat);
        QCOMPARE(calendar->BorderStyle(), bdrFixedSingle);
        QCOMPARE(calendar->MaxMonth(), Calendar::October);
        QCOMPARE(dayCaption(calendar, 5), QStringLiteral("Launch"));
        QObject* days = qvariant_cast<QObject*>(calendar->property("Days"));
        QObject* day5 = nullptr;
        QMetaObject::invokeMethod(days, "Item", Q_RETURN_ARG(QObject*, day5), Q_ARG(int, 5));
        // The day's Picture property is restored from the form as a 4 by 4 image.
        QCOMPARE(day5->property("Picture").value<Picture>().size(), QSize(4, 4));

        // Every other control of the form gives back the very state the form holds.
        const QMap<QString, QString> stored = storedStates();
        // The form holds one State per control class, so the map and the class list must be the
        // same size.
        QCOMPARE(stored.size(), controlClassIds().size());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            auto* control = widget->findChild<UserControl*>(it.key());
            QVERIFY2(control, qPrintable(it.key()));
            QVERIFY(control->UserMode());
            // The calendar is checked field by field above, and its form also sets Year after
            // State, so its State is not compared as text.
            if (control != calendar)
                QCOMPARE(control->State(), it.value());
        }
        // A widget dropped on the notebook stays its child, above its drawing.
        auto* pageLabel = widget->findChild<QWidget*>(QStringLiteral("pageLabel"));
        QVERIFY(pageLabel);
        QCOMPARE(pageLabel->parentWidget()->objectName(), QStringLiteral("noteBook"));
        // m_collection is tested first, so the && stops before widgetFor dereferences a null
        // collection.
        QVERIFY(m_collection && widgetFor(QStringLiteral("quorvex::NoteBook"))->isContainer());
        QVERIFY(errors.reports.isEmpty());
    }

    void brokenStateLoadsWithAReport()
    {
        QFile form(QStringLiteral(QUORVEX_CONSUMER_FORM));
        QVERIFY(form.open(QIODevice::ReadOnly));
        QByteArray text = form.readAll();
        // Finds the first "[{" after the first State property. indexOf gives -1 when it is
        // missing, which the check on the next line rejects.
        const qsizetype start = text.indexOf("[{", text.indexOf("<property name=\"State\">"));
        QVERIFY(start > 0);
        // Keeps the first 40 bytes of the JSON and drops the rest up to </string>. If start is
        // 1000 and </string> is at 1300, then 260 bytes are removed from offset 1040.
        text.remove(start + 40, text.indexOf("</string>", start) - start - 40); // truncated JSON
        // The buffer reads text in place. text is declared first in the same scope, so it outlives
        // the buffer.
        QBuffer broken(&text);
        broken.open(QIODevice::ReadOnly);

        quorvex::test::ErrorRecorder errors;
        QUiLoader loader;
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(QUORVEX_DESIGNER_PLUGIN_DIR));
        std::unique_ptr<QWidget> widget(loader.load(&broken));
        QVERIFY(widget);
        auto* calendar = widget->findChild<Calendar*>(QStringLiteral("calendar"));
        QVERIFY(calendar);
        // The first State in the form belongs to the calendar, and its broken JSON must give
        // exactly one report.
        QCOMPARE(errors.summary(), (QStringList{QStringLiteral("QvCalendar.State:380")}));
        // Year comes from its own property, so it survives the broken State.
        QCOMPARE(calendar->property("Year").toInt(), 2004);
        // The day captions live only in State, so day 5 has no caption.
        QCOMPARE(dayCaption(calendar, 5), QString());
    }

    void pagesFromTheContextMenuChangeState()
    {
        InDesigner designed(widgetFor(QStringLiteral("quorvex::Calendar")));
        auto* calendar = qobject_cast<Calendar*>(designed.widget.get());
        const QString before = calendar->State();

        auto* menu = designed.menu;
        QVERIFY(menu);
        // The preferred edit action is the one Designer runs on double-click.
        QAction* edit = menu->preferredEditAction();
        QCOMPARE(edit->text(), QStringLiteral("Edit Pictures…"));

        // The page host opens on a copy; a page change applied with OK reaches the form's control.
        quorvex::test::ScriptedDialogs dialogs;
        QImage blue(6, 6, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // A real PNG file is written for the page's Add button to load. It is removed once the
        // action has returned.
        const QString pictureFile = QDir::temp().filePath(QStringLiteral("designer-test-picture.png"));
        QVERIFY(blue.save(pictureFile));
        dialogs.filesToOpen.enqueue(pictureFile);
        QStringList pageCaptions;
        dialogs.modalHandler = [&](QDialog* dialog) {
            auto* window = qobject_cast<PropertyWindow*>(dialog);
            // Any other modal dialog is rejected, so it cannot change the control.
            if (!window)
                return int(QDialog::Rejected);
            for (PropertyPage* page : window->pages())
                pageCaptions << page->Caption();
            // The first page holds the month pictures: its "Add" takes the queued file.
            auto* add = window->pages().constFirst()->findChild<QPushButton*>(QStringLiteral("cmdAdd"));
            if (add)
                add->click();
            window->okButton()->click();
            return int(QDialog::Accepted);
        };
        // The action runs the whole page window, handler included, before it returns.
        edit->trigger();
        QFile::remove(pictureFile);
        QVERIFY(!pageCaptions.isEmpty());
        QVERIFY(calendar->State() != before);
        // After OK, the calendar's State text contains "picture", so the added picture was written
        // into the form's control and not only into the page's copy.
        QVERIFY(calendar->State().contains(QLatin1String("picture")));
    }

    // Designer's editor shows a colour as its number; the colour page shows and sets it as a colour.
    void colorPageSetsSystemAndOwnColors()
    {
        InDesigner designed(widgetFor(QStringLiteral("quorvex::NoteBook")));
        QWidget* notebook = designed.widget.get();
        auto* menu = designed.menu;
        QVERIFY(menu);
        QStringList entries;
        for (const QAction* action : menu->taskActions())
            entries << action->text();
        // The order matters: the colour entry is reached below by index 1.
        QCOMPARE(entries, (QStringList{QStringLiteral("Edit Tabs…"), QStringLiteral("Edit Colors…")}));

        quorvex::test::ScriptedDialogs dialogs;
        QStringList offered;
        int shownAgain = -1;
        dialogs.modalHandler = [&](QDialog* dialog) {
            // The cmdChoose button opens this chooser. The handler picks RGB 10, 20, 30 and
            // accepts it.
            if (auto* chooser = qobject_cast<QColorDialog*>(dialog)) {
                chooser->setCurrentColor(QColor(10, 20, 30));
                chooser->accept();
                return int(QDialog::Accepted);
            }
            auto* window = qobject_cast<PropertyWindow*>(dialog);
            // Only the one-page colour window is scripted; the nested colour chooser is handled
            // above.
            if (!window || window->pages().size() != 1)
                return int(QDialog::Rejected);
            PropertyPage* page = window->pages().constFirst();
            auto* property = page->findChild<QComboBox*>(QStringLiteral("cboProperty"));
            auto* system = page->findChild<QComboBox*>(QStringLiteral("cboSystemColor"));
            for (int i = 0; i < property->count(); ++i)
                offered << property->itemText(i);
            // Sets BackColor to a system colour and ForeColor to its own colour, then switches
            // back to BackColor. Reading the system combo at that point shows whether the page
            // remembered each property's choice.
            property->setCurrentText(QStringLiteral("BackColor"));
            system->setCurrentText(QStringLiteral("Highlight"));
            property->setCurrentText(QStringLiteral("ForeColor"));
            page->findChild<QPushButton*>(QStringLiteral("cmdChoose"))->click();
            property->setCurrentText(QStringLiteral("BackColor"));
            shownAgain = system->currentIndex();
            window->okButton()->click();
            return int(QDialog::Accepted);
        };
        menu->taskActions().at(1)->trigger();
        QCOMPARE(offered,
                 (QStringList{QStringLiteral("BackColor"), QStringLiteral("ForeColor"), QStringLiteral("PageColor")}));
        QCOMPARE(shownAgain, 0x0D + 1); // the page keeps what was picked per property
        QCOMPARE(notebook->property("BackColor").value<OleColor>(), SystemColor::Highlight);
        QCOMPARE(notebook->property("ForeColor").value<OleColor>(), rgbColor(10, 20, 30));
        // PageColor is never touched on the page, so it keeps the InfoBackground it already had.
        QCOMPARE(notebook->property("PageColor").value<OleColor>(), SystemColor::InfoBackground);
    }

    // The colour page's window is as large as what it shows, not Qt's size of an unshown widget.
    void colorWindowFitsItsPage()
    {
        InDesigner designed(widgetFor(QStringLiteral("quorvex::NoteBook")));
        auto* menu = designed.menu;
        QVERIFY(menu);
        quorvex::test::ScriptedDialogs dialogs;
        QSize pageSize, pageHint, windowSize, windowHint;
        dialogs.modalHandler = [&](QDialog* dialog) {
            auto* window = qobject_cast<PropertyWindow*>(dialog);
            if (!window || window->pages().size() != 1)
                return int(QDialog::Rejected);
            // The window is shown and posted events are flushed, so pending layout requests are
            // processed before sizes are read.
            window->show();
            QCoreApplication::sendPostedEvents();
            PropertyPage* page = window->pages().constFirst();
            pageSize = page->size();
            pageHint = page->layout()->sizeHint();
            windowSize = window->size();
            windowHint = window->layout()->sizeHint();
            // The window is rejected, so nothing is applied to the control.
            return int(QDialog::Rejected);
        };
        menu->taskActions().at(1)->trigger();
        QVERIFY(pageHint.isValid());
        // The page gets what its rows need, give or take a few pixels of the tab's frame.
        QVERIFY2(qAbs(pageSize.width() - pageHint.width()) <= 24 && qAbs(pageSize.height() - pageHint.height()) <= 24,
                 qPrintable(QStringLiteral("page %1x%2, its layout %3x%4")
                                .arg(pageSize.width())
                                .arg(pageSize.height())
                                .arg(pageHint.width())
                                .arg(pageHint.height())));
        // The window must match its layout's hint exactly; only the page gets a margin.
        QCOMPARE(windowSize, windowHint);
    }

    // Applying several colours survives a host that deletes the control at the first notice.
    void colorPageSurvivesDeletionInAHandler()
    {
        // The control is created with no owner here. Only the signal handler below deletes it.
        auto* notebook = createControl(QStringLiteral("Quorvex.NoteBook"));
        // The QPointer becomes null once the control is deleted, so the test can tell the deletion
        // happened without touching freed memory.
        QPointer<QWidget> alive(notebook);
        ColorPage page;
        page.setSelectedControls({notebook});
        auto* property = page.findChild<QComboBox*>(QStringLiteral("cboProperty"));
        auto* system = page.findChild<QComboBox*>(QStringLiteral("cboSystemColor"));
        // Two properties get pending changes, so applying them would notify twice if it went on
        // after the control was gone.
        property->setCurrentText(QStringLiteral("BackColor"));
        system->setCurrentText(QStringLiteral("Highlight"));
        property->setCurrentText(QStringLiteral("ForeColor"));
        system->setCurrentText(QStringLiteral("Window Text"));
        int notices = 0;
        // The handler deletes the control on the first propertyChanged notice. Deleting the sender
        // also drops this connection.
        connect(qobject_cast<UserControl*>(notebook), &UserControl::propertyChanged, this, [&] {
            ++notices;
            delete alive.data();
        });
        page.ApplyChanges();
        QVERIFY(!alive);
        // Exactly one notice proves that ApplyChanges stopped after the control was deleted
        // instead of writing its second colour.
        QCOMPARE(notices, 1);
    }
};

QUORVEX_TEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
