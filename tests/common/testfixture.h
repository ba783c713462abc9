#ifndef QUORVEX_TESTFIXTURE_H
#define QUORVEX_TESTFIXTURE_H

#include <quorvex/dialogs.h>
#include <quorvex/errors.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

namespace quorvex::test {

/// Pins what the tests depend on: locale en_US, DejaVu Sans, one palette, no warning boxes
/// unless a test asks for the real one. Called once by QUORVEX_TEST_MAIN.
void initTestEnvironment();

/// The fixed palette of the tests (the classic grey 3-D colours).
QPalette pinnedPalette();

/// Records error reports instead of showing the warning box, while it lives.
class ErrorRecorder
{
public:
    ErrorRecorder();
    ~ErrorRecorder();
    QList<ErrorReport> reports;
    /// "Module.Procedure:number" of every report, for compact comparisons.
    QStringList summary() const;

private:
    ErrorReporter m_previous;
};

/// The library's temporary files ("crd…" in the temporary directory) that exist now. A test
/// takes the count before and compares after: every path that makes one must delete it.
int temporaryFileCount();

/// Sets the library's clock while it lives.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime& start);
    ~FixedClock();
    void set(const QDateTime& time) { m_now = time; }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }
    QDateTime now() const { return m_now; }

private:
    QDateTime m_now;
};

/// A dialog service that answers from a script and records what was asked, while it lives.
class ScriptedDialogs : public DialogService
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    int messageBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override;
    QString openFile(const FileDialogOptions& options) override;
    void beep() override { ++beeps; }
    int showModal(QDialog* dialog) override;

    QStringList messages; ///< prompts of message boxes, in order
    QList<FileDialogOptions> fileDialogs;
    QQueue<QString> filesToOpen;               ///< an empty text (or none queued) means cancel
    QQueue<int> answers;                       ///< message box answers; OK when none queued
    std::function<int(QDialog*)> modalHandler; ///< default: reject at once
    int beeps = 0;

private:
    DialogService* m_previous;
};

/// The PNG bytes of an image.
QByteArray png(const QImage& image);
/// A small, valid PNG whose header claims the given size: what a hostile file would send.
QByteArray pngClaimingSize(quint32 width, quint32 height);
/// A few bytes of SVG that declare a picture of the given size (one red square).
QByteArray svgOfSize(int width, int height);
/// Whether Qt can read SVG here (its image plugin is installed).
bool canReadSvg();

/// The Error a body raised, if any.
template<typename Body>
std::optional<Error> errorOf(Body&& body)
{
    try {
        body();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

/// Runs fn on the next modal widget that opens (for driving real dialogs).
void onNextModal(std::function<void(QWidget*)> fn);

} // namespace quorvex::test

#define QUORVEX_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        quorvex::test::initTestEnvironment();                                                                          \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

#endif
