/*
 * Builds the About dialog from an AboutInfo and places each label, rule and button at fixed twip
 * positions converted to pixels. Vertical places are chained, so the measured height of the
 * comments moves the web address, the rule, the disclaimer and the dialog's height. The icon comes
 * from a process-wide shared picture, which showAboutBox sets before showing the box modally and
 * clears afterwards. Clicking the web label opens it in the desktop browser, and System Info
 * starts the first program from a replaceable list that is found on PATH; when either fails, a
 * message box is shown.
 */
#include <quorvex/aboutbox.h>
#include <quorvex/application.h>
#include <quorvex/dialogs.h>
#include <quorvex/units.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <functional>

namespace quorvex {

namespace {

// While loading, the box measures in its own units: 1.064904 twips across and 1.448818 down.
constexpr double TwipsPerUnitDown = 1.448818;

// Rounds to the nearest whole pixel; at 15 twips per pixel, 240 twips gives 16.
int pixels(double twips) { return nearest(twipsToPixels(twips)); }

int unitsDown(double units) { return pixels(units * TwipsPerUnitDown); }

// Each of the four values is rounded on its own, so the right and bottom edges can differ by a
// pixel from a rounded right edge.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

// The places the box's controls were given, in twips. They are taken as twips rather than
// loading units: read as units, the buttons and the separator would reach past the
// 5730-twip client edge.
constexpr int ClientWidth = 5730;
// The default icon square is 540 twips, or 36 pixels; a picture that is shown keeps this corner
// but takes its own size.
constexpr int IconLeft = 240, IconTop = 240, IconSize = 540;
constexpr int TitleLeft = 1080, TitleTop = 240, TitleWidth = 3885, TitleHeight = 360;
constexpr int VersionTop = 600, VersionHeight = 225;
constexpr int CommentsLeft = 120, CommentsWidth = 5445;
constexpr int WebHeight = 255;
// The grey line starts at 6 pixels and the white one at 7, so together they read as an etched rule
// ending at LineRight.
constexpr int GreyLineLeft = 90, WhiteLineLeft = 105, LineRight = 5654;
constexpr int DisclaimerLeft = 255, DisclaimerWidth = 3870, DisclaimerHeight = 1185;
// The disclaimer ends at 4125 twips, left of the buttons at 4320, so the buttons can share its
// rows without covering it.
constexpr int ButtonLeft = 4320, OkWidth = 1260, SysInfoWidth = 1245, ButtonHeight = 345;

const QString kBrowserMessage = QStringLiteral("There was an error when trying to start your browswer.");
const QString kSysInfoMessage = QStringLiteral("System Information Is Unavailable At This Time");

// Made on first call and shared by every box in the process; aboutPicture and setAboutPicture both
// go through it.
Picture& sharedAboutPicture()
{
    static Picture picture;
    return picture;
}

// The default search order; setSystemInfoPrograms replaces the whole list, which StartSysInfo
// walks from the front.
QStringList& sysInfoProgramList()
{
    static QStringList programs{QStringLiteral("hardinfo2"),
                                QStringLiteral("hardinfo"),
                                QStringLiteral("kinfocenter"),
                                QStringLiteral("lshw-gtk"),
                                QStringLiteral("gnome-system-monitor"),
                                QStringLiteral("mate-system-monitor")};
    return programs;
}

// A label has no click of its own; this gives the web address label one.
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent)
        , m_onClick(std::move(onClick))
    {
    }

protected:
    // Acts only on a left-button release inside the widget, so a press dragged off the label does
    // nothing; a handled release is consumed, and all other events pass on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && widget && widget->rect().contains(mouse->position().toPoint())) {
                m_onClick();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

// Plain text, so markup in a product name or address is shown literally rather than rendered.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

// Changes only the text role of the widget's palette; the rest follows the style.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The width is pixels(LineRight) minus pixels(left), so the right edge lands exactly on
// LineRight's pixel: 377 - 6 = 371 for the grey line. The x comes from twips, but y and thickness
// are already pixels.
QWidget* makeLine(QWidget* parent, const char* name, const QColor& colour, int left, int y, int thickness)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QLatin1String(name));
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    line->setGeometry(pixels(left), y, pixels(LineRight) - pixels(left), thickness);
    return line;
}

} // namespace

