#ifndef QUORVEX_BUTTONBARFIXTURE_H
#define QUORVEX_BUTTONBARFIXTURE_H

// Icon files made byte by byte, picture files in a scratch folder, and a bar that records its
// events.

#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/buttonbar.h>
#include <quorvex/buttoncollection.h>
#include <quorvex/olecolor.h>
#include <quorvex/private/buttonbar_p.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace quorvex::test {

/// One image of an icon file: a square of one colour with a transparent border of one pixel
/// when asked, stored at 4 or 32 bits per pixel.
struct IconImage
{
    int size = 32;
    int depth = 32;
    QColor colour = Qt::red;
    bool transparentBorder = false;
};

inline void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
inline void put32(QByteArray& b, qint64 v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int((v >> 16) & 0xFFFF));
}

/// The bytes of an icon file holding the given images, in order.
inline QByteArray iconBytes(const QList<IconImage>& images)
{
    QList<QByteArray> bodies;
    for (const IconImage& image : images) {
        QByteArray body;
        const int s = image.size;
        put32(body, 40);
        put32(body, s);
        put32(body, s * 2);
        put16(body, 1);
        put16(body, image.depth);
        for (int i = 0; i < 6; ++i)
            put32(body, 0);
        const auto border = [&](int x, int y) {
            return image.transparentBorder && (x == 0 || y == 0 || x == s - 1 || y == s - 1);
        };
        if (image.depth == 4) {
            // Palette: 0 black, 1 the colour, the rest black.
            for (int i = 0; i < 16; ++i) {
                const QColor c = i == 1 ? image.colour : QColor(Qt::black);
                body.append(char(c.blue()));
                body.append(char(c.green()));
                body.append(char(c.red()));
                body.append(char(0));
            }
            const int rowBytes = ((s * 4 + 31) / 32) * 4;
            for (int y = s - 1; y >= 0; --y) {
                QByteArray row(rowBytes, '\0');
                for (int x = 0; x < s; ++x) {
                    const int index = border(x, y) ? 0 : 1;
                    row[x / 2] = char(quint8(row[x / 2]) | (x % 2 == 0 ? index << 4 : index));
                }
                body.append(row);
            }
        } else {
            for (int y = s - 1; y >= 0; --y) {
                for (int x = 0; x < s; ++x) {
                    const bool clear = border(x, y);
                    body.append(char(clear ? 0 : image.colour.blue()));
                    body.append(char(clear ? 0 : image.colour.green()));
                    body.append(char(clear ? 0 : image.colour.red()));
                    body.append(char(clear ? 0 : 255));
                }
            }
        }
        const int maskRow = ((s + 31) / 32) * 4;
        for (int y = s - 1; y >= 0; --y) {
            QByteArray row(maskRow, '\0');
            for (int x = 0; x < s; ++x) {
                if (border(x, y))
                    row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
            }
            body.append(row);
        }
        bodies.append(body);
    }
    QByteArray file;
    put16(file, 0);
    put16(file, 1);
    put16(file, int(images.size()));
    qint64 offset = 6 + 16 * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        file.append(char(image.size >= 256 ? 0 : image.size));
        file.append(char(image.size >= 256 ? 0 : image.size));
        file.append(char(image.depth == 4 ? 16 : 0));
        file.append(char(0));
        put16(file, 1);
        put16(file, image.depth);
        put32(file, bodies[i].size());
        put32(file, offset);
        offset += bodies[i].size();
    }
    for (const QByteArray& body : bodies)
        file.append(body);
    return file;
}

/// The usual test icon: a red 32-pixel and a blue 16-pixel image.
inline QByteArray twoSizeIcon() { return iconBytes({{32, 32, Qt::red, false}, {16, 32, Qt::blue, false}}); }

/// Picture files in a folder that goes with the fixture.
class PictureFiles
{
public:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QString icon() { return write(QStringLiteral("two.ico"), twoSizeIcon()); }

private:
    QTemporaryDir m_dir;
};

/// The colour of a pixel of a bar's back image.
inline QColor pixelOf(ButtonBar& bar, int x, int y)
{
    return QColor::fromRgb(ButtonBarPrivate::get(&bar)->surface->image().pixel(x, y));
}

/// The surface that fills the bar and hears the pointer and the keys: the bar's focus proxy.
inline QWidget* surfaceOf(ButtonBar& bar) { return bar.focusProxy(); }

/// The pointer moving over the surface. With the left button held QTest's move carries it; with
/// none held QTest moves the cursor instead, which reaches only a window on the screen, so the
/// move goes to the surface as the window system would deliver it.
inline void move(ButtonBar& bar, int x, int y, int button = 0)
{
    QWidget* surface = surfaceOf(bar);
    if (button == 1) {
        QTest::mouseMove(surface, QPoint(x, y));
        return;
    }
    const QPointF at(x, y);
    QMouseEvent event(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
}
/// The left button going down and up over the surface.
inline void press(ButtonBar& bar, int x, int y) { QTest::mousePress(surfaceOf(bar), Qt::LeftButton, {}, QPoint(x, y)); }
inline void release(ButtonBar& bar, int x, int y)
{
    QTest::mouseRelease(surfaceOf(bar), Qt::LeftButton, {}, QPoint(x, y));
}
/// A key pressed and let go while the surface has the keyboard.
inline void key(ButtonBar& bar, Qt::Key k) { QTest::keyClick(surfaceOf(bar), k); }

/// The palette colours the bars draw with in the tests.
inline QColor face() { return QColor(192, 192, 192); }
inline QColor shadow() { return QColor(128, 128, 128); }
inline QColor highlight() { return QColor(Qt::white); }

/// Records the bar's events as "Click(1,false,0,0)", leaving out the notices.
class BarRecorder : public EventRecorder
{
public:
    explicit BarRecorder(QObject* bar)
    {
        attach(bar);
        ignore({QStringLiteral("propertyChanged")});
    }
};

} // namespace quorvex::test

#endif
