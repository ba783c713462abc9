#ifndef QUORVEX_TEST_LISTFIXTURE_H
#define QUORVEX_TEST_LISTFIXTURE_H

// What the lists' tests share: a shown list control created by class name as a host does, its
// item buttons found by number, filled collections and their captions.
#include <quorvex/checklist.h>
#include <quorvex/listcollections.h>
#include <quorvex/optionlist.h>
#include <quorvex/private/listcollections_p.h>
#include <quorvex/registry.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace quorvex::test {

inline QStringList captions(const ListItemCollection& col)
{
    QStringList out;
    for (const auto& item : col.items())
        out << item->Caption();
    return out;
}

template<typename Col>
std::shared_ptr<Col> filled(const QStringList& names)
{
    auto col = std::make_shared<Col>();
    for (const QString& name : names)
        col->addItem(name);
    return col;
}

/// A shown list control of a given pixel size inside a window, 10 pixels in.
template<typename Control, typename Button>
struct ShownList
{
    ShownList(const QString& classId, QSize size, const QString& buttonName, const QString& prefix)
        : buttonName(buttonName)
        , prefix(prefix)
    {
        window.resize(size + QSize(40, 40));
        list = qobject_cast<Control*>(createControl(classId, &window));
        list->move(10, 10);
        list->resize(size);
        window.show();
    }
    /// Adds n items captioned with the prefix and their number from 1.
    void add(int n)
    {
        for (int i = 1; i <= n; ++i)
            list->ListItems()->addItem(prefix + QString::number(i));
    }
    /// The button of the item at a position.
    Button* button(int position) const
    {
        return buttonByNumber(CLSInternal::controlIndex(*list->ListItems()->at(position)));
    }
    /// Element n of the button array (0 is the hidden template).
    Button* buttonByNumber(int number) const
    {
        for (Button* b : list->template findChildren<Button*>(buttonName)) {
            if (b->property("Index").toInt() == number)
                return b;
        }
        return nullptr;
    }

    QWidget window;
    Control* list = nullptr;
    const QString buttonName;
    const QString prefix;
};

/// A shown option list, 300 × 200 pixels unless told.
struct OptionFixture : ShownList<OptionList, QRadioButton>
{
    explicit OptionFixture(QSize size = QSize(300, 200))
        : ShownList(QStringLiteral("Quorvex.OptionList"), size, QStringLiteral("optItem"), QStringLiteral("Item "))
    {
    }
    QScrollBar* scrollBar() const { return list->findChild<QScrollBar*>(QStringLiteral("VScroll")); }
    QWidget* viewport() const { return list->findChild<QWidget*>(QStringLiteral("picBack")); }
};

/// A shown check list, 200 × 150 pixels unless told.
struct CheckFixture : ShownList<CheckList, QCheckBox>
{
    explicit CheckFixture(QSize size = QSize(200, 150))
        : ShownList(QStringLiteral("Quorvex.CheckList"), size, QStringLiteral("chkItem"), QStringLiteral("Check "))
    {
    }
};

/// The names screen readers hear for the item buttons a user sees, found through the control's
/// accessibility tree.
inline QStringList accessibleItemNames(QWidget* control)
{
    QStringList names;
    const auto walk = [&](auto&& self, QAccessibleInterface* node) -> void {
        if (!node)
            return;
        const QAccessible::Role role = node->role();
        if ((role == QAccessible::RadioButton || role == QAccessible::CheckBox) && !node->state().invisible)
            names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            self(self, node->child(i));
    };
    walk(walk, QAccessible::queryAccessibleInterface(control));
    return names;
}

/// Checks that each item button shows its whole caption, that its drawn text lies within what
/// its parents leave visible, and that no two texts meet.
template<typename Control>
void verifyCaptionsWhole(Control* list, const QStringList& captions, const char* buttonName)
{
    QList<QRect> texts;
    for (QAbstractButton* b : list->template findChildren<QAbstractButton*>(QString::fromLatin1(buttonName))) {
        const int index = b->property("Index").toInt();
        if (index == 0)
            continue;
        const auto item = list->ListItems()->at(index);
        QVERIFY(item);
        QCOMPARE(b->text(), item->Caption());
        // The text as the style draws it, in the list's coordinates.
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const bool radio = qobject_cast<QRadioButton*>(b);
        const QRect contents = b->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
        QRect text(contents.topLeft(), QSize(b->fontMetrics().horizontalAdvance(b->text()), contents.height()));
        text.translate(b->mapTo(list, QPoint(0, 0)));
        QRect visible = list->rect();
        for (QWidget* w = b; w != list; w = w->parentWidget())
            visible &= QRect(w->mapTo(list, QPoint(0, 0)), w->size());
        QVERIFY2(visible.contains(text), qPrintable(item->Caption()));
        for (const QRect& other : std::as_const(texts))
            QVERIFY2(!other.intersects(text), qPrintable(item->Caption()));
        texts << text;
    }
    QCOMPARE(texts.size(), captions.size());
}

/// The rows of captionsWholeAtTheSizeHint: captions, long and short, in one or more columns.
inline void captionsAtTheSizeHintRows()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("columns");
    const QStringList longOnes{"Top",
                               "Topping with extra cheese and olives",
                               "Bike with a very long name indeed",
                               "Four",
                               "Five",
                               "Six",
                               "Seven",
                               "Eight"};
    QTest::newRow("one column") << longOnes << 1;
    QTest::newRow("three columns") << longOnes << 3;
    QTest::newRow("short captions") << QStringList{"A", "B"} << 1;
}

/// A list in a layout, its form at the form's size hint, takes its own size hint and shows
/// every caption of the row whole.
template<typename Control>
void verifyCaptionsWholeAtTheSizeHint(const QString& classId, const char* buttonName)
{
    QFETCH(QStringList, captions);
    QFETCH(int, columns);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = qobject_cast<Control*>(createControl(classId, &form));
    layout->addWidget(list);
    list->setColumns(columns);
    for (const QString& caption : captions)
        list->ListItems()->addItem(caption);
    // adjustSize would hold the form within two thirds of the screen.
    form.resize(form.sizeHint());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(list->size(), list->sizeHint());
    verifyCaptionsWhole(list, captions, buttonName);
}

/// Captions too long for a narrow list are drawn cut and heard whole, also after a change.
template<typename Fixture>
void verifyAccessibleNamesWhole()
{
    Fixture f(QSize(90, 150));
    const QStringList captions{"Top of the range", "Bike with a very long name"};
    for (const QString& caption : captions)
        f.list->ListItems()->addItem(caption);
    QVERIFY(f.button(2)->text().endsWith(QStringLiteral("...")));
    QCOMPARE(accessibleItemNames(f.list), captions);
    f.list->ListItems()->at(1)->setCaption(QStringLiteral("Bottom of the range"));
    f.list->Refresh();
    QCOMPARE(accessibleItemNames(f.list).value(0), QStringLiteral("Bottom of the range"));
}

} // namespace quorvex::test

#endif
