// Value and text, the six field orders, the typing filter, focus, stepping and persistence.
#include "dateboxfixture.h"

#include <quorvex/aboutbox.h>
#include <quorvex/formfile.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QProxyStyle>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace quorvex;
using namespace quorvex::test;

// Each slot builds its own DateBoxFixture or control, so nothing carries over between tests. Each
// _data slot feeds rows to the slot of the same name.
class TestDateBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByClassNameAtItsDefaults()
    {
        // The control is created without a parent, so the unique_ptr is what deletes it.
        std::unique_ptr<QWidget> control(createControl(QStringLiteral("Quorvex.DateBox")));
        auto* box = qobject_cast<DateBox*>(control.get());
        QVERIFY(box);
        QCOMPARE(box->Value(), 0.0);
        QCOMPARE(box->DateFormat(), qint32(DateBox::dfMonthDayYear));
        QVERIFY(box->AutoSelect());
        QVERIFY(box->isControlEnabled());
        QCOMPARE(box->findChild<QLineEdit*>(QStringLiteral("txtBox"))->text(), QString());
        // 3405 × 885 twips.
        QCOMPARE(box->size(), QSize(227, 59));
        QVERIFY(box->sizeHint().isValid());
        QVERIFY(box->minimumSizeHint().width() <= box->sizeHint().width());
    }

    void partsHaveAccessibleNames()
    {
        DateBoxFixture f;
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(f.button);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::PushButton);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Open the month picker"));
        // The value is set before the text box's accessible value is read, so that value is the
        // date in the default month/day/year order.
        f.box->setValue(day::mar5_2001);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(f.text);
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Date"));
        QCOMPARE(text->text(QAccessible::Value), QStringLiteral("03/05/2001"));
    }

    void byNameNumbersAreNarrowedWithTheOverflowError()
    {
        DateBoxFixture f;
        QVERIFY(f.box->setProperty("Value", day::mar5_2001));
        QCOMPARE(f.text->text(), QStringLiteral("03/05/2001"));
        // SelStart is a 16-bit value, so 40000 cannot be narrowed. The report comes through the
        // error reporter, and DateFormat stays at its default 3.
        f.box->setProperty("SelStart", 40000);
        QCOMPARE(f.errors.summary(), QStringList{QStringLiteral("DateBox.SelStart:6")});
        QCOMPARE(f.box->property("DateFormat").toInt(), 3);
    }

    void patterns_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("loose");
        // Each row gives the format number, the text a let of 5 March 2001 shows, and a loose
        // spelling that must read back to the same day: one-digit fields, "-" separators,
        // two-digit years.
        QTest::newRow("1 dd/mm/yyyy") << 1 << "05/03/2001"
                                      << "5-3-01";
        QTest::newRow("2 dd/yyyy/mm") << 2 << "05/2001/03"
                                      << "5/01/3";
        QTest::newRow("3 mm/dd/yyyy") << 3 << "03/05/2001"
                                      << "3-5/2001";
        QTest::newRow("4 mm/yyyy/dd") << 4 << "03/2001/05"
                                      << "3/2001/5";
        QTest::newRow("5 yyyy/mm/dd") << 5 << "2001/03/05"
                                      << "01-3-5";
        QTest::newRow("6 yyyy/dd/mm") << 6 << "2001/05/03"
                                      << "2001/5/03";
    }
    void patterns()
    {
        QFETCH(int, format);
        QFETCH(QString, text);
        QFETCH(QString, loose);
        DateBoxFixture f;
        f.box->setDateFormat(format);
        f.box->setValue(day::mar5_2001);
        QCOMPARE(f.text->text(), text);
        // The text reads back in the same order, also with one-digit fields, "-" and short years.
        for (const QString& typed : {text, loose}) {
            // Starting from 6 March makes a read of 5 March prove that the text was parsed, not
            // left over.
            f.box->setValue(day::mar6_2001);
            f.events.take();
            f.text->setText(typed);
            QCOMPARE(f.box->Value(), day::mar5_2001);
            // Setting the text raises nothing by itself; DateChanged and DateChangeError come when
            // the focus leaves (see leaving).
            QCOMPARE(f.events.take(), QStringList());
        }
    }

    void readingInAFieldOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("order");
        QTest::addColumn<QDate>("date");
        const int mdy = int(dates::FieldOrder::MonthDayYear);
        const int ymd = int(dates::FieldOrder::YearMonthDay);
        // Two-digit years 00 to 29 fall in the 2000s and 30 upwards in the 1900s, as the 29 and 30
        // rows show. A year written with four digits must be at least 100, so 0099 gives no date.
        QTest::newRow("00 is 2000, a leap year") << "2/29/00" << mdy << QDate(2000, 2, 29);
        QTest::newRow("29 is 2029") << "1/1/29" << mdy << QDate(2029, 1, 1);
        QTest::newRow("30 is 1930") << "1/1/30" << mdy << QDate(1930, 1, 1);
        QTest::newRow("mixed separators") << "12-31/2000" << mdy << QDate(2000, 12, 31);
        QTest::newRow("year first, short") << "99/12/31" << ymd << QDate(1999, 12, 31);
        QTest::newRow("three-digit year") << "1/1/200" << mdy << QDate();
        QTest::newRow("three-digit day") << "1/001/2000" << mdy << QDate();
        QTest::newRow("no such day") << "2/30/2000" << mdy << QDate();
        QTest::newRow("year 0099") << "1/1/0099" << mdy << QDate();
        QTest::newRow("two fields") << "1/2000" << mdy << QDate();
        QTest::newRow("dots") << "1.1.2000" << mdy << QDate();
        QTest::newRow("empty") << "" << mdy << QDate();
    }
    void readingInAFieldOrder()
    {
        QFETCH(QString, text);
        QFETCH(int, order);
        QFETCH(QDate, date);
        QCOMPARE(dates::readDate(text, dates::FieldOrder(order)), date);
        // A valid date must also survive writeDate followed by readDate in the same order.
        if (date.isValid())
            QCOMPARE(dates::readDate(dates::writeDate(date, dates::FieldOrder(order)), dates::FieldOrder(order)), date);
    }

    void dayFirstOrderReadsDaysAbove12()
    {
        DateBoxFixture f;
        f.box->setDateFormat(DateBox::dfDayMonthYear);
        // Both texts give 13 March 2001, five March plus 8 days. Read day-first, the second text
        // puts 13 in the month, yet the box still takes it as the 13th.
        f.text->setText(QStringLiteral("13/03/2001"));
        QCOMPARE(f.box->Value(), day::mar5_2001 + 8);
        f.text->setText(QStringLiteral("03/13/2001"));
        QCOMPARE(f.box->Value(), day::mar5_2001 + 8);
    }

    void valueLetWritesTextRaisesEventAndNotice()
    {
        DateBoxFixture f;
        QStringList notices;
        connect(f.box, &UserControl::propertyChanged, f.box, [&](const QString& name) { notices << name; });
        f.box->setValue(day::mar5_2001);
        QCOMPARE(f.text->text(), QStringLiteral("03/05/2001"));
        // The event carries the old value, 0 for the empty box, and the new one, 36955 for 5 March
        // 2001. Exactly one Value notice is sent.
        QCOMPARE(f.events.take(), QStringList{QStringLiteral("DateChanged(0,36955)")});
        QCOMPARE(notices, QStringList{QStringLiteral("Value")});
        f.box->setValue(day::mar5_2001);
        // A let of the value already held raises no event and, as the count at the end shows, no
        // notice.
        QCOMPARE(f.events.take(), QStringList());
        // The zero date is shown by a let, an empty box by the refresh.
        f.box->setValue(0);
        QCOMPARE(f.text->text(), QStringLiteral("12/30/1899"));
        f.box->setDateFormat(DateBox::dfMonthDayYear);
        QCOMPARE(f.text->text(), QString());
        // Two notices: the first let and the let of 0. The repeated let and the format refresh
        // sent none.
        QCOMPARE(notices, (QStringList{QStringLiteral("Value"), QStringLiteral("Value")}));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void valueLetOutsideTheYearsIsRefused_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        // 31 December of year 99 is one day before the first accepted day, 1 January 100. The next
        // row is one day past 31 December 9999.
        QTest::newRow("31 Dec 99") << dates::toOleDate(QDate(99, 12, 31));
        QTest::newRow("1 Jan 10000") << day::dec31_9999 + 1;
        QTest::newRow("huge") << 1e300;
    }
    void valueLetOutsideTheYearsIsRefused()
    {
        QFETCH(double, value);
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.events.take();
        f.box->setValue(value);
        // A refused let is reported through the error reporter and leaves value, text and events
        // as they were.
        QCOMPARE(f.errors.summary(), QStringList{QStringLiteral("DateBox.Value [Let]:5")});
        QCOMPARE(f.box->Value(), day::mar5_2001);
        QCOMPARE(f.text->text(), QStringLiteral("03/05/2001"));
        QCOMPARE(f.events.take(), QStringList());
    }

    void theEdgesOfTheYearsAreHeld()
    {
        DateBoxFixture f;
        const double first = dates::toOleDate(QDate(100, 1, 1));
        // Before 1899 the fraction still counts forward: noon of the first day is first - 0.5.
        f.box->setValue(first - 0.5);
        QCOMPARE(f.text->text(), QStringLiteral("01/01/0100"));
        QCOMPARE(f.box->Value(), first - 0.5);
        // A whole day earlier is 31 December 99, before the first accepted year, so it is refused.
        f.box->setValue(first - 1);
        QCOMPARE(f.errors.summary(), QStringList{QStringLiteral("DateBox.Value [Let]:5")});
        f.errors.reports.clear();
        // Three quarters into 31 December 9999 is still that day, so it is accepted and shown.
        f.box->setValue(day::dec31_9999 + 0.75);
        QCOMPARE(f.text->text(), QStringLiteral("12/31/9999"));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void valueGetKeepsTheHostsTimeOfDay()
    {
        DateBoxFixture f;
        // 0.25 is the time of day the host passed with the date. Typing the same day keeps it;
        // typing another day gives a whole day with no fraction.
        f.box->setValue(day::mar5_2001 + 0.25);
        QCOMPARE(f.box->Value(), day::mar5_2001 + 0.25);
        f.text->setText(QStringLiteral("3/5/2001"));
        QCOMPARE(f.box->Value(), day::mar5_2001 + 0.25);
        f.text->setText(QStringLiteral("3/6/2001"));
        QCOMPARE(f.box->Value(), day::mar6_2001);
    }

    void dateFormatOutside1To6Becomes3_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("0") << 0;
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
    }
    void dateFormatOutside1To6Becomes3()
    {
        QFETCH(int, format);
        DateBoxFixture f;
        // Starting from year-first makes the switch to 3 visible in the text. The coerced format
        // sends no notice, although the value changed.
        f.box->setDateFormat(DateBox::dfYearMonthDay);
        f.box->setValue(day::mar5_2001);
        QStringList notices;
        connect(f.box, &UserControl::propertyChanged, f.box, [&](const QString& name) { notices << name; });
        f.box->setDateFormat(format);
        QCOMPARE(f.box->DateFormat(), qint32(3));
        QCOMPARE(f.text->text(), QStringLiteral("03/05/2001"));
        QCOMPARE(notices, QStringList());
    }

    void aBagKeepsTheGeneralFormat()
    {
        DateBoxFixture f;
        PropertyBag bag;
        // A bag may hold a format outside 1 to 6. It is kept as 7 rather than coerced, unlike
        // setDateFormat, and is written back as 7.
        bag.writeInt32(QStringLiteral("DateFormat"), 7, 3);
        bag.writeDate(QStringLiteral("Value"), day::mar5_1920, 0);
        f.box->ReadProperties(bag);
        QCOMPARE(f.box->DateFormat(), qint32(7));
        // Four-digit years, so 1920 reads back as 1920.
        QCOMPARE(f.text->text(), QStringLiteral("3/5/1920"));
        QCOMPARE(f.box->Value(), day::mar5_1920);
        // The general format also reads typed text, one day later here.
        f.text->setText(QStringLiteral("3/6/1920"));
        QCOMPARE(f.box->Value(), day::mar5_1920 + 1);
        PropertyBag saved;
        f.box->WriteProperties(saved);
        QCOMPARE(saved.readInt32(QStringLiteral("DateFormat"), 3), 7);
    }

    void aFormatSwitchKeepsTheDate_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The text is typed in the from format and must be shown in the to format afterwards. A to
        // of 7 is coerced to 3.
        QTest::newRow("1 to 3") << 1 << 3 << "05/03/2001"
                                << "03/05/2001";
        QTest::newRow("3 to 1") << 3 << 1 << "03/05/2001"
                                << "05/03/2001";
        QTest::newRow("5 to 6") << 5 << 6 << "2001/03/05"
                                << "2001/05/03";
        QTest::newRow("2 to 7, which is 3") << 2 << 7 << "05/2001/03"
                                            << "03/05/2001";
    }
    void aFormatSwitchKeepsTheDate()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DateBoxFixture f;
        f.box->setDateFormat(from);
        f.text->setText(typed);
        f.box->setDateFormat(to);
        QCOMPARE(f.text->text(), shown);
        QCOMPARE(f.box->Value(), day::mar5_2001);
        // The date comes from the typed text, and the switch itself raises no DateChanged.
        QCOMPARE(f.events.take(), QStringList());
    }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // Only digits, "/" and "-" get through, and at most ten characters: "12/31/2000999" stops
        // after "2000".
        QTest::newRow("letters dropped") << "1a2b/x3"
                                         << "12/3";
        QTest::newRow("separators pass") << "3-5/2001"
                                         << "3-5/2001";
        QTest::newRow("spaces and dots dropped") << "3. 5. 2001"
                                                 << "352001";
        QTest::newRow("at most ten") << "12/31/2000999"
                                     << "12/31/2000";
    }
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        DateBoxFixture f;
        // The keys go to the focused text box, so the focus is moved in first.
        f.enter();
        QTest::keyClicks(f.text, keys);
        QCOMPARE(f.text->text(), text);
    }

    void enterAndClipboardShortcutsAreSwallowed()
    {
        DateBoxFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        f.enter();
        QTest::keyClicks(f.text, QStringLiteral("1234"));
        f.text->setSelection(0, 2);
        int returns = 0;
        connect(f.text, &QLineEdit::returnPressed, f.text, [&] { ++returns; });
        // Return must not reach returnPressed; Ctrl+V must not paste "99"; Ctrl+X must not cut the
        // selected "12".
        QTest::keyClick(f.text, Qt::Key_Return);
        QTest::keyClick(f.text, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f.text, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.text->text(), QStringLiteral("1234"));
        QCOMPARE(returns, 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("99"));
        // Backspace and the caret keys still work.
        QTest::keyClick(f.text, Qt::Key_End);
        QTest::keyClick(f.text, Qt::Key_Backspace);
        QTest::keyClick(f.text, Qt::Key_Home);
        QTest::keyClick(f.text, Qt::Key_Delete);
        // "1234" loses its last digit to End then Backspace, and its first to Home then Delete,
        // leaving "23".
        QCOMPARE(f.text->text(), QStringLiteral("23"));
    }

    void tabStillMovesTheFocus()
    {
        DateBoxFixture f;
        f.enter();
        QTest::keyClick(f.text, Qt::Key_Tab);
        // The filter passes Tab on, so the focus goes to the other line edit.
        QVERIFY(f.other->hasFocus());
    }

    void pastes_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::newRow("label before the date") << "Date: 12/31/2000"
                                               << "12/31/2000";
        QTest::newRow("letters between digits") << "1a2b/3c4"
                                                << "12/34";
        // Stripping the letters and spaces leaves "12/31/200001/01/2001"; the first ten characters
        // are "12/31/2000".
        QTest::newRow("cut at ten after stripping") << "Due 12/31/2000 or 01/01/2001"
                                                    << "12/31/2000";
        QTest::newRow("backspace dropped") << "\b12/\b3"
                                           << "12/3";
    }
    void pastes()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        DateBoxFixture f;
        QGuiApplication::clipboard()->setText(pasted);
        f.enter();
        f.text->paste();
        QCOMPARE(f.text->text(), text);
        // After a paste the caret sits at the end of what was inserted.
        QCOMPARE(f.text->cursorPosition(), int(text.size()));
    }

    void aPasteIntoTheMiddleKeepsTheCaretAndTheLimit()
    {
        DateBoxFixture f;
        f.enter();
        QTest::keyClicks(f.text, QStringLiteral("12/2000"));
        f.text->setCursorPosition(3);
        // The paste strips to "31/99999". With seven characters present only three more fit, so
        // "31/" goes in at 3 and the caret ends at 6.
        QGuiApplication::clipboard()->setText(QStringLiteral("x31/99999"));
        f.text->paste();
        QCOMPARE(f.text->text(), QStringLiteral("12/31/2000"));
        QCOMPARE(f.text->cursorPosition(), 6);
    }

    void autoSelectOnEntering()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.enter();
        QCOMPARE(f.text->selectedText(), QStringLiteral("03/05/2001"));
        QCOMPARE(f.box->SelStart(), qint16(0));
        // AutoSelect selects all ten characters of "03/05/2001" when the focus arrives by Tab.
        QCOMPARE(f.box->SelLength(), qint16(10));
        f.leave();
        f.box->setAutoSelect(false);
        f.enter();
        QCOMPARE(f.box->SelLength(), qint16(0));
        f.box->setSelStart(3);
        f.box->setSelLength(2);
        QCOMPARE(f.text->selectedText(), QStringLiteral("05"));
        // SelLength is 16-bit as well, so 70000 is reported like the SelStart overflow.
        f.box->setSelLength(70000);
        QCOMPARE(f.errors.summary(), QStringList{QStringLiteral("DateBox.SelLength:6")});
    }

    void aClickIntoTheBoxSelectsAll()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        QTest::mouseClick(f.text, Qt::LeftButton, {}, QPoint(20, f.text->height() / 2));
        QVERIFY(f.text->hasFocus());
        // QTRY_COMPARE polls, since the select-all may land after the press itself has been
        // handled.
        QTRY_COMPARE(f.text->selectedText(), QStringLiteral("03/05/2001"));
    }

    void theFrameAndBackgroundArePainted()
    {
        DateBoxFixture f;
        f.box->resize(150, 24);
        QImage shot(f.box->size(), QImage::Format_ARGB32);
        // Pixels the control leaves unpainted stay red, so the checks below can tell "nothing
        // drawn" from a frame.
        shot.fill(Qt::red);
        f.box->render(&shot);
        const QColor base = f.text->parentWidget()->palette().color(QPalette::Active, QPalette::Base);
        // Inside: the text box's background, right of the text and left of the button.
        QCOMPARE(shot.pixelColor(100, 12), base);
        // The edges: the style's frame, neither background nor nothing.
        for (const QPoint edge : {QPoint(75, 0), QPoint(0, 12), QPoint(75, 23)}) {
            QVERIFY2(shot.pixelColor(edge) != base && shot.pixelColor(edge) != QColor(Qt::red),
                     qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
        }
    }

    // A resize lays out the text box and the button and measures nothing that did not change:
    // the style's frame width is asked for once, not at every resize and repaint.
    void resizingMeasuresTheFrameOnce()
    {
        struct CountingStyle : QProxyStyle
        {
            mutable int frameQueries = 0;
            int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
            {
                if (metric == PM_DefaultFrameWidth)
                    ++frameQueries;
                return QProxyStyle::pixelMetric(metric, option, widget);
            }
        } style;
        // The style is declared before the fixture so that it outlives the fixture's widgets.
        DateBoxFixture f;
        f.text->setStyle(&style);
        QImage shot(300, 100, QImage::Format_ARGB32_Premultiplied);
        f.box->resize(150, 24);
        // One render before the counter is reset settles the first layout, so only later resizes
        // are counted.
        f.box->render(&shot);
        const QMargins margins = f.text->textMargins();
        style.frameQueries = 0;
        for (int i = 0; i < 200; ++i) {
            // Widths run from 150 to 199 and heights from 24 to 26, so almost every pass is a real
            // change of size.
            f.box->resize(150 + i % 50, 24 + i % 3);
            f.box->render(&shot);
        }
        QVERIFY2(style.frameQueries <= 1, qPrintable(QString::number(style.frameQueries)));
        f.box->resize(150, 24);
        // Back at 150 by 24 the margins must match those laid out first, so frame width values
        // from earlier resizes were not stale.
        QCOMPARE(f.text->textMargins(), margins);
        // Gives the text box back its normal style before the local style is destroyed.
        f.text->setStyle(nullptr);
    }

    // The drop button is not opaque: Qt paints what lies under it whenever it repaints, as it
    // does at once when pressed. Under it the text box has nothing to draw (its frame and
    // background are the control's); only the control's frame is painted there.
    void pressingTheButtonPaintsNoText()
    {
        struct CountingStyle : QProxyStyle
        {
            mutable int textPaints = 0;
            void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const override
            {
                if (element == PE_PanelLineEdit)
                    ++textPaints;
                QProxyStyle::drawPrimitive(element, option, painter, widget);
            }
        } style;
        DateBoxFixture f;
        f.text->setStyle(&style);
        f.box->repaint();
        // Proves that the counter sees the text box's panel at all, so a zero after the press
        // means something.
        QVERIFY(style.textPaints > 0);
        // The window active, the focus in the box (a press gives it) and the pointer on the
        // button already: nothing else changes.
        f.box->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.box->window()));
        f.enter();
        QTest::mouseMove(f.button, f.button->rect().center());
        // Delivers the hover from the move now, so that the press is the only change counted.
        QCoreApplication::processEvents();
        style.textPaints = 0;
        QTest::mousePress(f.button, Qt::LeftButton, {}, f.button->rect().center());
        // Forces at once the repaint a press would cause.
        f.button->repaint();
        QCOMPARE(style.textPaints, 0);
        // Released away from the button: no click.
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(-50, -50));
        QCOMPARE(style.textPaints, 0);
        f.text->setStyle(nullptr);
    }

    void leaving_data()
    {
        QTest::addColumn<double>("focusValue");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("finalText");
        QTest::addColumn<double>("finalValue");
        // Text that is no date raises DateChanged with the old value twice, then DateChangeError
        // with the typed text; the old text is restored.
        QTest::newRow("not a date") << day::mar5_2001 << "13/45/2001"
                                    << QStringList{"DateChanged(36955,36955)", "DateChangeError(36955,13/45/2001)"}
                                    << "03/05/2001" << day::mar5_2001;
        // The same day typed in another spelling raises nothing and keeps the spelling; another
        // day is rewritten in the box's own format.
        QTest::newRow("same day typed otherwise")
            << day::mar5_2001 << "3/5/2001" << QStringList() << "3/5/2001" << day::mar5_2001;
        QTest::newRow("another day") << day::mar5_2001 << "3/6/2001" << QStringList{"DateChanged(36955,36956)"}
                                     << "03/06/2001" << day::mar6_2001;
        QTest::newRow("emptied") << day::mar5_2001 << ""
                                 << QStringList{"DateChanged(36955,36955)", "DateChangeError(36955,)"} << "03/05/2001"
                                 << day::mar5_2001;
        QTest::newRow("tabbed through empty") << 0.0 << "" << QStringList() << "" << 0.0;
        // An empty box left with "12" shows day 0, 12/30/1899, after the error, not the empty text
        // it started with.
        QTest::newRow("empty box, no date typed")
            << 0.0 << "12" << QStringList{"DateChanged(0,0)", "DateChangeError(0,12)"} << "12/30/1899" << 0.0;
        QTest::newRow("year 50 is no date")
            << day::mar5_2001 << "3/5/0050"
            << QStringList{"DateChanged(36955,36955)", "DateChangeError(36955,3/5/0050)"} << "03/05/2001"
            << day::mar5_2001;
    }
    void leaving()
    {
        QFETCH(double, focusValue);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QFETCH(QString, finalText);
        QFETCH(double, finalValue);
        DateBoxFixture f;
        // A value of 0 skips the let, so the box starts empty rather than holding day 0 (see
        // valueLetWritesTextRaisesEventAndNotice).
        if (focusValue != 0)
            f.box->setValue(focusValue);
        f.enter();
        // Events from entering are dropped, so only those raised by leaving are compared.
        f.events.take();
        f.text->selectAll();
        QTest::keyClick(f.text, Qt::Key_Backspace);
        QTest::keyClicks(f.text, typed);
        f.leave();
        QCOMPARE(f.events.take(), expected);
        QCOMPARE(f.text->text(), finalText);
        QCOMPARE(f.box->Value(), finalValue);
        // Bad text is reported by the DateChangeError event, never through the error reporter.
        QVERIFY(f.errors.reports.isEmpty());
    }

    void aHostReadingTheValueAdoptsItSilently()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.enter();
        f.events.take();
        f.text->setText(QStringLiteral("03/06/2001"));
        // Reading Value takes the typed day as the value, so leaving later finds nothing to raise
        // and keeps the text.
        QCOMPARE(f.box->Value(), day::mar6_2001);
        f.leave();
        QCOMPARE(f.events.take(), QStringList());
        QCOMPARE(f.text->text(), QStringLiteral("03/06/2001"));
    }

    void windowAndPopupFocusChangesAreNoLeave()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.enter();
        f.text->setText(QStringLiteral("99"));
        f.events.take();
        // Sent straight to the text box: a loss of focus to another window or a popup must not
        // count as leaving, so "99" is neither checked nor restored.
        QFocusEvent windowOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(f.text, &windowOut);
        QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(f.text, &popupOut);
        QCOMPARE(f.events.take(), QStringList());
        QCOMPARE(f.text->text(), QStringLiteral("99"));
    }

    void steps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("result");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        // Down and Up move one day, PgDn and PgUp one month, and Ctrl with PgDn or PgUp one year.
        // A day missing in the target month becomes its last day: 31 March to 28 February, 29
        // February 2000 to 28 February 2001.
        QTest::newRow("Down over the year") << day::dec31_2000 << int(Qt::Key_Down) << none << day::jan1_2001;
        QTest::newRow("Up") << day::jan1_2001 << int(Qt::Key_Up) << none << day::dec31_2000;
        QTest::newRow("PgUp to a shorter month") << day::mar31_2001 << int(Qt::Key_PageUp) << none << day::feb28_2001;
        // 5 March minus 28 days is 5 February 2001, one month before.
        QTest::newRow("PgDn") << day::mar5_2001 - 28 << int(Qt::Key_PageDown) << none << day::mar5_2001;
        QTest::newRow("Ctrl+PgDn on a leap day") << day::feb29_2000 << int(Qt::Key_PageDown) << ctrl << day::feb28_2001;
        // 28 February 2000 is 366 days before 28 February 2001, since that span holds 29 February
        // 2000.
        QTest::newRow("Ctrl+PgUp") << day::feb28_2001 << int(Qt::Key_PageUp) << ctrl << day::feb28_2001 - 366;
        QTest::newRow("Ctrl+Up does nothing") << day::mar5_2001 << int(Qt::Key_Up) << ctrl << day::mar5_2001;
        QTest::newRow("Shift+Down does nothing")
            << day::mar5_2001 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << day::mar5_2001;
        // An empty box steps as if it held day 0, so Down gives 1.
        QTest::newRow("empty steps from 30 Dec 1899") << 0.0 << int(Qt::Key_Down) << none << 1.0;
        QTest::newRow("past 31 Dec 9999 nothing") << day::dec31_9999 << int(Qt::Key_Down) << none << day::dec31_9999;
        QTest::newRow("time of day kept") << day::mar5_2001 + 0.5 << int(Qt::Key_Down) << none << day::mar6_2001 + 0.5;
    }
    void steps()
    {
        QFETCH(double, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, result);
        DateBoxFixture f;
        // A start of 0 leaves the box empty instead of letting day 0.
        if (start != 0)
            f.box->setValue(start);
        f.enter();
        f.events.take();
        QTest::keyClick(f.text, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.box->Value(), result);
        // A step that moved the value raises one DateChanged with the old and new numbers; a step
        // refused at the edge, or a key that does nothing, raises none.
        const QStringList expected = result == start
            ? QStringList()
            : QStringList{QStringLiteral("DateChanged(%1,%2)").arg(start).arg(result)};
        QCOMPARE(f.events.take(), expected);
        QVERIFY(f.errors.reports.isEmpty());
    }

    void enabledReachesTheChildrenWithoutNotice()
    {
        DateBoxFixture f;
        QStringList notices;
        connect(f.box, &UserControl::propertyChanged, f.box, [&](const QString& name) { notices << name; });
        // Enabled by setter and by name both reach the text box and the button, and neither sends
        // a notice.
        f.box->setControlEnabled(false);
        QVERIFY(!f.text->isEnabled());
        QVERIFY(!f.button->isEnabled());
        QVERIFY(!f.box->isControlEnabled());
        f.box->setProperty("Enabled", true);
        QVERIFY(f.text->isEnabled());
        QVERIFY(f.button->isEnabled());
        QCOMPARE(notices, QStringList());
    }

    void fontGoesToTheTextBoxWithNotice()
    {
        DateBoxFixture f;
        QStringList notices;
        connect(f.box, &UserControl::propertyChanged, f.box, [&](const QString& name) { notices << name; });
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        f.box->setControlFont(font);
        QCOMPARE(f.text->font().pixelSize(), 20);
        // The font goes to the text box, with one Font notice.
        QCOMPARE(notices, QStringList{QStringLiteral("Font")});
    }

    void childrenFollowTheSize()
    {
        DateBoxFixture f;
        f.box->resize(150, 24);
        QCOMPARE(f.text->geometry(), QRect(0, 0, 150, 24));
        // 360 twips wide, 30 twips in from the top and right, 45 twips less high.
        QCOMPARE(f.button->geometry(), QRect(150 - 24 - 2, 2, 24, 24 - 3));
        QImage shot(f.box->size(), QImage::Format_ARGB32);
        f.box->render(&shot);
        // The glyph sits in the middle of the button: its black frame and a blue divider.
        const QRect glyph(QPoint(0, 0), QSize(13, 13));
        const QPoint origin = f.button->geometry().center() - glyph.center();
        // Searching the 3 by 3 pixels around the divider's spot allows for one pixel of rounding
        // when the glyph is centred.
        bool foundBlue = false;
        for (int y = -1; y <= 1 && !foundBlue; ++y)
            for (int x = -1; x <= 1 && !foundBlue; ++x)
                foundBlue = shot.pixelColor(origin + QPoint(4 + x, 2 + y)) == QColor(0, 0, 255);
        QVERIFY(foundBlue);
    }

    void writesInItsOrderAndReadsBack()
    {
        DateBoxFixture f;
        f.box->setDateFormat(DateBox::dfYearMonthDay);
        f.box->setValue(day::mar5_2001);
        f.box->setControlEnabled(false);
        f.box->setAutoSelect(false);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(17);
        f.box->setControlFont(font);
        // The value is written through its get: the typed text counts.
        f.text->setText(QStringLiteral("2001/03/06"));
        PropertyBag bag;
        f.box->WriteProperties(bag);
        // Every property differs from its default here, so all five are written, in this order.
        QCOMPARE(bag.keys(), (QStringList{"DateFormat", "Value", "Enabled", "Font", "AutoSelect"}));
        QCOMPARE(bag.readDate(QStringLiteral("Value"), 0), day::mar6_2001);

        QTemporaryDir dir;
        FormFile form;
        // The control is saved into a JSON form file and loaded into a new host, so the round trip
        // covers the form file as well as the bag.
        f.box->setObjectName(QStringLiteral("DateBox1"));
        form.addControl(f.box);
        form.save(dir.filePath(QStringLiteral("form.json")));
        QWidget host;
        const QList<UserControl*> made = FormFile::load(dir.filePath(QStringLiteral("form.json")))
                                             .createControls(&host);
        QCOMPARE(made.size(), 1);
        auto* reloaded = qobject_cast<DateBox*>(made.first());
        QVERIFY(reloaded);
        QCOMPARE(reloaded->DateFormat(), qint32(DateBox::dfYearMonthDay));
        QCOMPARE(reloaded->Value(), day::mar6_2001);
        // The reloaded box shows the typed day in the year-first format it was saved with.
        QCOMPARE(reloaded->findChild<QLineEdit*>(QStringLiteral("txtBox"))->text(), QStringLiteral("2001/03/06"));
        QVERIFY(!reloaded->isControlEnabled());
        QVERIFY(!reloaded->findChild<QPushButton*>(QStringLiteral("cmdButton"))->isEnabled());
        QVERIFY(!reloaded->AutoSelect());
        QCOMPARE(reloaded->controlFont().pixelSize(), 17);
        QVERIFY(f.errors.reports.isEmpty());
    }

    void readingRaisesNoEvents()
    {
        DateBoxFixture f;
        PropertyBag bag;
        bag.writeDate(QStringLiteral("Value"), day::mar5_2001, 0);
        f.box->ReadProperties(bag);
        // Loading a value shows its text but raises no DateChanged.
        QCOMPARE(f.events.take(), QStringList());
        QCOMPARE(f.text->text(), QStringLiteral("03/05/2001"));
    }

    void aDefaultBoxWritesNothing()
    {
        DateBoxFixture f;
        PropertyBag bag;
        f.box->WriteProperties(bag);
        // A box just set up by the fixture's InitProperties differs from no default. On failure,
        // the message lists the keys that were written.
        QVERIFY2(bag.isEmpty(), qPrintable(bag.keys().join(QLatin1Char(' '))));
    }

    void aSavedValueOutsideTheYearsLeavesTheBoxEmpty()
    {
        DateBoxFixture f;
        PropertyBag bag;
        bag.writeDate(QStringLiteral("Value"), 1e300, 0);
        bag.writeBool(QStringLiteral("AutoSelect"), false, true);
        f.box->ReadProperties(bag);
        // The unreadable value is reported once, and the box stays empty instead of holding a
        // date.
        QCOMPARE(f.errors.summary(), QStringList{QStringLiteral("DateBox.UserControl_ReadProperties:380")});
        QCOMPARE(f.box->Value(), 0.0);
        QCOMPARE(f.text->text(), QString());
        // The rest of the bag still loads.
        QVERIFY(!f.box->AutoSelect());
    }

    void aboutBoxHandsOverTheIcon()
    {
        DateBoxFixture f;
        ScriptedDialogs dialogs;
        bool sawIcon = false;
        // aboutPicture is checked while the scripted modal runs: it holds the 32 by 32 icon then
        // and is empty once the box has closed.
        dialogs.modalHandler = [&](QDialog*) {
            sawIcon = aboutPicture().size() == QSize(32, 32);
            return int(QDialog::Accepted);
        };
        QVERIFY(QMetaObject::invokeMethod(f.box, "AboutBox"));
        QVERIFY(sawIcon);
        QVERIFY(aboutPicture().isEmpty());
    }

    void aHandlerMayDeleteTheBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("let") << "let";
        QTest::newRow("leave") << "leave";
        QTest::newRow("bad text") << "bad";
        QTest::newRow("step") << "step";
    }
    void aHandlerMayDeleteTheBox()
    {
        QFETCH(QString, how);
        DateBoxFixture f;
        // Each way below raises DateChanged. The handler deletes the box inside it, and the
        // connections use the box as context, so they go with it.
        f.box->setValue(day::mar5_2001);
        QPointer<DateBox> box = f.box;
        f.enter();
        connect(f.box, &DateBox::DateChanged, f.box, [&] { delete box.data(); });
        // The bad-text way raises DateChanged before DateChangeError, so this fails if the box
        // still raises the error after its own deletion.
        connect(f.box, &DateBox::DateChangeError, f.box, [] { QFAIL("raised after the box was deleted"); });
        if (how == QLatin1String("let")) {
            f.box->setValue(day::mar6_2001);
        } else if (how == QLatin1String("leave")) {
            f.text->setText(QStringLiteral("3/6/2001"));
            f.leave();
        } else if (how == QLatin1String("bad")) {
            f.text->setText(QStringLiteral("99"));
            f.leave();
        } else {
            QTest::keyClick(f.text, Qt::Key_Down);
        }
        // The QPointer turns null once the box is deleted, which proves the handler ran and the
        // box survived its own event without crashing.
        QVERIFY(!box);
        QVERIFY(f.errors.reports.isEmpty());
    }
};

// Builds the QApplication and pins the test environment before the test object exists, then runs
// it.
QUORVEX_TEST_MAIN(TestDateBox)
#include "tst_datebox.moc"
