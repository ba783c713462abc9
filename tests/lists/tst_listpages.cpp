/*
 * Tests the Items property page of the option and check lists. PageFixture creates a control from
 * its class id, creates that class's single property page, adds captions through the control's
 * ListItems "Add" method, and selects the control on the page. In these tests, cmdTab[0] adds an
 * invented name, cmdTab[1] renames through an input box, cmdTab[2] removes after a Yes/No
 * question, and cmdDirection[0] and cmdDirection[1] move the chosen entry up and down. Edits
 * change the page's list box and its working items only; ApplyChanges rebuilds the control's
 * collection from them. Dialogs are answered from queues, so no test waits on a user.
 */
#include "eventrecorder.h"
#include "listfixture.h"
#include "testfixture.h"

#include <quorvex/checklist.h>
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>
#include <quorvex/optionlist.h>
#include <quorvex/private/listpages_p.h>
#include <quorvex/propertypage.h>
#include <quorvex/registry.h>

#include <memory>

using namespace quorvex;
using quorvex::test::captions;
using quorvex::test::ErrorRecorder;
using quorvex::test::ScriptedDialogs;

namespace {

// Reads the list box text by 0-based index, so the result can be compared directly with caption
// lists.
QStringList entries(const ListItemsPage& page)
{
    QStringList out;
    for (int i = 0; i < page.lstItem->ListCount(); ++i)
        out << page.lstItem->List(i);
    return out;
}

/// A list control with items and the page of its class, showing it.
struct PageFixture
{
    explicit PageFixture(const QString& classId, const QStringList& items)
    {
        // The fixture owns both the control and the page through unique_ptr.
        control.reset(createControl(classId));
        const QList<PropertyPage*> pages = createPropertyPages(classId);
        QCOMPARE_EQ(pages.size(), 1);
        // The cast relies on the class having exactly one page, checked just above, and on that
        // page being a ListItemsPage.
        page.reset(static_cast<ListItemsPage*>(pages.first()));
        for (const QString& caption : items) {
            // added receives each new item in turn, so only the last one is kept.
            QMetaObject::invokeMethod(control->property("ListItems").value<QObject*>(), "Add",
                                      Q_RETURN_ARG(QObject*, added), Q_ARG(QString, caption));
        }
        // Selecting the control makes the page load its items into the list box.
        page->setSelectedControls({control.get()});
    }
    ListItemCollection& target() const
    {
        // Reads the collection back through the ListItems property on each call.
        return *qobject_cast<ListItemCollection*>(control->property("ListItems").value<QObject*>());
    }
    // List box entries are 0-based, unlike the 1-based positions of a collection.
    void choose(int entry) { page->lstItem->setListIndex(entry); }
    void press(int tab) { page->cmdTab[tab]->click(); }

    std::unique_ptr<QWidget> control;
    std::unique_ptr<ListItemsPage> page;
    QObject* added = nullptr;
};

/// Answers input boxes from a queue (an empty answer when none is queued) and records each as
/// "title|prompt|preset".
struct RenameDialogs : ScriptedDialogs
{
    // ok is set true only when an answer is queued, so an empty queue reads as a cancelled box
    // that returns empty text.
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override
    {
        inputs << title + QLatin1Char('|') + prompt + QLatin1Char('|') + defaultText;
        if (ok)
            *ok = !inputAnswers.isEmpty();
        return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
    }
    QQueue<QString> inputAnswers;
    QStringList inputs;
};

} // namespace

class TestListPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAreNamedItems();
    void addInventsTheLowestFreeName_data();
    void addInventsTheLowestFreeName();
    void renameAndEmptyAnswer();
    void removeAskedYesOrNo();
    void movesStopAtTheEnds();
    void movesByPositionNotCaption();
    void applyRebuildsTheItemsKeepingItemData();
    void twoSelectedOnlyFirstIsUsed();
};

