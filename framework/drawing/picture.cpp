#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/private/fileops_p.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace quorvex {

namespace {

// How far an icon image's size is from the one asked for.
int sizeDistance(QSize a, QSize b) { return std::abs(a.width() - b.width()) + std::abs(a.height() - b.height()); }

// The most a picture may have: 16384 × 16384 pixels, 1 GiB as the 32-bit image it becomes.
// Everything the controls save fits; a header that claims more comes from a hostile file.
constexpr qint64 maximumPixels = qint64(16384) * 16384;
constexpr int maximumDecodedMiB = 1024;

bool withinLimit(QSize size) { return qint64(size.width()) * size.height() <= maximumPixels; }

void requireWithinLimit(QSize size)
{
    if (size.isValid() && !withinLimit(size))
        raiseError(ErrorCode::InvalidPicture,
                   QStringLiteral("Invalid picture: %1 × %2 pixels, more than the 16384 × 16384 a picture may have")
                       .arg(size.width())
                       .arg(size.height()));
}

// Qt 6.4 has one decoding limit for the whole process (128 MB by default), below what our own
// pictures need. It is raised only while our reader decodes, never lowered, and put back after;
// pictures are read on the user-interface thread only.
class DecodingLimitScope
{
public:
    DecodingLimitScope()
        : m_saved(QImageReader::allocationLimit())
    {
        // 0 is "no limit"; Qt refuses an image that reaches the limit, hence one MiB more.
        if (m_saved != 0 && m_saved <= maximumDecodedMiB)
            QImageReader::setAllocationLimit(maximumDecodedMiB + 1);
    }
    ~DecodingLimitScope() { QImageReader::setAllocationLimit(m_saved); }
    DecodingLimitScope(const DecodingLimitScope&) = delete;
    DecodingLimitScope& operator=(const DecodingLimitScope&) = delete;

private:
    int m_saved;
};

QImage readBestImage(QIODevice* device)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    requireWithinLimit(reader.size());
    const DecodingLimitScope limit;
    const QImage image = reader.read();
    if (image.isNull())
        raiseError(ErrorCode::InvalidPicture, QStringLiteral("Invalid picture: %1").arg(reader.errorString()));
    requireWithinLimit(image.size());
    return image;
}

// The colour depth of each image an icon's directory lists, in order: the bits per pixel it
// states, or, when it states none, the depth its colour count implies; 0 where unknown.
QList<int> iconDepths(const QByteArray& data, int count)
{
    QList<int> depths;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + qsizetype(i) * 16;
        if (entry + 16 > data.size())
            break;
        const auto byte = [&](qsizetype at) { return int(quint8(data[entry + at])); };
        int depth = byte(6) | (byte(7) << 8);
        if (depth == 0) {
            const int colours = byte(2);
            depth = colours == 0 ? 0 : colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
        }
        depths.append(depth);
    }
    return depths;
}

QImage readIcon(const QByteArray& data, QSize requested, int requestedDepth)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    const DecodingLimitScope limit;
    QImage best;
    // The directory holds 16 bytes per image after a 6-byte header: a file cannot hold more
    // images than that, whatever count it declares.
    const int room = int(std::max<qsizetype>(1, (data.size() - 6) / 16));
    const int count = std::clamp(reader.imageCount(), 1, room);
    const QList<int> depths = iconDepths(data, count);
    const auto depthDistance = [&](int i) {
        return requestedDepth > 0 && i < depths.size() ? std::abs(depths[i] - requestedDepth) : 0;
    };
    int bestIndex = -1;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        // An icon may hold a PNG of any size: such an image is passed over, not decoded.
        const QSize announced = reader.size();
        if (announced.isValid() && !withinLimit(announced))
            continue;
        const QImage candidate = reader.read();
        if (candidate.isNull() || !withinLimit(candidate.size()))
            continue;
        bool better = best.isNull();
        if (!better && requested.isValid()) {
            const int distance = sizeDistance(candidate.size(), requested);
            const int bestDistance = sizeDistance(best.size(), requested);
            // Size first; between images of one size, the depth nearest the one asked for.
            better = distance < bestDistance
                || (distance == bestDistance && depthDistance(i) < depthDistance(bestIndex));
        } else if (!better) {
            better = candidate.width() * candidate.height() > best.width() * best.height();
        }
        if (better) {
            best = candidate;
            bestIndex = i;
        }
    }
    if (best.isNull())
        raiseError(ErrorCode::InvalidPicture, QStringLiteral("Invalid picture: no icon image can be decoded"));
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

Picture Picture::fromData(const QByteArray& data, QSize requestedSize, int requestedDepth)
{
    if (looksLikeIcon(data))
        return fromImage(readIcon(data, requestedSize, requestedDepth));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return fromImage(readBestImage(&buffer));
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

Picture loadPicture(const QString& path, QSize requestedSize, int requestedDepth)
{
    if (path.isEmpty())
        raiseError(ErrorCode::FileNotFound);
    // Before anything asks the system, which would see a shorter name.
    if (hasNul(path))
        raiseError(ErrorCode::BadFileNameOrNumber,
                   QStringLiteral("Cannot read picture file \"%1\": the name contains a NUL character")
                       .arg(displayPath(path)));
    const QFileInfo info(path);
    if (!info.exists())
        raiseError(ErrorCode::FileNotFound, QStringLiteral("Picture file \"%1\" does not exist").arg(path));
    if (info.isDir())
        raiseError(ErrorCode::PathNotFound, QStringLiteral("Picture file \"%1\" is a directory").arg(path));
    const QByteArray data = readRegularFile(path, QStringLiteral("picture file"), maximumStoredFileSize);
    try {
        return Picture::fromData(data, requestedSize, requestedDepth);
    } catch (const Error& error) {
        raiseError(error.number(), QStringLiteral("Picture file \"%1\": %2").arg(path, error.description()));
    }
}

} // namespace quorvex