// Each constructor ends in build, so a box is complete once constructed.
AboutBox::AboutBox(const AboutInfo& info, QWidget* parent)
    : QDialog(parent)
{
    build(info);
}

AboutBox::AboutBox(QWidget* parent)
    : AboutBox(libraryAboutInfo(), parent)
{
}

// Each step places its widget from the geometry of the one before, so the steps must keep this
// order.
void AboutBox::build(const AboutInfo& info)
{
    setObjectName(QStringLiteral("frmAbout"));
    // CustomizeWindowHint shows only the listed decorations: title, system menu and close, with no
    // minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("About ") + info.productName);

    // 1. Icon, caption and the fixed texts.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    // build reads the shared picture once; setting it later does not change a box that already
    // exists.
    const Picture picture = aboutPicture();
    QRect iconPlace = twipsRect(IconLeft, IconTop, IconSize, IconSize);
    if (!picture.isEmpty()) {
        icon->setPixmap(QPixmap::fromImage(picture.image()));
        iconPlace.setSize(picture.size());
    }
    icon->setGeometry(iconPlace);

    QLabel* title = makeLabel(this, "lblTitle", info.productName,
                              twipsRect(TitleLeft, TitleTop, TitleWidth, TitleHeight));
    setTextColour(title, Qt::black);
    makeLabel(this, "lblVersion", info.version, twipsRect(TitleLeft, VersionTop, TitleWidth, VersionHeight));

    // 2. Comments: as tall as its text in the box's font.
    QLabel* comments = makeLabel(this, "lblDescription", info.comments, QRect());
    comments->setWordWrap(true);
    const int commentsWidth = pixels(CommentsWidth);
    // The comments label is measured with its own font against an effectively unbounded height (1
    // << 20), so it is exactly as tall as its wrapped text, and longer comments push everything
    // below it down.
    const int commentsHeight = comments->fontMetrics()
                                   .boundingRect(QRect(0, 0, commentsWidth, 1 << 20), Qt::TextWordWrap, info.comments)
                                   .height();
    // The default commentsTop of 1245 units is 1803.78 twips, which places the label at 120
    // pixels.
    comments->setGeometry(pixels(CommentsLeft), unitsDown(info.commentsTop), commentsWidth, commentsHeight);

    // 3. Web address under it, at the comments' left and width.
    QLabel* web = makeLabel(this, "lblWeb", info.webAddress,
                            QRect(comments->x(), comments->y() + comments->height() + unitsDown(120), comments->width(),
                                  pixels(WebHeight)));
    setTextColour(web, QColor(0, 0, 255));
    web->setCursor(Qt::PointingHandCursor);
    // The filter is a child of the label and dies with it. The click reads the label's current
    // text through openWebAddress.
    web->installEventFilter(new ClickFilter(web, [this] { openWebAddress(); }));

    // 4. The etched rule.
    const int greyY = web->y() + web->height() + unitsDown(120);
    // The white line sits unitsDown(10) below the grey one, which is 14.49 twips and rounds to 1
    // pixel. qMax keeps the white line at least one pixel thick even for a zero or negative width.
    makeLine(this, "linGrey", QColor(0x80, 0x80, 0x80), GreyLineLeft, greyY, 1);
    makeLine(this, "linWhite", Qt::white, WhiteLineLeft, greyY + unitsDown(10), qMax(1, info.lightLineWidth));

    // 5.-7. From here on twips: disclaimer, then the box's height.
    QLabel* disclaimer = makeLabel(this, "lblDisclaimer", info.disclaimer, QRect());
    disclaimer->setWordWrap(true);
    setTextColour(disclaimer, Qt::black);
    // The disclaimer is placed from the web label, not from the rule: 24 pixels below the label's
    // bottom, with a fixed height of 79 pixels, so wrapped text does not grow the box.
    disclaimer->setGeometry(pixels(DisclaimerLeft), web->y() + web->height() + pixels(360), pixels(DisclaimerWidth),
                            pixels(DisclaimerHeight));
    // The client height ends 8 pixels below the disclaimer; the width is fixed at 382 pixels, and
    // setFixedSize keeps the user from resizing the box.
    const int clientHeight = disclaimer->y() + disclaimer->height() + pixels(120);
    setFixedSize(pixels(ClientWidth), clientHeight);

    // 8. Buttons stacked up from the bottom edge.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Both buttons hang from the bottom edge: System Info ends 8 pixels above it, and OK sits
    // another 23 + 8 pixels higher.
    const int sysInfoTop = clientHeight - pixels(ButtonHeight) - pixels(120);
    sysInfo->setGeometry(pixels(ButtonLeft), sysInfoTop, pixels(SysInfoWidth), pixels(ButtonHeight));
    ok->setGeometry(pixels(ButtonLeft), sysInfoTop - pixels(ButtonHeight) - pixels(120), pixels(OkWidth),
                    pixels(ButtonHeight));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo, &QPushButton::clicked, this, &AboutBox::StartSysInfo);

    // The rectangle used for centring is the client area only, so the window frame is not counted.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// The label is found by its object name. A missing label, a false result from openUrl or any
