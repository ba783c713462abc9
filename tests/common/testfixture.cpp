/*
 * Helpers the control tests share. initTestEnvironment pins the locale, font, palette and
 * temporary folder. Several RAII guards each swap in a library hook (error reporter, clock, dialog
 * service) for their lifetime. There are also byte builders for PNG and SVG test images and a
 * poller that drives the next modal widget. Each guard installs its hook in the constructor and
 * undoes it in the destructor, so a guard's scope is exactly the span in which the hook is
 * replaced.
 */
#include "testfixture.h"

#include <quorvex/clock.h>
#include <quorvex/private/fileops_p.h>

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

namespace quorvex::test {

namespace {

// The bitwise CRC-32 that PNG chunks carry, computed one byte at a time, starting from all ones
// and inverted at the end.
quint32 crc32(const char* data, qsizetype size)
{
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pngClaimingSize(quint32 width, quint32 height)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes = png(image);
    // Writes value big-endian, most significant byte first, as PNG stores its integers.
    const auto put = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (24 - 8 * i));
    };
    // Signature (8), IHDR length (4), "IHDR" at 12, width at 16, height at 20, CRC at 29.
    put(16, width);
    put(20, height);
    // The CRC covers the chunk type and its 13 data bytes (4 + 13 = 17, from offset 12), so it
    // must be recomputed after the width and height change or a reader would reject the chunk.
    put(29, crc32(bytes.constData() + 12, 17));
    return bytes;
}

QByteArray svgOfSize(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

bool canReadSvg() { return QImageReader::supportedImageFormats().contains("svg"); }

QPalette pinnedPalette()
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QColor c) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
        p.setColor(QPalette::Disabled, role, c);
    };
    set(QPalette::Window, QColor(192, 192, 192));
    set(QPalette::WindowText, Qt::black);
    set(QPalette::Base, Qt::white);
    set(QPalette::Text, Qt::black);
    set(QPalette::Button, QColor(192, 192, 192));
    set(QPalette::ButtonText, Qt::black);
    set(QPalette::Light, Qt::white);
    set(QPalette::Midlight, QColor(223, 223, 223));
    set(QPalette::Dark, QColor(128, 128, 128));
    set(QPalette::Mid, QColor(160, 160, 160));
    set(QPalette::Shadow, Qt::black);
    set(QPalette::Highlight, QColor(0, 0, 128));
    set(QPalette::HighlightedText, Qt::white);
    set(QPalette::ToolTipBase, QColor(255, 255, 225));
    set(QPalette::ToolTipText, Qt::black);
    // Must come after the Text role was set for all groups, or that call would overwrite this
    // grey.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    return p;
}

void initTestEnvironment()
{
    // Each test program has a temporary folder of its own, so that counting the library's
    // temporary files sees only its own while other tests run beside it. It goes at exit.
    static QTemporaryDir privateTemp(QDir::tempPath() + QStringLiteral("/quorvex-test-XXXXXX"));
    // When the folder cannot be made, TMPDIR is left as it was.
    if (privateTemp.isValid())
        qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
    // Controls that ask for "Arial" by name measure and draw alike on every machine.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    QApplication::setPalette(pinnedPalette());
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
}

int temporaryFileCount()
{
    // Hidden and system entries are counted too, so a temporary file the library marks that way is
    // still seen.
    return int(
        QDir(GetTempPath()).entryList({QStringLiteral("crd*")}, QDir::Files | QDir::Hidden | QDir::System).size());
}

// setErrorReporter returns the reporter it replaces; the destructor puts that one back, so nested
// recorders unwind in reverse order.
ErrorRecorder::ErrorRecorder()
    : m_previous(setErrorReporter([this](const ErrorReport& r) { reports.append(r); }))
{
}

ErrorRecorder::~ErrorRecorder() { setErrorReporter(m_previous); }

QStringList ErrorRecorder::summary() const
{
    QStringList out;
    for (const ErrorReport& r : reports)
        out << QStringLiteral("%1.%2:%3").arg(r.module, r.procedure).arg(r.number);
    return out;
}

FixedClock::FixedClock(const QDateTime& start)
    : m_now(start)
{
    // The library's clock reads m_now on each call, so set and advance take effect without
    // installing a new function.
    setClock([this] { return m_now; });
}

// Installs an empty function rather than restoring an earlier clock.
FixedClock::~FixedClock() { setClock({}); }

ScriptedDialogs::ScriptedDialogs()
    : m_previous(setDialogService(this))
{
}

ScriptedDialogs::~ScriptedDialogs() { setDialogService(m_previous); }

int ScriptedDialogs::messageBox(const QString& prompt, int, const QString&)
{
    messages << prompt;
    // Each message box takes the next queued answer; with none queued it returns MsgBox::OK.
    return answers.isEmpty() ? MsgBox::OK : answers.dequeue();
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString&, const QString& defaultText, bool* ok)
{
    messages << prompt;
    // Every input box counts as accepted and returns its default text unchanged.
    if (ok)
        *ok = true;
    return defaultText;
}

QString ScriptedDialogs::openFile(const FileDialogOptions& options)
{
    fileDialogs << options;
    const QString path = filesToOpen.isEmpty() ? QString() : filesToOpen.dequeue();
    // An empty path together with cancelError goes to raiseError with CancelSelected.
    if (path.isEmpty() && options.cancelError)
        raiseError(ErrorCode::CancelSelected);
    return path;
}

// Without a handler every modal dialog is answered Rejected without being shown.
int ScriptedDialogs::showModal(QDialog* dialog) { return modalHandler ? modalHandler(dialog) : int(QDialog::Rejected); }

void onNextModal(std::function<void(QWidget*)> fn)
{
    // The timer has no parent; it deletes itself once it has found a modal widget, and the
    // connection's context is the timer, so the lambda goes with it.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, fn] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before fn runs, so a nested event loop inside fn cannot fire the timer again
            // and call fn twice.
            poll->stop();
            poll->deleteLater();
            fn(modal);
        }
    });
    poll->start();
}

} // namespace quorvex::test
