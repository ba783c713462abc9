#ifndef QUORVEX_DATAOBJECT_H
#define QUORVEX_DATAOBJECT_H

#include <quorvex/quorvex_export.h>

#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>

namespace quorvex {

/// The data of a drag-and-drop operation, over a QMimeData, addressed by the classic clipboard
/// format numbers. Setting a format without a value only announces it: the source supplies the
/// value when a target first asks for it (SetDataRequested).
class QUORVEX_EXPORT DataObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Files READ Files WRITE setFiles)

public:
    /// The clipboard formats: text, bitmap, device-independent bitmap, a list of files, rich text.
    enum ClipboardConstants { vbCFText = 1, vbCFBitmap = 2, vbCFDIB = 8, vbCFFiles = 15, vbCFRTF = -16639 };
    Q_ENUM(ClipboardConstants)

    /// Works on `data`, which it owns when `owned` is true.
    explicit DataObject(QMimeData* data, bool owned, QObject* parent = nullptr);
    /// A new, empty data object that owns its QMimeData.
    explicit DataObject(QObject* parent = nullptr);
    ~DataObject() override;

    /// The value in a format (a text, a list of file names, an image); an unknown format fails
    /// with error 5, a format without data with error 461.
    Q_INVOKABLE QVariant GetData(int Format);
    /// Stores a value in a format; without a value (an invalid QVariant) the format is only
    /// announced. Without a format the value's kind chooses it.
    Q_INVOKABLE void SetData(const QVariant& Data = QVariant(), int Format = 0);
    /// True when the data holds or announces the format.
    Q_INVOKABLE bool GetFormat(int Format) const;
    /// Removes every format and value.
    Q_INVOKABLE void Clear();
    /// `Files`: the file names of the vbCFFiles format.
    ///@{
    QStringList Files() const;
    void setFiles(const QStringList& files);
    ///@}

    /// The MIME data the object works on; null once it is gone.
    QMimeData* mimeData() const { return m_data; }
    /// Gives up ownership of the MIME data (a drag takes it); the handle goes null when it dies.
    void releaseMimeData() { m_owned = false; }
    /// The MIME type of a clipboard format; empty for an unknown one.
    static QString mimeTypeOf(int format);

Q_SIGNALS:
    /// A target asked for an announced format that holds no value yet.
    void SetDataRequested(qint16& Format);

private:
    QPointer<QMimeData> m_data;
    bool m_owned;
    QSet<int> m_announced;
};

} // namespace quorvex

#endif
