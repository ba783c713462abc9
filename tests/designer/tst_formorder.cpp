// What a form shows in Designer comes back in the program, whichever loader builds it. Designer
// writes a widget's changed properties in the order the class declares them, and both uic's code
// and QUiLoader set them in that order: a property that another's value depends on must be
// declared first. Each row sets properties in the order a user might, as Designer does on its
// own copy, and expects the same control back from the form.

#include "controlfill.h"
#include "testfixture.h"

#include <quorvex/quorvex.h>

#include <QBuffer>
#include <QMetaProperty>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtUiTools/QUiLoader>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

using Settings = QList<QPair<QByteArray, QVariant>>;

/// The order Designer writes the given properties in: the class's declaration order.
QList<QByteArray> designerOrder(const QObject* control, const Settings& settings)
{
    // Walks the class's properties by meta-object index, inherited ones first, and for each one
    // appends every setting with that name. A class that declares Year before SelDay therefore
    // turns settings {SelDay, Year} into Year, SelDay. Names the class doesn't declare are
    // dropped, and a name given twice comes out twice.
    QList<QByteArray> order;
    const QMetaObject* meta = control->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        for (const auto& setting : settings)
            if (setting.first == meta->property(i).name())
                order << setting.first;
    return order;
}

// Returns the value of the first setting with this name, or an invalid QVariant when no setting
// has it.
QVariant valueOf(const Settings& settings, const QByteArray& name)
{
    for (const auto& setting : settings)
        if (setting.first == name)
            return setting.second;
    return {};
}

/// One property as Designer writes it.
QString propertyXml(const QMetaProperty& property, const QVariant& value)
{
    // Enum types are tested first, so an enum property becomes <enum>Scope::Key</enum> and not a
    // number. Any type not matched falls through to <number> via toLongLong, so an int Month of 5
    // is written as <number>5</number>.
    QString text;
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        text = QStringLiteral("<enum>%1::%2</enum>")
                   .arg(QString::fromLatin1(e.scope()), QString::fromLatin1(e.valueToKey(value.toInt())));
    } else if (property.metaType().id() == QMetaType::QString) {
        // notr="true" keeps the string from being treated as translatable. The escaping stops a
        // State text containing < or & from breaking the XML.
        text = QStringLiteral("<string notr=\"true\">%1</string>").arg(value.toString().toHtmlEscaped());
    } else if (property.metaType().id() == QMetaType::Double) {
        // 'g' with 17 significant digits lets any double round-trip exactly through the text, so
        // 40000.0 is written as 40000.
        text = QStringLiteral("<double>%1</double>").arg(value.toDouble(), 0, 'g', 17);
    } else if (property.metaType().id() == QMetaType::Bool) {
        text = value.toBool() ? QStringLiteral("<bool>true</bool>") : QStringLiteral("<bool>false</bool>");
    } else {
        text = QStringLiteral("<number>%1</number>").arg(value.toLongLong());
    }
    // The indentation matches the nesting of the widget element that formXml places these
    // properties in.
    return QStringLiteral("   <property name=\"%1\">\n    %2\n   </property>\n")
        .arg(QString::fromLatin1(property.name()), text);
}

/// A form holding one control named "w", its properties in Designer's order.
QByteArray formXml(const QString& className, const QObject* control, const Settings& settings)
{
    // The geometry property is written before the ordered properties; uicOrder skips its setter.
    // The customwidgets block uses the class name again through %1, so both loaders can map the
    // class to the Quorvex header and plugin.
    QString properties;
    const QMetaObject* meta = control->metaObject();
    for (const QByteArray& name : designerOrder(control, settings))
        properties += propertyXml(meta->property(meta->indexOfProperty(name)), valueOf(settings, name));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Form</class>\n"
                          " <widget class=\"QWidget\" name=\"Form\">\n  <widget class=\"%1\" name=\"w\">\n"
                          "   <property name=\"geometry\">\n    <rect><x>0</x><y>0</y><width>320</width>"
                          "<height>240</height></rect>\n   </property>\n%2  </widget>\n </widget>\n"
                          " <customwidgets>\n  <customwidget>\n   <class>%1</class>\n   <extends>QWidget</extends>\n"
                          "   <header>quorvex/quorvex.h</header>\n  </customwidget>\n </customwidgets>\n</ui>\n")
        .arg(className, properties)
        .toUtf8();
}

