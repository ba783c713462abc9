// The building blocks of every item collection: the positioned list of shared elements, the
// key-or-position argument, the dirty flag and the rule for collections handed in by a host.
#include "testfixture.h"

#include <quorvex/errors.h>
#include <quorvex/itemkey.h>
#include <quorvex/itemlist.h>

#include <QObject>

#include <memory>

using namespace quorvex;

namespace {

// Element type for the tests; the name lookup reads its name.
struct Named
{
    QString name;
};

// Gives each name its own element, so the list's positions 1, 2, 3, … follow the order of names.
ItemList<Named> namedList(const QStringList& names)
{
    ItemList<Named> list;
    for (const QString& name : names)
        list.append(std::make_shared<Named>(Named{name}));
    return list;
}

QStringList namesIn(const ItemList<Named>& list)
{
    QStringList names;
    for (const auto& item : list)
        names << item->name;
    return names;
}

/// Runs body and gives the number of the Error it raised, or 0.
template<typename Body>
qint32 errorOf(Body&& body)
{
    try {
        body();
    } catch (const Error& e) {
        return e.number();
    }
    // 0 stands for "no error", so tests that expect success compare against 0.
    return 0;
}

// enable_shared_from_this is what lets sharedCollection find the std::shared_ptr that owns an
// object; an object on the stack has none.
class Shareable : public QObject, public std::enable_shared_from_this<Shareable>
{ };

} // namespace

class TestCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyResolves_data();
    void keyResolves();
    void positionsAreOneBased_data();
    void positionsAreOneBased();
    void changesKeepOrderAndTellTheHook();
    void snapshotSurvivesChangesDuringAWalk();
    void listStopsAt16Bits();
    void dirtyFlagTellsOnlyChanges();
    void onlySharedCollectionsAreHandedOver();
};

// Numbers and numeric text, with blanks trimmed, are rounded half to even and used as positions,
// even outside the list. Any other text, including a boolean, is matched against the names without
// regard to case, and the first match wins; no match gives 0. A value that does not fit in 32 bits
// raises Overflow.
void TestCollections::keyResolves_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<qint32>("position");
    QTest::addColumn<qint32>("error");

    QTest::newRow("int") << QVariant(2) << 2 << 0;
    QTest::newRow("16-bit") << QVariant::fromValue(qint16(4)) << 4 << 0;
    QTest::newRow("half rounds to even, down") << QVariant(2.5) << 2 << 0;
    QTest::newRow("half rounds to even, up") << QVariant(3.5) << 4 << 0;
    QTest::newRow("beyond the count is still a position") << QVariant(9) << 9 << 0;
    QTest::newRow("negative") << QVariant(-1) << -1 << 0;
    QTest::newRow("numeric text") << QVariant("3") << 3 << 0;
    QTest::newRow("numeric text with blanks") << QVariant(" 3 ") << 3 << 0;
    QTest::newRow("decimal text") << QVariant("2.0") << 2 << 0;
    QTest::newRow("exponent text") << QVariant("1e1") << 10 << 0;
    QTest::newRow("half text") << QVariant("0.5") << 0 << 0;
    // A name that reads as a number can only be reached by position.
    QTest::newRow("numeric name") << QVariant("42") << 42 << 0;
    QTest::newRow("name, other case") << QVariant("BETA") << 2 << 0;
    QTest::newRow("name") << QVariant("Gamma") << 4 << 0;
    QTest::newRow("first of two equal names") << QVariant("alpha") << 1 << 0;
    QTest::newRow("unknown name") << QVariant("delta") << 0 << 0;
    QTest::newRow("name with blanks is not trimmed") << QVariant(" beta") << 0 << 0;
    QTest::newRow("empty text") << QVariant("") << 0 << 0;
    QTest::newRow("inf is a name") << QVariant("INF") << 6 << 0;
    QTest::newRow("boolean is a name") << QVariant(true) << 7 << 0;
    QTest::newRow("invalid variant") << QVariant() << 0 << 0;
    QTest::newRow("too large") << QVariant(3e9) << 0 << qint32(ErrorCode::Overflow);
    QTest::newRow("too large as text") << QVariant("-3e9") << 0 << qint32(ErrorCode::Overflow);
}

void TestCollections::keyResolves()
{
    QFETCH(QVariant, key);
    QFETCH(qint32, position);
    QFETCH(qint32, error);

    // Positions: Alpha 1, beta 2, 42 3, Gamma 4, ALPHA 5, inf 6, True 7; the key "42" resolves to
    // position 42, never to the element named "42".
    const ItemList<Named> list = namedList({"Alpha", "beta", "42", "Gamma", "ALPHA", "inf", "True"});
    qint32 resolved = 0;
    // When an error is raised, resolved keeps 0, which is why the Overflow rows expect position 0.
    QCOMPARE(errorOf([&] { resolved = resolveItemKey(list, key, [](const Named& n) { return n.name; }); }), error);
    QCOMPARE(resolved, position);
}

