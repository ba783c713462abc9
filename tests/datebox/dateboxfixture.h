#ifndef QUORVEX_DATEBOXFIXTURE_H
#define QUORVEX_DATEBOXFIXTURE_H

// A shown DateBox of the standard size on a form with one more text box to move the focus to,
// plus a recorder of the events it raises, in order.
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/datebox.h>
#include <quorvex/private/dates_p.h>

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace quorvex::test {

/// OLE date numbers of the days the tests use.
namespace day {
constexpr double mar5_2001 = 36955;
constexpr double mar6_2001 = 36956;
constexpr double dec31_2000 = 36891;
constexpr double jan1_2001 = 36892;
constexpr double feb29_2000 = 36585;
constexpr double feb28_2001 = 36950;
constexpr double mar31_2001 = 36981;
constexpr double dec31_9999 = 2958465;
constexpr double mar5_1920 = 7370;
} // namespace day

class DateBoxFixture
{
public:
    DateBoxFixture()
        : clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)))
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        box = new DateBox(host.get());
        box->InitProperties();
        other = new QLineEdit(host.get());
        other->setGeometry(0, 100, 100, 24);
        text = box->findChild<QLineEdit*>(QStringLiteral("txtBox"));
        button = box->findChild<QPushButton*>(QStringLiteral("cmdButton"));
        // The form opens with the focus elsewhere; the tests move it into the box.
        other->setFocus();
        host->show();
        host->activateWindow();
        requireActive(QTest::qWaitForWindowActive(host.get()));
        events.attach(box);
        events.ignore({QStringLiteral("propertyChanged")});
    }

    /// Gives the text box the focus as a Tab would, and takes it away again.
    void enter() { text->setFocus(Qt::TabFocusReason); }
    void leave() { other->setFocus(Qt::TabFocusReason); }

    FixedClock clock;
    ErrorRecorder errors;
    std::unique_ptr<QWidget> host;
    DateBox* box = nullptr;
    QLineEdit* other = nullptr;
    QLineEdit* text = nullptr;
    QPushButton* button = nullptr;
    EventRecorder events;

private:
    static void requireActive(bool ok)
    {
        if (!ok)
            qFatal("the test window did not become active");
    }
};

} // namespace quorvex::test

#endif
