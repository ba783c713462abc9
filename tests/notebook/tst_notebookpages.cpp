// Widgets on the notebook's pages: placed in the client rectangles, shown for the selected tab
// only, following the tabs, the size and the direction; given back or forgotten as a tab
// widget's pages are; reached by Tab.
#include <quorvex/notebook.h>
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/private/notebook_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include "eventrecorder.h"
#include "testfixture.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

using namespace quorvex;
using namespace quorvex::test;

namespace {

const QStringList threeTabs{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};

/// A notebook with three tabs, tab 2 selected, each tab with a line edit on both pages
/// ("One:L", "One:R"…); the host turns pages as the example does.
struct PagedBook
{
    PagedBook()
    {
        window.resize(400, 300);
        notebook = qobject_cast<NoteBook*>(createControl(QStringLiteral("Quorvex.NoteBook"), &window));
        notebook->resize(320, 240);
        for (const QString& name : threeTabs) {
            notebook->Tabs()->add(name, QString());
            const int tab = notebook->Tabs()->Count();
            for (const int side : {int(NoteBook::psLeftPage), int(NoteBook::psRightPage)}) {
                auto* edit = new QLineEdit;
                edit->setObjectName(name
                                    + (side == NoteBook::psLeftPage ? QStringLiteral(":L") : QStringLiteral(":R")));
                widgets << edit;
                notebook->setPageWidget(tab, side, edit);
            }
        }
        QObject::connect(notebook, &NoteBook::PageTurn, notebook, [this](int direction) {
            notebook->setSelTab(notebook->SelTab() + (direction == NoteBook::ptNext ? 1 : -1));
        });
        notebook->setSelTab(2);
        window.show();
    }
    NoteBookPrivate* d() const { return NoteBookPrivate::get(notebook); }
    Surface* surface() const { return d()->surface; }
    /// The names of the visible page widgets, in the order they were made.
    QString visible() const
    {
        QStringList names;
        for (const QPointer<QLineEdit>& w : widgets)
            if (w && w->isVisibleTo(notebook))
                names << w->objectName();
        return names.join(QLatin1Char(' '));
    }
    /// A press and release of the left button at the middle of a rectangle in twips, where it is drawn.
    void click(const TwipRect& r)
    {
        const QRect logical(twipPixel(r.left), twipPixel(r.top), twipPixel(r.left + r.width) - twipPixel(r.left),
                            twipPixel(r.top + r.height) - twipPixel(r.top));
        const QPointF p = d()->visualPixels(logical).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, p, surface()->mapToGlobal(p), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(surface(), &event);
        }
    }
    /// Where a page's client rectangle is drawn, from the members a host reads.
    QRect clientRect(int side) const
    {
        const int left = side == NoteBook::psLeftPage ? notebook->Page1ClientLeft() : notebook->Page2ClientLeft();
        const QRect logical = twipsToPixelRect(left, notebook->PageClientTop(), notebook->PageClientWidth(),
                                               notebook->PageClientHeight());
        return QStyle::visualRect(notebook->layoutDirection(), notebook->rect(), logical);
    }

    QWidget window;
    NoteBook* notebook = nullptr;
    QList<QPointer<QLineEdit>> widgets; ///< One:L, One:R, Two:L, …
};

} // namespace

class TestNoteBookPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgetsFollowTheTabs_data();
    void widgetsFollowTheTabs();
    void replacedOrRemovedIsGivenBackDeletedIsForgotten();
    void byNameAndBadArguments_data();
    void byNameAndBadArguments();
    void pictureAndBagUnchanged();
    void tabMovesIntoTheShownPage();
};

void TestNoteBookPages::widgetsFollowTheTabs_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("pages"); ///< each tab's left and right widget afterwards
    const QStringList all{QStringLiteral("One:L One:R"), QStringLiteral("Two:L Two:R"),
                          QStringLiteral("Three:L Three:R")};
    QTest::newRow("as set") << ""
                            << "Two:L Two:R" << QStringList() << all;
    QTest::newRow("tab click") << "click tab 3"
                               << "Three:L Three:R" << QStringList{QStringLiteral("TabClick(3) with Three:L Three:R")}
                               << all;
    QTest::newRow("tab click, left side")
        << "click tab 1"
        << "One:L One:R" << QStringList{QStringLiteral("TabClick(1) with One:L One:R")} << all;
    QTest::newRow("page turn") << "turn back"
                               << "One:L One:R" << QStringList{QStringLiteral("TabClick(1) with One:L One:R")} << all;
    QTest::newRow("no tab selected") << "SelTab 0"
                                     << "" << QStringList{QStringLiteral("TabClick(0) with ")} << all;
    QTest::newRow("selected tab removed") << "remove 2"
                                          << "Three:L Three:R" << QStringList() << QStringList{all[0], all[2]};
    // The selection is a position: the tab that moves into it shows.
    QTest::newRow("earlier tab removed") << "remove 1"
                                         << "Three:L Three:R" << QStringList() << QStringList{all[1], all[2]};
    QTest::newRow("tab moved before") << "move Three to 1"
                                      << "One:L One:R" << QStringList() << QStringList{all[2], all[0], all[1]};
    QTest::newRow("resized") << "resize"
                             << "Two:L Two:R" << QStringList() << all;
    QTest::newRow("right to left") << "right to left"
                                   << "Two:L Two:R" << QStringList() << all;
    QTest::newRow("right to left, resized") << "right to left, resize"
                                            << "Two:L Two:R" << QStringList() << all;
}

