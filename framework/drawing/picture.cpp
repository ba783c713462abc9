#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/private/fileops_p.h>
#include <quorvex/private/picturedecoding_p.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <optional>
#include <utility>

namespace quorvex {

/// What one form read may still decode, and the pictures it refused.
struct PictureBudget
{
    qint64 left = 0;
    qint64 spent = 0;
    QStringList refusals;
};

namespace {

// How far an icon image's size is from the one asked for.
int sizeDistance(QSize a, QSize b) { return std::abs(a.width() - b.width()) + std::abs(a.height() - b.height()); }

qint64 pixelsOf(QSize size) { return size.isValid() ? qint64(size.width()) * size.height() : 0; }

// The most a picture may declare: 16384 × 16384 pixels, 1 GiB as the 32-bit image it would be.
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

// Pictures are read on the user-interface thread only.
PictureBudget* activeBudget = nullptr;
qint64 decodedPixelsTotal = 0;

// Takes the pixels a decoding goes through from the open budget, or refuses the picture.
void charge(qint64 pixels, QSize declared)
{
    Q_ASSERT(activeBudget);
    PictureBudget& budget = *activeBudget;
    if (pixels > budget.left)
        throw PictureOverBudget(
            ErrorCode::InvalidPicture,
            QStringLiteral("Invalid picture: decoding its %1 × %2 pixels goes through %3 pixels, more than the %4 "
                           "left of the 8192 × 8192 that the pictures of one form (or a picture on its own) may "
                           "decode to")
                .arg(declared.width())
                .arg(declared.height())
                .arg(pixels)
                .arg(budget.left));
    budget.left -= pixels;
    budget.spent += pixels;
    decodedPixelsTotal += pixels;
}

// The pixels a reader goes through to give `target` from a picture of `declared`: a vector
// picture is drawn once at the size asked for, a JPEG decoder scales by down to 1/8 as it
// decodes, and every other reader decodes (or at least walks) each pixel of the picture.
qint64 decodingCost(const QByteArray& format, QSize declared, QSize target)
{
    if (format == "svg" || format == "svgz")
        return pixelsOf(target);
    if (format == "jpeg" || format == "jpg") {
        const QSize eighth((declared.width() + 7) / 8, (declared.height() + 7) / 8);
        return std::max(pixelsOf(target), std::min(pixelsOf(declared), pixelsOf(eighth)));
    }
    return pixelsOf(declared);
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

// Decodes the reader's current image, scaled down by the reader to fit `fitWithin` when it is
// larger (an invalid size keeps the picture's own), after the budget has paid for it.
QImage decodeImage(QImageReader& reader, QSize fitWithin)
{
    const QSize declared = reader.size();
    requireWithinLimit(declared);
    QSize target = declared;
    if (declared.isValid() && fitWithin.isValid()
        && (declared.width() > fitWithin.width() || declared.height() > fitWithin.height())) {
        target = declared.scaled(fitWithin, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(target);
    }
    if (declared.isValid())
        charge(decodingCost(reader.format(), declared, target), declared);
    const DecodingLimitScope limit;
    const QImage image = reader.read();
    if (image.isNull())
        raiseError(ErrorCode::InvalidPicture, QStringLiteral("Invalid picture: %1").arg(reader.errorString()));
    requireWithinLimit(image.size());
    // A reader that could not tell the size beforehand is paid after the fact.
    if (!declared.isValid())
        charge(pixelsOf(image.size()), image.size());
    return image;
}

QImage readBestImage(const QByteArray& data, QSize fitWithin)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return decodeImage(reader, fitWithin);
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

// The images of an icon file, chosen by the sizes its directory announces, so that only the
// image that is taken gets decoded.
class IconFile
{
public:
    explicit IconFile(const QByteArray& data)
    {
        m_buffer.setData(data);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setFormat("ico");
        // The directory holds 16 bytes per image after a 6-byte header: a file cannot hold more
        // images than that, whatever count it declares.
        const int room = int(std::max<qsizetype>(1, (data.size() - 6) / 16));
        const int count = std::clamp(m_reader.imageCount(), 1, room);
        const QList<int> depths = iconDepths(data, count);
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !m_reader.jumpToImage(i))
                break;
            m_entries.append({i, m_reader.size(), i < depths.size() ? depths[i] : 0});
        }
    }

    /// The index of the image closest to `requested` (the largest when no size is asked for)
    /// that can be decoded, and that image.
    std::pair<int, QImage> best(QSize requested, int requestedDepth)
    {
        QList<Entry> order = m_entries;
        const auto depthDistance = [&](const Entry& e) {
            return requestedDepth > 0 ? std::abs(e.depth - requestedDepth) : 0;
        };
        // Size first; between images of one size, the depth nearest the one asked for; the
        // first of equals.
        if (requested.isValid())
            std::stable_sort(order.begin(), order.end(), [&](const Entry& a, const Entry& b) {
                const int da = sizeDistance(a.size, requested);
                const int db = sizeDistance(b.size, requested);
                return da != db ? da < db : depthDistance(a) < depthDistance(b);
            });
        else
            std::stable_sort(order.begin(), order.end(),
                             [](const Entry& a, const Entry& b) { return pixelsOf(a.size) > pixelsOf(b.size); });
        for (const Entry& entry : std::as_const(order)) {
            // An icon may hold a PNG of any size: such an image is passed over, not decoded.
            if (entry.size.isValid() && !withinLimit(entry.size))
                continue;
            if (!m_reader.jumpToImage(entry.index) && entry.index > 0)
                continue;
            QImage image;
            try {
                image = decodeImage(m_reader, QSize());
            } catch (const PictureOverBudget&) {
                throw;
            } catch (const Error&) {
                continue;
            }
            return {entry.index, image};
        }
        raiseError(ErrorCode::InvalidPicture, QStringLiteral("Invalid picture: no icon image can be decoded"));
    }

    /// For a screen of ratio 2 where the picture is drawn at `drawn`: the index of the icon's
    /// image nearest twice that size among those larger than it; -1 when it holds none.
    int largerIndex(QSize drawn) const
    {
        const QSize wanted = drawn * 2;
        const Entry* chosen = nullptr;
        for (const Entry& entry : m_entries) {
            if (!entry.size.isValid() || !withinLimit(entry.size) || entry.size.width() <= drawn.width()
                || entry.size.height() <= drawn.height())
                continue;
            if (!chosen || sizeDistance(entry.size, wanted) < sizeDistance(chosen->size, wanted))
                chosen = &entry;
        }
        return chosen ? chosen->index : -1;
    }

    /// The image at an index; null when it cannot be decoded.
    QImage imageAt(int index)
    {
        if (!m_reader.jumpToImage(index) && index > 0)
            return QImage();
        try {
            return decodeImage(m_reader, QSize());
        } catch (const PictureOverBudget&) {
            throw;
        } catch (const Error&) {
            return QImage();
        }
    }

private:
    struct Entry
    {
        int index;
        QSize size;
        int depth;
    };
    QBuffer m_buffer;
    QImageReader m_reader;
    QList<Entry> m_entries;
};

bool looksLikeIcon(const QByteArray& data)
{
    return data.size() >= 6 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2) && data[3] == 0;
}

} // namespace

