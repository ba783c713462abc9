/*
 * Checks the about box: text taken from libraryVersion, a fixed frame centred on the primary
 * screen, a layout measured in twips at 15 per pixel, growth for longer comments, the ways it
 * closes, and its System Info and web-address behaviour. init routes http and https links to
 * recordUrl and saves the configured system-info programs. cleanup removes the handlers and
 * restores the programs, so each test starts with no recorded URLs and the usual programs. Modal
 * dialogs are intercepted through ScriptedDialogs or onNextModal so that no test waits on a user.
 * It also checks that showAboutBox and each control's AboutBox slot lend their icon only while the
 * box is shown.
 */
#include "testfixture.h"

#include <quorvex/aboutbox.h>
#include <quorvex/application.h>
#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

using namespace quorvex;
using quorvex::test::ScriptedDialogs;

namespace {

// The box lays itself out in units of 1.448818 twips down while loading, 15 twips a pixel.
int unitsDown(double units) { return qRound(units * 1.448818 / 15.0); }

// A missing child gives a null QRect, so comparisons fail instead of dereferencing null.
// longCommentsMakeTheBoxTaller relies on this to check that the lower children exist.
QRect place(const QWidget& box, const char* name)
{
    const auto* child = box.findChild<QWidget*>(QLatin1String(name));
    return child ? child->geometry() : QRect();
}

QString labelText(const QWidget& box, const char* name)
{
    const auto* label = box.findChild<QLabel*>(QLatin1String(name));
    // A missing label yields "<missing name>", which makes the failed comparison name the absent
    // child.
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// These children must keep their top when the comments grow; the ones in kBelowComments must move
// down by exactly the growth.
const char* const kAboveComments[] = {"picIcon", "lblTitle", "lblVersion", "lblDescription"};
const char* const kBelowComments[] = {"lblWeb", "linGrey", "linWhite", "lblDisclaimer", "cmdOK", "cmdSysInfo"};

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Stands in for the desktop's browser.
    void recordUrl(const QUrl& url) { m_openedUrls << url; }

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheLibraryVersion();
    void fixedFrameCentredOnScreen();
    void layoutFromTopToBottom();
    void longCommentsMakeTheBoxTaller();
    void closesWith_data();
    void closesWith();
    void sysInfoUnavailable_data();
    void sysInfoUnavailable();
    void webAddressOpensInBrowser();
    void browserFailureMessage();
    void showAboutBoxLendsThePicture();
    void everyControlShowsItsIcon_data();
    void everyControlShowsItsIcon();

private:
    // Filled by recordUrl and cleared in init, so it holds only the URLs opened during one test.
    QList<QUrl> m_openedUrls;
    QStringList m_programs;
};

void TestAboutBox::init()
{
    m_openedUrls.clear();
    m_programs = systemInfoPrograms();
    // The handler is found by slot name, which is why recordUrl is declared as a public slot.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "recordUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "recordUrl");
}

void TestAboutBox::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // Puts back the list saved in init, since sysInfoUnavailable replaces it row by row.
    setSystemInfoPrograms(m_programs);
}