void TestCollections::positionsAreOneBased_data()
{
    QTest::addColumn<qint32>("position");
    QTest::addColumn<QString>("found");

    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << "a";
    QTest::newRow("3") << 3 << "c";
    QTest::newRow("4") << 4 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestCollections::positionsAreOneBased()
{
    QFETCH(qint32, position);
    QFETCH(QString, found);

    ItemList<Named> list = namedList({"a", "b", "c"});
    // Positions run from 1 to count; any other raises SubscriptOutOfRange in both at() and take(),
    // and a failed take leaves the count at 3.
    const qint32 expectedError = found.isEmpty() ? ErrorCode::SubscriptOutOfRange : 0;
    QString atName;
    QCOMPARE(errorOf([&] { atName = list.at(position)->name; }), expectedError);
    QCOMPARE(atName, found);
    QString takenName;
    QCOMPARE(errorOf([&] { takenName = list.take(position)->name; }), expectedError);
    QCOMPARE(takenName, found);
    QCOMPARE(list.count(), qint16(found.isEmpty() ? 3 : 2));
}

void TestCollections::changesKeepOrderAndTellTheHook()
{
    ItemList<Named> list = namedList({"a", "c"});
    QStringList told;
    // The hook gets the kind of change and the position it concerns; the expected strings assume
    // Added, Removed and Cleared convert to 0, 1 and 2.
    list.setChangeHook([&](ItemListChange change, qint16 position) {
        const char* names[] = {"Added", "Removed", "Cleared"};
        told << QStringLiteral("%1(%2)").arg(QLatin1String(names[int(change)])).arg(position);
    });

    // Inserting at 2 puts b between a and c. Inserting at 4, which is count + 1, adds at the end,
    // as append does at 5; 7 is past that and fails.
    list.insert(2, std::make_shared<Named>(Named{"b"}));
    list.insert(4, std::make_shared<Named>(Named{"d"}));
    list.append(std::make_shared<Named>(Named{"e"}));
    QCOMPARE(namesIn(list), QStringList({"a", "b", "c", "d", "e"}));
    QCOMPARE(errorOf([&] { list.insert(7, std::make_shared<Named>(Named{"x"})); }),
             qint32(ErrorCode::SubscriptOutOfRange));

    // A taken element lives on with whoever holds it.
    const std::shared_ptr<Named> c = list.take(3);
    QCOMPARE(c->name, QStringLiteral("c"));
    // A use count of 1 shows the list no longer holds the taken element.
    QCOMPARE(c.use_count(), 1);
    // positionOf gives 0 for an element that is not in the list.
    QCOMPARE(list.positionOf(c.get()), qint16(0));
    QCOMPARE(list.positionOf(list.at(3).get()), qint16(3));

    list.clear();
    QVERIFY(list.isEmpty());
    // clear() is reported once, with position 0.
    QCOMPARE(told, QStringList({"Added(2)", "Added(4)", "Added(5)", "Removed(3)", "Cleared(0)"}));
}

void TestCollections::snapshotSurvivesChangesDuringAWalk()
{
    ItemList<Named> list = namedList({"a", "b", "c"});
    QStringList walked;
    // The walk runs over a copy, so it still visits all three elements while each step takes the
    // first one out of the live list.
    for (const auto& item : list.snapshot()) {
        walked << item->name;
        // What a handler might do while the walk runs.
        if (!list.isEmpty())
            list.take(1);
    }
    QCOMPARE(walked, QStringList({"a", "b", "c"}));
    QCOMPARE(list.count(), qint16(0));
}

// The count is a qint16, so 32767 elements is the limit, and append and insert both raise Overflow
// beyond it.
void TestCollections::listStopsAt16Bits()
{
    ItemList<Named> list;
    const auto item = std::make_shared<Named>();
    // The same element is added 32767 times; duplicates are allowed.
    for (int i = 0; i < 32767; ++i)
        list.append(item);
    QCOMPARE(list.count(), qint16(32767));
    QCOMPARE(errorOf([&] { list.append(item); }), qint32(ErrorCode::Overflow));
    QCOMPARE(errorOf([&] { list.insert(1, item); }), qint32(ErrorCode::Overflow));
    QCOMPARE(list.count(), qint16(32767));
}

// set() reports whether the value actually changed, not the value itself.
void TestCollections::dirtyFlagTellsOnlyChanges()
{
    DirtyFlag dirty;
    QCOMPARE(dirty.value(), false);
    QCOMPARE(dirty.set(false), false);
    QCOMPARE(dirty.set(true), true);
    QCOMPARE(dirty.set(true), false);
    QCOMPARE(dirty.value(), true);
    QCOMPARE(dirty.set(false), true);
    QCOMPARE(dirty.value(), false);
}

// nullptr gives nullptr; an object owned by a std::shared_ptr gives that owner; any other object
// raises InvalidPropertyValue with "shared" in its description.
void TestCollections::onlySharedCollectionsAreHandedOver()
{
    QCOMPARE(sharedCollection<Shareable>(nullptr), nullptr);

    const auto shared = std::make_shared<Shareable>();
    const std::shared_ptr<Shareable> handedOver = sharedCollection(shared.get());
    QCOMPARE(handedOver, shared);

    Shareable raw;
    try {
        sharedCollection(&raw);
        QFAIL("a collection no std::shared_ptr owns was accepted");
    } catch (const Error& e) {
        QCOMPARE(e.number(), qint32(ErrorCode::InvalidPropertyValue));
        QVERIFY(e.description().contains(QStringLiteral("shared")));
    }
}

QUORVEX_TEST_MAIN(TestCollections)
#include "tst_collections.moc"
