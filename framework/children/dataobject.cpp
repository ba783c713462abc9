/*
 * Wraps a QMimeData behind the classic clipboard format numbers, mapping each number to a MIME
 * type. SetData either stores a value or, given none, records the format in an announced set.
 * GetFormat counts announced formats as present. When GetData, or a drag target reading through
 * AnnouncingMimeData, asks for an announced format that holds no value, SetDataRequested is
 * emitted first so a handler can supply the value with SetData. The object deletes its MIME data
 * only while it still owns it.
 */
#include <quorvex/dataobject.h>
#include <quorvex/errors.h>

#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace quorvex {

namespace {

const QString textType = QStringLiteral("text/plain");
const QString filesType = QStringLiteral("text/uri-list");
const QString imageType = QStringLiteral("application/x-qt-image");
const QString rtfType = QStringLiteral("text/rtf");

/// A QMimeData that asks its data object for an announced format the first time a target reads
/// it, and lists announced formats among its own.
class AnnouncingMimeData : public QMimeData
{
public:
    explicit AnnouncingMimeData(DataObject* owner)
        : m_owner(owner)
    {
    }
    QStringList formats() const override
    {
        // Stored formats come first; announced ones are appended once each, since bitmap and DIB
        // share one MIME type.
        QStringList all = QMimeData::formats();
        if (m_owner)
            for (int format : {int(DataObject::vbCFText), int(DataObject::vbCFBitmap), int(DataObject::vbCFDIB),
                               int(DataObject::vbCFFiles), int(DataObject::vbCFRTF)})
                if (m_owner->GetFormat(format) && !all.contains(DataObject::mimeTypeOf(format)))
                    all << DataObject::mimeTypeOf(format);
        return all;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        // Only a type with no stored value triggers the request; a handler calling SetData fills
        // it before the base class reads it below.
        if (!QMimeData::formats().contains(mimeType) && m_owner) {
            // The loop stops at the first present format with this MIME type, so when both are
            // present, bitmap is asked for ahead of DIB.
            for (int format : {int(DataObject::vbCFText), int(DataObject::vbCFBitmap), int(DataObject::vbCFDIB),
                               int(DataObject::vbCFFiles), int(DataObject::vbCFRTF)})
                if (DataObject::mimeTypeOf(format) == mimeType && m_owner->GetFormat(format)) {
                    // The signal takes a qint16 reference, so it needs a variable rather than a
                    // temporary.
                    qint16 asked = qint16(format);
                    Q_EMIT m_owner->SetDataRequested(asked);
                    break;
                }
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    // The guard stops a deleted DataObject from being consulted while the MIME data lives on, as
    // it does after a drag takes it.
    QPointer<DataObject> m_owner;
};

} // namespace

DataObject::DataObject(QMimeData* data, bool owned, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_owned(owned)
{
}

DataObject::DataObject(QObject* parent)
    : QObject(parent)
    , m_data(nullptr)
    , m_owned(true)
{
    m_data = new AnnouncingMimeData(this);
}

DataObject::~DataObject()
{
    // Once ownership is released, the MIME data belongs elsewhere and must not be deleted here.
    if (m_owned)
        delete m_data;
}

QString DataObject::mimeTypeOf(int format)
{
    switch (format) {
    case vbCFText: return textType;
    case vbCFBitmap:
    // Bitmap and DIB share one MIME type, so an image stored under either makes GetFormat true for
    // both.
    case vbCFDIB: return imageType;
    case vbCFFiles: return filesType;
    case vbCFRTF: return rtfType;
    default: return QString();
    }
}

bool DataObject::GetFormat(int Format) const
{
    const QString type = mimeTypeOf(Format);
    if (type.isEmpty() || !m_data)
        return false;
    // The qualified base formats() call avoids AnnouncingMimeData::formats, which itself calls
    // GetFormat and would recurse.
    return m_announced.contains(Format) || m_data->QMimeData::formats().contains(type)
        || (Format == vbCFText && m_data->hasText()) || (Format == vbCFFiles && m_data->hasUrls())
        || ((Format == vbCFBitmap || Format == vbCFDIB) && m_data->hasImage());
}

QVariant DataObject::GetData(int Format)
{
    const QString type = mimeTypeOf(Format);
    if (type.isEmpty())
        raiseError(ErrorCode::InvalidProcedureCall);
    if (!m_data || !GetFormat(Format))
        raiseError(461, QStringLiteral("Specified format doesn't match format of data"));
    // The request is made only while the announced format is still unfilled; the read below
    // returns whatever is stored by then.
    if (m_announced.contains(Format) && !m_data->QMimeData::formats().contains(type)) {
        qint16 asked = qint16(Format);
        Q_EMIT SetDataRequested(asked);
    }
    switch (Format) {
    case vbCFText: return m_data->text();
    case vbCFFiles: return Files();
    case vbCFBitmap:
    case vbCFDIB: return m_data->imageData();
    default: return m_data->data(type);
    }
}

void DataObject::SetData(const QVariant& Data, int Format)
{
    if (!m_data)
        raiseError(ErrorCode::ObjectNotSet);
    if (Format == 0) {
        if (!Data.isValid())
            raiseError(ErrorCode::InvalidProcedureCall);
        // Without a format, the value's kind chooses one: a QImage that is not string-convertible
        // gives bitmap, a QStringList gives files, and anything else, such as "abc", gives text.
        Format = Data.canConvert<QImage>() && !Data.canConvert<QString>() ? vbCFBitmap
            : Data.typeId() == QMetaType::QStringList                     ? vbCFFiles
                                                                          : vbCFText;
    }
    const QString type = mimeTypeOf(Format);
    if (type.isEmpty())
        raiseError(ErrorCode::InvalidProcedureCall);
    // An invalid value only announces the format and leaves any value already stored in place.
    if (!Data.isValid()) {
        m_announced.insert(Format);
        return;
    }
    // Storing a value ends the announcement, so it is no longer requested.
    m_announced.remove(Format);
    switch (Format) {
    case vbCFText: m_data->setText(Data.toString()); break;
    case vbCFFiles: setFiles(Data.toStringList()); break;
    case vbCFBitmap:
    case vbCFDIB: m_data->setImageData(Data); break;
    // Rich text, and any other format not handled above, is stored as raw bytes under its MIME
    // type.
    default: m_data->setData(type, Data.toByteArray()); break;
    }
}

void DataObject::Clear()
{
    m_announced.clear();
    if (m_data)
        m_data->clear();
}

QStringList DataObject::Files() const
{
    QStringList files;
    if (!m_data)
        return files;
    // Only local-file URLs become file names; other URLs are skipped.
    for (const QUrl& url : m_data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

void DataObject::setFiles(const QStringList& files)
{
    if (!m_data)
        raiseError(ErrorCode::ObjectNotSet);
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    m_data->setUrls(urls);
}

} // namespace quorvex
