/*
 * Tests the pick list's item collection, which keeps all items in one absolute order while each
 * item's Selected flag puts it on the left (false) or right (true) side. AbsIndex and ItemBySide
 * turn a side and a 1-based position within that side into an absolute position or an item, while
 * Item and at look up by absolute position. Changes are watched through the collection's Add,
 * Remove and SelectChanged signals, recorded as text by EventRecorder, and bad positions through
 * ErrorRecorder. CPLInternal gives the tests the walk and side counts a host cannot reach, and a
 * seeded random run checks counted positions against a plain walk.
 */
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/picklistcollection.h>
#include <quorvex/private/picklistcollection_p.h>

#include <QMetaObject>
#include <QRandomGenerator>

#include <memory>

using namespace quorvex;
using quorvex::test::ErrorRecorder;
using quorvex::test::EventRecorder;

namespace {
// Members kept off the public interface: a host walks the items and counts a side only through
// the collection's own members.
template<typename Col>
constexpr bool canCountSide = requires(Col& c)
{
    // Each check is true only when the call compiles from here; internalsAreOffTheInterface
    // asserts all three are false.
    c.sideCount(true);
};
template<typename Col>
constexpr bool canWalk = requires(Col& c)
{
    c.forEach([](CPLListItem&) {});
};
template<typename Col>
constexpr bool canFindByIdentity = requires(Col& c, CPLListItem* item)
{
    c.GetIndex(item);
};

/// A (left), B (right), C (left), with the events of the filling already taken.
struct Abc
{
    std::shared_ptr<CPLListCol> col = std::make_shared<CPLListCol>();
    EventRecorder events;
    Abc()
    {
        col->Add(QStringLiteral("A"));
        col->Add(QStringLiteral("B"), QString(), true);
        col->Add(QStringLiteral("C"));
        events.attach(col.get());
    }
    // Walks items in absolute order and tags each with its side, R for selected and L otherwise,
    // so the filled fixture reads "ALBRCL".
    QString names() const
    {
        QString out;
        CPLInternal::forEach(*col,
                             [&](const CPLListItem& item) { out += item.Name() + (item.Selected() ? u'R' : u'L'); });
        return out;
    }
};

} // namespace

class TestCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows trace A,B,C. The left side holds A then C, so left 2 is absolute 3. The right side
    // holds only B, so right 1 is 2 and right 2 is 0. Position 0 and side 2 both give 0.
    void absIndex_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("absolute");
        QTest::addColumn<QString>("item");
        QTest::newRow("second left") << 0 << 2 << 3 << "C";
        QTest::newRow("first right") << 1 << 1 << 2 << "B";
        QTest::newRow("second right") << 1 << 2 << 0 << "";
        QTest::newRow("left zero") << 0 << 0 << 0 << "";
        QTest::newRow("bad side") << 2 << 1 << 0 << "";
    }
    void absIndex()
    {
        QFETCH(int, side);
        QFETCH(int, index);
        QFETCH(int, absolute);
        QFETCH(QString, item);
        Abc abc;
        ErrorRecorder errors;
        // AbsIndex answers 0 for a position that names no item and reports nothing.
        QCOMPARE(abc.col->AbsIndex(side, index), absolute);
        QVERIFY(errors.reports.isEmpty());
        CPLListItem* found = abc.col->ItemBySide(side, index);
        QCOMPARE(found ? found->Name() : QString(), item);
        // A relative index that names no item is reported once, through Item.
        QCOMPARE(errors.summary(), item.isEmpty() ? QStringList{"CPLListCol.Item:9"} : QStringList{});
    }

    void sideChangesKeepBothOrders()
    {
        Abc abc;
        ErrorRecorder errors;
        // Selecting A moves it to the right and to the end of the absolute order, so ALBRCL
        // becomes BRCLAR.
        abc.col->Item(1)->setSelected(true);
        QCOMPARE(abc.events.take(), QStringList{"SelectChanged(1,0,1)"});
        // The moved item is last of its side in the order, as its entry is last of its list.
        QCOMPARE(abc.names(), QStringLiteral("BRCLAR"));
        abc.col->ItemBySide(1, 1)->setSelected(false); // B, first on the right
        QCOMPARE(abc.events.take(), QStringList{"SelectChanged(0,0,1)"});
        // Deselecting B likewise sends it to the end, so BRCLAR becomes CLARBL.
        QCOMPARE(abc.names(), QStringLiteral("CLARBL"));
        // The same value again raises nothing.
        abc.col->Item(1)->setSelected(false);
        QVERIFY(abc.events.take().isEmpty());
        QVERIFY(errors.reports.isEmpty());
    }

    void removeReportsRelativeIndex()
    {
        Abc abc;
        // Removing absolute 2, which is B, reports B's position within its side together with that
        // side, Remove(1,true), not the absolute index.
        abc.col->Remove(2);
        QCOMPARE(abc.events.take(), QStringList{"Remove(1,true)"});
        abc.col->Remove(2); // C, second on the left
        QCOMPARE(abc.events.take(), QStringList{"Remove(2,false)"});
        QCOMPARE(abc.names(), QStringLiteral("AL"));
    }

    void addOnTheRightRaisesOnlyAdd()
    {
        Abc abc;
        CPLListItem* d = abc.col->Add(QStringLiteral("D"), QStringLiteral("tag"), true);
        QCOMPARE(abc.events.take(), QStringList{"Add(4,true)"});
        QVERIFY(d);
        QCOMPARE(d->Tag(), QStringLiteral("tag"));
        QCOMPARE(abc.col->Count(), 4);
    }

    void clearRemovesEachAtTheFront()
    {
        Abc abc;
        // B is kept outside the collection through the shared pointer that at returns.
        const std::shared_ptr<CPLListItem> kept = abc.col->at(2);
        abc.col->Clear();
        // Clear removes from the front each time, so every event reports position 1, with the
        // sides of A, B and C in turn.
        QCOMPARE(abc.events.take(), (QStringList{"Remove(1,false)", "Remove(1,true)", "Remove(1,false)"}));
        QCOMPARE(abc.col->Count(), 0);
        // The detached item still takes the new value but raises no event.
        kept->setSelected(false);
        QVERIFY(abc.events.take().isEmpty());
        QVERIFY(!kept->Selected());
    }

    void itemOutOfRangeIsReported()
    {
        Abc abc;
        ErrorRecorder errors;
        // Item(0) and Item(4) report code 9, and at(70000) reports code 6 under Item. Remove(9)
        // reports under Remove and leaves all three items in place.
        QVERIFY(!abc.col->Item(0));
        QVERIFY(!abc.col->Item(4));
        QVERIFY(!abc.col->at(70000));
        abc.col->Remove(9);
        QCOMPARE(errors.summary(),
                 (QStringList{"CPLListCol.Item:9", "CPLListCol.Item:9", "CPLListCol.Item:6", "CPLListCol.Remove:9"}));
        QCOMPARE(abc.col->Count(), 3);
    }

    void itemOutlivesItsCollection()
    {
        ErrorRecorder errors;
        std::shared_ptr<CPLListItem> kept;
        {
            // The collection is destroyed at the end of this block while kept still holds A.
            auto col = std::make_shared<CPLListCol>();
            col->Add(QStringLiteral("A"));
            kept = col->at(1);
        }
        kept->setSelected(true);
        QVERIFY(kept->Selected());
        QVERIFY(errors.reports.isEmpty());
    }

    void handlerClearingDuringClearStopsCleanly()
    {
        Abc abc;
        ErrorRecorder errors;
        int removes = 0;
        // qOverload picks the Remove signal, which takes a qint16 position and a side, rather than
        // the Remove method. The handler clears again during the first removal.
        connect(abc.col.get(), qOverload<qint16, bool>(&CPLListCol::Remove), this, [&] {
            if (++removes == 1)
                abc.col->Clear();
        });
        abc.col->Clear();
        // The inner Clear removes the two remaining items and the outer one ends without further
        // removals, so three signals fire in all.
        QCOMPARE(removes, 3);
        QCOMPARE(abc.col->Count(), 0);
        QVERIFY(errors.reports.isEmpty());
    }

    void fullCollectionRefusesTheNextItem()
    {
        auto col = std::make_shared<CPLListCol>();
        // Even i goes right, so 16384 items sit on the right, and the last of them is at absolute
        // 32767.
        for (int i = 0; i < 32767; ++i)
            col->Add(QString(), QString(), i % 2 == 0);
        EventRecorder events;
        events.attach(col.get());
        ErrorRecorder errors;
        // The next Add is refused with code 6; it adds nothing and raises no event.
        QVERIFY(!col->Add(QStringLiteral("one too many")));
        QCOMPARE(errors.summary(), QStringList{"CPLListCol.Add:6"});
        QCOMPARE(col->Count(), 32767);
        QVERIFY(events.take().isEmpty());
        QCOMPARE(col->AbsIndex(1, 16384), 32767);
    }

    void membersAndEventsByName()
    {
        auto col = std::make_shared<CPLListCol>();
        EventRecorder events;
        events.attach(col.get());
        CPLListItem* item = nullptr;
        // Add is invokable with a CPLListItem* return, and the third argument puts A on the right.
        QVERIFY(QMetaObject::invokeMethod(col.get(), "Add", Q_RETURN_ARG(quorvex::CPLListItem*, item),
                                          Q_ARG(QString, QStringLiteral("A")), Q_ARG(QString, QString()),
                                          Q_ARG(bool, true)));
        QVERIFY(item);
        int count = 0;
        QVERIFY(QMetaObject::invokeMethod(col.get(), "Count", Q_RETURN_ARG(int, count)));
        QCOMPARE(count, 1);
        // Selected is a writable property; setting it false moves A to the left and raises
        // SelectChanged.
        QVERIFY(item->setProperty("Selected", false));
        QVERIFY(QMetaObject::invokeMethod(col.get(), "Remove", Q_ARG(int, 1)));
        QCOMPARE(events.take(), (QStringList{"Add(1,true)", "SelectChanged(0,0,0)", "Remove(1,false)"}));
        // The signal Add(qint16,bool) and the method Add(QString,QString,bool) share a name but
        // not a signature, so both appear in the meta-object.
        QVERIFY(col->metaObject()->indexOfSignal("Add(qint16,bool)") >= 0);
        QVERIFY(col->metaObject()->indexOfMethod("Add(QString,QString,bool)") >= 0);
    }

    // The counted positions agree with a plain walk over the order after many random changes.
    void internalsAreOffTheInterface()
    {
        QVERIFY(!canCountSide<CPLListCol>);
        QVERIFY(!canWalk<CPLListCol>);
        QVERIFY(!canFindByIdentity<CPLListCol>);
        Abc abc;
        // A and C are on the left, so the left count is 2.
        QCOMPARE(int(CPLInternal::sideCount(*abc.col, false)), 2);
    }

    void randomChangesMatchAPlainWalk()
    {
        auto col = std::make_shared<CPLListCol>();
        // The fixed seed makes every run take the same 3000 steps.
        QRandomGenerator random(1313);
        for (int step = 0; step < 3000; ++step) {
            const int count = col->Count();
            const int what = random.bounded(4);
            // With fewer than three items the step always adds, so Remove and Item always get a
            // position from 1 to count.
            if (what == 0 || count < 3)
                col->Add(QString::number(step), QString(), random.bounded(2) == 1);
            else if (what == 1)
                col->Remove(1 + random.bounded(count));
            else
                col->Item(1 + random.bounded(count))->setSelected(random.bounded(2) == 1);
        }
        QVector<CPLListItem*> order;
        CPLInternal::forEach(*col, [&](CPLListItem& item) { order << &item; });
        QCOMPARE(order.size(), col->Count());
        int seen[2] = {0, 0};
        // At each absolute position p, the item must match Item(p), and its running count on its
        // side must map back to p through AbsIndex.
        for (int p = 1; p <= order.size(); ++p) {
            CPLListItem* item = order[p - 1];
            QCOMPARE(col->Item(p), item);
            const int side = item->Selected() ? 1 : 0;
            ++seen[side];
            QCOMPARE(col->AbsIndex(side, seen[side]), p);
        }
        // One past the last left item maps to 0, and the right-side tally must equal
        // sideCount(true).
        QCOMPARE(col->AbsIndex(0, seen[0] + 1), 0);
        QCOMPARE(int(CPLInternal::sideCount(*col, true)), seen[1]);
    }
};

QUORVEX_TEST_MAIN(TestCollection)
#include "tst_collection.moc"