void TestAboutBox::showsTheLibraryVersion()
{
    const VersionInfo v = libraryVersion();
    QCOMPARE(v.productName, QStringLiteral("Quorvex"));

    AboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Quorvex"));
    QCOMPARE(labelText(box, "lblTitle"), QStringLiteral("Quorvex"));
    QCOMPARE(labelText(box, "lblVersion"),
             QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    QCOMPARE(labelText(box, "lblDescription"),
             QStringLiteral("Please send questions, comments, and suggestions to:\n") + v.feedbackAddress);
    QCOMPARE(labelText(box, "lblWeb"), v.webAddress);
    QCOMPARE(labelText(box, "lblDisclaimer"), v.legalCopyright);
    QVERIFY(!v.legalCopyright.isEmpty());

    const auto* web = box.findChild<QLabel*>(QStringLiteral("lblWeb"));
    QVERIFY(web);
    // Pure blue text and a pointing-hand cursor are what mark the web label as a link.
    QCOMPARE(web->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);
}

void TestAboutBox::fixedFrameCentredOnScreen()
{
    AboutBox box;
    // 5730 twips at 15 per pixel is 382 pixels.
    QCOMPARE(box.width(), 5730 / 15);
    QCOMPARE(box.minimumSize(), box.size());
    QCOMPARE(box.maximumSize(), box.size());
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // A tolerance of one pixel allows for integer rounding when an odd size is centred.
    QVERIFY2((box.geometry().center() - screenCentre).manhattanLength() <= 1,
             qPrintable(QStringLiteral("box at %1,%2").arg(box.x()).arg(box.y())));
}

void TestAboutBox::layoutFromTopToBottom()
{
    AboutBox box;
    const QRect comments = place(box, "lblDescription");
    const QRect web = place(box, "lblWeb");
    const QRect grey = place(box, "linGrey");
    const QRect white = place(box, "linWhite");
    const QRect disclaimer = place(box, "lblDisclaimer");
    const QRect ok = place(box, "cmdOK");
    const QRect sysInfo = place(box, "cmdSysInfo");

    // Two lines of text, no more and no less.
    QCOMPARE(comments.top(), unitsDown(1245));
    QCOMPARE(comments.height(), 2 * QFontMetrics(box.font()).lineSpacing());

    QCOMPARE(web.left(), comments.left());
    QCOMPARE(web.width(), comments.width());
    // unitsDown(120) is round(11.59) = 12 pixels between the comments and the web label, and again
    // between the web label and the grey line.
    QCOMPARE(web.top(), comments.top() + comments.height() + unitsDown(120));
    QCOMPARE(grey.top(), web.top() + web.height() + unitsDown(120));
    // unitsDown(10) rounds 0.97 up to 1. Together with the next check, this makes the grey line
    // exactly one pixel high.
    QCOMPARE(white.top(), grey.top() + unitsDown(10));
    QCOMPARE(white.top(), grey.bottom() + 1); // the etched look: light right under dark
    // The disclaimer is placed from the web label, not from the lines, at 360 / 15 = 24 pixels.
    QCOMPARE(disclaimer.top(), web.top() + web.height() + 360 / 15);
    QCOMPARE(box.height(), disclaimer.top() + disclaimer.height() + 120 / 15);
    QCOMPARE(sysInfo.top() + sysInfo.height(), box.height() - 120 / 15);
    QCOMPARE(ok.top() + ok.height(), sysInfo.top() - 120 / 15);
}

void TestAboutBox::longCommentsMakeTheBoxTaller()
{
    // The three added newlines give the longer copy three more lines than the short one.
    AboutInfo info = libraryAboutInfo();
    AboutInfo longer = info;
    longer.comments += QStringLiteral("\nand also to the list\nor the forum\nor the tracker");
    const AboutBox shortBox(info);
    const AboutBox longBox(longer);

    const int growth = place(longBox, "lblDescription").height() - place(shortBox, "lblDescription").height();
    QCOMPARE(growth, 3 * QFontMetrics(longBox.font()).lineSpacing());
    QCOMPARE(longBox.height(), shortBox.height() + growth);

    for (const char* name : kAboveComments)
        QVERIFY2(place(longBox, name).top() == place(shortBox, name).top(), name);
    for (const char* name : kBelowComments) {
        QVERIFY2(!place(shortBox, name).isNull(), name);
        QVERIFY2(place(longBox, name).top() == place(shortBox, name).top() + growth, name);
    }
    const QRect sysInfo = place(longBox, "cmdSysInfo");
    // 8 is 120 twips divided by 15, the same bottom margin that layoutFromTopToBottom checks.
    QCOMPARE(longBox.height() - (sysInfo.top() + sysInfo.height()), 8);
}

void TestAboutBox::closesWith_data()
{
    // Key 0 never names a real key, so it is used to mean a mouse click.
    QTest::addColumn<int>("key"); // 0: a click on OK
    QTest::addColumn<int>("result");
    QTest::newRow("click OK") << 0 << int(QDialog::Accepted);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestAboutBox::closesWith()
{
    QFETCH(int, key);
    QFETCH(int, result);
    AboutBox box;
    auto* ok = box.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(ok && ok->isDefault()); // before showing, while no button has the focus
    // -1 is neither Accepted (1) nor Rejected (0), so the compared result can only come from
    // closing the box.
    box.setResult(-1);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (key == 0)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key(key));
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), result);
}

void TestAboutBox::sysInfoUnavailable_data()
{
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("messages");
    const QStringList unavailable{QStringLiteral("System Information Is Unavailable At This Time")};
    QTest::newRow("none configured") << QStringList() << unavailable;
    // A program that can't be found gives the same message as having no programs at all.
    QTest::newRow("none on PATH") << QStringList{"quorvex-no-such-sysinfo-tool"} << unavailable;
    // A harmless program stands in for a real tool: found and started, so no message.
    QTest::newRow("found") << QStringList{"quorvex-no-such-sysinfo-tool", "true"} << QStringList();
}

void TestAboutBox::sysInfoUnavailable()
{
    QFETCH(QStringList, programs);
    QFETCH(QStringList, messages);
    ScriptedDialogs dialogs;
    // The replaced list is restored by cleanup.
    setSystemInfoPrograms(programs);
    AboutBox box;
    auto* sysInfo = box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(sysInfo);
    // The ampersand makes S the button's mnemonic.
    QCOMPARE(sysInfo->text(), QStringLiteral("&System Info..."));
    sysInfo->click();
    QCOMPARE(dialogs.messages, messages);
}