void TestListPages::pagesAreNamedItems()
{
    PageFixture option(QStringLiteral("Quorvex.OptionList"), {});
    PageFixture check(QStringLiteral("Quorvex.CheckList"), {});
    QCOMPARE(option.page->Caption(), QStringLiteral("Items"));
    QCOMPARE(check.page->Caption(), QStringLiteral("Items"));
    QCOMPARE(option.page->size(), QSize(395, 233));
    QCOMPARE(check.page->size(), QSize(375, 179));
    QCOMPARE(option.page->lstItem->geometry(), QRect(8, 8, 161, 160));
}

void TestListPages::addInventsTheLowestFreeName_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("invented");
    // The invented name is the lowest free number after the prefix, compared case-blind. "Option
    // 1" and "Option 3" leave "Option 2"; "OPTION 1" counts as taken.
    QTest::newRow("gap") << "Quorvex.OptionList" << QStringList{"Option 1", "Option 3"} << "Option 2";
    QTest::newRow("case-blind") << "Quorvex.OptionList" << QStringList{"OPTION 1"} << "Option 2";
    QTest::newRow("check") << "Quorvex.CheckList" << QStringList{"Check 1"} << "Check 2";
}

void TestListPages::addInventsTheLowestFreeName()
{
    QFETCH(QString, classId);
    QFETCH(QStringList, items);
    QFETCH(QString, invented);
    PageFixture f(classId, items);
    f.press(0);
    QCOMPARE(entries(*f.page), items + QStringList{invented});
    QVERIFY(f.page->Changed());
    // Adding marks the page changed but leaves the control's collection untouched.
    QCOMPARE(f.target().Count(), items.size()); // the control is untouched until applied
}

void TestListPages::renameAndEmptyAnswer()
{
    RenameDialogs dialogs;
    PageFixture f(QStringLiteral("Quorvex.OptionList"), {"Option 1", "Option 2"});
    // No current entry: nothing is asked.
    f.press(1);
    QCOMPARE(dialogs.inputs, QStringList());
    f.choose(0);
    QVERIFY(f.page->cmdTab[1]->isEnabled());
    // An empty answer keeps both names and leaves the page unchanged.
    dialogs.inputAnswers.enqueue(QString());
    f.press(1);
    QCOMPARE(entries(*f.page), (QStringList{"Option 1", "Option 2"}));
    QVERIFY(!f.page->Changed());
    dialogs.inputAnswers.enqueue(QStringLiteral("Alpha"));
    f.press(1);
    // The box is titled Rename and preset with the current name.
    QCOMPARE(dialogs.inputs.last(), QStringLiteral("Rename|Enter the new name.|Option 1"));
    QCOMPARE(entries(*f.page), (QStringList{"Alpha", "Option 2"}));
    // Moved down, it keeps its name; the freed name is invented again.
    f.page->cmdDirection[1]->click();
    QCOMPARE(entries(*f.page), (QStringList{"Option 2", "Alpha"}));
    f.press(0);
    QCOMPARE(entries(*f.page), (QStringList{"Option 2", "Alpha", "Option 1"}));
}

void TestListPages::removeAskedYesOrNo()
{
    ScriptedDialogs dialogs;
    PageFixture f(QStringLiteral("Quorvex.CheckList"), {"a", "b"});
    f.choose(1);
    // Answering No keeps both entries; the question is asked once.
    dialogs.answers.enqueue(MsgBox::No);
    f.press(2);
    QCOMPARE(entries(*f.page), (QStringList{"a", "b"}));
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Do you wish to remove the selected item?")});
    dialogs.answers.enqueue(MsgBox::Yes);
    f.press(2);
    QCOMPARE(entries(*f.page), QStringList{"a"});
    QCOMPARE(captions(f.page->workingItems()), QStringList{"a"});
    // Answering Yes removes the entry from both the list box and the working items. No entry is
    // chosen afterwards (-1), so rename, remove and both move buttons are disabled.
    QCOMPARE(f.page->lstItem->ListIndex(), -1);
    QVERIFY(!f.page->cmdTab[1]->isEnabled());
    QVERIFY(!f.page->cmdTab[2]->isEnabled());
    QVERIFY(!f.page->cmdDirection[0]->isEnabled());
    QVERIFY(!f.page->cmdDirection[1]->isEnabled());
}

