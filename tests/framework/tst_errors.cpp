/*
 * Tests for the error layer. In it, raiseError throws a numbered error, and the guard family
 * (guard, guarded, guardWithCleanup, tolerate, beepOnFailure) catches that error or any other
 * exception, ends only the wrapped procedure, and reports it under a module and procedure name.
 * Reports go to whatever setErrorReporter installed. That call returns the previous reporter,
 * which each test puts back, while ErrorRecorder's reports list and summary() show what was
 * reported. Other cases check the warning box text, mapping of foreign exceptions to numbers,
 * 16-bit narrowing, and that ReportError itself never throws.
 */
#include "testfixture.h"

#include <quorvex/application.h>
#include <quorvex/errors.h>
#include <quorvex/units.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>

#include <memory>
#include <new>
#include <stdexcept>

using namespace quorvex;
using quorvex::test::ErrorRecorder;
using quorvex::test::ScriptedDialogs;

class TestErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void warningBoxText_data();
    void warningBoxText();
    void realWarningBox();
    void failureEndsProcedureCallerCarriesOn();
    void failedGetterReturnsEmptyResult();
    void nestedGuardsReportOnceInnermost();
    void tolerantProcedureSkipsFailingStatements();
    void cleanupRunsAfterReport();
    void beepInsteadOfReport();
    void foreignExceptionsAreReported_data();
    void foreignExceptionsAreReported();
    void narrowingOverflowIsError6_data();
    void narrowingOverflowIsError6();
    void reportErrorNeverRaises();
};

void TestErrors::warningBoxText_data()
{
    // The expected text is "Error: n", then the description, the module and the procedure, each on
    // its own line, separated by CRLF.
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("expected");

    // An empty description takes the platform's own text for the number.
    QTest::newRow("subscript out of range") << qint32(ErrorCode::SubscriptOutOfRange) << QString() << "CDTDayCol"
                                            << "Item"
                                            << "Error: 9\r\nSubscript out of range\r\nModule: CDTDayCol\r\n"
                                               "Procedure: Item";
    // The number is written as a signed 32-bit decimal, which is why UserBase appears negative in
    // the expected text.
    QTest::newRow("validation") << ErrorCode::UserBase << "Invalid month"
                                << "QvCalendar"
                                << "Month"
                                << "Error: -2147221504\r\nInvalid month\r\nModule: QvCalendar\r\n"
                                   "Procedure: Month";
}

void TestErrors::warningBoxText()
{
    QFETCH(qint32, number);
    QFETCH(QString, description);
    QFETCH(QString, module);
    QFETCH(QString, procedure);
    QFETCH(QString, expected);

    ErrorRecorder recorder;
    // raiseError throws inside the body, and guard catches it and makes exactly one report with
    // the names passed here.
    guard(module, procedure, [&] { raiseError(number, description); });
    QCOMPARE(recorder.reports.size(), 1);
    QCOMPARE(errorBoxText(recorder.reports.first()), expected);
}

