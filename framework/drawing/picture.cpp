#include <quorvex/errors.h>
#include <quorvex/picture.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace quorvex {

namespace {

// How far an icon image's size is from the one asked for.
int sizeDistance(QSize a, QSize b) { return std::abs(a.width() - b.width()) + std::abs(a.height() - b.height()); }

QImage readBestImage(QIODevice* device)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    return image;
}

QImage readIcon(const QByteArray& data, QSize requested)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage best;
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage candidate = reader.read();
        if (candidate.isNull())
            continue;
        const bool better = best.isNull()
            || (requested.isValid() ? sizeDistance(candidate.size(), requested) < sizeDistance(best.size(), requested)
                                    : candidate.width() * candidate.height() > best.width() * best.height());
        if (better)
            best = candidate;
    }
    return best;
}

bool looksLikeIcon(const QByteArray& data)
{
    return data.size() >= 6 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2) && data[3] == 0;
}

} // namespace

Picture Picture::fromImage(const QImage& image)
{
    Picture picture;
    if (!image.isNull())
        picture.m_image = std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32));
    return picture;
}

Picture Picture::fromData(const QByteArray& data, QSize requestedSize)
{
    QImage image;
    if (looksLikeIcon(data)) {
        image = readIcon(data, requestedSize);
    } else {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        image = readBestImage(&buffer);
    }
    if (image.isNull())
        raiseError(ErrorCode::InvalidPicture);
    return fromImage(image);
}

QByteArray Picture::toPng() const
{
    if (isEmpty())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_image->save(&buffer, "PNG");
    return bytes;
}

Picture loadPicture(const QString& path, QSize requestedSize)
{
    QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        raiseError(ErrorCode::FileNotFound);
    if (info.isDir())
        raiseError(ErrorCode::PathNotFound);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(ErrorCode::PermissionDenied);
    return Picture::fromData(file.readAll(), requestedSize);
}

} // namespace quorvex