PictureBudgetScope::PictureBudgetScope(qint64 pixels)
    : m_budget(activeBudget)
    , m_owner(activeBudget == nullptr)
{
    if (m_owner) {
        m_budget = new PictureBudget;
        m_budget->left = pixels;
        activeBudget = m_budget;
    }
}

PictureBudgetScope::~PictureBudgetScope()
{
    if (m_owner) {
        activeBudget = nullptr;
        delete m_budget;
    }
}

qint64 PictureBudgetScope::spent() const { return m_budget->spent; }

QStringList PictureBudgetScope::takeRefusals() { return std::exchange(m_budget->refusals, QStringList()); }

void PictureBudgetScope::noteRefusal(const QString& description)
{
    if (activeBudget)
        activeBudget->refusals.append(description);
}

qint64 decodedPicturePixels() { return decodedPixelsTotal; }

QList<Picture> decodePictureForSizes(const QByteArray& data, const QList<QSize>& drawnSizes, int requestedDepth)
{
    const PictureBudgetScope budget;
    QList<Picture> pictures;
    if (looksLikeIcon(data)) {
        IconFile icon(data);
        QList<std::pair<int, QImage>> decoded;
        // A chosen image is decoded once, also when it serves several sizes.
        const auto decodedAt = [&](int index, const QImage& image) {
            decoded.append({index, image});
            return image;
        };
        const auto known = [&](int index) {
            const auto same = std::find_if(decoded.cbegin(), decoded.cend(),
                                           [&](const auto& d) { return d.first == index; });
            return same != decoded.cend() ? std::optional<QImage>(same->second) : std::nullopt;
        };
        QList<std::pair<int, Picture>> made;
        for (const QSize size : drawnSizes) {
            const auto chosen = icon.best(size, requestedDepth);
            const auto same = std::find_if(made.cbegin(), made.cend(),
                                           [&](const auto& d) { return d.first == chosen.first; });
            if (same != made.cend()) {
                pictures.append(same->second);
                continue;
            }
            if (!known(chosen.first))
                decodedAt(chosen.first, chosen.second);
            Picture picture = Picture::fromImage(chosen.second);
            // A screen of ratio 2 takes the icon's larger image, made exactly twice the size.
            const int larger = chosen.second.size() == size ? icon.largerIndex(size) : -1;
            if (larger >= 0) {
                QImage image = known(larger).value_or(QImage());
                if (image.isNull())
                    image = decodedAt(larger, icon.imageAt(larger));
                if (!image.isNull())
                    picture = picture.withLarger(
                        image.size() == size * 2
                            ? image
                            : image.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
            made.append({chosen.first, picture});
            pictures.append(made.constLast().second);
        }
        return pictures;
    }
    QSize largest;
    for (const QSize size : drawnSizes)
        largest = largest.isValid() ? largest.expandedTo(size) : size;
    const Picture shared = Picture::fromImage(readBestImage(data, largest));
    for (qsizetype i = 0; i < drawnSizes.size(); ++i)
        pictures.append(shared);
    return pictures;
}

Picture Picture::fromImage(const QImage& image)
{
    Picture picture;
    if (!image.isNull())
        picture.m_image = std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32));
    return picture;
}

Picture Picture::withLarger(const QImage& larger) const
{
    Picture picture = *this;
    if (!isEmpty() && !larger.isNull())
        picture.m_larger = std::make_shared<const QImage>(larger.convertToFormat(QImage::Format_ARGB32));
    return picture;
}

Picture Picture::fromData(const QByteArray& data, QSize requestedSize, int requestedDepth)
{
    const PictureBudgetScope budget;
    if (looksLikeIcon(data))
        return fromImage(IconFile(data).best(requestedSize, requestedDepth).second);
    return fromImage(readBestImage(data, QSize()));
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
