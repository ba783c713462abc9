// The tests' event recorder: what it writes for each kind of parameter, and which signals it hears.
#include "eventrecorder.h"
#include "testfixture.h"

#include <QWidget>

using quorvex::test::EventRecorder;

namespace {

class Emitter : public QWidget
{
    Q_OBJECT

Q_SIGNALS:
    // These signals cover a value, a reference, no arguments, mixed numeric types and a default
    // argument. DerivedEmitter adds a signal in a subclass.
    void A(int value);
    void B(bool& cancel, const QString& text);
    void C();
    void D(qint16 button, double x, qint32 y);
    void E(int value = 5);
};

class DerivedEmitter : public Emitter
{
    Q_OBJECT

Q_SIGNALS:
    void F(int& keyCode);
};

} // namespace

class TestEventRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsEveryParameterInOrder();
    void referenceParametersShowTheValueAtTheRecordersTurn();
    void hearsOurClassesOnlyAndSkipsIgnoredNames();
};

void TestEventRecorder::recordsEveryParameterInOrder()
{
    Emitter emitter;
    EventRecorder recorder;
    recorder.attach(&emitter);

    bool cancel = false;
    Q_EMIT emitter.A(-7);
    Q_EMIT emitter.B(cancel, QStringLiteral("x, y"));
    Q_EMIT emitter.C();
    Q_EMIT emitter.D(qint16(2), 1.5, 40);
    Q_EMIT emitter.E();

    // Each entry is the name, then arguments joined by commas with no spaces. A bool is written as
    // true or false, a string is written raw so its own comma stays, and a signal with no
    // arguments has no brackets. E() records its default 5.
    QCOMPARE(recorder.take(), QStringList({"A(-7)", "B(false,x, y)", "C", "D(2,1.5,40)", "E(5)"}));
    // take() returns the entries and empties events.
    QVERIFY(recorder.events.isEmpty());
}

void TestEventRecorder::referenceParametersShowTheValueAtTheRecordersTurn()
{
    DerivedEmitter emitter;
    // Qt calls direct connections in the order they were made. This handler therefore runs before
    // the recorder attached at 624 and sets cancel to true, while the one at 625 runs after it:
    // the record shows 0 and the caller ends with 99.
    QObject::connect(&emitter, &Emitter::B, &emitter, [](bool& cancel, const QString&) { cancel = true; });
    QObject::connect(&emitter, &DerivedEmitter::F, &emitter, [](int& keyCode) { keyCode = 0; });
    EventRecorder recorder;
    recorder.attach(&emitter);
    QObject::connect(&emitter, &DerivedEmitter::F, &emitter, [](int& keyCode) { keyCode = 99; });

    bool cancel = false;
    Q_EMIT emitter.B(cancel, QString());
    int keyCode = 13;
    Q_EMIT emitter.F(keyCode);

    QCOMPARE(recorder.take(), QStringList({"B(true,)", "F(0)"}));
    QCOMPARE(keyCode, 99);
}

void TestEventRecorder::hearsOurClassesOnlyAndSkipsIgnoredNames()
{
    DerivedEmitter emitter;
    EventRecorder recorder;
    recorder.attach(&emitter);
    // Signals named in ignore are skipped.
    recorder.ignore({QStringLiteral("C")});

    // The name and title changes emit signals declared by QObject and QWidget, and they are
    // expected to be left out; only signals of the emitter classes appear.
    emitter.setObjectName(QStringLiteral("renamed"));
    emitter.setWindowTitle(QStringLiteral("retitled"));
    Q_EMIT emitter.C();
    int keyCode = 65;
    Q_EMIT emitter.F(keyCode);
    Q_EMIT emitter.A(1);

    QCOMPARE(recorder.take(), QStringList({"F(65)", "A(1)"}));
}

QUORVEX_TEST_MAIN(TestEventRecorder)
#include "tst_eventrecorder.moc"
