#include "programinfo.h"

#include <quorvex/dialogs.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#ifndef TIDEWELL_VERSION_MAJOR
// Used only when the build does not define the major version; a build that defines the major
// number must also define the other two.
#define TIDEWELL_VERSION_MAJOR 1
#define TIDEWELL_VERSION_MINOR 0
#define TIDEWELL_VERSION_PATCH 0
#endif
#ifndef TIDEWELL_SOURCE_PICTURES
// The build can pass the source tree's pictures folder here; samplePictureFolder falls back to it.
#define TIDEWELL_SOURCE_PICTURES ""
#endif

namespace tidewell {

namespace {

QString& pictureFolderSetting()
{
    // A function-local static, built on first use and shared by pictureFolder and
    // setPictureFolder.
    static QString folder;
    return folder;
}

} // namespace

ProgramInfo programInfo()
{
    // Built fresh on each call, so each caller gets its own copy.
    ProgramInfo info;
    info.companyName = QStringLiteral("Quorvex");
    info.title = QStringLiteral("Tidewell");
    info.major = TIDEWELL_VERSION_MAJOR;
    info.minor = TIDEWELL_VERSION_MINOR;
    info.revision = TIDEWELL_VERSION_PATCH;
    info.comments = QStringLiteral("A calendar in every window");
    info.legalCopyright = QStringLiteral(
        "Copyright \u00A9 Quorvex Project. Tidewell is a demonstration program of the Quorvex "
        "controls, provided as is, without warranty of any kind.");
    return info;
}

QString programCaption()
{
    const ProgramInfo info = programInfo();
    return info.companyName + QLatin1Char(' ') + info.title;
}

QString splashCredit() { return QStringLiteral("Drawn with the Quorvex Calendar control"); }

QString samplePictureFolder()
{
    // The folder beside the executable is preferred whenever it exists as a directory.
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    return QDir::cleanPath(QStringLiteral(TIDEWELL_SOURCE_PICTURES));
}

QString pictureFolder()
{
    // Filled on first read; setting an empty folder makes the next read fall back to the sample
    // folder again.
    if (pictureFolderSetting().isEmpty())
        pictureFolderSetting() = samplePictureFolder();
    return pictureFolderSetting();
}

void setPictureFolder(const QString& folder) { pictureFolderSetting() = folder; }

quorvex::Picture programIcon()
{
    // A calendar page with binder rings over a breaking wave: a tide table, more or less.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets put the 1-pixel outline on pixel centres, so antialiasing keeps it
    // sharp.
    const QRectF page(3.5, 5.5, 25, 24);
    p.setPen(QPen(QColor(40, 50, 80), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 48, 48));
    // A red header band across the top of the page.
    p.drawRect(QRectF(4, 6, 24, 6));
    // The sea is a wave curve across the page, closed along the page's bottom edge at y 29.
    QPainterPath sea;
    sea.moveTo(4, 22);
    sea.cubicTo(10, 16, 14, 26, 20, 20);
    sea.cubicTo(23, 17, 26, 19, 28, 21);
    sea.lineTo(28, 29);
    sea.lineTo(4, 29);
    sea.closeSubpath();
    p.setBrush(QColor(40, 110, 190));
    p.drawPath(sea);
    p.setPen(QPen(QColor(200, 225, 250), 1.2));
    p.setBrush(Qt::NoBrush);
    // A lighter stroke just above the wave's edge marks the crest.
    QPainterPath crest;
    crest.moveTo(5, 24);
    crest.cubicTo(10, 19, 14, 28, 20, 22.5);
    p.drawPath(crest);
    p.setPen(QPen(QColor(60, 60, 70), 1.6));
    // Three rings straddle the page's top edge, running from y 3 to 8.5.
    for (qreal x : {10.0, 16.0, 22.0})
        p.drawLine(QPointF(x, 3), QPointF(x, 8.5));
    p.setPen(QColor(120, 130, 150));
    // Two rows of five dots stand for the days: x from 7 to 25 in steps of 4.5, at y 14.5 and
    // 17.5.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawPoint(QPointF(7 + col * 4.5, 14.5 + row * 3));
    // Painting has to end before the image is handed on.
    p.end();
    return quorvex::Picture::fromImage(image);
}

void ReportDemoError(qint32 number, const QString& description, const QString& procName)
{
    try {
        const QString crlf = QStringLiteral("\r\n");
        // The box text is the number, the description and the procedure name on three
        // CRLF-separated lines.
        quorvex::dialogs().messageBox(QStringLiteral("Error: ") + QString::number(number) + crlf + description + crlf
                                          + QStringLiteral("ProcName: ") + procName,
                                      quorvex::MsgBox::OKOnly | quorvex::MsgBox::Exclamation,
                                      QStringLiteral("Error!") + QStringLiteral(" - ") + programInfo().title);
    } catch (...) {
    }
}

} // namespace tidewell