void TestNoteBookPages::widgetsFollowTheTabs()
{
    QFETCH(QString, change);
    QFETCH(QString, visible);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, pages);
    ErrorRecorder errors;
    PagedBook b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // The host hears TabClick with the new tab's widgets already shown.
    QStringList events;
    connect(b.notebook, &NoteBook::TabClick, this,
            [&](qint16 tab) { events << QStringLiteral("TabClick(%1) with %2").arg(tab).arg(b.visible()); });
    if (change.startsWith(QStringLiteral("right to left")))
        b.notebook->setLayoutDirection(Qt::RightToLeft);
    if (change == QStringLiteral("click tab 3"))
        b.click(b.d()->shown.tabs[2].rect);
    else if (change == QStringLiteral("click tab 1"))
        b.click(b.d()->shown.tabs[0].rect);
    else if (change == QStringLiteral("turn back"))
        b.click(b.d()->shown.arrows[0]);
    else if (change == QStringLiteral("SelTab 0"))
        b.notebook->setSelTab(0);
    else if (change == QStringLiteral("remove 2"))
        b.notebook->Tabs()->Remove(2);
    else if (change == QStringLiteral("remove 1"))
        b.notebook->Tabs()->Remove(1);
    else if (change == QStringLiteral("move Three to 1"))
        b.notebook->Tabs()->setIndex(QStringLiteral("Three"), 1);
    if (change.endsWith(QStringLiteral("resize"))) {
        b.notebook->resize(390, 280);
        QCoreApplication::sendPostedEvents(b.notebook);
    }
    QCOMPARE(b.visible(), visible);
    QCOMPARE(events, heard);
    // Each tab's widgets are where the host put them, after the tabs moved.
    QStringList now;
    for (int tab = 1; tab <= b.notebook->Tabs()->Count(); ++tab) {
        QWidget* left = b.notebook->pageWidget(tab, NoteBook::psLeftPage);
        QWidget* right = b.notebook->pageWidget(tab, NoteBook::psRightPage);
        now << (left ? left->objectName() : QString()) + QLatin1Char(' ') + (right ? right->objectName() : QString());
    }
    QCOMPARE(now, pages);
    // Every widget fills its page's client rectangle as the page is drawn.
    b.notebook->Refresh();
    for (int tab = 1; tab <= b.notebook->Tabs()->Count(); ++tab) {
        for (const int side : {int(NoteBook::psLeftPage), int(NoteBook::psRightPage)}) {
            const QRect expected = b.clientRect(side);
            QCOMPARE(b.notebook->pageWidget(tab, side)->geometry(), expected);
        }
    }
    QVERIFY(!b.clientRect(NoteBook::psLeftPage).intersects(b.clientRect(NoteBook::psRightPage)));
    QVERIFY(errors.reports.isEmpty());
}

void TestNoteBookPages::replacedOrRemovedIsGivenBackDeletedIsForgotten()
{
    ErrorRecorder errors;
    PagedBook b;
    QPointer<QLineEdit> twoLeft = b.widgets[2];
    // Replaced: hidden, not deleted, still the notebook's child for the host to take.
    auto* other = new QLineEdit;
    b.notebook->setPageWidget(2, NoteBook::psLeftPage, other);
    QVERIFY(twoLeft && !twoLeft->isVisibleTo(b.notebook));
    QCOMPARE(twoLeft->parentWidget(), b.notebook);
    QCOMPARE(other->parentWidget(), b.notebook);
    QVERIFY(other->isVisibleTo(b.notebook));
    QCOMPARE(other->geometry(), b.clientRect(NoteBook::psLeftPage));
    // Selecting the tab again leaves the given-back widget alone.
    b.notebook->setSelTab(2);
    QVERIFY(!twoLeft->isVisibleTo(b.notebook));
    // A widget moved to another page leaves the first one empty.
    b.notebook->setPageWidget(3, NoteBook::psRightPage, other);
    QCOMPARE(b.notebook->pageWidget(2, NoteBook::psLeftPage), nullptr);
    QCOMPARE(b.notebook->pageWidget(3, NoteBook::psRightPage), other);
    QVERIFY(!b.widgets[5]->isVisibleTo(b.notebook));
    QVERIFY(!other->isVisibleTo(b.notebook));
    // Null takes a page's widget off.
    b.notebook->setPageWidget(1, NoteBook::psRightPage, nullptr);
    QCOMPARE(b.notebook->pageWidget(1, NoteBook::psRightPage), nullptr);
    QVERIFY(b.widgets[1]);
    // Deleted by the host: forgotten, also when its tab is removed afterwards.
    delete b.widgets[3];
    QCOMPARE(b.notebook->pageWidget(2, NoteBook::psRightPage), nullptr);
    b.notebook->Tabs()->Remove(2);
    b.notebook->setSelTab(1);
    QCOMPARE(b.visible(), QStringLiteral("One:L"));
    // Taken to another parent by the host: its own again.
    QWidget elsewhere;
    b.widgets[0]->setParent(&elsewhere);
    QCOMPARE(b.notebook->pageWidget(1, NoteBook::psLeftPage), nullptr);
    // Another collection: the old tabs' widgets are given back.
    b.notebook->setTabs(std::make_shared<CNBTabCol>());
    QVERIFY(!other->isVisibleTo(b.notebook));
    QCOMPARE(other->parentWidget(), b.notebook);
    QVERIFY(errors.reports.isEmpty());
}