// exception all lead to the browser message.
void AboutBox::openWebAddress()
{
    try {
        const auto* web = findChild<QLabel*>(QStringLiteral("lblWeb"));
        if (web && QDesktopServices::openUrl(QUrl(web->text())))
            return;
    } catch (...) {
    }
    dialogs().messageBox(kBrowserMessage, MsgBox::OKOnly | MsgBox::Information);
}

// Programs missing from PATH are skipped. The first one found is started, and if that start fails
// the rest are not tried. An empty list, or a list with no program found, shows the unavailable
// message.
void AboutBox::StartSysInfo()
{
    try {
        for (const QString& program : systemInfoPrograms()) {
            const QString path = QStandardPaths::findExecutable(program);
            if (path.isEmpty())
                continue;
            if (QProcess::startDetached(path, {}))
                return;
            break;
        }
    } catch (...) {
    }
    dialogs().messageBox(kSysInfoMessage, MsgBox::OKOnly);
}

// commentsTop and lightLineWidth keep their defaults. Version parts 2, 1 and 0 give "Version
// 2.1.0".
AboutInfo libraryAboutInfo()
{
    const VersionInfo v = libraryVersion();
    AboutInfo info;
    info.productName = v.productName;
    info.version = QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
    info.comments = QStringLiteral("Please send questions, comments, and suggestions to:\n") + v.feedbackAddress;
    info.webAddress = v.webAddress;
    info.disclaimer = v.legalCopyright;
    return info;
}

Picture aboutPicture() { return sharedAboutPicture(); }

void setAboutPicture(const Picture& picture) { sharedAboutPicture() = picture; }

void showAboutBox(const Picture& icon, QWidget* parent)
{
    setAboutPicture(icon);
    // The picture is cleared however the box ends.
    struct ClearPicture
    {
        ~ClearPicture() { setAboutPicture(Picture()); }
    } clear;
    // The box must be made after setAboutPicture, because build reads the picture in the
    // constructor.
    AboutBox box(parent);
    dialogs().showModal(&box);
}

QStringList systemInfoPrograms() { return sysInfoProgramList(); }

// Affects every later StartSysInfo call in the process.
void setSystemInfoPrograms(const QStringList& programs) { sysInfoProgramList() = programs; }

} // namespace quorvex
