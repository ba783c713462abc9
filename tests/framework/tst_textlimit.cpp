// Every text a host can give a control, from a caption to an item's tag, holds at most
// maximumTextLength characters: one more is refused with error 380 and changes nothing.

#include "testfixture.h"

#include <quorvex/quorvex.h>

#include <functional>
#include <optional>

using namespace quorvex;
using namespace quorvex::test;

namespace {

/// One way a host hands a control a text: the control is made (and given an item to hold the
/// text, where one is needed), the text set, the stored text read back.
struct TextEntry
{
    // Row label prefix: textsAreBounded_data turns it into a QByteArray and appends the limit
    // case, so each name gives two distinct rows.
    const char* name;
    // Passed to createControl; it must name the class that the setter and getter cast to, because
    // they use the result of as without checking it.
    const char* classId;
    // The single host call under test: with a text of exactly maximumTextLength characters it must
    // store the text silently, and with one more it must fail once and store nothing.
    std::function<void(QWidget*, const QString&)> set;
    // Reads the stored text back; after a refused set it must equal what it returned before the
    // set.
    std::function<QString(QWidget*)> get;
    // Runs before the baseline read; entries whose setter writes to an existing item use it to add
    // that item, so the setter has something to write to.
    std::function<void(QWidget*)> prepare = [](QWidget*) {};
};

// qobject_cast gives nullptr for a widget of another class; none of the table's lambdas check for
// that.
template<typename Control>
Control* as(QWidget* w)
{
    return qobject_cast<Control*>(w);
}

const QList<TextEntry>& entries()
{
    // Built once on first call and shared by the data function and the test, so a row's "entry"
    // index always names the same entry.
    static const QList<TextEntry> table{
        {"calendar title", "Quorvex.Calendar", [](QWidget* w, const QString& s) { as<Calendar>(w)->setTitle(s); },
         [](QWidget* w) { return as<Calendar>(w)->Title(); }},
        {"day caption", "Quorvex.Calendar",
         [](QWidget* w, const QString& s) { as<Calendar>(w)->Days()->at(1)->setCaption(s); },
         [](QWidget* w) { return as<Calendar>(w)->Days()->at(1)->Caption(); }},
        {"day tooltip", "Quorvex.Calendar",
         [](QWidget* w, const QString& s) { as<Calendar>(w)->Days()->at(1)->setToolTipText(s); },
         [](QWidget* w) { return as<Calendar>(w)->Days()->at(1)->ToolTipText(); }},
        {"tool bar button caption", "Quorvex.ToolBar",
         [](QWidget* w, const QString& s) { as<ToolBar>(w)->Buttons()->add(s); },
         [](QWidget* w) {
             // An add that was refused leaves no button, so the getter returns an empty QString
             // instead of reading at(1), which matches the baseline read before any button
             // existed.
             const auto buttons = as<ToolBar>(w)->Buttons();
             return buttons->Count() ? buttons->at(1)->Caption() : QString();
         }},
        {"tool bar button tooltip", "Quorvex.ToolBar",
         [](QWidget* w, const QString& s) { as<ToolBar>(w)->Buttons()->at(1)->setToolTipText(s); },
         [](QWidget* w) { return as<ToolBar>(w)->Buttons()->at(1)->ToolTipText(); },
         [](QWidget* w) { as<ToolBar>(w)->Buttons()->add(QStringLiteral("b")); }},
        {"ribbon button tag", "Quorvex.RibbonBar",
         [](QWidget* w, const QString& s) { as<RibbonBar>(w)->Buttons()->at(1)->setTag(s); },
         [](QWidget* w) { return as<RibbonBar>(w)->Buttons()->at(1)->Tag(); },
         [](QWidget* w) { as<RibbonBar>(w)->Buttons()->add(QStringLiteral("b")); }},
        {"tab name", "Quorvex.NoteBook", [](QWidget* w, const QString& s) { as<NoteBook>(w)->Tabs()->add(s); },
         [](QWidget* w) {
             // Same guard as for tool bar buttons: a refused tab name leaves no tab, and the empty
             // result equals the baseline.
             const auto tabs = as<NoteBook>(w)->Tabs();
             return tabs->Count() ? tabs->at(1)->Name() : QString();
         }},
        {"tab renamed", "Quorvex.NoteBook", [](QWidget* w, const QString& s) { as<NoteBook>(w)->Tabs()->Rename(1, s); },
         [](QWidget* w) { return as<NoteBook>(w)->Tabs()->at(1)->Name(); },
         [](QWidget* w) { as<NoteBook>(w)->Tabs()->add(QStringLiteral("t")); }},
        {"tab tooltip", "Quorvex.NoteBook",
         [](QWidget* w, const QString& s) { as<NoteBook>(w)->Tabs()->add(QStringLiteral("t"), s); },
         [](QWidget* w) {
             // The tooltip arrives as the second argument of add, so a refused tooltip must also
             // stop the tab from being created; the guard then reads an empty QString.
             const auto tabs = as<NoteBook>(w)->Tabs();
             return tabs->Count() ? tabs->at(1)->ToolTipText() : QString();
         }},
        {"option list caption", "Quorvex.OptionList",
         [](QWidget* w, const QString& s) { as<OptionList>(w)->setCaption(s); },
         [](QWidget* w) { return as<OptionList>(w)->Caption(); }},
        {"option item caption", "Quorvex.OptionList",
         [](QWidget* w, const QString& s) { as<OptionList>(w)->ListItems()->addItem(s); },
         [](QWidget* w) {
             // Same guard: a refused item caption must leave the list empty, so the read-back
             // stays the empty baseline.
             const auto items = as<OptionList>(w)->ListItems();
             return items->Count() ? items->at(1)->Caption() : QString();
         }},
        {"check list caption", "Quorvex.CheckList",
         [](QWidget* w, const QString& s) { as<CheckList>(w)->setCaption(s); },
         [](QWidget* w) { return as<CheckList>(w)->Caption(); }},
        {"check item tag", "Quorvex.CheckList",
         [](QWidget* w, const QString& s) { as<CheckList>(w)->ListItems()->at(1)->setTag(s); },
         [](QWidget* w) { return as<CheckList>(w)->ListItems()->at(1)->Tag(); },
         [](QWidget* w) { as<CheckList>(w)->ListItems()->addItem(QStringLiteral("c")); }},
        {"pick list item", "Quorvex.PickList", [](QWidget* w, const QString& s) { as<PickList>(w)->AddItem(0, s); },
         [](QWidget* w) { return as<PickList>(w)->ListCount(0) ? as<PickList>(w)->List(0, 0) : QString(); }},
        {"pick list item written", "Quorvex.PickList",
         [](QWidget* w, const QString& s) { as<PickList>(w)->setList(0, 0, s); },
         [](QWidget* w) { return as<PickList>(w)->List(0, 0); },
         [](QWidget* w) { as<PickList>(w)->AddItem(0, QStringLiteral("p")); }},
    };
    // Returns a reference to the static table; entries are never copied per row.
    return table;
}

} // namespace

class TestTextLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two rows per entry: exactly maximumTextLength characters must be accepted, and
    // maximumTextLength + 1 must be refused.
    void textsAreBounded_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        for (int i = 0; i < entries().size(); ++i) {
            const QByteArray name(entries().at(i).name);
            QTest::newRow(name + ", at the limit") << i << int(maximumTextLength) << true;
            QTest::newRow(name + ", one character past") << i << int(maximumTextLength + 1) << false;
        }
    }

    void textsAreBounded()
    {
        QFETCH(int, entry);
        QFETCH(int, length);
        QFETCH(bool, accepted);
        const TextEntry& e = entries().at(entry);
        // Stack parent for the control, so the control is destroyed when the row ends.
        QWidget form;
        QWidget* control = createControl(QString::fromLatin1(e.classId), &form);
        QVERIFY(control);
        control->resize(300, 200);
        // prepare runs before before is read, so the baseline already includes the item that
        // prepare adds.
        e.prepare(control);
        const QString before = e.get(control);
        // For the refused row this is maximumTextLength + 1 copies of 'W'.
        const QString text(length, QLatin1Char('W'));

        // Collects errors reported while it is alive, so it must exist before the set runs.
        ErrorRecorder errors;
        // Simple accessors of items fail to their caller; everything else reports.
        const std::optional<Error> thrown = errorOf([&] { e.set(control, text); });

        // Accepted means neither route fired: nothing thrown, nothing reported, and the text is
        // stored character for character.
        if (accepted) {
            QVERIFY2(!thrown, qPrintable(thrown ? thrown->description() : QString()));
            QCOMPARE(errors.summary(), QStringList());
            QCOMPARE(e.get(control), text);
            return;
        }
        // The refusal may come as a thrown Error or as a report, so both routes go into one list,
        // and exactly one failure in total must appear.
        QList<Error> failures;
        if (thrown)
            failures << *thrown;
        for (const ErrorReport& report : std::as_const(errors.reports))
            failures << Error(report.number, report.description);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.constFirst().number(), ErrorCode::InvalidPropertyValue);
        // The description must contain the literal "8192"; the check is on text, not on
        // maximumTextLength.
        QVERIFY2(failures.constFirst().description().contains(QStringLiteral("8192")),
                 qPrintable(failures.constFirst().description()));
        // Refusal changes nothing: the stored text is still the pre-set value.
        QCOMPARE(e.get(control), before);
    }
};

QUORVEX_TEST_MAIN(TestTextLimit)
#include "tst_textlimit.moc"
