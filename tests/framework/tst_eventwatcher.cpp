// The event watcher: what it writes for each kind of argument, which signals it hears and from
// whom, and the tests' recorder built on it.
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/eventwatcher.h>

#include <QWidget>

#include <memory>

using quorvex::EventWatcher;
using quorvex::test::EventRecorder;

namespace {

class Emitter : public QWidget
{
    Q_OBJECT

Q_SIGNALS:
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

class TestEventWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsEveryParameterInOrder();
    void referenceParametersShowTheValueAtTheWatchersTurn();
    void hearsOurClassesOnlyAndSkipsIgnoredNames();
    void namesTheSenderAndHearsEachSignalOnce();
    void aDestroyedSenderDropsOut();
};

void TestEventWatcher::recordsEveryParameterInOrder()
{
    Emitter emitter;
    EventRecorder recorder;
    // These expectations match the recorder test because the recorder is built on EventWatcher.
    recorder.attach(&emitter);

    bool cancel = false;
    Q_EMIT emitter.A(-7);
    Q_EMIT emitter.B(cancel, QStringLiteral("x, y"));
    Q_EMIT emitter.C();
    Q_EMIT emitter.D(qint16(2), 1.5, 40);
    Q_EMIT emitter.E();

    QCOMPARE(recorder.take(), QStringList({"A(-7)", "B(false,x, y)", "C", "D(2,1.5,40)", "E(5)"}));
    QVERIFY(recorder.events.isEmpty());
}

void TestEventWatcher::referenceParametersShowTheValueAtTheWatchersTurn()
{
    DerivedEmitter emitter;
    // Direct connections run in connection order, so the recorder sees the value left by handlers
    // connected before attach, and not the one from 730.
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

void TestEventWatcher::hearsOurClassesOnlyAndSkipsIgnoredNames()
{
    DerivedEmitter emitter;
    EventRecorder recorder;
    recorder.attach(&emitter);
    // The inherited F is recorded while C, the ignored name, and the QObject and QWidget change
    // signals are not.
    recorder.ignore({QStringLiteral("C")});

    emitter.setObjectName(QStringLiteral("renamed"));
    emitter.setWindowTitle(QStringLiteral("retitled"));
    Q_EMIT emitter.C();
    int keyCode = 65;
    Q_EMIT emitter.F(keyCode);
    Q_EMIT emitter.A(1);

    QCOMPARE(recorder.take(), QStringList({"F(65)", "A(1)"}));
}

void TestEventWatcher::namesTheSenderAndHearsEachSignalOnce()
{
    DerivedEmitter first;
    DerivedEmitter second;
    Emitter third;
    // eventRaised carries the sender, the signal name and the arguments as strings, and
    // EventWatcher::text joins them into the "Name(args)" form.
    EventWatcher watcher;
    QList<QPair<QObject*, QString>> heard;
    connect(&watcher, &EventWatcher::eventRaised, this,
            [&heard](QObject* sender, const QString& name, const QStringList& arguments) {
                heard.append({sender, EventWatcher::text(name, arguments)});
            });
    watcher.watch(&first);
    watcher.watch(&second);
    // Watching first a second time must not duplicate its signals: A from first is expected once.
    watcher.watch(&first);
    // third is a plain Emitter, so signals of the base class are heard as well.
    watcher.watch(&third);

    int keyCode = 3;
    Q_EMIT second.F(keyCode);
    Q_EMIT first.A(7);
    Q_EMIT third.C();

    // Entries arrive in emission order, each paired with the object that sent it.
    const QList<QPair<QObject*, QString>> expected{
        {&second, QStringLiteral("F(3)")}, {&first, QStringLiteral("A(7)")}, {&third, QStringLiteral("C")}};
    QCOMPARE(heard, expected);
}

void TestEventWatcher::aDestroyedSenderDropsOut()
{
    EventWatcher watcher;
    QStringList heard;
    connect(&watcher, &EventWatcher::eventRaised, this,
            [&heard](QObject*, const QString& name, const QStringList&) { heard << name; });
    auto gone = std::make_unique<Emitter>();
    Emitter stays;
    watcher.watch(gone.get());
    watcher.watch(&stays);
    // gone is destroyed after it was watched, and the watcher must stop treating that object as
    // watched.
    gone.reset();
    // A new object of the same class may take the old one's address; it is not watched.
    Emitter newcomer;
    // newcomer was never watched, so its C must not be heard even if it sits at gone's address.
    Q_EMIT newcomer.C();
    Q_EMIT stays.A(2);

    // Only the surviving watched object's signal is heard.
    QCOMPARE(heard, QStringList{QStringLiteral("A")});
}

QUORVEX_TEST_MAIN(TestEventWatcher)
#include "tst_eventwatcher.moc"
