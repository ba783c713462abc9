// The date as a QDate, the range of days the box takes and the first day of its picker's weeks:
// by name and in C++, the events a host hears, keys and typing inside the range, and the bag.
#include "dateboxfixture.h"

#include <quorvex/formfile.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include <QMetaProperty>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// The events and notices a host bound by name hears, and in their order the QDate signal a Qt
// program connects to.
struct EveryEvent
{
    // The recorder is attached before the connection is made, and it is the connection's context
    // object, so the lambda is dropped if the recorder goes first. Entries still land in the order
    // the box emits them, which lets one list show the by-name events and the QDate signal
    // together.
    explicit EveryEvent(DateBox* box)
    {
        events.attach(box);
        QObject::connect(box, &DateBox::dateChanged, &events, [this](QDate date) {
            // An invalid QDate turns into an empty string here, so an emptied box is heard as
            // "dateChanged()".
            events.events << QStringLiteral("dateChanged(%1)").arg(date.toString(Qt::ISODate));
        });
    }
    // It is one list shared by the attached events and the lambda above, and take() empties it
    // between checks.
    EventRecorder events;
};

// What uic writes for a form: each designable property whose value differs from a new
// control's, set by name in the order the class declares them.
void replayAsUic(const DateBox& from, DateBox& to)
{
    // A default-built box supplies each property's starting value, so only settings that were
    // changed get written to the target.
    DateBox fresh;
    const QMetaObject* meta = from.metaObject();
    // The loop starts at UserControl's own property offset. That includes UserControl's properties
    // and DateBox's, and skips those of the classes UserControl derives from.
    for (int i = UserControl::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Values are compared as QVariants read by name. The value written to the target is read
        // from the source box, not from the fresh one.
        if (property.isDesignable() && property.read(&from) != property.read(&fresh))
            property.write(&to, property.read(&from));
    }
}

} // namespace

