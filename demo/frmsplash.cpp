/*
 * Builds the start-up dialog from layout figures given in twips, turns them into pixels, and
 * places labels for product, version, notice and credit over a background image made once in the
 * constructor. The constructor lays out the labels, has TileBackground fill m_background, centres
 * the dialog on the primary screen and starts a 1.5 second timer. Timer1_Timer stops that timer
 * and accepts the dialog, so it closes on the first timeout. paintEvent only draws the stored
 * image, and the labels, being child widgets, draw over it.
 */
#include "frmsplash.h"
#include "programinfo.h"

#include <quorvex/olecolor.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace tidewell {

namespace {

// All layout values below are in twips and go through px before use; the tile size is already in
// pixels.
constexpr int TwipsPerPixel = 15;
constexpr int FormWidth = 7815, FormHeight = 3255;
constexpr int TileWidth = 250, TileHeight = 181;
constexpr int VersionTop = 1200, VersionHeight = 255;

// Rounds to the nearest pixel by adding half a pixel of twips first, e.g. px(22) = 29 / 15 = 1
// while px(23) = 30 / 15 = 2; the form becomes px(7815) x px(3255) = 521 x 217.
int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }

QFont sized(QFont font, qreal points, bool bold)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont arial(qreal points, bool bold)
{
    // The style hint gives the font matcher a sans-serif fallback if this family is not installed.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    return sized(font, points, bold);
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);
    setFixedSize(px(FormWidth), px(FormHeight));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    const ProgramInfo info = programInfo();
    const QFont formFont = font();
    addLabel("lblProductName", programCaption(), 120, 360, 7515, 525, Qt::AlignHCenter, arial(24, true));
    addLabel("lblVersion", QStringLiteral("Version: %1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision), 0,
             VersionTop, 7695, VersionHeight, Qt::AlignHCenter, sized(formFont, 8.25, true));
    QLabel* notice = addLabel("lblLegal", info.legalCopyright, 120, 1860, 3855, 1215, Qt::AlignLeft, formFont);
    notice->setWordWrap(true);
    addLabel("lblComments", info.comments, 4080, 2280, 3615, 255, Qt::AlignRight, arial(8.25, false));
    QLabel* credit = addLabel("lblCredit", splashCredit(), 4080, 2640, 3615, 495, Qt::AlignRight, arial(8.25, false));
    credit->setWordWrap(true);

    TileBackground();

    // With no primary screen the dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1500);
    connect(m_timer, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    m_timer->start();
}

QLabel* frmSplash::addLabel(const char* name, const QString& text, int left, int top, int width, int height,
                            Qt::Alignment alignment, const QFont& font)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps the caption, notice and credit strings from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Top alignment is added to every label, so text sits at the top of boxes taller than one
    // line.
    label->setAlignment(alignment | Qt::AlignTop);
    label->setFont(font);
    label->setGeometry(px(left), px(top), px(width), px(height));
    return label;
}

QImage frmSplash::backgroundTile()
{
    // Soft swells of pale blue over light grey; the waves repeat every tile width so the
    // copies join without a seam.
    QImage tile(TileWidth, TileHeight, QImage::Format_RGB32);
    const QColor grey(214, 216, 222);
    const QColor blue(178, 206, 236);
    constexpr double Pi = 3.14159265358979323846;
    for (int y = 0; y < TileHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < TileWidth; ++x) {
            // Three full waves span the tile width, so column 250 would repeat column 0; the inner
            // sine bends the waves sideways with a 60-row period.
            const double swell = std::sin(2 * Pi * (3.0 * x / TileWidth) + 1.6 * std::sin(2 * Pi * y / 60.0));
            // The fade runs from 1.0 at the top row down to about 0.35 at the bottom, flattening
            // the waves toward grey.
            const double fade = 0.35 + 0.65 * (1.0 - double(y) / TileHeight);
            const double t = (0.5 + 0.5 * swell) * fade;
            // Each channel mixes from grey at t = 0 to blue at t = 1.
            line[x] = qRgb(int(grey.red() + (blue.red() - grey.red()) * t),
                           int(grey.green() + (blue.green() - grey.green()) * t),
                           int(grey.blue() + (blue.blue() - grey.blue()) * t));
        }
    }
    return tile;
}

void frmSplash::TileBackground()
{
    m_background = QImage(size(), QImage::Format_RGB32);
    m_background.fill(Qt::white);
    const QImage tile = backgroundTile();
    // Only the area above the version line is tiled: px(1200 + 255) = px(1455) = 97 rows, well
    // under the tile's 181.
    const int band = px(VersionTop + VersionHeight);
    // 7815 / 3750 gives 2, and the inclusive loop draws three tiles at x = 0, 250 and 500,
    // covering the 521-pixel width.
    const int copies = FormWidth / (TileWidth * TwipsPerPixel);
    QPainter p(&m_background);
    for (int i = 0; i <= copies; ++i)
        p.drawImage(QPoint(i * TileWidth, 0), tile, QRect(0, 0, TileWidth, band));
    // The etched line: one pixel of shadow over one of highlight.
    const int right = m_background.width();
    p.setPen(quorvex::toQColor(0x80000010, palette()));
    p.drawLine(0, band, right - 1, band);
    p.setPen(quorvex::toQColor(0x80000014, palette()));
    p.drawLine(0, band + 1, right - 1, band + 1);
}

void frmSplash::Timer1_Timer()
{
    // Stopping first keeps a second timeout from reaching accept after the dialog has closed.
    m_timer->stop();
    accept();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_background);
}

} // namespace tidewell
