// "Tab Setup" in the property window: the working copy, its buttons and applying it.
#include <quorvex/notebook.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/linetextbox_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/propertypage.h>
#include <quorvex/registry.h>

#include "eventrecorder.h"
#include "testfixture.h"

#include <QTabWidget>

#include <limits>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Each tab gets the tooltip "tip " plus its name; for example, "A" gets "tip A", which the tooltip
// checks below rely on.
NoteBook* notebookWith(QWidget* parent, const QStringList& tabs)
{
    auto* nb = qobject_cast<NoteBook*>(createControl(QStringLiteral("Quorvex.NoteBook"), parent));
    for (const QString& name : tabs)
        nb->Tabs()->add(name, QStringLiteral("tip ") + name);
    return nb;
}

// Tabs are 1-based, so names are read from 1 through Count; for example, tabs A, B, C give
// "A,B,C".
QString names(CNBTabCol& tabs)
{
    QStringList list;
    for (int i = 1; i <= tabs.Count(); ++i)
        list << tabs.at(i)->Name();
    return list.join(QLatin1Char(','));
}

// Opens a property window on the selection with the notebook's property pages, shows it, and finds
// the first page's tab list and tooltip field by object name.
struct Page
{
    explicit Page(const QList<QObject*>& selection)
        : window(selection, createPropertyPages(QStringLiteral("Quorvex.NoteBook")))
    {
        window.show();
        // value(0) gives null when the window has no pages, which thePageOfTheNotebook checks.
        page = window.pages().value(0);
        list = page->findChild<ListBox*>(QStringLiteral("lstTabs"));
        tip = page->findChild<LineTextBox*>(QStringLiteral("txtToolTipText"));
    }
    // The button is looked up by object name on each call, so a wrong name dereferences a null
    // pointer.
    void press(const char* name) { page->findChild<CommandButton*>(QLatin1String(name))->click(); }
    // List lines are 0-based, unlike the notebook's tabs.
    QString lines() const
    {
        QStringList l;
        for (int i = 0; i < list->ListCount(); ++i)
            l << list->List(i);
        return l.join(QLatin1Char(','));
    }
    bool enabled(const char* name) const { return page->findChild<QWidget*>(QLatin1String(name))->isEnabled(); }

    // Only the window is built in the initializer list; the three pointers start null and are
    // filled in the constructor body once the window is shown.
    PropertyWindow window;
    PropertyPage* page = nullptr;
    ListBox* list = nullptr;
    LineTextBox* tip = nullptr;
};

} // namespace

class TestPagTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh page lists the tabs in order with no line selected, so only Add is enabled, the
    // tooltip field is off, and the Up button carries a picture.
    void thePageOfTheNotebook()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form, {QStringLiteral("A"), QStringLiteral("B")});
        Page p({nb});
        QVERIFY(p.page);
        QCOMPARE(p.page->Caption(), QStringLiteral("Tab Setup"));
        QCOMPARE(p.lines(), QStringLiteral("A,B"));
        // A ListIndex of -1 means no line is selected.
        QCOMPARE(p.list->ListIndex(), -1);
        QVERIFY(!p.enabled("cmdRename") && !p.enabled("cmdDelete") && !p.enabled("cmdUp") && !p.enabled("cmdDown"));
        QVERIFY(p.enabled("cmdAdd"));
        QVERIFY(!p.tip->isEnabled());
        QVERIFY(!p.page->findChild<CommandButton*>(QStringLiteral("cmdUp"))->picture().isEmpty());
    }

    // Add names each new line "Group n" with the lowest free n and appends it. After Group 2 is
    // deleted from "Group 1,Group 2,Group 3", the next Add gives Group 2 again, at the end of the
    // list.
    void groupNamesFillTheGaps()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form, {});
        Page p({nb});
        // dialogs answers the delete confirmation from its answers queue, so Yes is queued before
        // each Delete press.
        ScriptedDialogs dialogs;
        p.press("cmdAdd");
        p.press("cmdAdd");
        p.press("cmdAdd");
        QCOMPARE(p.lines(), QStringLiteral("Group 1,Group 2,Group 3"));
        // The line just added is selected, and its tooltip field is open.
        QCOMPARE(p.list->ListIndex(), 2);
        QVERIFY(p.tip->isEnabled());
        QVERIFY(p.page->Changed());
        p.list->setListIndex(1);
        dialogs.answers.enqueue(MsgBox::Yes);
        p.press("cmdDelete");
        QCOMPARE(p.lines(), QStringLiteral("Group 1,Group 3"));
        // Deleting clears the selection and empties and disables the tooltip field.
        QCOMPARE(p.list->ListIndex(), -1);
        QVERIFY(!p.tip->isEnabled());
        QCOMPARE(p.tip->Text(), QString());
        p.press("cmdAdd");
        QCOMPARE(p.lines(), QStringLiteral("Group 1,Group 3,Group 2"));
        // Nothing reaches the notebook before the host applies.
        QCOMPARE(nb->Tabs()->Count(), 0);
    }

    // "GROUP 1" and "group 2" take their numbers despite the case, but "Group 3 " with a trailing
    // space does not take 3. So the first Add gives Group 3, and the second skips Group 4 to give
    // Group 5.
    void groupNamesPassNamesTakenInAnyCase()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form,
                                    {QStringLiteral("GROUP 1"), QStringLiteral("group 2"), QStringLiteral("Group 4"),
                                     QStringLiteral("Group 3 ")});
        Page p({nb});
        p.press("cmdAdd");
        QCOMPARE(p.list->List(4), QStringLiteral("Group 3"));
        p.press("cmdAdd");
        QCOMPARE(p.list->List(5), QStringLiteral("Group 5"));
    }

    void aSavedFormOfGroupsTakesTheLastFreeName()
    {
        // Every name the page would offer but the last is taken by a tab the form brought.
        const int last = std::numeric_limits<qint16>::max();
        PropertyBag bag;
        // The count is written as an Int16, one below the qint16 maximum.
        bag.writeInt16(QStringLiteral("TabCount"), qint16(last - 1));
        for (int i = 1; i < last; ++i)
            bag.writeText(QStringLiteral("TabName(%1)").arg(i), QStringLiteral("Group %1").arg(i));
        QWidget form;
        NoteBook* nb = notebookWith(&form, {});
        nb->ReadProperties(bag);
        Page p({nb});
        p.press("cmdAdd");
        QCOMPARE(p.list->ListCount(), last);
        QCOMPARE(p.list->List(last - 1), QStringLiteral("Group %1").arg(last));
    }

    // A rename is refused with the same message whether the answer is the line's own name or
    // another tab's, in any case. Surrounding spaces are trimmed, and a null answer counts as a
    // cancel.
    void renameRefusesItsOwnNameAndTrims_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("messages");
        const QString notUnique = QStringLiteral("Tab name is not unique. Multiple tabs can not have the same name.");
        QTest::newRow("own name") << QStringLiteral("A") << QStringLiteral("A,B") << QStringList{notUnique};
        QTest::newRow("own name, other case") << QStringLiteral("a") << QStringLiteral("A,B") << QStringList{notUnique};
        QTest::newRow("another tab's") << QStringLiteral("b") << QStringLiteral("A,B") << QStringList{notUnique};
        QTest::newRow("new, trimmed") << QStringLiteral("  New ") << QStringLiteral("New,B") << QStringList{};
        QTest::newRow("cancelled") << QString() << QStringLiteral("A,B") << QStringList{};
    }
    void renameRefusesItsOwnNameAndTrims()
    {
        QFETCH(QString, answer);
        QFETCH(QString, lines);
        QFETCH(QStringList, messages);
        QWidget form;
        NoteBook* nb = notebookWith(&form, {QStringLiteral("A"), QStringLiteral("B")});
        Page p({nb});
        // inputBox records the prompt, title and default it was given and returns the row's
        // answer; ok is false only for a null answer, which the page takes as a cancel.
        struct Input : ScriptedDialogs
        {
            QString answer, prompt, title, defaultText;
            QString inputBox(const QString& pr, const QString& ti, const QString& de, bool* ok) override
            {
                prompt = pr;
                title = ti;
                defaultText = de;
                if (ok)
                    *ok = !answer.isNull();
                return answer;
            }
        } dialogs;
        dialogs.answer = answer;
        p.list->setListIndex(0);
        p.press("cmdRename");
        QCOMPARE(dialogs.prompt, QStringLiteral("Enter the new name for the selected tab."));
        QCOMPARE(dialogs.title, QStringLiteral("New Tab"));
        QCOMPARE(dialogs.defaultText, QStringLiteral("A"));
        QCOMPARE(p.lines(), lines);
        QCOMPARE(dialogs.messages, messages);
        // Every non-null answer marks the page changed, the refused ones included; only a cancel
        // leaves it unchanged.
        QCOMPARE(p.page->Changed(), !answer.isNull());
        if (answer.isNull())
            QCOMPARE(p.list->ListIndex(), 0);
    }

    // Up on the first line changes nothing and leaves the page unmarked. Two Downs carry A to the
    // bottom, with the selection following, and a third Down on the last line changes nothing
    // more.
    void movesStopAtTheEnds()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        Page p({nb});
        p.list->setListIndex(0);
        p.press("cmdUp");
        QCOMPARE(p.lines(), QStringLiteral("A,B,C"));
        QVERIFY(!p.page->Changed());
        p.press("cmdDown");
        p.press("cmdDown");
        QCOMPARE(p.lines(), QStringLiteral("B,C,A"));
        QCOMPARE(p.list->ListIndex(), 2);
        // The moved line's tooltip shows in the field.
        QCOMPARE(p.tip->Text(), QStringLiteral("tip A"));
        p.press("cmdDown");
        QCOMPARE(p.lines(), QStringLiteral("B,C,A"));
        QVERIFY(p.page->Changed());
    }

    // Answering No leaves the list and the changed flag as they were; Yes removes the line, and
    // the same question is shown both times.
    void deleteAsksFirst()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form, {QStringLiteral("A"), QStringLiteral("B")});
        Page p({nb});
        ScriptedDialogs dialogs;
        p.list->setListIndex(1);
        dialogs.answers.enqueue(MsgBox::No);
        p.press("cmdDelete");
        QCOMPARE(p.lines(), QStringLiteral("A,B"));
        QVERIFY(!p.page->Changed());
        dialogs.answers.enqueue(MsgBox::Yes);
        p.press("cmdDelete");
        QCOMPARE(p.lines(), QStringLiteral("A"));
        QCOMPARE(dialogs.messages,
                 QStringList(2, QStringLiteral("Do you wish to remove the selected item from the collection?")));
    }

    // A tab named "2" is moved and deleted by its line position: "2,A,B" becomes "A,2,B" and then
    // "A,B", with no error reported.
    void numericNamesAreAddressedByTheirLine()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form, {QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("B")});
        Page p({nb});
        ScriptedDialogs dialogs;
        ErrorRecorder errors;
        p.list->setListIndex(0);
        p.press("cmdDown");
        QCOMPARE(p.lines(), QStringLiteral("A,2,B"));
        dialogs.answers.enqueue(MsgBox::Yes);
        p.press("cmdDelete");
        QCOMPARE(p.lines(), QStringLiteral("A,B"));
        QCOMPARE(errors.reports.size(), 0);
    }

    // Selecting a line fills the tooltip field without marking the page; only typing into it does.
    // Apply then writes the text to that tab, which is tab 2 in the notebook's 1-based numbering.
    void onlyUserEditsOfTheTooltipMarkThePage()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form, {QStringLiteral("A"), QStringLiteral("B")});
        Page p({nb});
        p.list->setListIndex(1);
        QCOMPARE(p.tip->Text(), QStringLiteral("tip B"));
        QVERIFY(p.tip->isEnabled());
        QVERIFY(!p.page->Changed());
        p.tip->setFocus();
        // selectAll makes the typed text replace "tip B", so the tooltip becomes exactly "new".
        p.tip->selectAll();
        QTest::keyClicks(p.tip, QStringLiteral("new"));
        QVERIFY(p.page->Changed());
        p.window.apply();
        QCOMPARE(nb->Tabs()->at(2)->ToolTipText(), QStringLiteral("new"));
    }

    // With two notebooks selected, apply writes only the first one. Its selection stays at 2, the
    // second keeps its single tab X, and apart from the ignored resizes the only event is
    // propertyChanged(BackColor).
    void applyWritesTheFirstNotebookAndKeepsItsSelection()
    {
        QWidget form;
        NoteBook* first = notebookWith(&form, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        NoteBook* second = notebookWith(&form, {QStringLiteral("X")});
        first->setSelTab(2);
        Page p({first, second});
        p.press("cmdAdd");
        EventRecorder events;
        events.attach(first);
        events.ignore({QStringLiteral("Resize")});
        p.window.apply();
        QCOMPARE(names(*first->Tabs()), QStringLiteral("A,B,C,Group 1"));
        QCOMPARE(first->Tabs()->at(1)->ToolTipText(), QStringLiteral("tip A"));
        QCOMPARE(names(*second->Tabs()), QStringLiteral("X"));
        QCOMPARE(first->SelTab(), 2);
        QCOMPARE(events.take(), QStringList{QStringLiteral("propertyChanged(BackColor)")});
        QVERIFY(!p.page->Changed());
    }

    // The selected tab 3 is deleted before apply, so SelTab is brought down to the new last tab,
    // 2. This raises TabClick(2) before propertyChanged(SelTab) and then
    // propertyChanged(BackColor).
    void applyClampsASelectionThatNoLongerFits()
    {
        QWidget form;
        NoteBook* nb = notebookWith(&form, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        nb->setSelTab(3);
        Page p({nb});
        ScriptedDialogs dialogs;
        dialogs.answers.enqueue(MsgBox::Yes);
        p.list->setListIndex(2);
        p.press("cmdDelete");
        EventRecorder events;
        events.attach(nb);
        events.ignore({QStringLiteral("Resize")});
        p.window.apply();
        QCOMPARE(nb->SelTab(), 2);
        QCOMPARE(events.take(),
                 (QStringList{QStringLiteral("TabClick(2)"), QStringLiteral("propertyChanged(SelTab)"),
                              QStringLiteral("propertyChanged(BackColor)")}));
    }
};

QUORVEX_TEST_MAIN(TestPagTabs)
#include "tst_pagtabs.moc"