void TestNoteBookPages::byNameAndBadArguments_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("side");
    QTest::addColumn<QStringList>("reports");
    const auto both = [](int number) {
        return QStringList{QStringLiteral("NoteBook.setPageWidget:%1").arg(number),
                           QStringLiteral("NoteBook.pageWidget:%1").arg(number)};
    };
    QTest::newRow("left page") << 1 << 1 << QStringList();
    QTest::newRow("right page") << 3 << 2 << QStringList();
    QTest::newRow("tab 0") << 0 << 1 << both(9);
    QTest::newRow("past the tabs") << 4 << 1 << both(9);
    QTest::newRow("side 0") << 1 << 0 << both(5);
    QTest::newRow("side 3") << 1 << 3 << both(5);
}

void TestNoteBookPages::byNameAndBadArguments()
{
    QFETCH(int, tab);
    QFETCH(int, side);
    QFETCH(QStringList, reports);
    PagedBook b;
    ErrorRecorder errors;
    auto* edit = new QLineEdit;
    QVERIFY(QMetaObject::invokeMethod(b.notebook, "setPageWidget", Q_ARG(int, tab), Q_ARG(int, side),
                                      Q_ARG(QWidget*, edit)));
    QWidget* read = nullptr;
    QVERIFY(QMetaObject::invokeMethod(b.notebook, "pageWidget", Q_RETURN_ARG(QWidget*, read), Q_ARG(int, tab),
                                      Q_ARG(int, side)));
    QCOMPARE(errors.summary(), reports);
    QCOMPARE(read, reports.isEmpty() ? edit : nullptr);
    QCOMPARE(edit->parentWidget() == b.notebook, reports.isEmpty());
    if (!reports.isEmpty())
        delete edit;
}

void TestNoteBookPages::pictureAndBagUnchanged()
{
    // The widgets stand above the drawing: the picture and the saved form are those of a
    // notebook without them.
    PagedBook with;
    QWidget window;
    auto* without = qobject_cast<NoteBook*>(createControl(QStringLiteral("Quorvex.NoteBook"), &window));
    without->resize(320, 240);
    for (const QString& name : threeTabs)
        without->Tabs()->add(name, QString());
    without->setSelTab(2);
    window.show();
    with.notebook->Refresh();
    without->Refresh();
    QCOMPARE(with.surface()->image(), NoteBookPrivate::get(without)->surface->image());
    PropertyBag withBag, withoutBag;
    with.notebook->WriteProperties(withBag);
    without->WriteProperties(withoutBag);
    QVERIFY(withBag == withoutBag);
}

void TestNoteBookPages::tabMovesIntoTheShownPage()
{
    PagedBook b;
    // A page of several fields: Tab goes through them in order.
    auto* group = new QWidget;
    auto* first = new QLineEdit(group);
    first->setObjectName(QStringLiteral("group first"));
    auto* second = new QLineEdit(group);
    second->setObjectName(QStringLiteral("group second"));
    b.notebook->setPageWidget(2, NoteBook::psRightPage, group);
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    b.notebook->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), b.notebook->focusProxy());
    QStringList order;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        order << (focus == b.notebook || focus == b.notebook->focusProxy() ? QStringLiteral("notebook")
                                                                           : focus->objectName());
    }
    QCOMPARE(order,
             (QStringList{QStringLiteral("Two:L"), QStringLiteral("group first"), QStringLiteral("group second")}));
}

QUORVEX_TEST_MAIN(TestNoteBookPages)
#include "tst_notebookpages.moc"
