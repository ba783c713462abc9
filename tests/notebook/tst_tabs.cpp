// The tab collection as a host drives it: keys or positions, moves, renames, Changed counts.
#include <quorvex/notebooktabs.h>
#include <quorvex/private/notebooktabs_p.h>

#include "testfixture.h"

#include <QMetaObject>
#include <QScopeGuard>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Members kept off the public interface: a host adds tabs only through Add.
template<typename Tabs>
constexpr bool canAddElement = requires(Tabs& tabs, std::shared_ptr<CNBTabEl> tab)
{
    // Each requires-expression is true only when the call compiles from outside the class, so a
    // private or missing member makes it false; hostsReachOnlyThePublicMembers asserts both are
    // false.
    tabs.AddElement(tab);
};
template<typename Tabs>
constexpr bool canAddKeepingName = requires(Tabs& tabs)
{
    tabs.addKeepingName(QString(), QString());
};

// Builds a fresh collection whose positions follow the list: for {A,B,C}, A is at 1 with tooltip
// "tip A" and C is at 3. The result of add is not checked, so a name refused as a duplicate would
// leave a shorter collection.
std::shared_ptr<CNBTabCol> tabsOf(const QStringList& names)
{
    auto tabs = std::make_shared<CNBTabCol>();
    for (const QString& name : names)
        tabs->add(name, QStringLiteral("tip ") + name);
    return tabs;
}

// Reads captions by position from 1 to Count, so the string shows the visible names in order, for
// example "B,C,A" after A moves to 3. A caption set straight on a tab shows here even though its
// key is unchanged.
QString order(const CNBTabCol& tabs)
{
    QStringList names;
    for (int i = 1; i <= tabs.Count(); ++i)
        names << tabs.at(i)->Name();
    return names.join(QLatin1Char(','));
}

// Counts Changed from construction onwards. Each test builds it after filling the collection, so
// the announcements from the initial adds are not counted.
struct ChangedCounter
{
    // The collection itself is the connection's context, so the lambda goes away with it; the
    // stored connection lets the destructor cut the link earlier.
    explicit ChangedCounter(CNBTabCol& tabs)
        : connection(QObject::connect(&tabs, &CNBTabCol::Changed, &tabs, [this] { ++count; }))
    {
    }
    // The collection announces its own end too; the counter may be gone by then.
    ~ChangedCounter() { QObject::disconnect(connection); }
    QMetaObject::Connection connection;
    int count = 0;
};

} // namespace

class TestTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a key, the member it is passed to, the order expected afterwards, and the
    // text the member returned (empty where it returns nothing). It also gives the joined error
    // reports and how many times Changed fired.
    void keyOrPosition_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("reports");
        QTest::addColumn<int>("changed");
        const auto row = [](const char* tag, QVariant key, const char* member, const char* order, const char* result,
                            const char* reports, int changed) {
            QTest::newRow(tag) << key << QString::fromLatin1(member) << QString::fromLatin1(order)
                               << QString::fromLatin1(result) << QString::fromLatin1(reports) << changed;
        };
        // Position 1 as a number.
        row("1 Item", 1, "Item", "A,B,C", "A", "", 0);
        row("1 Remove", 1, "Remove", "B,C", "", "", 1);
        row("1 Index", 1, "Index", "A,B,C", "1", "", 0);
        // setIndex(key, 3) with key 1 takes A out and puts it last, giving B,C,A. The count of 2
        // matches the two announcements recorded in movesKeepTheOthersInOrderAndShowRealNames.
        row("1 Index let", 1, "IndexLet", "B,C,A", "", "", 2);
        row("1 Rename", 1, "Rename", "Z,B,C", "", "", 1);
        // A text that reads as a number is a position.
        row("\"2\" Item", QStringLiteral("2"), "Item", "A,B,C", "B", "", 0);
        row("\"2\" Remove", QStringLiteral("2"), "Remove", "A,C", "", "", 1);
        row("\"2\" Index", QStringLiteral("2"), "Index", "A,B,C", "2", "", 0);
        row("\"2\" Index let", QStringLiteral("2"), "IndexLet", "A,C,B", "", "", 2);
        row("\"2\" Rename", QStringLiteral("2"), "Rename", "A,Z,C", "", "", 1);
        // Halves go to the even neighbour.
        row("\"2.5\" Item", QStringLiteral("2.5"), "Item", "A,B,C", "B", "", 0);
        row("\"2.5\" Index", QStringLiteral("2.5"), "Index", "A,B,C", "2", "", 0);
        row("\"2.5\" Rename", QStringLiteral("2.5"), "Rename", "A,Z,C", "", "", 1);
        // A name in other letter case.
        row("c Item", QStringLiteral("c"), "Item", "A,B,C", "C", "", 0);
        row("c Remove", QStringLiteral("c"), "Remove", "A,B", "", "", 1);
        row("c Index", QStringLiteral("c"), "Index", "A,B,C", "3", "", 0);
        // C already sits at 3, yet the move still fires Changed twice and leaves the order
        // unchanged.
        row("c Index let", QStringLiteral("c"), "IndexLet", "A,B,C", "", "", 2);
        row("c Rename", QStringLiteral("c"), "Rename", "A,B,Z", "", "", 1);
        // A name no tab has.
        row("missing Item", QStringLiteral("zz"), "Item", "A,B,C", "null", "CNBTabCol.Item:9", 0);
        row("missing Remove", QStringLiteral("zz"), "Remove", "A,B,C", "", "CNBTabCol.Remove:9", 0);
        // Index answers 0 for a name no tab has and reports nothing, unlike Item and Remove.
        row("missing Index", QStringLiteral("zz"), "Index", "A,B,C", "0", "", 0);
        // setIndex and Rename on a missing name also stay silent: no report, no change and no
        // announcement.
        row("missing Index let", QStringLiteral("zz"), "IndexLet", "A,B,C", "", "", 0);
        row("missing Rename", QStringLiteral("zz"), "Rename", "A,B,C", "", "", 0);
        // Positions outside 1..Count.
        row("0 Item", 0, "Item", "A,B,C", "null", "CNBTabCol.Item:9", 0);
        row("0 Remove", 0, "Remove", "A,B,C", "", "CNBTabCol.Remove:9", 0);
        // An out-of-range numeric Index comes back as the number itself, so 0 gives 0 and 4 gives
        // 4, without a report.
        row("0 Index", 0, "Index", "A,B,C", "0", "", 0);
        // setIndex reports a bad position under the name Index, not setIndex.
        row("0 Index let", 0, "IndexLet", "A,B,C", "", "CNBTabCol.Index:9", 0);
        row("0 Rename", 0, "Rename", "A,B,C", "", "CNBTabCol.Rename:9", 0);
        row("4 Item", 4, "Item", "A,B,C", "null", "CNBTabCol.Item:9", 0);
        row("4 Remove", 4, "Remove", "A,B,C", "", "CNBTabCol.Remove:9", 0);
        row("4 Index", 4, "Index", "A,B,C", "4", "", 0);
        row("4 Index let", 4, "IndexLet", "A,B,C", "", "CNBTabCol.Index:9", 0);
        row("4 Rename", 4, "Rename", "A,B,C", "", "CNBTabCol.Rename:9", 0);
    }
    // Every row starts from a fresh A,B,C. The counter and recorder are created after the filling,
    // so only the tested call is counted.
    void keyOrPosition()
    {
        QFETCH(QVariant, key);
        QFETCH(QString, member);
        QFETCH(QString, order);
        QFETCH(QString, result);
        QFETCH(QString, reports);
        QFETCH(int, changed);
        auto tabs = tabsOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        ChangedCounter counter(*tabs);
        ErrorRecorder errors;
        QString got;
        if (member == QLatin1String("Item")) {
            QObject* tab = nullptr;
            // By name, as a host calls it.
            QVERIFY(QMetaObject::invokeMethod(tabs.get(), "Item", Q_RETURN_ARG(QObject*, tab), Q_ARG(QVariant, key)));
            // A null tab is written as "null" so it can be compared with the result column;
            // members that return nothing leave got empty.
            got = tab ? tab->property("Name").toString() : QStringLiteral("null");
        } else if (member == QLatin1String("Remove")) {
            tabs->Remove(key);
        } else if (member == QLatin1String("Index")) {
            got = QString::number(tabs->Index(key));
        } else if (member == QLatin1String("IndexLet")) {
            tabs->setIndex(key, 3);
        } else {
            tabs->Rename(key, QStringLiteral("Z"));
        }
        QCOMPARE(got, result);
        // The global qualifier reaches the helper function, which the local QString named order
        // would otherwise hide.
        QCOMPARE(::order(*tabs), order);
        QCOMPARE(errors.summary().join(QLatin1Char(' ')), reports);
        QCOMPARE(counter.count, changed);
    }

    void movesKeepTheOthersInOrderAndShowRealNames()
    {
        auto tabs = tabsOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        ErrorRecorder errors;
        QStringList seen;
        // Records the order at each Changed. Moving A to 3 gives two entries that both read B,C,A,
        // so neither announcement sees a half-done move.
        const auto watching = connect(tabs.get(), &CNBTabCol::Changed, this, [&] { seen << ::order(*tabs); });
        // The guard runs before seen and tabs are destroyed, so a later Changed, including the
        // collection's own end, never reaches a lambda holding references to gone locals.
        const auto stop = qScopeGuard([&] { disconnect(watching); });
        tabs->setIndex(QStringLiteral("A"), 3);
        QCOMPARE(seen, (QStringList{QStringLiteral("B,C,A"), QStringLiteral("B,C,A")}));
        seen.clear();
        // From B,C,A, moving A to 1 gives A,B,C; moving C to 1 then gives C,A,B.
        tabs->setIndex(QStringLiteral("A"), 1);
        tabs->setIndex(QStringLiteral("C"), 1);
        QCOMPARE(::order(*tabs), QStringLiteral("C,A,B"));
        // The moved tab is still reached by its key and name, and its tooltip went along.
        QCOMPARE(tabs->at(QStringLiteral("c"))->ToolTipText(), QStringLiteral("tip C"));
        QCOMPARE(errors.reports.size(), 0);
        // A target outside 1..Count changes nothing.
        tabs->setIndex(QStringLiteral("A"), 4);
        tabs->setIndex(QStringLiteral("A"), 70000);
        QCOMPARE(::order(*tabs), QStringLiteral("C,A,B"));
        QCOMPARE(errors.summary(),
                 (QStringList{QStringLiteral("CNBTabCol.Index:9"), QStringLiteral("CNBTabCol.Index:6")}));
    }

    void duplicatesAreRefusedBeforeAnythingChanges()
    {
        auto tabs = tabsOf({QStringLiteral("A"), QStringLiteral("B")});
        ChangedCounter counter(*tabs);
        ErrorRecorder errors;
        // "a" matches A whatever the letter case, so add returns false and the count stays 2.
        QVERIFY(!tabs->add(QStringLiteral("a")));
        QCOMPARE(tabs->Count(), 2);
        // Renaming A to "b" would clash with B, so it is refused, and A keeps its position and its
        // key.
        tabs->Rename(QStringLiteral("A"), QStringLiteral("b"));
        QCOMPARE(::order(*tabs), QStringLiteral("A,B"));
        QCOMPARE(tabs->Index(QStringLiteral("A")), 1);
        QCOMPARE(errors.summary(),
                 (QStringList{QStringLiteral("CNBTabCol.Add:457"), QStringLiteral("CNBTabCol.Rename:457")}));
        // Neither refused call fired Changed.
        QCOMPARE(counter.count, 0);
        // The same name in other letter case changes the caption only.
        tabs->Rename(1, QStringLiteral("a"));
        QCOMPARE(tabs->at(1)->Name(), QStringLiteral("a"));
        QCOMPARE(counter.count, 0);
    }

    void renamingANumericNameReleasesItsKey()
    {
        auto tabs = tabsOf({QStringLiteral("7"), QStringLiteral("B")});
        ChangedCounter counter(*tabs);
        ErrorRecorder errors;
        // Renaming the tab called 7 fires Changed once and frees its key, so a new tab named 7 can
        // then be added at the end.
        tabs->Rename(1, QStringLiteral("Seven"));
        QCOMPARE(::order(*tabs), QStringLiteral("Seven,B"));
        QCOMPARE(counter.count, 1);
        QVERIFY(tabs->add(QStringLiteral("7")));
        QCOMPARE(::order(*tabs), QStringLiteral("Seven,B,7"));
        QCOMPARE(errors.reports.size(), 0);
    }

    void directNameAssignmentKeepsTheKey()
    {
        auto tabs = tabsOf({QStringLiteral("A"), QStringLiteral("B")});
        ChangedCounter counter(*tabs);
        ErrorRecorder errors;
        // Assigning the name on the tab itself fires no Changed and does not re-key it.
        tabs->at(1)->setName(QStringLiteral("X"));
        QCOMPARE(counter.count, 0);
        QVERIFY(tabs->Exists(QStringLiteral("x")));
        QVERIFY(!tabs->Exists(QStringLiteral("A")));
        // Names are found through the captions; the key A is still taken.
        QCOMPARE(tabs->Index(QStringLiteral("X")), 1);
        // add checks keys, not captions, so A is refused even while the caption reads X.
        QVERIFY(!tabs->add(QStringLiteral("A")));
        QCOMPARE(errors.summary(), QStringList{QStringLiteral("CNBTabCol.Add:457")});
        // Rename re-keys the entry the tab stands in, whatever its caption says now.
        tabs->Rename(QStringLiteral("X"), QStringLiteral("Y"));
        QCOMPARE(::order(*tabs), QStringLiteral("Y,B"));
        // After Rename the old key A is released and can be added again.
        QVERIFY(tabs->add(QStringLiteral("A")));
    }

    void clearAnnouncesOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << 0;
        QTest::newRow("five") << 5;
    }
    // Clear fires Changed exactly once, even with no tabs. The names are multiples of ten, so "10"
    // is both a name and a text that reads as a number.
    void clearAnnouncesOnce()
    {
        QFETCH(int, count);
        auto tabs = std::make_shared<CNBTabCol>();
        for (int i = 1; i <= count; ++i)
            tabs->add(QString::number(i * 10));
        ChangedCounter counter(*tabs);
        tabs->Clear();
        QCOMPARE(tabs->Count(), 0);
        QCOMPARE(counter.count, 1);
        // The keys went with the tabs.
        tabs->add(QStringLiteral("10"));
        QCOMPARE(tabs->Count(), 1);
    }

    void hostsKeepTabsAliveAndCallByName()
    {
        auto tabs = tabsOf({QStringLiteral("A")});
        // at hands back a shared pointer, so the host's copy keeps the tab alive after Remove
        // drops it from the collection.
        const auto kept = tabs->at(1);
        tabs->Remove(1);
        QCOMPARE(kept->Name(), QStringLiteral("A"));
        // Count is a method, not a property.
        QCOMPARE(tabs->metaObject()->indexOfProperty("Count"), -1);
        int count = -1;
        // Count, Add and setIndex are all reached through the meta-object, the way a host without
        // the C++ header reaches them.
        QVERIFY(QMetaObject::invokeMethod(tabs.get(), "Count", Q_RETURN_ARG(int, count)));
        QCOMPARE(count, 0);
        QObject* added = nullptr;
        QVERIFY(QMetaObject::invokeMethod(tabs.get(), "Add", Q_RETURN_ARG(QObject*, added),
                                          Q_ARG(QString, QStringLiteral("N")), Q_ARG(QString, QStringLiteral("t"))));
        QVERIFY(added);
        QCOMPARE(added->property("ToolTipText").toString(), QStringLiteral("t"));
        QVERIFY(QMetaObject::invokeMethod(tabs.get(), "setIndex", Q_ARG(QVariant, QStringLiteral("N")), Q_ARG(int, 1)));
    }

    void addElementInsertsWithoutAnnouncing()
    {
        auto tabs = tabsOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        ChangedCounter counter(*tabs);
        auto d = std::make_shared<CNBTabEl>();
        d->setName(QStringLiteral("D"));
        // Insertion traced: with 2 and 0, D goes in at position 2 ahead of B. With 0 and 4, E
        // lands after the fourth tab, C. With no positions, F goes last. None of these fires
        // Changed.
        CNBInternal::addElement(*tabs, d, 2, 0);
        auto e = std::make_shared<CNBTabEl>();
        e->setName(QStringLiteral("E"));
        CNBInternal::addElement(*tabs, e, 0, 4);
        auto f = std::make_shared<CNBTabEl>();
        f->setName(QStringLiteral("F"));
        CNBInternal::addElement(*tabs, f);
        QCOMPARE(::order(*tabs), QStringLiteral("A,D,B,C,E,F"));
        QCOMPARE(counter.count, 0);
    }

    void hostsReachOnlyThePublicMembers()
    {
        QVERIFY(!canAddElement<CNBTabCol>);
        QVERIFY(!canAddKeepingName<CNBTabCol>);
    }
};

QUORVEX_TEST_MAIN(TestTabs)
#include "tst_tabs.moc"
