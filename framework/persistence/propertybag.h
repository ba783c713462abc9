#ifndef QUORVEX_PROPERTYBAG_H
#define QUORVEX_PROPERTYBAG_H

#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace quorvex {

/// A control's persisted state: typed values under their property names, kept in the order
/// they were written. A value equal to its default is left out; a missing key reads as its
/// default; reading a value of the wrong kind fails with error 13 (type mismatch), an integer
/// that does not fit with error 6 (overflow), each naming the key: "Type mismatch: "Year"
/// holds a text, not a 16-bit integer".
class QUORVEX_EXPORT PropertyBag
{
public:
    /// The kind of a stored value; one for each pair of read and write members.
    enum class Kind { Int16, Int32, Bool, Text, Date, Bytes, Font, Picture };

    /// The value stored under a key, or defaultValue when the key is missing; error 13 when the key
    /// holds another kind, error 6 when a stored integer does not fit.
    ///@{
    qint16 readInt16(const QString& key, qint16 defaultValue) const;
    qint32 readInt32(const QString& key, qint32 defaultValue) const;
    bool readBool(const QString& key, bool defaultValue) const;
    QString readText(const QString& key, const QString& defaultValue = QString()) const;
    ///@}
    /// An OLE date (days since 30 December 1899).
    double readDate(const QString& key, double defaultValue) const;
    /// The value stored under a key, or defaultValue when the key is missing; error 13 when the key
    /// holds another kind.
    ///@{
    QByteArray readBytes(const QString& key, const QByteArray& defaultValue = QByteArray()) const;
    QFont readFont(const QString& key, const QFont& defaultValue) const;
    Picture readPicture(const QString& key, const Picture& defaultValue = Picture()) const;
    ///@}

    /// Stores a value under a key; a value equal to defaultValue is left out (an earlier value under
    /// the key is removed), so the bag holds only what differs from the defaults.
    void writeInt16(const QString& key, qint16 value, qint16 defaultValue);
    /// A value with no default: always stored, whatever it is.
    void writeInt16(const QString& key, qint16 value);
    /// Stores a value under a key; a value equal to defaultValue is left out (an earlier value under
    /// the key is removed).
    ///@{
    void writeInt32(const QString& key, qint32 value, qint32 defaultValue);
    void writeBool(const QString& key, bool value, bool defaultValue);
    void writeText(const QString& key, const QString& value, const QString& defaultValue = QString());
    void writeDate(const QString& key, double value, double defaultValue);
    void writeBytes(const QString& key, const QByteArray& value, const QByteArray& defaultValue = QByteArray());
    void writeFont(const QString& key, const QFont& value, const QFont& defaultValue);
    ///@}
    /// An empty picture is its own default; pictures are compared by their pixels.
    void writePicture(const QString& key, const Picture& value, const Picture& defaultValue = Picture());

    /// True when a value is stored under the key.
    bool contains(const QString& key) const;
    /// The stored kind of a key; fails with error 5 for a missing key.
    Kind kind(const QString& key) const;
    /// The stored keys in the order they were first written.
    QStringList keys() const;
    /// True when the bag holds no value.
    bool isEmpty() const { return m_entries.isEmpty(); }
    /// Removes every value.
    void clear()
    {
        m_entries.clear();
        m_positions.clear();
    }

    /// JSON form used by form files: [{"key":…, "type":…, "value":…}, …].
    QJsonArray toJson() const;
    /// Reads the JSON form; a malformed entry fails with an Error that names the key and the
    /// problem, and nothing is returned. A picture that cannot be decoded fails with error 481;
    /// so does one past the budget of decoded pixels the bag's pictures share (8192 × 8192
    /// pixels, or what is left of the budget of the form being read). A text longer than
    /// maximumTextLength fails with error 380.
    static PropertyBag fromJson(const QJsonArray& json);
    /// As above, except that a refused value does not fail the bag: a picture that cannot be
    /// decoded reads as no picture, a text that is too long as its default (its key is left
    /// out), and the reason (error 481 or 380, a description naming the key) is appended to
    /// refusedValues.
    static PropertyBag fromJson(const QJsonArray& json, QList<ErrorReport>* refusedValues);

    friend QUORVEX_EXPORT bool operator==(const PropertyBag& a, const PropertyBag& b);

private:
    struct Entry
    {
        QString key;
        Kind kind;
        QVariant value;
    };
    const Entry* find(const QString& key) const;
    void store(const QString& key, Kind kind, const QVariant& value, bool isDefault);

    void append(const QString& key, Kind kind, const QVariant& value);

    QList<Entry> m_entries;
    // Where each key stands in m_entries: controls read hundreds of keys, one lookup each.
    QHash<QString, qsizetype> m_positions;
};

} // namespace quorvex

#endif
