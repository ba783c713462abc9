// Child controls the controls build on: control arrays, check boxes, single-line text boxes,
// the mouse capture, key preview, twip geometry and the image.
#include "testfixture.h"

#include <quorvex/private/checkbox_p.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/private/controlarray_p.h>
#include <quorvex/private/image_p.h>
#include <quorvex/private/linetextbox_p.h>
#include <quorvex/private/mousecapture_p.h>
#include <quorvex/usercontrol.h>

#include <QDialog>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>

using namespace quorvex;
using quorvex::test::errorOf;

namespace {

// A control that records what its key preview hears and can swallow one key code.
class PreviewingControl : public UserControl
{
public:
    using UserControl::UserControl;
    // Log of everything the key preview heard, one entry per call in arrival order, as "down
    // code/shift", "press ascii" or "up code"; the tests compare it whole.
    QStringList heard;
    // KeyDown code that previewKeyDown turns into 0; the tests use -1 for "swallow nothing".
    int swallowCode = -1;
    int swallowAscii = -1;

protected:
    // The key code comes by reference, and zeroing it is how a preview consumes the key: with 67
    // swallowed the C never reaches the text box.
    void previewKeyDown(int& keyCode, int shift) override
    {
        heard << QStringLiteral("down %1/%2").arg(keyCode).arg(shift);
        if (keyCode == swallowCode)
            keyCode = 0;
    }
    // Same rule for the character: zeroing keyAscii keeps it from being typed, as the 'd' in the
    // key preview test shows.
    void previewKeyPress(int& keyAscii) override
    {
        heard << QStringLiteral("press %1").arg(keyAscii);
        if (keyAscii == swallowAscii)
            keyAscii = 0;
    }
    // KeyUp is only recorded, never swallowed, so every clicked key leaves exactly one "up" entry.
    void previewKeyUp(int& keyCode, int) override { heard << QStringLiteral("up %1").arg(keyCode); }
};

// A control whose key preview closes it, as a host's handler may.
class SelfDeletingControl : public UserControl
{
protected:
    // Deletes the control, and with it its child text box, while the key event for that box is
    // still being delivered.
    void previewKeyDown(int&, int) override { delete this; }
};

} // namespace

class TestChildControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks that element 0 is the template, that a load copies its geometry, text, font and
    // enabled state onto a new hidden child of the form, and that handlers learn which index
    // fired.
    void controlArrayMakesElementsFromTheTemplate()
    {
        QWidget form;
        // The name given here is what procedure() joins with an event name, so "chkItem" plus
        // "Click" becomes "chkItem_Click".
        ControlArray<CheckBox> boxes(QStringLiteral("chkItem"), &form);
        CheckBox* model = boxes.templateElement();
        model->setGeometry(10, 20, 90, 17);
        model->setText(QStringLiteral("Model"));
        QFont font = model->font();
        font.setPixelSize(17);
        model->setFont(font);
        // Disabling the template is expected to carry over, so the loaded copy starts disabled
        // too.
        model->setEnabled(false);

        QList<QPair<int, int>> clicks; // (index, value)
        // Connected before any element exists; the handler reads Value() when the click happens,
        // so it sees the new value.
        boxes.connectEach(&CheckBox::Click, [&](int index) { clicks.append({index, boxes.element(index)->Value()}); });

        // Index 7 is loaded with 1 to 6 left empty; the gap stays, and indexes() later reads {2,
        // 7}.
        CheckBox* seventh = boxes.load(7);
        QCOMPARE(seventh->geometry(), QRect(10, 20, 90, 17));
        QCOMPARE(seventh->text(), QStringLiteral("Model"));
        QCOMPARE(seventh->font().pixelSize(), 17);
        QVERIFY(!seventh->isEnabled());
        QVERIFY(seventh->isHidden());
        QCOMPARE(seventh->parentWidget(), &form);

        // Handlers connected before and after a load hear their element's index.
        CheckBox* second = boxes.load(2);
        // This second handler is connected after both loads, yet each element reaches it; the
        // negated index tells its entries apart.
        boxes.connectEach(&CheckBox::Click, [&](int index) { clicks.append({-index, 0}); });
        seventh->setValue(1);
        second->setValue(2);
        // Every change runs both handlers in the order they were connected: element 7 gives (7, 1)
        // then (-7, 0), element 2 gives (2, 2) then (-2, 0).
        QCOMPARE(clicks, (QList<QPair<int, int>>{{7, 1}, {-7, 0}, {2, 2}, {-2, 0}}));

        // indexes() is ascending and leaves out the template, and count() does the same, so it is
        // 2 and not 3.
        QCOMPARE(boxes.indexes(), (QList<int>{2, 7}));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.element(0), model);
        // An index with nothing loaded gives nullptr, not an error.
        QCOMPARE(boxes.element(3), nullptr);
        QCOMPARE(boxes.procedure(QStringLiteral("Click")), QStringLiteral("chkItem_Click"));
    }

    // Each row is a call of the form "verb index" and the error number it must raise; the row
    // names give the case.
    void controlArrayErrors_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("number");
        QTest::newRow("load twice") << "load 1" << 360;
        QTest::newRow("load 0") << "load 0" << 340;
        QTest::newRow("load past the last index") << "load 32768" << 340;
        QTest::newRow("unload the template") << "unload 0" << 362;
        QTest::newRow("unload a gap") << "unload 5" << 340;
    }

    void controlArrayErrors()
    {
        QFETCH(QString, call);
        QFETCH(int, number);
        QWidget form;
        ControlArray<CommandButton> buttons(QStringLiteral("cmd"), &form);
        // Index 1 is loaded so that "load 1" hits a taken index.
        buttons.load(1);
        // Loading the top index succeeds, so 32768, one above it, is the first that must fail.
        buttons.load(ControlArray<CommandButton>::maximumIndex);
        const QStringList parts = call.split(QLatin1Char(' '));
        const int index = parts[1].toInt();
        const auto error = errorOf([&] {
            if (parts[0] == QLatin1String("load"))
                buttons.load(index);
            else
                buttons.unload(index);
        });
        QVERIFY(error);
        QCOMPARE(error->number(), number);
        // A failed load or unload must leave the loaded indexes exactly as they were.
        QCOMPARE(buttons.indexes(), (QList<int>{1, ControlArray<CommandButton>::maximumIndex}));
    }

    void controlArrayUnloadDestroysTheElement()
    {
        QWidget form;
        ControlArray<CheckBox> boxes(QStringLiteral("chk"), &form);
        QPointer<CheckBox> first = boxes.load(1);
        // Unloading from the element's own handler must not pull it from under the handler.
        boxes.connectEach(&CheckBox::Click, [&](int index) {
            boxes.unload(index);
            QVERIFY(first); // still alive until the handler returns
        });
        first->setValue(1);
        // The index is dropped from the array at once, even though the widget lives on.
        QVERIFY(!boxes.contains(1));
        // The element is deleted later through a deferred delete, so only flushing those events
        // destroys it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // The index is free again.
        QVERIFY(boxes.load(1));
    }

    // Click fires on each change of value, whether made by code or by the user, and never when the
    // value stays the same.
    void checkBoxClicksOnEveryChangeOnly()
    {
        CheckBox box;
        QSignalSpy clicks(&box, &CheckBox::Click);
        box.setValue(1);
        box.setValue(1); // unchanged: no click
        box.setValue(2);
        box.setValue(0);
        // Three changes: 0 to 1, 1 to 2, 2 to 0; setting 1 a second time adds none.
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(box.Value(), 0);

        // 3 is out of range: error 380 is raised and the value stays 0.
        const auto error = errorOf([&] { box.setValue(3); });
        QVERIFY(error);
        QCOMPARE(error->number(), 380);
        QCOMPARE(box.Value(), 0);

        // The user toggles 0 ↔ 1; a greyed box clears.
        box.resize(100, 20);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QList<int> seen;
        // A user click turns 0 into 1, 1 into 0, and a greyed 2 into 0, never into 2.
        for (const int start : {0, 1, 2}) {
            box.setValue(start);
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
            seen << box.Value();
        }
        QCOMPARE(seen, (QList<int>{1, 0, 0}));
    }

    // 65 is the key code of A and 97 the character code of 'a'; the rows swallow or replace them
    // at KeyDown or at KeyPress.
    void lineTextBoxKeys_data()
    {
        QTest::addColumn<int>("swallowCode");  // KeyDown code set to 0, -1 none
        QTest::addColumn<int>("swallowAscii"); // KeyPress code set to 0, -1 none
        QTest::addColumn<int>("replaceAscii"); // KeyPress code replaced by this, -1 none
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("typed as is") << -1 << -1 << -1 << "12a";
        QTest::newRow("KeyDown swallows A") << 65 << -1 << -1 << "12";
        QTest::newRow("KeyPress swallows a") << -1 << 97 << -1 << "12";
        QTest::newRow("KeyPress makes a capital") << -1 << -1 << 65 << "12A";
    }

    void lineTextBoxKeys()
    {
        QFETCH(int, swallowCode);
        QFETCH(int, swallowAscii);
        QFETCH(int, replaceAscii);
        QFETCH(QString, expectedText);
        // The box starts as "12", so "12a" means the key went through and "12" means it was
        // swallowed.
        LineTextBox box;
        box.setText(QStringLiteral("12"));
        box.show();
        box.setFocus();
        // A KeyDown handler that zeroes the code stops the character too: no KeyPress text is
        // typed after it.
        connect(&box, &LineTextBox::KeyDown, &box, [&](int& code, int) {
            if (code == swallowCode)
                code = 0;
        });
        // A handler may also put a different character in place of 'a'; 65 turns the typed letter
        // into "A".
        connect(&box, &LineTextBox::KeyPress, &box, [&](int& ascii) {
            if (ascii == swallowAscii)
                ascii = 0;
            else if (replaceAscii >= 0 && ascii == 97)
                ascii = replaceAscii;
        });
        QTest::keyClick(&box, Qt::Key_A);
        QCOMPARE(box.Text(), expectedText);
    }

    // Ctrl with a letter reaches KeyPress as its control code, X as 24, and Backspace as 8.
    void lineTextBoxCtrlLetterTypesAControlCode()
    {
        LineTextBox box;
        QList<int> pressed;
        connect(&box, &LineTextBox::KeyPress, &box, [&](int& ascii) {
            pressed << ascii;
            // Zeroing each code swallows it, so the selected text is neither cut by Ctrl+X nor
            // erased by Backspace.
            ascii = 0;
        });
        box.setText(QStringLiteral("abc"));
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(pressed, (QList<int>{24, 8}));
        QCOMPARE(box.Text(), QStringLiteral("abc")); // both swallowed: nothing cut, nothing erased
    }

    // Selection lengths are clamped to the text: from start 3 in the 10-character "12/31/2000", a
    // length of 99 becomes 7.
    void lineTextBoxSelectionAndLimit()
    {
        LineTextBox box;
        QSignalSpy changes(&box, &LineTextBox::Change);
        box.setText(QStringLiteral("12/31/2000"));
        QCOMPARE(changes.count(), 1); // code changes report too
        box.setSelStart(3);
        box.setSelLength(99);
        QCOMPARE(box.SelStart(), 3);
        QCOMPARE(box.SelLength(), 7);
        QCOMPARE(box.SelText(), QStringLiteral("31/2000"));
        // A MaxLength of 4 also cuts text set by code, "123456" to "1234"; 0 means no limit.
        box.setMaxLength(4);
        QCOMPARE(box.MaxLength(), 4);
        box.setText(QStringLiteral("123456"));
        QCOMPARE(box.Text(), QStringLiteral("1234"));
        box.setMaxLength(0);
        box.setText(QStringLiteral("123456"));
        QCOMPARE(box.Text(), QStringLiteral("123456"));
    }

    // Focus that only comes and goes because the window was switched or a popup opened raises
    // neither GotFocus nor LostFocus; only real moves between controls do.
    void lineTextBoxFocusIgnoresWindowSwitchesAndPopups()
    {
        QWidget window;
        auto* box = new LineTextBox(&window);
        auto* other = new LineTextBox(&window);
        other->move(0, 40);
        QStringList events;
        connect(box, &LineTextBox::GotFocus, box, [&] { events << QStringLiteral("got"); });
        connect(box, &LineTextBox::LostFocus, box, [&] { events << QStringLiteral("lost"); });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(box, &away);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(box, &back);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(box, &popup);
        other->setFocus(Qt::TabFocusReason);
        // Only the Tab focus at the start and the move to the other box are reported.
        QCOMPARE(events, (QStringList{QStringLiteral("got"), QStringLiteral("lost")}));
    }

    // Six ways a mouse capture must end; each case checks both the recorded holder and Qt's mouse
    // grabber.
    void mouseCaptureEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("release") << "release";
        QTest::newRow("holder hidden") << "hide";
        QTest::newRow("holder disabled") << "disable";
        QTest::newRow("holder destroyed") << "destroy";
        QTest::newRow("window deactivated") << "deactivate";
        QTest::newRow("modal dialog opens") << "modal";
    }

    void mouseCaptureEnds()
    {
        QFETCH(QString, how);
        QWidget window;
        auto* holder = new QWidget(&window);
        holder->resize(50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Setting a capture also makes the holder Qt's mouse grabber.
        MouseCapture::set(holder);
        QCOMPARE(MouseCapture::holder(), holder);
        QCOMPARE(QWidget::mouseGrabber(), holder);

        if (how == QLatin1String("release")) {
            MouseCapture::release();
        } else if (how == QLatin1String("hide")) {
            holder->hide();
        } else if (how == QLatin1String("disable")) {
            holder->setEnabled(false);
        } else if (how == QLatin1String("destroy")) {
            // Destroying the holder must clear the capture, and no pointer to the deleted widget
            // may remain.
            delete holder;
        } else if (how == QLatin1String("deactivate")) {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(&window, &deactivate);
        } else {
            // The capture must already be gone while the modal dialog is open, which is why the
            // holder is checked before hide().
            QDialog dialog(&window);
            dialog.setModal(true);
            dialog.show();
            QCoreApplication::processEvents();
            QCOMPARE(MouseCapture::holder(), nullptr);
            dialog.hide();
        }
        QCOMPARE(MouseCapture::holder(), nullptr);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // A widget that is not shown cannot take the capture; set() leaves no holder and no grabber.
    void mouseCaptureRefusesHiddenHolder()
    {
        QWidget hidden;
        MouseCapture::set(&hidden);
        QCOMPARE(MouseCapture::holder(), nullptr);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // With key preview on, the control sees the keys of every descendant before that child handles
    // them, including children added later or nested deeper.
    void keyPreviewSeesKeysOfEveryDescendantFirst()
    {
        PreviewingControl control;
        auto* early = new LineTextBox(&control);
        control.setKeyPreview(true);
        auto* frame = new QWidget(&control);
        // Added after key preview was switched on and one level down, inside a frame; it must
        // still be watched.
        auto* late = new LineTextBox(frame); // added after preview was switched on, inside a child
        QStringList order;
        connect(late, &LineTextBox::KeyDown, late,
                [&](int& code, int) { order << QStringLiteral("child %1").arg(code); });

        QTest::keyClick(late, Qt::Key_B);
        // Key B gives code 66 with shift 0, then character 98, then up 66; the child's own KeyDown
        // still runs and the letter is still typed.
        QCOMPARE(control.heard,
                 (QStringList{QStringLiteral("down 66/0"), QStringLiteral("press 98"), QStringLiteral("up 66")}));
        QCOMPARE(order, (QStringList{QStringLiteral("child 66")}));
        QCOMPARE(late->Text(), QStringLiteral("b")); // seen, not consumed

        control.heard.clear();
        // C is swallowed by its KeyDown code and 'd' by its KeyPress character, so of C, D and E
        // only "e" reaches the box.
        control.swallowCode = 67;
        control.swallowAscii = 'd';
        QTest::keyClick(early, Qt::Key_C);
        QTest::keyClick(early, Qt::Key_D);
        QTest::keyClick(early, Qt::Key_E);
        QCOMPARE(early->Text(), QStringLiteral("e"));

        // A key the child ignores travels up through watched parents; it is previewed once.
        auto* inner = new QWidget(frame);
        control.heard.clear();
        QTest::keyClick(inner, Qt::Key_G);
        QCOMPARE(control.heard,
                 (QStringList{QStringLiteral("down 71/0"), QStringLiteral("press 103"), QStringLiteral("up 71")}));

        // Once key preview is off, keys pass with no preview calls.
        control.setKeyPreview(false);
        control.heard.clear();
        QTest::keyClick(late, Qt::Key_F);
        QVERIFY(control.heard.isEmpty());
    }

    // Even when the preview handler deletes the control, delivery must not touch freed memory.
    void keyPreviewSurvivesAHandlerThatDeletesTheControl()
    {
        auto* control = new SelfDeletingControl;
        auto* box = new LineTextBox(control);
        control->setKeyPreview(true);
        const QPointer<LineTextBox> boxAlive(box);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(box, &press);
        // The box the key was for goes once Qt is done with it, never under its feet.
        QVERIFY(boxAlive && !boxAlive->parent() && boxAlive->isHidden());
        // Flushing deferred deletes is what finally destroys the box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(boxAlive.isNull());
    }

    // 15 twips make one pixel. Left and right edges are rounded on their own and the width is
    // their difference, so neighbouring controls meet without a gap or an overlap.
    void twipGeometryAbutsNeighbours_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        QTest::addColumn<QRect>("expected");
        // 100 / 15 = 6.67 → 7; (100 + 200) / 15 = 20 → width 13
        QTest::newRow("thirds") << 100.0 << 200.0 << QRect(7, 0, 13, 1);
        // 300 / 15 = 20 → starts where the previous ended
        QTest::newRow("neighbour") << 300.0 << 110.0 << QRect(20, 0, 7, 1);
        // 22.5 / 15 = 1.5 → 2 (half to even); 52.5 / 15 = 3.5 → 4
        QTest::newRow("halves") << 22.5 << 30.0 << QRect(2, 0, 2, 1);
        // The right edge 105 / 15 = 7 lies left of the left edge 10, so the width becomes 0.
        QTest::newRow("negative width") << 150.0 << -45.0 << QRect(10, 0, 0, 1);
    }

    void twipGeometryAbutsNeighbours()
    {
        QFETCH(double, left);
        QFETCH(double, width);
        QFETCH(QRect, expected);
        QWidget parent;
        auto* child = new QWidget(&parent);
        // The last argument is a height of 15 twips, which is the 1 pixel seen in each expected
        // rectangle.
        moveTwips(child, left, 0, width, 15);
        QCOMPARE(child->geometry(), expected);
        // Reading back gives the rounded pixels times 15, not the twips passed in: 100 reads as
        // 105.
        QCOMPARE(leftTwips(child), expected.x() * 15.0);
        QCOMPARE(widthTwips(child), expected.width() * 15.0);
    }

    // Right to left, a child stands mirrored within its parent, follows the parent's width and
    // turns back with it; what is read is the place it was given. A child moved by other means
    // stays where it was moved.
    void childrenStandMirroredRightToLeft()
    {
        // The child's logical place is 10, 2, 40 × 10 pixels. Right to left it stands at 200 - 10
        // - 40 = 150, and at 300 - 10 - 40 = 250 after the parent widens.
        QWidget parent;
        parent.resize(200, 50);
        parent.setLayoutDirection(Qt::RightToLeft);
        parent.show();
        auto* child = new QWidget(&parent);
        auto* movedByHand = new QWidget(&parent);
        moveTwips(child, 150, 30, 600, 150); // 10, 2, 40 × 10 pixels
        moveTwips(movedByHand, 0, 0, 150, 150);
        movedByHand->move(5, 5);
        QCOMPARE(child->geometry(), QRect(150, 2, 40, 10));
        QCOMPARE(leftTwips(child), 150.0);
        // Moved by hand to pixel 5, the widget's logical left is 200 - 5 - 10 = 185.
        QCOMPARE(logicalGeometry(movedByHand), QRect(185, 5, 10, 10));
        parent.resize(300, 50);
        QCOMPARE(child->geometry(), QRect(250, 2, 40, 10));
        QCOMPARE(leftTwips(child), 150.0);
        QCOMPARE(movedByHand->geometry(), QRect(5, 5, 10, 10));
        parent.setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(child->geometry(), QRect(10, 2, 40, 10));
        QCOMPARE(leftTwips(child), 150.0);
        delete child;
        // The resize must pass over the child that was deleted and not touch it.
        parent.resize(100, 50); // forgets the child that went
    }

    // Without stretching, the image takes the picture's 8 × 4 size; border style 1 adds one pixel
    // on each side, giving 10 × 6.
    void imageStretchesOrTakesThePictureSize()
    {
        QImage red(8, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        Image image;
        image.resize(40, 40);
        image.setPicture(Picture::fromImage(red));
        QCOMPARE(image.size(), QSize(8, 4));
        image.setBorderStyle(1);
        QCOMPARE(image.size(), QSize(10, 6));

        // With stretching the size given is kept: the border is drawn at (0, 0) in the palette's
        // WindowText color, and the picture fills everything from (1, 1) to (38, 18).
        image.setStretch(true);
        image.resize(40, 20);
        const QImage shown = image.grab().toImage();
        QCOMPARE(shown.pixelColor(0, 0), image.palette().color(QPalette::WindowText)); // border
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(38, 18), QColor(Qt::red));

        // Border style 2 is out of range and raises error 380.
        const auto error = errorOf([&] { image.setBorderStyle(2); });
        QVERIFY(error);
        QCOMPARE(error->number(), 380);
    }
};

QUORVEX_TEST_MAIN(TestChildControls)
#include "tst_childcontrols.moc"