// Each slot builds its own fixture, so no state carries from one test to the next.
class TestDateBoxDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new box is empty, takes every day the years allow and starts weeks on Sunday. Because
    // every value is a default, WriteProperties puts no keys in the bag.
    void aNewBoxTakesEveryDayFromSunday()
    {
        DateBoxFixture f;
        QCOMPARE(f.box->date(), QDate());
        QCOMPARE(f.box->minimumDate(), QDate(100, 1, 1));
        QCOMPARE(f.box->maximumDate(), QDate(9999, 12, 31));
        // FirstDayOfWeek is read by name and compared as a plain int against the Calendar enum.
        QCOMPARE(f.box->property("FirstDayOfWeek").toInt(), int(Calendar::Sunday));
        PropertyBag bag;
        f.box->WriteProperties(bag);
        QCOMPARE(bag.keys(), QStringList());
    }

    // Each change heard as DateChanged and the notice, then the QDate signal once the day moved.
    void theDateAsAQDate_data()
    {
        // start is the Value set before listening. value and text are what the box must show after
        // setDate.
        QTest::addColumn<double>("start");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The first number in DateChanged is the old Value and the second the new one, so an empty
        // box reports 0 first.
        QTest::newRow("into an empty box")
            << 0.0 << QDate(2001, 3, 5) << day::mar5_2001 << "03/05/2001"
            << QStringList{"DateChanged(0,36955)", "propertyChanged(Value)", "dateChanged(2001-03-05)"};
        // Only the day part moves. A quarter-day on 5 March ends as the same quarter-day on 6
        // March.
        QTest::newRow("the time of day stays")
            << day::mar5_2001 + 0.25 << QDate(2001, 3, 6) << day::mar6_2001 + 0.25 << "03/06/2001"
            << QStringList{"DateChanged(36955.25,36956.25)", "propertyChanged(Value)", "dateChanged(2001-03-06)"};
        // Setting the day the box already holds raises nothing at all, even with a time of day
        // present.
        QTest::newRow("the same day does nothing")
            << day::mar5_2001 + 0.25 << QDate(2001, 3, 5) << day::mar5_2001 + 0.25 << "03/05/2001" << QStringList();
        // An invalid QDate sets Value to 0 and empties the text, and it is still heard as a
        // change.
        QTest::newRow("an invalid date empties the box")
            << day::mar5_2001 << QDate() << 0.0 << ""
            << QStringList{"DateChanged(36955,0)", "propertyChanged(Value)", "dateChanged()"};
        // Clearing a box that is already empty is silent.
        QTest::newRow("an empty box stays empty") << 0.0 << QDate() << 0.0 << "" << QStringList();
    }
    void theDateAsAQDate()
    {
        QFETCH(double, start);
        QFETCH(QDate, date);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        DateBoxFixture f;
        // When start is 0 the text is cleared as well, so the row begins from an empty box with an
        // empty text.
        f.box->setValue(start);
        if (start == 0)
            f.text->clear();
        // The recorder is built after the setup, so only setDate's events are counted.
        EveryEvent heard(f.box);
        f.box->setDate(date);
        QCOMPARE(heard.events.take(), expected);
        QCOMPARE(f.box->Value(), value);
        QCOMPARE(f.text->text(), text);
        QCOMPARE(f.box->date(), date);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // A host typing by name hears the same as one in C++, and the QDate signal after it.
    void aChangeByNameIsHeardAsQDateToo()
    {
        DateBoxFixture f;
        EveryEvent heard(f.box);
        // setProperty returns true only when the name is a declared property and the write took.
        QVERIFY(f.box->setProperty("Value", day::mar5_2001));
        QCOMPARE(heard.events.take(),
                 (QStringList{"DateChanged(0,36955)", "propertyChanged(Value)", "dateChanged(2001-03-05)"}));
        // Typing a date and leaving is one change of day too; a bad text brings back the same day.
        f.enter();
        f.text->setText(QStringLiteral("3/6/2001"));
        f.leave();
        QCOMPARE(heard.events.take(),
                 (QStringList{"DateChanged(36955,36956)", "propertyChanged(Value)", "dateChanged(2001-03-06)"}));
        f.enter();
        // Text that is not a date keeps the day. It is still reported as a DateChanged with equal
        // old and new values, followed by DateChangeError carrying the typed text. No QDate signal
        // follows, because the day did not move.
        f.text->setText(QStringLiteral("99"));
        f.leave();
        QCOMPARE(heard.events.take(),
                 (QStringList{"DateChanged(36956,36956)", "propertyChanged(Value)", "DateChangeError(36956,99)"}));
    }

    // Typing, keys and the wheel stay inside the range; a value outside is refused.
    void theRangeHoldsEveryWay_data()
    {
        // how picks the action: "type " plus the text to type, a key name, "wheel down", or "let"
        // for a Value set from code.
        QTest::addColumn<QString>("how");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("errors");
        // The range is 1 – 31 March 2001.
        QTest::newRow("typed inside") << "type 3/31/2001" << day::mar5_2001 << day::mar31_2001 << "03/31/2001"
                                      << QStringList{"DateChanged(36955,36981)"} << QStringList();
        // A typed day outside the range is turned back. It is heard as DateChanged with unchanged
        // ends plus DateChangeError, and it is not an error report, so errors stays empty.
        QTest::newRow("typed after") << "type 4/1/2001" << day::mar5_2001 << day::mar5_2001 << "03/05/2001"
                                     << QStringList{"DateChanged(36955,36955)", "DateChangeError(36955,4/1/2001)"}
                                     << QStringList();
        QTest::newRow("typed before") << "type 2/28/2001" << day::mar5_2001 << day::mar5_2001 << "03/05/2001"
                                      << QStringList{"DateChanged(36955,36955)", "DateChangeError(36955,2/28/2001)"}
                                      << QStringList();
        // Down at the last day would step past the maximum, so nothing happens and nothing is
        // heard.
        QTest::newRow("Down at the last day")
            << "Down" << day::mar31_2001 << day::mar31_2001 << "03/31/2001" << QStringList() << QStringList();
        QTest::newRow("PgUp past the first day")
            << "PgUp" << day::mar5_2001 << day::mar5_2001 << "03/05/2001" << QStringList() << QStringList();
        // Up moves one day earlier here, from 6 March to 5 March, and that change is heard.
        QTest::newRow("Up inside") << "Up" << day::mar6_2001 << day::mar5_2001 << "03/05/2001"
                                   << QStringList{"DateChanged(36956,36955)"} << QStringList();
        // The wheel past the last day is ignored as silently as the keys are.
        QTest::newRow("the wheel past the last day")
            << "wheel down" << day::mar31_2001 << day::mar31_2001 << "03/31/2001" << QStringList() << QStringList();
        QTest::newRow("the wheel inside") << "wheel down" << day::mar5_2001 << day::mar6_2001 << "03/06/2001"
                                          << QStringList{"DateChanged(36955,36956)"} << QStringList();
        // Only a Value set from code outside the range becomes an error report. The box keeps its
        // day and raises no event.
        QTest::newRow("a Value after") << "let" << day::mar5_2001 << day::mar5_2001 << "03/05/2001" << QStringList()
                                       << QStringList{"DateBox.Value [Let]:5"};
    }
    void theRangeHoldsEveryWay()
    {
        QFETCH(QString, how);
        QFETCH(double, start);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, errors);
        DateBoxFixture f;
        // The range is set before the start values so that each start lies inside it.
        f.box->setDateRange(QDate(2001, 3, 1), QDate(2001, 3, 31));
        f.box->setValue(start);
        f.enter();
        // The events from setup and from entering are dropped, so only the action's events are
        // compared.
        f.events.take();
        if (how.startsWith(QLatin1String("type "))) {
            f.text->setText(how.mid(5));
            f.leave();
        } else if (how == QLatin1String("wheel down")) {
            // A vertical angle delta of -120 is one wheel notch downwards.
            QWheelEvent wheel(QPointF(5, 5), f.text->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // The event is marked spontaneous, as if it came from the window system, before it is
            // delivered straight to the text field.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QApplication::instance()->notify(f.text, &wheel);
        } else if (how == QLatin1String("let")) {
            // This is one day after the maximum, 31 March.
            f.box->setValue(day::mar31_2001 + 1);
        } else {
            // Any key name other than Down or Up is treated as PgUp.
            const Qt::Key key = how == QLatin1String("Down") ? Qt::Key_Down
                : how == QLatin1String("Up")                 ? Qt::Key_Up
                                                             : Qt::Key_PageUp;
            QTest::keyClick(f.text, key);
        }
        QCOMPARE(f.events.take(), expected);
        QCOMPARE(f.box->Value(), value);
        QCOMPARE(f.text->text(), text);
        QCOMPARE(f.errors.summary(), errors);
        // The wording of the report is checked only in rows that expect one.
        if (!errors.isEmpty())
            QCOMPARE(f.errors.reports.first().description,
                     QStringLiteral("The date must lie between 1 March 2001 and 31 March 2001."));
    }

    // A new range moves the date to its nearer end, and the ends stay in order, as in QDateEdit.
    void aNewRangeMovesTheDateInside_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("bound");
        QTest::addColumn<double>("value");
        QTest::addColumn<QDate>("minimum");
        QTest::addColumn<QDate>("maximum");
        QTest::addColumn<QStringList>("expected");
        // The day moves to the new minimum and keeps its half-day. The Value events come before
        // the notice for the bound that caused them.
        QTest::newRow("a minimum after the date")
            << "MinDate" << day::mar6_2001 << day::mar6_2001 + 0.5 << QDate(2001, 3, 6) << QDate(9999, 12, 31)
            << QStringList{"DateChanged(36955.5,36956.5)", "propertyChanged(Value)", "dateChanged(2001-03-06)",
                           "propertyChanged(MinDate)"};
        QTest::newRow("a maximum before the date")
            << "MaxDate" << day::dec31_2000 << day::dec31_2000 + 0.5 << QDate(100, 1, 1) << QDate(2000, 12, 31)
            << QStringList{"DateChanged(36955.5,36891.5)", "propertyChanged(Value)", "dateChanged(2000-12-31)",
                           "propertyChanged(MaxDate)"};
        // A maximum that already lies after the date only raises its own notice.
        QTest::newRow("a maximum after the date")
            << "MaxDate" << day::mar31_2001 << day::mar5_2001 + 0.5 << QDate(100, 1, 1) << QDate(2001, 3, 31)
            << QStringList{"propertyChanged(MaxDate)"};
        // With the minimum set to the last allowed day, the range is that single day, and the date
        // moves there with its half-day.
        QTest::newRow("a minimum after the maximum moves it")
            << "MinDate" << day::dec31_9999 << day::dec31_9999 + 0.5 << QDate(9999, 12, 31) << QDate(9999, 12, 31)
            << QStringList{"DateChanged(36955.5,2958465.5)", "propertyChanged(Value)", "dateChanged(9999-12-31)",
                           "propertyChanged(MinDate)"};
    }
    void aNewRangeMovesTheDateInside()
    {
        QFETCH(QString, property);
        QFETCH(double, bound);
        QFETCH(double, value);
        QFETCH(QDate, minimum);
        QFETCH(QDate, maximum);
        QFETCH(QStringList, expected);
        DateBoxFixture f;
        // The half-day shows that a new range moves only the day part of the Value.
        f.box->setValue(day::mar5_2001 + 0.5);
        EveryEvent heard(f.box);
        // The bound is passed by name as a double, the same way a host sets it.
        QVERIFY(f.box->setProperty(property.toLatin1(), bound));
        QCOMPARE(heard.events.take(), expected);
        QCOMPARE(f.box->Value(), value);
        QCOMPARE(f.box->minimumDate(), minimum);
        QCOMPARE(f.box->maximumDate(), maximum);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // A new range does not fill an empty box: the text stays empty and nothing is heard.
    void anEmptyBoxStaysEmptyInANewRange()
    {
        DateBoxFixture f;
        f.box->setDateRange(QDate(2001, 3, 1), QDate(2001, 3, 31));
        QCOMPARE(f.box->date(), QDate());
        QCOMPARE(f.text->text(), QString());
        QCOMPARE(f.events.take(), QStringList());
    }

    void badRangesAndDaysAreRefused_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("MinDate before the years") << "MinDate" << QVariant(-700000.0) << "DateBox.MinDate:5";
        QTest::newRow("MaxDate after the years") << "MaxDate" << QVariant(3e6) << "DateBox.MaxDate:5";
        // NaN is refused just like a number that lies outside the years.
        QTest::newRow("MinDate not a number") << "MinDate" << QVariant(qQNaN()) << "DateBox.MinDate:5";
        // The week only takes 0 to 6, so 7 and -1 are both refused.
        QTest::newRow("FirstDayOfWeek 7") << "FirstDayOfWeek" << QVariant(7) << "DateBox.FirstDayOfWeek:380";
        QTest::newRow("FirstDayOfWeek -1") << "FirstDayOfWeek" << QVariant(-1) << "DateBox.FirstDayOfWeek:380";
    }
    void badRangesAndDaysAreRefused()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        // The State taken before the write must match the one taken after, which shows a refused
        // value leaves nothing behind.
        const QString before = f.box->State();
        EveryEvent heard(f.box);
        f.box->setProperty(property.toLatin1(), value);
        QCOMPARE(f.errors.summary(), QStringList{error});
        QCOMPARE(heard.events.take(), QStringList());
        QCOMPARE(f.box->State(), before);
    }

    // An invalid QDate and year 10000 are each refused with their own report, and the default
    // range stays.
    void anInvalidQDateIsNoEndOfTheRange()
    {
        DateBoxFixture f;
        f.box->setMinimumDate(QDate());
        f.box->setMaximumDate(QDate(10000, 1, 1));
        QCOMPARE(f.errors.summary(), (QStringList{"DateBox.MinDate:5", "DateBox.MaxDate:5"}));
        QCOMPARE(f.box->minimumDate(), QDate(100, 1, 1));
        QCOMPARE(f.box->maximumDate(), QDate(9999, 12, 31));
        // Ends given the wrong way round make a one-day range at the minimum.
        f.box->setDateRange(QDate(2001, 3, 5), QDate(2001, 3, 1));
        QCOMPARE(f.box->minimumDate(), QDate(2001, 3, 5));
        QCOMPARE(f.box->maximumDate(), QDate(2001, 3, 5));
    }

    // FirstDayOfWeek takes either an enum name or a number. Each accepted write is heard once as a
    // property notice.
    void firstDayOfWeekByNameAndNumber()
    {
        DateBoxFixture f;
        EveryEvent heard(f.box);
        QVERIFY(f.box->setProperty("FirstDayOfWeek", QStringLiteral("Monday")));
        QCOMPARE(f.box->FirstDayOfWeek(), Calendar::Monday);
        QVERIFY(f.box->setProperty("FirstDayOfWeek", 6));
        QCOMPARE(f.box->FirstDayOfWeek(), Calendar::Saturday);
        QCOMPARE(heard.events.take(),
                 (QStringList{"propertyChanged(FirstDayOfWeek)", "propertyChanged(FirstDayOfWeek)"}));
    }

    // Only what differs from the defaults is written, after the keys a box always had; a form
    // file, the State Designer keeps and the properties uic sets all bring it back.
    void theNewSettingsTravelWithTheForm()
    {
        DateBoxFixture f;
        f.box->setDateRange(QDate(2001, 1, 1), QDate(2001, 12, 31));
        f.box->setValue(day::mar5_2001);
        f.box->setFirstDayOfWeek(Calendar::Monday);
        PropertyBag bag;
        f.box->WriteProperties(bag);
        // Keys come in a fixed order, with Value first, and only the settings that differ from a
        // new box are included.
        QCOMPARE(bag.keys(), (QStringList{"Value", "MinDate", "MaxDate", "FirstDayOfWeek"}));
        // Putting the maximum back to its default drops MaxDate from the next bag.
        f.box->setMaximumDate(QDate(9999, 12, 31));
        bag = PropertyBag();
        f.box->WriteProperties(bag);
        QCOMPARE(bag.keys(), (QStringList{"Value", "MinDate", "FirstDayOfWeek"}));
        // The narrower maximum is restored so the form, State and uic checks carry all three
        // changed settings.
        f.box->setMaximumDate(QDate(2001, 12, 31));

        // The temporary directory and the form file in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        FormFile form;
        // The name is set before the control is added to the form.
        f.box->setObjectName(QStringLiteral("DateBox1"));
        form.addControl(f.box);
        form.save(dir.filePath(QStringLiteral("form.json")));
        QWidget host;
        const QList<UserControl*> made = FormFile::load(dir.filePath(QStringLiteral("form.json")))
                                             .createControls(&host);
        QCOMPARE(made.size(), 1);
        auto* loaded = qobject_cast<DateBox*>(made.first());
        QVERIFY(loaded);
        // Matching States show the loaded box took back the value, both ends and the first day.
        QCOMPARE(loaded->State(), f.box->State());
        QCOMPARE(loaded->minimumDate(), QDate(2001, 1, 1));

        DateBox fromState;
        // A box rebuilt from State alone must give back the same State.
        fromState.setState(f.box->State());
        QCOMPARE(fromState.State(), f.box->State());
        DateBox byUic;
        // The uic replay sets only the properties that differ from a new box, and must still reach
        // the same State.
        replayAsUic(*f.box, byUic);
        QCOMPARE(byUic.State(), f.box->State());
        QCOMPARE(byUic.FirstDayOfWeek(), Calendar::Monday);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // A bag from elsewhere: the box reports what it cannot take and loads the rest.
    void aBrokenBagLoadsWithAReport_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("reports");
        // The ends are given the wrong way round, yet Value stays on 5 March and one report is
        // made.
        QTest::newRow("the ends the wrong way round") << day::mar31_2001 << day::mar5_2001 << 1 << day::mar5_2001 << 1;
        // A Value before its minimum ends up on the minimum, 6 March.
        QTest::newRow("a value outside its range") << day::mar6_2001 << day::mar31_2001 << 1 << day::mar6_2001 << 1;
        // A first day of 9 lies outside the week and is reported, while the rest loads.
        QTest::newRow("a day of the week out of the week")
            << day::mar5_2001 << day::mar31_2001 << 9 << day::mar5_2001 << 1;
    }
    void aBrokenBagLoadsWithAReport()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, firstDay);
        QFETCH(double, value);
        QFETCH(int, reports);
        DateBoxFixture f;
        PropertyBag bag;
        // Value is written first. Every row keeps it at 5 March, so only the broken keys decide
        // where it ends.
        bag.writeDate(QStringLiteral("Value"), day::mar5_2001, 0);
        bag.writeDate(QStringLiteral("MinDate"), minimum, 0);
        bag.writeDate(QStringLiteral("MaxDate"), maximum, 0);
        bag.writeInt32(QStringLiteral("FirstDayOfWeek"), firstDay, 0);
        // AutoSelect comes after the broken keys. Reading it as false shows that loading goes on
        // past a report.
        bag.writeBool(QStringLiteral("AutoSelect"), false, true);
        f.box->ReadProperties(bag);
        QCOMPARE(f.errors.reports.size(), reports);
        // Every row reports the bag under UserControl_ReadProperties rather than under a property
        // name.
        QCOMPARE(f.errors.summary().first(), QStringLiteral("DateBox.UserControl_ReadProperties:380"));
        // Loading a bag raises no events, even when it moves the Value.
        QCOMPARE(f.events.take(), QStringList());
        QCOMPARE(f.box->Value(), value);
        // Whatever the bag held, the date ends inside the range and the first day ends inside the
        // week.
        QVERIFY(f.box->date() >= f.box->minimumDate() && f.box->date() <= f.box->maximumDate());
        QVERIFY(f.box->FirstDayOfWeek() >= Calendar::Sunday && f.box->FirstDayOfWeek() <= Calendar::Saturday);
        QVERIFY(!f.box->AutoSelect());
    }

    void aHandlerMayDeleteTheBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("setDate, on DateChanged") << "setDate";
        QTest::newRow("emptied, on DateChanged") << "clear";
        QTest::newRow("a new range, on DateChanged") << "range";
        QTest::newRow("setDate, on dateChanged") << "setDate qdate";
        QTest::newRow("a new range, on dateChanged") << "range qdate";
    }
    void aHandlerMayDeleteTheBox()
    {
        QFETCH(QString, how);
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        // The QPointer becomes null once the handler deletes the box, which is how the end of the
        // test tells it is gone.
        QPointer<DateBox> box = f.box;
        // The box itself is the connection's context, so the handler is dropped together with the
        // box it deletes.
        if (how.endsWith(QLatin1String("qdate")))
            connect(f.box, &DateBox::dateChanged, f.box, [&] { delete box.data(); });
        else
            connect(f.box, &DateBox::DateChanged, f.box, [&] { delete box.data(); });
        // Each way changes the day and so emits both DateChanged and dateChanged. Which signal
        // deletes the box depends on the row.
        if (how.startsWith(QLatin1String("setDate")))
            f.box->setDate(QDate(2001, 3, 6));
        else if (how == QLatin1String("clear"))
            f.box->setDate(QDate());
        else
            f.box->setDateRange(QDate(2001, 3, 6), QDate(2001, 3, 31));
        // The call must return after its box was deleted during it, with the box gone and no
        // report made.
        QVERIFY(!box);
        QVERIFY(f.errors.reports.isEmpty());
    }
};

// The macro supplies main() for this test class.
QUORVEX_TEST_MAIN(TestDateBoxDates)
#include "tst_dateboxdates.moc"