void TestAboutBox::webAddressOpensInBrowser()
{
    ScriptedDialogs dialogs;
    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.findChild<QLabel*>(QStringLiteral("lblWeb")), Qt::LeftButton);
    // Exactly one URL, the library's web address, must reach recordUrl, and no message may appear.
    QCOMPARE(m_openedUrls, QList<QUrl>{QUrl(libraryVersion().webAddress)});
    QVERIFY(dialogs.messages.isEmpty());
}

void TestAboutBox::browserFailureMessage()
{
    // An address no browser can open; it fails before any program is started.
    AboutInfo info = libraryAboutInfo();
    info.webAddress = QStringLiteral("//[unopenable");
    AboutBox box(info);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // A modal that isn't a message box is closed so the test can't hang. The message's text and
    // icon are captured before OK is clicked.
    quorvex::test::onNextModal([&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        if (!message) {
            modal->close();
            return;
        }
        text = message->text();
        icon = message->icon();
        message->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(box.findChild<QLabel*>(QStringLiteral("lblWeb")), Qt::LeftButton);

    QCOMPARE(text, QStringLiteral("There was an error when trying to start your browswer."));
    QCOMPARE(icon, QMessageBox::Information);
    // No URL is recorded because the address fails before any handler is reached.
    QVERIFY(m_openedUrls.isEmpty());
}

void TestAboutBox::showAboutBoxLendsThePicture()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const Picture icon = Picture::fromImage(image);

    ScriptedDialogs dialogs;
    Picture sharedWhileShown;
    QSize iconBoxSize;
    QString caption;
    // Runs while the box is modal, so aboutPicture is read during the showing. The returned value
    // stands for the dialog's result.
    dialogs.modalHandler = [&](QDialog* dialog) {
        sharedWhileShown = aboutPicture();
        const auto* iconBox = dialog->findChild<QLabel*>(QStringLiteral("picIcon"));
        iconBoxSize = iconBox ? iconBox->size() : QSize();
        caption = dialog->windowTitle();
        return int(QDialog::Accepted);
    };
    // The picture is shared only while the box is shown: it is empty before showAboutBox and empty
    // again after it.
    QVERIFY(aboutPicture().isEmpty());
    showAboutBox(icon);

    QVERIFY(sharedWhileShown == icon);
    QCOMPARE(iconBoxSize, QSize(32, 32));
    QCOMPARE(caption, QStringLiteral("About Quorvex"));
    QVERIFY(aboutPicture().isEmpty());
}

void TestAboutBox::everyControlShowsItsIcon_data()
{
    QTest::addColumn<QString>("classId");
    for (const char* id : {"Quorvex.Calendar", "Quorvex.DateBox", "Quorvex.ToolBar", "Quorvex.RibbonBar",
                           "Quorvex.NoteBook", "Quorvex.PickList", "Quorvex.OptionList", "Quorvex.CheckList"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

void TestAboutBox::everyControlShowsItsIcon()
{
    QFETCH(QString, classId);
    QWidget form;
    auto* control = qobject_cast<UserControl*>(createControl(classId, &form));
    QVERIFY(control);
    // The lists show their box at design time only.
    control->setUserMode(false);
    ScriptedDialogs dialogs;
    QImage shown;
    bool opened = false;
    dialogs.modalHandler = [&](QDialog* dialog) {
        opened = true;
        if (const auto* iconBox = dialog->findChild<QLabel*>(QStringLiteral("picIcon")))
            shown = iconBox->pixmap().toImage();
        return int(QDialog::Accepted);
    };
    // The AboutBox method is called by name, so it must be invokable through the meta-object
    // system.
    QVERIFY(QMetaObject::invokeMethod(control, "AboutBox"));
    QVERIFY(opened);
    QCOMPARE(shown.size(), QSize(32, 32));
    // Something is drawn: not every pixel is the same.
    const QImage argb = shown.convertToFormat(QImage::Format_ARGB32);
    bool drawn = false;
    // The scan stops at the first pixel that differs from the top-left one, so an icon filled with
    // a single colour fails.
    for (int y = 0; y < argb.height() && !drawn; ++y)
        for (int x = 0; x < argb.width() && !drawn; ++x)
            drawn = argb.pixel(x, y) != argb.pixel(0, 0);
    QVERIFY(drawn);
    // As with showAboutBox, the lent picture must be released once the box closes.
    QVERIFY(aboutPicture().isEmpty());
}

QUORVEX_TEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
