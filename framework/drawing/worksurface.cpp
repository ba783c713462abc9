// The hidden work surface and the greyed pictures made on it.
#include <quorvex/private/worksurface_p.h>

#include <quorvex/errors.h>
#include <quorvex/olecolor.h>
#include <quorvex/private/surface_p.h>

#include <QApplication>
#include <QPointer>

namespace quorvex {

namespace {

const QString module = QStringLiteral("FileOps");

// Colour values below this (as R + 256·G + 65536·B) are black, dark or bluish: they turn
// shadow-grey in a disabled picture, everything lighter turns near-white.
constexpr OleColor darkLimit = 11000001;

OleColor oleValue(QRgb pixel) { return rgbColor(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

QPointer<Surface>& workSurfaceSlot()
{
    static QPointer<Surface> surface;
    return surface;
}

// A parentless widget must go before QApplication does; post routines run while it still exists.
void destroyWorkSurface() { delete workSurfaceSlot().data(); }

} // namespace

Picture GetDisabledPicture(Surface& workSurface)
{
    return guarded(module, QStringLiteral("GetDisabledPicture"), [&workSurface] {
        QImage& back = workSurface.image();
        if (back.isNull())
            return Picture();

        // The background as the image stores it, which may differ from the exact colour.
        const QRgb saved = back.pixel(0, 0);
        back.setPixelColor(0, 0, workSurface.color(workSurface.BackColor()));
        const QRgb backgroundPixel = back.pixel(0, 0);
        const OleColor background = oleValue(backgroundPixel);
        back.setPixel(0, 0, saved);

        // A copy of the surface as the user sees it: opaque, the surface itself untouched.
        QImage disabled = workSurface.snapshot();

        const QRgb shadow = workSurface.color(SystemColor::ButtonShadow).rgb();
        const QRgb light = workSurface.color(SystemColor::Light3D).rgb();
        for (int y = 0; y < disabled.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(disabled.scanLine(y));
            for (int x = 0; x < disabled.width(); ++x) {
                const OleColor c = oleValue(line[x]);
                if (c != background)
                    line[x] = c < darkLimit ? shadow : light;
            }
        }

        workSurface.Cls();
        return Picture::fromImage(disabled);
    });
}

Surface& workSurface()
{
    QPointer<Surface>& slot = workSurfaceSlot();
    if (!slot) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            raiseError(ErrorCode::ObjectNotSet, QStringLiteral("The work surface needs a QApplication."));
        auto* surface = new Surface;
        surface->setObjectName(QStringLiteral("picTemp"));
        surface->setScaleMode(Surface::Pixels);
        // Its drawing becomes pictures, whose pixels are logical ones.
        surface->setFixedPixelRatio(true);
        surface->setAutoSize(true);
        surface->setBackColor(SystemColor::ButtonFace);
        surface->Cls();
        slot = surface;
        qAddPostRoutine(destroyWorkSurface);
    }
    return *slot;
}

bool workSurfaceAvailable() { return !workSurfaceSlot().isNull(); }

Picture arrowPicture()
{
    static const Picture arrow = [] {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int row = 0; row < 4; ++row)
            for (int x = row; x <= 6 - row; ++x)
                image.setPixel(x, row, qRgb(0, 0, 0));
        return Picture::fromImage(image);
    }();
    return arrow;
}

} // namespace quorvex
