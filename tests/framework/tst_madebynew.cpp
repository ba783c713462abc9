// A control made with new, as code generated from a Designer form makes it, is whole: it is the
// control a host gets from createControl, with its collections, its drawing and its saved state.

#include "controlfill.h"
#include "testfixture.h"

#include <quorvex/private/buttoncollection_p.h>
#include <quorvex/private/worksurface_p.h>
#include <quorvex/quorvex.h>

#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QTemporaryDir>

using namespace quorvex;
using namespace quorvex::test;

namespace {

QStringList collectionNames(const QObject* control)
{
    QStringList names;
    for (const QMetaProperty& property : collectionProperties(control))
        names << QString::fromLatin1(property.name());
    return names;
}

QImage drawn(QWidget* control)
{
    QCoreApplication::sendPostedEvents(control);
    return control->grab().toImage();
}

} // namespace

class TestMadeByNew : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBarMadeByNewGreysItsPictures();
    void madeByNewIsTheCreatedControl_data();
    void madeByNewIsTheCreatedControl();
};

void TestMadeByNew::aBarMadeByNewGreysItsPictures()
{
    // The first bar of the program, made by new and never read from a bag.
    QVERIFY(!workSurfaceAvailable());
    QWidget window;
    auto* bar = new ToolBar(&window);
    QVERIFY(bar->Buttons());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("save.png"));
    QImage face(32, 32, QImage::Format_RGB32);
    face.fill(Qt::black);
    QVERIFY(face.save(path));
    auto* button = qobject_cast<CTBButtonEl*>(bar->Buttons()->Add(QStringLiteral("Save"), path));
    QVERIFY(button);
    QVERIFY(!CTBInternal::PictureEnabled(*button).isEmpty());
    QVERIFY(!CTBInternal::PictureDisabled(*button).isEmpty());
}

void TestMadeByNew::madeByNewIsTheCreatedControl_data()
{
    QTest::addColumn<QString>("classId");
    for (const QString& id : controlClassIds())
        QTest::newRow(qPrintable(id)) << id;
}

void TestMadeByNew::madeByNewIsTheCreatedControl()
{
    QFETCH(QString, classId);
    ErrorRecorder errors;
    QWidget window;
    window.resize(700, 300);
    // The keyboard starts elsewhere, so that neither control draws it.
    auto* editor = new QLineEdit(&window);
    QPointer<UserControl> made = constructControl(classId, &window);
    QPointer<QWidget> created = createControl(classId, &window);
    QVERIFY(made && created);
    made->setGeometry(0, 0, 340, 280);
    created->setGeometry(350, 0, 340, 280);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    editor->setFocus();

    QCOMPARE(made->property("State").toString(), created->property("State").toString());
    QCOMPARE(drawn(made), drawn(created));

    // Reachable in C++ and by name, filled the same way, they draw and save alike.
    QCOMPARE(collectionNames(made), collectionNames(created));
    QVERIFY(fillControl(made, QStringLiteral("Item "), 2, 2));
    QVERIFY(fillControl(created, QStringLiteral("Item "), 2, 2));
    QCOMPARE(made->property("State").toString(), created->property("State").toString());
    QCOMPARE(drawn(made), drawn(created));

    // What was saved comes back in a control made by new.
    const QString state = made->property("State").toString();
    QPointer<UserControl> reread = constructControl(classId, &window);
    reread->setGeometry(made->geometry());
    reread->setProperty("State", state);
    QCOMPARE(reread->property("State").toString(), state);
    QCOMPARE(errors.summary(), QStringList());
}

QUORVEX_TEST_MAIN(TestMadeByNew)
#include "tst_madebynew.moc"