void TestListPages::movesStopAtTheEnds()
{
    PageFixture f(QStringLiteral("Quorvex.OptionList"), {"a", "b", "c"});
    f.choose(0);
    // Moving up from the top and down from the bottom do nothing, and the page stays unchanged.
    f.page->cmdDirection[0]->click();
    f.choose(2);
    f.page->cmdDirection[1]->click();
    QCOMPARE(entries(*f.page), (QStringList{"a", "b", "c"}));
    QVERIFY(!f.page->Changed());
    f.page->cmdDirection[0]->click();
    QCOMPARE(entries(*f.page), (QStringList{"a", "c", "b"}));
    // Moving entry 2 up swaps it with "b", and the choice follows it to index 1.
    QCOMPARE(f.page->lstItem->ListIndex(), 1);
}

void TestListPages::movesByPositionNotCaption()
{
    ErrorRecorder errors;
    // The two "x" entries share a caption, so the moves must follow list position. After two moves
    // up, the second "x" is first, the working items match the list box, and nothing is reported.
    PageFixture f(QStringLiteral("Quorvex.OptionList"), {"1", "x", "x"});
    f.choose(2);
    f.page->cmdDirection[0]->click();
    f.page->cmdDirection[0]->click();
    QCOMPARE(entries(*f.page), (QStringList{"x", "1", "x"}));
    QCOMPARE(captions(f.page->workingItems()), entries(*f.page));
    QVERIFY(errors.reports.isEmpty());
}

void TestListPages::applyRebuildsTheItemsKeepingItemData()
{
    ScriptedDialogs dialogs;
    PageFixture f(QStringLiteral("Quorvex.OptionList"), {"a", "b", "c"});
    // Each item gets ItemData 10, 20 and 30; the page is then selected again, so it loads these
    // values.
    for (int i = 1; i <= 3; ++i)
        f.target().itemAt(i)->setItemData(10 * i);
    f.page->setSelectedControls({f.control.get()});
    test::EventRecorder recorder;
    recorder.attach(f.control.get());
    f.choose(0);
    f.page->cmdDirection[1]->click();
    f.press(0);
    // Applying clears the control's collection first (three ItemRemoved, then Cleared) and adds
    // the working items again. Each ItemData follows its moved item, the invented item has 0, and
    // the button counter continues to 4.
    f.page->ApplyChanges();
    QCOMPARE(captions(f.target()), (QStringList{"b", "a", "c", "Option 1"}));
    QStringList data;
    for (const auto& item : f.target().items())
        data << QString::number(item->ItemData());
    QCOMPARE(data, (QStringList{"20", "10", "30", "0"}));
    QCOMPARE(CLSInternal::controlIndex(*f.target().itemAt(1)), 4); // new items, new numbers
    QCOMPARE(recorder.events.mid(0, 4), (QStringList{"ItemRemoved", "ItemRemoved", "ItemRemoved", "Cleared"}));
    QVERIFY(recorder.events.contains(QStringLiteral("propertyChanged(BackColor)")));
}

void TestListPages::twoSelectedOnlyFirstIsUsed()
{
    PageFixture f(QStringLiteral("Quorvex.CheckList"), {"first"});
    PageFixture second(QStringLiteral("Quorvex.CheckList"), {"second"});
    // With two controls selected, the page shows and applies to the first control only; the second
    // keeps "second" alone.
    f.page->setSelectedControls({f.control.get(), second.control.get()});
    QCOMPARE(entries(*f.page), QStringList{"first"});
    f.press(0);
    f.page->ApplyChanges();
    QCOMPARE(captions(f.target()), (QStringList{"first", "Check 1"}));
    QCOMPARE(captions(second.target()), QStringList{"second"});
}

QUORVEX_TEST_MAIN(TestListPages)
#include "tst_listpages.moc"
