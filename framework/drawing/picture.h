#ifndef QUORVEX_PICTURE_H
#define QUORVEX_PICTURE_H

#include <quorvex/quorvex_export.h>

#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>

#include <memory>

namespace quorvex {

/// A shared, immutable picture. Copies share one image, so an element that is handed a
/// picture keeps the very picture object; an empty picture has handle 0.
class QUORVEX_EXPORT Picture
{
public:
    Picture() = default;
    /// A picture holding a copy of an image (empty for a null image).
    static Picture fromImage(const QImage& image);
    /// Decodes BMP, ICO, GIF, PNG or JPEG bytes; for an icon file the image closest to
    /// requestedSize is taken (the largest when no size is asked for), and among images of that
    /// size the one whose colour depth (bits per pixel) is closest to requestedDepth, when given. Fails with error 481, whose
    /// description says why. A picture may declare up to 16384 × 16384 pixels; a larger one, as
    /// only a hostile file would claim, fails too. Decoding pays from the budget of the form
    /// being read, or from a budget of its own: 8192 × 8192 pixels (see picturedecoding_p.h).
    static Picture fromData(const QByteArray& data, QSize requestedSize = QSize(), int requestedDepth = 0);

    /// True for the empty picture (no picture).
    bool isEmpty() const { return !m_image || m_image->isNull(); }
    /// A number that identifies the picture object; 0 for an empty picture.
    quintptr handle() const { return isEmpty() ? 0 : reinterpret_cast<quintptr>(m_image.get()); }
    /// The picture's image and its size in pixels; null or empty for the empty picture.
    ///@{
    QImage image() const { return m_image ? *m_image : QImage(); }
    QSize size() const { return m_image ? m_image->size() : QSize(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    ///@}
    /// The image to draw on a device of the given pixel ratio: above 1, the sharper image the
    /// picture's file held for that (an icon's image of twice the size), when it held one.
    QImage imageForRatio(qreal ratio) const { return ratio > 1 && m_larger ? *m_larger : image(); }
    /// The same picture with a sharper image for screens of ratio 2 (the picture's size doubled).
    Picture withLarger(const QImage& larger) const;
    /// The picture as PNG bytes (empty for an empty picture).
    QByteArray toPng() const;

    /// Identity, not pixel equality: the same picture object.
    friend bool operator==(const Picture& a, const Picture& b) { return a.handle() == b.handle(); }
    friend bool operator!=(const Picture& a, const Picture& b) { return !(a == b); }

private:
    std::shared_ptr<const QImage> m_image;
    std::shared_ptr<const QImage> m_larger;
};

/// Loads a picture file (BMP, ICO, GIF, PNG, JPEG); an icon's image is chosen as fromData does. Only a regular file of at most 64 MiB is
/// read (a symbolic link is followed). Fails with error 53 for a missing file, 52 for a name
/// holding a NUL character, 75 for a FIFO, device or socket (never waiting on it), 7 for a larger
/// file, 481 for a file that is no picture; the description names the file.
QUORVEX_EXPORT Picture loadPicture(const QString& path, QSize requestedSize = QSize(), int requestedDepth = 0);

} // namespace quorvex

Q_DECLARE_METATYPE(quorvex::Picture)

#endif