void TestErrors::realWarningBox()
{
    // With an empty reporter installed, ReportError shows a real modal QMessageBox. The previous
    // reporter is kept so it can be restored at 356.
    const ErrorReporter previous = setErrorReporter({});
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
    // This callback must be registered before the call, because the modal box blocks ReportError
    // until it closes. Any modal that is not a QMessageBox is closed so the test cannot hang.
    quorvex::test::onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttonCount = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
    // platformErrorDescription(9) supplies "Subscript out of range", the same text an empty
    // description produced in warningBoxText.
    ReportError(9, platformErrorDescription(9), QStringLiteral("CDTDayCol"), QStringLiteral("Item"));
    // The reporter is restored before comparing, so a failed QCOMPARE cannot leave the real box
    // installed for later tests.
    setErrorReporter(previous);

    QCOMPARE(title, QStringLiteral("Error!"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttonCount, 1);
    QCOMPARE(text, QStringLiteral("Error: 9\r\nSubscript out of range\r\nModule: CDTDayCol\r\nProcedure: Item"));
}

void TestErrors::failureEndsProcedureCallerCarriesOn()
{
    ErrorRecorder recorder;
    QStringList trace;
    // guard returns false when the body failed, so refresh passes that result on.
    const auto refresh = [&] {
        return guard(QStringLiteral("CDTDayCol"), QStringLiteral("Refresh"), [&] {
            trace << QStringLiteral("first");
            // The throw skips "third" and "fourth". Only the guarded body ends, as the "caller"
            // entry after it shows.
            raiseError(ErrorCode::SubscriptOutOfRange);
            trace << QStringLiteral("third");
            trace << QStringLiteral("fourth");
        });
    };
    const bool completed = refresh();
    trace << QStringLiteral("caller");

    QVERIFY(!completed);
    QCOMPARE(trace, (QStringList{"first", "caller"}));
    // summary() lists each report as "Module.Procedure:number".
    QCOMPARE(recorder.summary(), QStringList{"CDTDayCol.Refresh:9"});
}

void TestErrors::failedGetterReturnsEmptyResult()
{
    ErrorRecorder recorder;
    const QString module = QStringLiteral("NoteBook");

    // When the body fails, guarded reports and returns a value-initialised result of the body's
    // return type: false, 0, an empty QString or a null shared_ptr. ObjectNotSet, Overflow and
    // TypeMismatch appear as 91, 6 and 13 in the summary.
    QCOMPARE(guarded(module, "Enabled", []() -> bool { raiseError(ErrorCode::ObjectNotSet); }), false);
    QCOMPARE(guarded(module, "TabCount", []() -> qint16 { raiseError(ErrorCode::Overflow); }), qint16(0));
    QCOMPARE(guarded(module, "Caption", []() -> QString { raiseError(ErrorCode::TypeMismatch); }), QString());
    QVERIFY(!guarded(module, "Tabs", []() -> std::shared_ptr<QObject> { raiseError(ErrorCode::ObjectNotSet); }));
    QCOMPARE(recorder.summary(),
             (QStringList{"NoteBook.Enabled:91", "NoteBook.TabCount:6", "NoteBook.Caption:13", "NoteBook.Tabs:91"}));

    // A getter that does not fail hands back its value and reports nothing.
    QCOMPARE(guarded(module, "TabCount", [] { return qint16(7); }), qint16(7));
    // The count is still 4, which confirms that the successful getter added no report.
    QCOMPARE(recorder.reports.size(), 4);
}

void TestErrors::nestedGuardsReportOnceInnermost()
{
    ErrorRecorder recorder;
    QStringList trace;
    // This raises with no guard of its own, so the error goes to the nearest enclosing guard.
    const auto unguardedAccessor = [] { raiseError(ErrorCode::TypeMismatch); };
    const auto item = [&] {
        // This inner guard catches the error, reports it as CDTDayCol.Item and skips "rest of
        // Item". It then returns normally, so the outer guard sees no error and "rest of Refresh"
        // runs, giving one report in total.
        guard(QStringLiteral("CDTDayCol"), QStringLiteral("Item"), [&] {
            unguardedAccessor();
            trace << QStringLiteral("rest of Item");
        });
    };
    guard(QStringLiteral("QvCalendar"), QStringLiteral("Refresh"), [&] {
        item();
        trace << QStringLiteral("rest of Refresh");
    });
    QCOMPARE(recorder.summary(), QStringList{"CDTDayCol.Item:13"});
    QCOMPARE(trace, QStringList{"rest of Refresh"});

    // An unguarded failure is reported under the names of its nearest guarded caller.
    guard(QStringLiteral("QvCalendar"), QStringLiteral("DrawDays"), unguardedAccessor);
    QCOMPARE(recorder.summary(), (QStringList{"CDTDayCol.Item:13", "QvCalendar.DrawDays:13"}));
}

void TestErrors::tolerantProcedureSkipsFailingStatements()
{
    ErrorRecorder recorder;
    QStringList trace;
    // Elements of a braced list are evaluated left to right, so the trace order below is fixed.
    // Each tolerate returns whether its statement finished.
    const QList<bool> ran{
        tolerate([&] { trace << QStringLiteral("hide tooltip"); }),
        tolerate([&] {
            raiseError(ErrorCode::ObjectNotSet);
            trace << QStringLiteral("never");
        }),
        tolerate([&] { trace << QStringLiteral("resize surface"); }),
    };
    QCOMPARE(ran, (QList<bool>{true, false, true}));
    QCOMPARE(trace, (QStringList{"hide tooltip", "resize surface"}));
    // tolerate drops failures without reporting them.
    QVERIFY(recorder.reports.isEmpty());
}

void TestErrors::cleanupRunsAfterReport()
{
    QStringList trace;
    // This reporter writes "report N" into the same trace, so the test can check that the report
    // comes before the cleanup.
    const ErrorReporter previous = setErrorReporter(
        [&](const ErrorReport& r) { trace << QStringLiteral("report %1").arg(r.number); });
    const auto goPrint = [&](bool fail) {
        // guardWithCleanup runs the cleanup only after a failure, once the report is made. On
        // success the trace holds just "print".
        return guardWithCleanup(
            QStringLiteral("QvCalendar"), QStringLiteral("GoPrint"),
            [&] {
                // A failure skips the reset at 454, so only the cleanup puts the pointer back to
                // 0.
                setApplicationMousePointer(11);
                trace << QStringLiteral("print");
                if (fail)
                    raiseError(ErrorCode::DeviceIoError);
                setApplicationMousePointer(0);
            },
            [&] {
                trace << QStringLiteral("release");
                setApplicationMousePointer(0);
            });
    };

    QVERIFY(!goPrint(true));
    // DeviceIoError is reported as 57, and the report comes before "release".
    QCOMPARE(trace, (QStringList{"print", "report 57", "release"}));
    QCOMPARE(applicationMousePointer(), 0);
    // With the pointer back at 0, no override cursor may remain on the application.
    QVERIFY(!QGuiApplication::overrideCursor());

    trace.clear();
    QVERIFY(goPrint(false));
    QCOMPARE(trace, QStringList{"print"});
    setErrorReporter(previous);
}

void TestErrors::beepInsteadOfReport()
{
    ErrorRecorder recorder;
    // ScriptedDialogs counts beeps, so the test can check that a failure beeps instead of
    // reporting.
    ScriptedDialogs dialogs;
    // beepOnFailure returns false and beeps once on failure. The success at 479 returns true and
    // leaves the count at 1.
    QVERIFY(!beepOnFailure([] { raiseError(ErrorCode::CancelSelected); }));
    QCOMPARE(dialogs.beeps, 1);
    QVERIFY(beepOnFailure([] {}));
    QCOMPARE(dialogs.beeps, 1);
    QVERIFY(recorder.reports.isEmpty());
}

void TestErrors::foreignExceptionsAreReported_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("description");
    // A std::exception keeps its what() text under InternalError. bad_alloc maps to OutOfMemory
    // with "Out of memory", and any other thrown type maps to InternalError with "Internal error".
    QTest::newRow("std::exception") << 0 << qint32(ErrorCode::InternalError) << "disk on fire";
    QTest::newRow("bad_alloc") << 1 << qint32(ErrorCode::OutOfMemory) << "Out of memory";
    QTest::newRow("anything else") << 2 << qint32(ErrorCode::InternalError) << "Internal error";
}