/// The properties uic's code sets on "w", in the order it sets them.
QList<QByteArray> uicOrder(const QByteArray& form, QString* error)
{
    // The temporary directory and the form file in it are removed when this function returns. A
    // failed open or a short write reports an error and yields an empty list.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.ui"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(form) != form.size()) {
        *error = QStringLiteral("cannot write the form");
        return {};
    }
    file.close();
    QProcess uic;
    // uic gets the form path as its only argument and writes the generated code to standard
    // output.
    uic.start(QStringLiteral(QUORVEX_UIC), {path});
    // If uic doesn't finish within 60 seconds or exits with a nonzero code, its standard error
    // becomes the error and the list is empty.
    if (!uic.waitForFinished(60000) || uic.exitCode() != 0) {
        *error = QString::fromUtf8(uic.readAllStandardError());
        return {};
    }
    QList<QByteArray> order;
    // Anchored at the start of a line so only statements on "w" count. It captures the text after
    // "set", so "    w->setSelDay(31);" yields SelDay, which is the property name for these
    // capitalised names.
    static const QRegularExpression setter(QStringLiteral("^\\s*w->set(\\w+)\\("));
    for (const QByteArray& line : uic.readAllStandardOutput().split('\n')) {
        const QRegularExpressionMatch match = setter.match(QString::fromUtf8(line));
        // ObjectName and Geometry are set by every form and aren't user settings, so they are left
        // out to keep the list comparable with designerOrder.
        if (match.hasMatch() && match.captured(1) != QLatin1String("ObjectName")
            && match.captured(1) != QLatin1String("Geometry"))
            order << match.captured(1).toUtf8();
    }
    return order;
}

/// A filled control's State, so that a row can start from items as a property page leaves them.
QString filledState(const QString& classId, int count)
{
    // The donor control exists only to produce a filled State text and is destroyed on return.
    std::unique_ptr<QWidget> donor(createControl(classId));
    fillControl(donor.get(), QStringLiteral("Entry "), count, count);
    return donor->property("State").toString();
}

} // namespace

class TestFormOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a class id and its settings in the order a user types them. Several rows set
    // a property before the ones it depends on, such as SelDay before Year and Month, or MinYear
    // and MaxYear after the date they bound.
    void formsGiveBackWhatDesignerShows_data()
    {
        QTest::addColumn<QString>("classId");
        QTest::addColumn<Settings>("settings");
        const QString calendar = QStringLiteral("Quorvex.Calendar");
        const QString dateBox = QStringLiteral("Quorvex.DateBox");
        QTest::newRow("calendar leap day") << calendar << Settings{{"Year", 2024}, {"Month", 1}, {"SelDay", 29}};
        QTest::newRow("calendar day first") << calendar << Settings{{"SelDay", 31}, {"Year", 2023}, {"Month", 5}};
        QTest::newRow("calendar later range")
            << calendar << Settings{{"MinYear", 2030}, {"MinMonth", 6}, {"Year", 2031}, {"Month", 1}, {"SelDay", 15}};
        QTest::newRow("calendar earlier range")
            << calendar << Settings{{"MaxYear", 1990}, {"MaxMonth", 3}, {"Year", 1985}, {"Month", 7}, {"SelDay", 4}};
        QTest::newRow("calendar range lowered")
            << calendar << Settings{{"MinYear", 1900}, {"MaxYear", 1950}, {"Year", 1920}, {"Month", 1}, {"SelDay", 29}};
        QTest::newRow("calendar range raised")
            << calendar << Settings{{"MaxYear", 2090}, {"MinYear", 2060}, {"MaxMonth", 2}, {"Year", 2070}};
        QTest::newRow("calendar range last")
            << calendar
            << Settings{{"Year", 1975}, {"Month", 11}, {"SelDay", 24}, {"MinYear", 1970}, {"MaxYear", 1980}};
        QTest::newRow("calendar week from Monday with numbers")
            << calendar << Settings{{"ShowWeekNumbers", true}, {"SelDay", 4}, {"FirstDayOfWeek", 1}};
        QTest::newRow("calendar week from Saturday")
            << calendar << Settings{{"FirstDayOfWeek", 6}, {"Year", 2026}, {"Month", 11}, {"SelDay", 15}};
        QTest::newRow("date box format then value") << dateBox << Settings{{"DateFormat", 3}, {"Value", 45350.0}};
        QTest::newRow("date box value then format") << dateBox << Settings{{"Value", 40000.0}, {"DateFormat", 5}};
        // State comes first in the row, so the items exist before SelTab picks one.
        QTest::newRow("notebook selected tab")
            << QStringLiteral("Quorvex.NoteBook")
            << Settings{{"State", filledState(QStringLiteral("Quorvex.NoteBook"), 5)}, {"SelTab", 4}};
        QTest::newRow("option list columns")
            << QStringLiteral("Quorvex.OptionList")
            << Settings{{"State", filledState(QStringLiteral("Quorvex.OptionList"), 9)}, {"Columns", 3}};
        QTest::newRow("pick list order buttons")
            << QStringLiteral("Quorvex.PickList") << Settings{{"ShowOrderButtons", true}, {"ShowSelectAll", false}};
        QTest::newRow("check list columns")
            << QStringLiteral("Quorvex.CheckList")
            << Settings{{"State", filledState(QStringLiteral("Quorvex.CheckList"), 9)}, {"Columns", 2}};
    }
    void formsGiveBackWhatDesignerShows()
    {
        QFETCH(QString, classId);
        QFETCH(Settings, settings);
        ErrorRecorder errors;

        // What Designer shows: the user's changes in the user's order.
        std::unique_ptr<QWidget> shown(createControl(classId));
        // setProperty returns false for a name the class doesn't declare, and the failure message
        // names that property.
        for (const auto& [name, value] : settings)
            QVERIFY2(shown->setProperty(name, value), name.constData());
        // What Designer writes: the values its editor shows now.
        Settings written;
        // Values are read back only after all settings are applied. A value that a later setting
        // changed is written as the control shows it now, not as the user typed it.
        for (const auto& setting : settings)
            written << qMakePair(setting.first, shown->property(setting.first));
        const QString className = QString::fromLatin1(shown->metaObject()->className());
        const QByteArray form = formXml(className, shown.get(), written);

        // QUiLoader.
        QUiLoader loader;
        // Clearing the paths first ensures that only the plugin built with these tests supplies
        // the custom widget.
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(QUORVEX_DESIGNER_PLUGIN_DIR));
        QBuffer buffer;
        buffer.setData(form);
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<QWidget> loaded(loader.load(&buffer));
        QVERIFY2(loaded, qPrintable(loader.errorString()));
        auto* fromLoader = loaded->findChild<QWidget*>(QStringLiteral("w"));
        QVERIFY(fromLoader);
        // Each written property must come back equal, and State must also match the control
        // Designer showed.
        for (const auto& setting : written)
            QVERIFY2(fromLoader->property(setting.first) == setting.second, setting.first.constData());
        QCOMPARE(fromLoader->property("State").toString(), shown->property("State").toString());

        // uic: its code sets the properties in the form's order; replayed on a control made by new.
        QString error;
        const QList<QByteArray> order = uicOrder(form, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The generated code's setter order must be exactly the declaration order that formXml
        // used.
        QCOMPARE(order, designerOrder(shown.get(), written));
        std::unique_ptr<QWidget> generated(constructControl(classId));
        // Replays uic's order with the written values on a freshly constructed control, as the
        // generated code would.
        for (const QByteArray& name : order)
            QVERIFY(generated->setProperty(name, valueOf(written, name)));
        QCOMPARE(generated->property("State").toString(), shown->property("State").toString());
        // The recorder must have collected nothing during the whole row, including both loads.
        QCOMPARE(errors.summary(), QStringList());
    }
};

QUORVEX_TEST_MAIN(TestFormOrder)
#include "tst_formorder.moc"
