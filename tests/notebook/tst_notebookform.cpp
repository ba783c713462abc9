// A notebook saved in a form file with a control on one of its pages: the control comes back on
// the notebook, where it was, above the drawing and taking its own clicks.
#include <quorvex/calendar.h>
#include <quorvex/formfile.h>
#include <quorvex/notebook.h>
#include <quorvex/notebooktabs.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include "testfixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace quorvex;
using quorvex::test::errorOf;

class TestNoteBookForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds a notebook with three tabs and tab 2 selected, places a calendar inside page 2's
    // client area, and round-trips the form through JSON. It then checks that the reloaded
    // calendar sits on the reloaded notebook at the same rectangle, and that clicks at that spot
    // reach the calendar without raising PageClick.
    void controlOnAPageReloadsOnTheNotebook()
    {
        // The form and the rectangle are declared outside the block so they survive its closing
        // brace, where the first window and its controls are destroyed; after that, only the JSON
        // carries them.
        FormFile form;
        QRect placed;
        {
            QWidget window;
            auto* book = qobject_cast<NoteBook*>(createControl(QStringLiteral("Quorvex.NoteBook"), &window));
            book->setObjectName(QStringLiteral("book"));
            book->resize(480, 300);
            for (const char* name : {"One", "Two", "Three"})
                book->Tabs()->add(QString::fromLatin1(name));
            // A selection other than the first tab lets the reload show that SelTab itself was
            // saved and restored.
            book->setSelTab(2);
            // Parenting the calendar to the notebook is what makes the notebook its container in
            // the saved form.
            auto* calendar = createControl(QStringLiteral("Quorvex.Calendar"), book);
            calendar->setObjectName(QStringLiteral("cal"));
            // The client members are in twips, and dividing by 15 gives pixels, matching the /15
            // the geometry checks below apply; for example, a Page2ClientLeft of 3000 gives a left
            // of 200. The division is integer and truncates.
            placed = QRect(book->Page2ClientLeft() / 15, book->PageClientTop() / 15, 150, 100);
            calendar->setGeometry(placed);
            // The calendar is listed first: its container is made before it all the same.
            form.addControl(qobject_cast<UserControl*>(calendar));
            form.addControl(book);
        }

        // The container is recorded by the notebook's object name, so both controls need the names
        // set above.
        const FormFile reloaded = FormFile::fromJson(form.toJson());
        QCOMPARE(reloaded.control(QStringLiteral("cal"))->container, QStringLiteral("book"));
        QWidget window;
        window.resize(480, 300);
        const QList<UserControl*> made = reloaded.createControls(&window);
        auto* book = window.findChild<NoteBook*>(QStringLiteral("book"));
        auto* calendar = window.findChild<Calendar*>(QStringLiteral("cal"));
        QVERIFY(book && calendar);
        QCOMPARE(made.size(), 2);
        // The notebook goes on the window passed to createControls, and the calendar goes on its
        // container rather than the window.
        QCOMPARE(book->parentWidget(), &window);
        QCOMPARE(calendar->parentWidget(), book);
        QCOMPARE(calendar->geometry(), placed);
        QCOMPARE(book->SelTab(), 2);

        window.show();
        // childAt and the synthetic click need the widgets mapped, so the window must be exposed
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Above the notebook's drawing, through a repaint, and its clicks are its own.
        book->Refresh();
        // childAt takes notebook coordinates and may return a widget inside the calendar rather
        // than the calendar itself, which is why the next line also accepts a descendant.
        QWidget* hit = book->childAt(placed.center());
        QVERIFY(hit == calendar || calendar->isAncestorOf(hit));
        QSignalSpy pageClicks(book, &NoteBook::PageClick);
        // mapFrom turns the notebook-relative centre into the hit widget's own coordinates;
        // QTest::mouseClick expects those.
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(book, placed.center()));
        QCOMPARE(pageClicks.count(), 0);
    }

    // A form with no container keys loads as a flat list, with every control put on the window
    // given.
    void formsWithoutContainersReadAsBefore()
    {
        const QByteArray old = R"({"format":"quorvex-form","version":1,"controls":[
            {"name":"cal","class":"Quorvex.Calendar","properties":[]}]})";
        QWidget window;
        const QList<UserControl*> made = FormFile::fromJson(old).createControls(&window);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first()->parentWidget(), &window);
    }

    // Rows sit on each side of maximumControlTwips: the bound itself is accepted and one twip past
    // is refused, for width, height and top. Left is tested in the negative direction, where
    // -bound is still accepted.
    void geometryIsBounded_data()
    {
        QTest::addColumn<QList<double>>("geometry");
        QTest::addColumn<bool>("accepted");
        const double bound = maximumControlTwips;
        QTest::newRow("width at the bound") << QList<double>{0, 0, bound, 1500} << true;
        QTest::newRow("width one twip past") << QList<double>{0, 0, bound + 1, 1500} << false;
        QTest::newRow("height at the bound") << QList<double>{0, 0, 1500, bound} << true;
        QTest::newRow("height one twip past") << QList<double>{0, 0, 1500, bound + 1} << false;
        QTest::newRow("left at the bound") << QList<double>{-bound, 0, 1500, 1500} << true;
        QTest::newRow("left one twip past") << QList<double>{-bound - 1, 0, 1500, 1500} << false;
        QTest::newRow("top one twip past") << QList<double>{0, bound + 1, 1500, 1500} << false;
        // 150 bytes of file that once took 4 GB.
        QTest::newRow("491505 twips square") << QList<double>{0, 0, 491505, 491505} << false;
    }

    void geometryIsBounded()
    {
        QFETCH(QList<double>, geometry);
        QFETCH(bool, accepted);
        // Each value is formatted with 'f' and precision 0, so 122881 becomes the text 122881
        // rather than the exponent form the default format would give.
        const QByteArray json = QStringLiteral(R"({"format":"quorvex-form","version":1,"controls":[
            {"name":"book","class":"Quorvex.NoteBook","geometry":[%1,%2,%3,%4],"properties":[]}]})")
                                    .arg(geometry[0], 0, 'f', 0)
                                    .arg(geometry[1], 0, 'f', 0)
                                    .arg(geometry[2], 0, 'f', 0)
                                    .arg(geometry[3], 0, 'f', 0)
                                    .toUtf8();
        QWidget window;
        QList<UserControl*> made;
        // errorOf runs the load and gives back the raised error, or null when none was raised.
        const auto error = errorOf([&] { made = FormFile::fromJson(json).createControls(&window); });
        if (accepted) {
            QVERIFY2(!error, qPrintable(error ? error->description() : QString()));
            QCOMPARE(made.size(), 1);
            // Accepted values come back in pixels, each twip value divided by 15 and rounded with
            // nearest; for example, 1500 twips becomes 100 pixels.
            QCOMPARE(made.first()->geometry(),
                     QRect(nearest(geometry[0] / 15), nearest(geometry[1] / 15), nearest(geometry[2] / 15),
                           nearest(geometry[3] / 15)));
            return;
        }
        QVERIFY(error);
        QCOMPARE(error->number(), ErrorCode::InvalidPropertyValue);
        // The message must name the control in quotes and the bound as 122880 twips.
        for (const QString& word : {QStringLiteral("\"book\""), QStringLiteral("122880 twips")})
            QVERIFY2(error->description().contains(word), qPrintable(error->description()));
        // A refused geometry leaves no control on the window, not even the one that was read.
        QVERIFY(window.findChildren<UserControl*>().isEmpty());
    }

    // Save checks the same bound as load: a notebook one pixel wider than maximumControlPixels
    // must fail to save, with an error naming both the file and the control.
    void saveRefusesGeometryThatLoadWouldRefuse()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.json"));
        QWidget window;
        auto* book = qobject_cast<NoteBook*>(createControl(QStringLiteral("Quorvex.NoteBook"), &window));
        book->setObjectName(QStringLiteral("book"));
        book->resize(maximumControlPixels + 1, 10);
        FormFile form;
        form.addControl(book);
        const auto error = errorOf([&] { form.save(path); });
        QVERIFY(error);
        QCOMPARE(error->number(), ErrorCode::InvalidPropertyValue);
        for (const QString& word : {path, QStringLiteral("\"book\"")})
            QVERIFY2(error->description().contains(word), qPrintable(error->description()));
        // The refused save writes no file at all, so nothing is left that load would refuse.
        QVERIFY(!QFile::exists(path));
    }

    // Each row is the body of a controls array, and each must make the whole load fail: a
    // container that is missing, the control itself, or a cycle of two; a geometry of three
    // numbers; a negative width; and a container that is a number.
    void brokenContainersFailTheWholeForm_data()
    {
        QTest::addColumn<QByteArray>("controls");
        QTest::newRow("unknown container")
            << QByteArray(R"({"name":"cal","class":"Quorvex.Calendar","container":"nowhere","properties":[]})");
        QTest::newRow("own container") << QByteArray(
            R"({"name":"cal","class":"Quorvex.Calendar","container":"cal","properties":[]})");
        // The first raw string ends with a comma so the two objects join into one array body.
        QTest::newRow("each other's") << QByteArray(
            R"({"name":"a","class":"Quorvex.NoteBook","container":"b","properties":[]},)"
            R"({"name":"b","class":"Quorvex.NoteBook","container":"a","properties":[]})");
        QTest::newRow("geometry of three")
            << QByteArray(R"({"name":"cal","class":"Quorvex.Calendar","geometry":[0,0,15],"properties":[]})");
        QTest::newRow("negative width") << QByteArray(
            R"({"name":"cal","class":"Quorvex.Calendar","geometry":[0,0,-15,15],"properties":[]})");
        QTest::newRow("container not a text")
            << QByteArray(R"({"name":"cal","class":"Quorvex.Calendar","container":3,"properties":[]})");
    }

    void brokenContainersFailTheWholeForm()
    {
        QFETCH(QByteArray, controls);
        // The row's text is wrapped in the version 1 form header and the array brackets.
        const QByteArray json = R"({"format":"quorvex-form","version":1,"controls":[)" + controls + "]}";
        QWidget window;
        const auto error = errorOf([&] { FormFile::fromJson(json).createControls(&window); });
        QVERIFY(error);
        // Nothing created before the error survives, so a broken form adds no control to the
        // window.
        QVERIFY(window.findChildren<UserControl*>().isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestNoteBookForm)
#include "tst_notebookform.moc"