void TestErrors::foreignExceptionsAreReported()
{
    QFETCH(int, kind);
    QFETCH(qint32, number);
    QFETCH(QString, description);

    ErrorRecorder recorder;
    const bool completed = guard(QStringLiteral("ToolBar"), QStringLiteral("picScreen_Paint"), [kind] {
        switch (kind) {
        case 0: throw std::runtime_error("disk on fire");
        case 1: throw std::bad_alloc();
        // Throwing an int reaches the handler for types that are not exceptions.
        default: throw 42;
        }
    });
    QVERIFY(!completed);
    QCOMPARE(recorder.reports.size(), 1);
    QCOMPARE(recorder.reports.first().number, number);
    QCOMPARE(recorder.reports.first().description, description);
    QCOMPARE(recorder.reports.first().module, QStringLiteral("ToolBar"));
    QCOMPARE(recorder.reports.first().procedure, QStringLiteral("picScreen_Paint"));
}

void TestErrors::narrowingOverflowIsError6_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("fits");
    // Rows sit on both edges of the qint16 range, -32768 to 32767, and one step past each edge.
    QTest::newRow("largest") << qint64(32767) << true;
    QTest::newRow("smallest") << qint64(-32768) << true;
    QTest::newRow("one above") << qint64(32768) << false;
    QTest::newRow("one below") << qint64(-32769) << false;
    QTest::newRow("far above") << qint64(5000000000) << false;
}

void TestErrors::narrowingOverflowIsError6()
{
    QFETCH(qint64, value);
    QFETCH(bool, fits);
    try {
        // toInt16 returns the same value when it fits; otherwise it throws Error with the Overflow
        // number and text.
        const qint16 narrowed = toInt16(value);
        // This line is reached only when nothing was thrown, so it fails for a row that should
        // overflow.
        QVERIFY(fits);
        QCOMPARE(qint64(narrowed), value);
    } catch (const Error& e) {
        QVERIFY(!fits);
        QCOMPARE(e.number(), ErrorCode::Overflow);
        QCOMPARE(e.description(), QStringLiteral("Overflow"));
    }
}

void TestErrors::reportErrorNeverRaises()
{
    // The reporter itself raises, so ReportError must contain that failure rather than pass it on.
    const ErrorReporter previous = setErrorReporter([](const ErrorReport&) { raiseError(ErrorCode::InternalError); });
    bool returned = false;
    try {
        ReportError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("PickList"),
                    QStringLiteral("AddItem"));
        // returned becomes true only if ReportError came back normally. The catch stops a thrown
        // error from ending the test before the reporter is restored.
        returned = true;
    } catch (...) {
    }
    setErrorReporter(previous);
    QVERIFY(returned);
}

QUORVEX_TEST_MAIN(TestErrors)
#include "tst_errors.moc"
