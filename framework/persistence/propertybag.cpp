/*
 * Keeps a form control's persisted properties as an ordered list of entries (key, kind, value),
 * with m_positions mapping each key to its index in m_entries. A write that matches its default
 * takes the key out, so a bag holds only values that differ from their defaults. A read of a
 * missing key returns the caller's default; integers and booleans convert among each other, and
 * any other mismatch raises error 13 naming the key. toJson writes the entries as an array of
 * {key, type, value} objects, and fromJson checks each one through JsonEntryReader, failing with
 * the entry's name or, when a list is given, noting a refused text or picture and leaving its key
 * out.
 */
#include <quorvex/errors.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/units.h>

#include <QFontInfo>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <cmath>
#include <cstring>
#include <limits>

namespace quorvex {

namespace {

// The fields a font is stored by; everything else of a QFont is the platform's business.
struct FontFields
{
    QString family;
    double pointSize = -1; ///< positive, or -1 when the font is sized in pixels
    int pixelSize = -1;    ///< positive, or -1 when the font is sized in points
    int weight = QFont::Normal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The defaulted comparison covers all seven fields, so two fonts count as the same here
    // whenever their stored fields match, even if other QFont attributes differ.
    friend bool operator==(const FontFields&, const FontFields&) = default;
};

// Chooses one size. A positive point size wins, then a positive pixel size, and otherwise the
// point size the font resolves to on this system. For example, a font given setPixelSize(12) has
// pointSizeF() -1, so pixelSize becomes 12 and pointSize stays -1.
FontFields fontFields(const QFont& font)
{
    FontFields fields;
    fields.family = font.family();
    if (font.pointSizeF() > 0)
        fields.pointSize = font.pointSizeF();
    else if (font.pixelSize() > 0)
        fields.pixelSize = font.pixelSize();
    else
        fields.pointSize = QFontInfo(font).pointSizeF();
    fields.weight = font.weight();
    fields.italic = font.italic();
    fields.underline = font.underline();
    fields.strikeOut = font.strikeOut();
    return fields;
}

// Reverses fontFields: a positive pixelSize is applied, otherwise pointSize. Fonts are stored and
// compared through this round trip, so a read after a save gives the same fields.
QFont fontFromFields(const FontFields& fields)
{
    QFont font;
    font.setFamily(fields.family);
    if (fields.pixelSize > 0)
        font.setPixelSize(fields.pixelSize);
    else
        font.setPointSizeF(fields.pointSize);
    font.setWeight(QFont::Weight(fields.weight));
    font.setItalic(fields.italic);
    font.setUnderline(fields.underline);
    font.setStrikeOut(fields.strikeOut);
    return font;
}

// Pixel equality, blind to colour space and image format.
bool samePixels(const Picture& a, const Picture& b)
{
    // Two empty pictures match; an empty and a non-empty one never do.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() == b.isEmpty();
    if (a.size() != b.size())
        return false;
    // Converting both sides to ARGB32 lets pictures held in different image formats compare equal
    // when their pixels agree.
    const QImage left = a.image().convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.image().convertToFormat(QImage::Format_ARGB32);
    // Only the row's pixels are compared, width × 4 bytes per row, so any padding past them is
    // ignored. A width of 10 compares 40 bytes per row.
    const size_t rowBytes = size_t(left.width()) * 4;
    for (int y = 0; y < left.height(); ++y) {
        if (std::memcmp(left.constScanLine(y), right.constScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

// Equality of two values of one kind, used by operator==. Fonts compare by their stored fields,
// pictures by their pixels, and every other kind by QVariant equality.
bool sameValue(PropertyBag::Kind kind, const QVariant& a, const QVariant& b)
{
    switch (kind) {
    case PropertyBag::Kind::Font: return fontFields(a.value<QFont>()) == fontFields(b.value<QFont>());
    case PropertyBag::Kind::Picture: return samePixels(a.value<Picture>(), b.value<Picture>());
    default: return a == b;
    }
}

struct KindName
{
    PropertyBag::Kind kind;
    QLatin1StringView name;
    QLatin1StringView description;
};

// Each kind's type name in the JSON form (written by toJson, matched by readKind) and the phrase
// used in error messages. Changing a name changes which files read.
constexpr KindName kindNames[] = {
    {PropertyBag::Kind::Int16, QLatin1StringView("int16"), QLatin1StringView("a 16-bit integer")},
    {PropertyBag::Kind::Int32, QLatin1StringView("int32"), QLatin1StringView("a 32-bit integer")},
    {PropertyBag::Kind::Bool, QLatin1StringView("bool"), QLatin1StringView("a boolean")},
    {PropertyBag::Kind::Text, QLatin1StringView("text"), QLatin1StringView("a text")},
    {PropertyBag::Kind::Date, QLatin1StringView("date"), QLatin1StringView("a date")},
    {PropertyBag::Kind::Bytes, QLatin1StringView("bytes"), QLatin1StringView("a byte array")},
    {PropertyBag::Kind::Font, QLatin1StringView("font"), QLatin1StringView("a font")},
    {PropertyBag::Kind::Picture, QLatin1StringView("picture"), QLatin1StringView("a picture")},
};

// Every Kind needs a row in kindNames; a kind without one ends in Q_UNREACHABLE.
const KindName& kindName(PropertyBag::Kind kind)
{
    for (const KindName& entry : kindNames) {
        if (entry.kind == kind)
            return entry;
    }
    Q_UNREACHABLE();
}

// Integers and booleans convert among each other as the classic platform did: true is -1.
bool isIntegral(PropertyBag::Kind kind)
{
    return kind == PropertyBag::Kind::Int16 || kind == PropertyBag::Kind::Int32 || kind == PropertyBag::Kind::Bool;
}

// A boolean counts as -1 when true and 0 when false. So a Bool entry holding true reads through
// readInt16 as -1, and an Int16 entry holding 5 reads through readBool as true.
qint64 integralValue(PropertyBag::Kind kind, const QVariant& value)
{
    if (kind == PropertyBag::Kind::Bool)
        return value.toBool() ? -1 : 0;
    return value.toLongLong();
}

// A read of another kind than the stored one: the host learns which key to look at.
[[noreturn]] void failKind(const QString& key, PropertyBag::Kind stored, PropertyBag::Kind wanted)
{
    raiseError(ErrorCode::TypeMismatch,
               QStringLiteral("%1: \"%2\" holds %3, not %4")
                   .arg(platformErrorDescription(ErrorCode::TypeMismatch), key, kindName(stored).description,
                        kindName(wanted).description));
}

// Serves the integer reads. A non-integral stored kind fails as a mismatch, then the value must
// fit the wanted range. An Int32 entry holding 40000 read by readInt16 raises Overflow, because
// 40000 is above 32767.
qint64 integralIn(const QString& key, PropertyBag::Kind stored, const QVariant& value, PropertyBag::Kind wanted,
                  qint64 min, qint64 max)
{
    if (!isIntegral(stored))
        failKind(key, stored, wanted);
    const qint64 number = integralValue(stored, value);
    if (number < min || number > max)
        raiseError(ErrorCode::Overflow,
                   QStringLiteral("%1: \"%2\" holds %3, which does not fit %4")
                       .arg(platformErrorDescription(ErrorCode::Overflow), key)
                       .arg(number)
                       .arg(kindName(wanted).description));
    return number;
}

// Reading the JSON form: every failure names the entry it is about.
class JsonEntryReader
{
public:
    /// With refusedValues, a picture that cannot be decoded is noted there and reads as none, a
    /// text that is too long is noted and its entry left out.
    JsonEntryReader(const QJsonValue& entry, qsizetype index, QList<ErrorReport>* refusedValues)
        : m_entry(entry)
        , m_index(index)
        , m_refusedValues(refusedValues)
    {
    }

    [[noreturn]] void fail(qint32 number, const QString& problem) const { raiseError(number, described(problem)); }

    // Must be called first. It rejects an entry that is not an object, which readKind and
    // readValue rely on when they call toObject. It also sets m_key, so later failures name the
    // key instead of the entry's position.
    QString readKey()
    {
        if (!m_entry.isObject())
            fail(ErrorCode::InvalidPropertyValue, QStringLiteral("is not a JSON object"));
        const QJsonValue key = m_entry.toObject().value(QLatin1StringView("key"));
        if (key.isUndefined())
            fail(ErrorCode::InvalidPropertyValue, QStringLiteral("has no \"key\""));
        if (!key.isString())
            fail(ErrorCode::TypeMismatch, QStringLiteral("its \"key\" is not a text"));
        m_key = key.toString();
        return m_key;
    }

    // The type text must equal one of kindNames' names exactly; any other text fails as an unknown
    // type.
    PropertyBag::Kind readKind() const
    {
        const QJsonValue type = m_entry.toObject().value(QLatin1StringView("type"));
        if (type.isUndefined())
            fail(ErrorCode::InvalidPropertyValue, QStringLiteral("has no \"type\""));
        if (!type.isString())
            fail(ErrorCode::TypeMismatch, QStringLiteral("its \"type\" is not a text"));
        const QString name = type.toString();
        for (const KindName& entry : kindNames) {
            if (name == entry.name)
                return entry.kind;
        }
        fail(ErrorCode::InvalidPropertyValue, QStringLiteral("unknown type \"%1\"").arg(name));
    }

    // A missing "value" fails. Each kind then requires its own JSON shape: a number for integers
    // and dates, a boolean, a text, base64 text for bytes and pictures, and an object for fonts.
    QVariant readValue(PropertyBag::Kind kind) const
    {
        const QJsonValue value = m_entry.toObject().value(QLatin1StringView("value"));
        if (value.isUndefined())
            fail(ErrorCode::InvalidPropertyValue, QStringLiteral("has no \"value\""));
        switch (kind) {
        case PropertyBag::Kind::Int16:
            return QVariant::fromValue(qint16(
                readInteger(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), kind)));
        case PropertyBag::Kind::Int32:
            return QVariant::fromValue(qint32(
                readInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), kind)));
        case PropertyBag::Kind::Bool: requireType(value.isBool(), kind); return QVariant(value.toBool());
        case PropertyBag::Kind::Text: requireType(value.isString(), kind); return readText(value.toString());
        case PropertyBag::Kind::Date: requireType(value.isDouble(), kind); return QVariant(value.toDouble());
        case PropertyBag::Kind::Bytes: return QVariant(readBase64(value, kind));
        case PropertyBag::Kind::Font: return QVariant(readFont(value));
        case PropertyBag::Kind::Picture: return QVariant::fromValue(readPicture(value));
        }
        Q_UNREACHABLE();
    }

private:
    void requireType(bool matches, PropertyBag::Kind kind) const
    {
        if (!matches)
            fail(ErrorCode::TypeMismatch, QStringLiteral("the value is not %1").arg(kindName(kind).description));
    }

    // JSON numbers arrive as doubles, so wholeness and range are checked before the cast. 3.5
    // fails as not a whole number, and 40000 for an Int16 fails with Overflow.
    qint64 readInteger(const QJsonValue& value, qint64 min, qint64 max, PropertyBag::Kind kind) const
    {
        requireType(value.isDouble(), kind);
        const double number = value.toDouble();
        if (std::trunc(number) != number)
            fail(ErrorCode::InvalidPropertyValue, QStringLiteral("%1 is not a whole number").arg(number));
        if (number < double(min) || number > double(max))
            fail(ErrorCode::Overflow, QStringLiteral("%1 does not fit %2").arg(number).arg(kindName(kind).description));
        return qint64(number);
    }

    // The text is decoded strictly, so any character outside base64 fails the entry instead of
    // being skipped. An empty text decodes to an empty array.
    QByteArray readBase64(const QJsonValue& value, PropertyBag::Kind kind) const
    {
        if (!value.isString())
            fail(ErrorCode::TypeMismatch,
                 QStringLiteral("the value of %1 is not a base64 text").arg(kindName(kind).description));
        const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            fail(ErrorCode::InvalidPropertyValue, QStringLiteral("the value is not valid base64"));
        return *decoded;
    }

    // A text longer than a control may hold; an invalid value when it is refused.
    QVariant readText(const QString& text) const
    {
        if (text.size() <= maximumTextLength)
            return QVariant(text);
        const QString problem = QStringLiteral("the text has %1 characters, more than the %2 a text may hold")
                                    .arg(text.size())
                                    .arg(maximumTextLength);
        if (!m_refusedValues)
            fail(ErrorCode::InvalidPropertyValue, problem);
        m_refusedValues->append(ErrorReport{ErrorCode::InvalidPropertyValue,
                                            described(problem + QStringLiteral("; it reads as its default")), QString(),
                                            QString()});
        return QVariant();
    }

    // Empty bytes read as no picture without decoding anything. Any Error thrown by
    // Picture::fromData is either raised as error 481 or, with a refused list, noted there while
    // the key reads as no picture.
    Picture readPicture(const QJsonValue& value) const
    {
        const QByteArray bytes = readBase64(value, PropertyBag::Kind::Picture);
        if (bytes.isEmpty())
            return Picture();
        try {
            return Picture::fromData(bytes);
        } catch (const Error& error) {
            const QString problem = QStringLiteral("the picture cannot be decoded (%1)").arg(error.description());
            if (!m_refusedValues)
                fail(ErrorCode::InvalidPicture, problem);
            m_refusedValues->append(ErrorReport{ErrorCode::InvalidPicture,
                                                described(problem + QStringLiteral("; it reads as no picture")),
                                                QString(), QString()});
            return Picture();
        }
    }

    // Until readKey has set m_key, an entry is named by its position counting from one: the entry
    // at index 2 is "Property entry 3".
    QString described(const QString& problem) const
    {
        const QString where = m_key.isNull() ? QStringLiteral("Property entry %1").arg(m_index + 1)
                                             : QStringLiteral("Property \"%1\"").arg(m_key);
        return where + QStringLiteral(": ") + problem;
    }

    // Every font field is required and checked for type. There must be exactly one size: a point
    // size in (0, 10000], or a whole pixel size from 1 to 10000. The weight must be a whole number
    // from 1 to 1000.
    QFont readFont(const QJsonValue& value) const
    {
        if (!value.isObject())
            fail(ErrorCode::TypeMismatch, QStringLiteral("the value of a font is not a JSON object"));
        const QJsonObject object = value.toObject();
        const auto field = [&](const char* name) {
            const QJsonValue v = object.value(QLatin1StringView(name));
            if (v.isUndefined())
                fail(ErrorCode::InvalidPropertyValue,
                     QStringLiteral("the font has no \"%1\"").arg(QLatin1StringView(name)));
            return v;
        };
        const auto requireFieldType = [&](bool matches, const char* name, const char* type) {
            if (!matches)
                fail(ErrorCode::TypeMismatch,
                     QStringLiteral("the font's \"%1\" is not %2")
                         .arg(QLatin1StringView(name), QLatin1StringView(type)));
        };

        FontFields fields;
        const QJsonValue family = field("family");
        requireFieldType(family.isString(), "family", "a text");
        fields.family = family.toString();

        const bool hasPointSize = object.contains(QLatin1StringView("pointSize"));
        const bool hasPixelSize = object.contains(QLatin1StringView("pixelSize"));
        // True both when both sizes are given and when neither is.
        if (hasPointSize == hasPixelSize)
            fail(ErrorCode::InvalidPropertyValue,
                 QStringLiteral("the font needs exactly one of \"pointSize\" and \"pixelSize\""));
        if (hasPointSize) {
            const QJsonValue size = object.value(QLatin1StringView("pointSize"));
            requireFieldType(size.isDouble(), "pointSize", "a number");
            fields.pointSize = size.toDouble();
            if (!(fields.pointSize > 0 && fields.pointSize <= 10000))
                fail(ErrorCode::InvalidPropertyValue,
                     QStringLiteral("the font's point size %1 is out of range").arg(fields.pointSize));
        } else {
            const QJsonValue size = object.value(QLatin1StringView("pixelSize"));
            requireFieldType(size.isDouble(), "pixelSize", "a number");
            const double pixels = size.toDouble();
            if (std::trunc(pixels) != pixels || pixels < 1 || pixels > 10000)
                fail(ErrorCode::InvalidPropertyValue,
                     QStringLiteral("the font's pixel size %1 is not valid").arg(pixels));
            fields.pixelSize = int(pixels);
        }

        const QJsonValue weight = field("weight");
        requireFieldType(weight.isDouble(), "weight", "a number");
        const double weightValue = weight.toDouble();
        if (std::trunc(weightValue) != weightValue || weightValue < 1 || weightValue > 1000)
            fail(ErrorCode::InvalidPropertyValue,
                 QStringLiteral("the font's weight %1 is not between 1 and 1000").arg(weightValue));
        fields.weight = int(weightValue);

        const QJsonValue italic = field("italic");
        requireFieldType(italic.isBool(), "italic", "a boolean");
        fields.italic = italic.toBool();
        const QJsonValue underline = field("underline");
        requireFieldType(underline.isBool(), "underline", "a boolean");
        fields.underline = underline.toBool();
        const QJsonValue strikeOut = field("strikeOut");
        requireFieldType(strikeOut.isBool(), "strikeOut", "a boolean");
        fields.strikeOut = strikeOut.toBool();

        return fontFromFields(fields);
    }

    QJsonValue m_entry;
    qsizetype m_index;
    QList<ErrorReport>* m_refusedValues;
    QString m_key;
};

// Writes the same size that fontFields chose, so a font sized in pixels keeps pixelSize when read
// back through readFont.
QJsonValue fontToJson(const QFont& font)
{
    const FontFields fields = fontFields(font);
    QJsonObject object;
    object.insert(QLatin1StringView("family"), fields.family);
    if (fields.pixelSize > 0)
        object.insert(QLatin1StringView("pixelSize"), fields.pixelSize);
    else
        object.insert(QLatin1StringView("pointSize"), fields.pointSize);
    object.insert(QLatin1StringView("weight"), fields.weight);
    object.insert(QLatin1StringView("italic"), fields.italic);
    object.insert(QLatin1StringView("underline"), fields.underline);
    object.insert(QLatin1StringView("strikeOut"), fields.strikeOut);
    return object;
}

// Int16 and Int32 both become JSON numbers; the "type" field written beside them tells them apart.
// Bytes become base64 text, and a picture is re-encoded as PNG before base64, whatever format it
// was read from.
QJsonValue valueToJson(PropertyBag::Kind kind, const QVariant& value)
{
    switch (kind) {
    case PropertyBag::Kind::Int16:
    case PropertyBag::Kind::Int32: return QJsonValue(value.toLongLong());
    case PropertyBag::Kind::Bool: return QJsonValue(value.toBool());
    case PropertyBag::Kind::Text: return QJsonValue(value.toString());
    case PropertyBag::Kind::Date: return QJsonValue(value.toDouble());
    case PropertyBag::Kind::Bytes: return QJsonValue(QString::fromLatin1(value.toByteArray().toBase64()));
    case PropertyBag::Kind::Font: return fontToJson(value.value<QFont>());
    case PropertyBag::Kind::Picture: return QJsonValue(QString::fromLatin1(value.value<Picture>().toPng().toBase64()));
    }
    Q_UNREACHABLE();
}

} // namespace

// The pointer goes into m_entries and holds only until the bag next changes, because an append or
// a removal may move the entries.
const PropertyBag::Entry* PropertyBag::find(const QString& key) const
{
    const auto position = m_positions.constFind(key);
    return position == m_positions.cend() ? nullptr : &m_entries.at(*position);
}

// Does not check for duplicates. Callers ensure the key is absent: store looks it up first, and
// fromJson keeps a set of keys already seen.
void PropertyBag::append(const QString& key, Kind kind, const QVariant& value)
{
    m_positions.insert(key, m_entries.size());
    m_entries.append(Entry{key, kind, value});
}

// A new key at its default is not added. A present key gets its new kind and value in place and
// keeps its position. A present key written at its default is removed, and the positions after it
// are moved down.
void PropertyBag::store(const QString& key, Kind kind, const QVariant& value, bool isDefault)
{
    const auto found = m_positions.constFind(key);
    if (found == m_positions.cend()) {
        if (!isDefault)
            append(key, kind, value);
        return;
    }
    const qsizetype i = *found;
    if (!isDefault) {
        m_entries[i].kind = kind;
        m_entries[i].value = value;
        return;
    }
    // A value back at its default leaves the bag; the keys after it move up one place.
    m_positions.erase(found);
    m_entries.removeAt(i);
    for (qsizetype& position : m_positions)
        if (position > i)
            --position;
}

// A missing key returns the default. A Bool entry holding true reads as -1, and an Int32 entry
// outside -32768..32767 raises Overflow.
qint16 PropertyBag::readInt16(const QString& key, qint16 defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    return qint16(integralIn(key, entry->kind, entry->value, Kind::Int16, std::numeric_limits<qint16>::min(),
                             std::numeric_limits<qint16>::max()));
}

qint32 PropertyBag::readInt32(const QString& key, qint32 defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    return qint32(integralIn(key, entry->kind, entry->value, Kind::Int32, std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::max()));
}

// Any non-zero integer reads as true; text, dates and other kinds fail as a mismatch.
bool PropertyBag::readBool(const QString& key, bool defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    if (!isIntegral(entry->kind))
        failKind(key, entry->kind, Kind::Bool);
    return integralValue(entry->kind, entry->value) != 0;
}

QString PropertyBag::readText(const QString& key, const QString& defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    if (entry->kind != Kind::Text)
        failKind(key, entry->kind, Kind::Text);
    return entry->value.toString();
}

// Int16 and Int32 entries widen to a date number; a Bool entry, unlike in the integer reads, fails
// as a mismatch.
double PropertyBag::readDate(const QString& key, double defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    if (entry->kind == Kind::Date)
        return entry->value.toDouble();
    if (entry->kind == Kind::Int16 || entry->kind == Kind::Int32)
        return double(entry->value.toLongLong());
    failKind(key, entry->kind, Kind::Date);
}

QByteArray PropertyBag::readBytes(const QString& key, const QByteArray& defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    if (entry->kind != Kind::Bytes)
        failKind(key, entry->kind, Kind::Bytes);
    return entry->value.toByteArray();
}

QFont PropertyBag::readFont(const QString& key, const QFont& defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    if (entry->kind != Kind::Font)
        failKind(key, entry->kind, Kind::Font);
    return entry->value.value<QFont>();
}

Picture PropertyBag::readPicture(const QString& key, const Picture& defaultValue) const
{
    const Entry* entry = find(key);
    if (!entry)
        return defaultValue;
    if (entry->kind != Kind::Picture)
        failKind(key, entry->kind, Kind::Picture);
    return entry->value.value<Picture>();
}

void PropertyBag::writeInt16(const QString& key, qint16 value, qint16 defaultValue)
{
    store(key, Kind::Int16, QVariant::fromValue(value), value == defaultValue);
}

// Without a default to compare with, the value is always kept in the bag, even zero.
void PropertyBag::writeInt16(const QString& key, qint16 value)
{
    store(key, Kind::Int16, QVariant::fromValue(value), false);
}

void PropertyBag::writeInt32(const QString& key, qint32 value, qint32 defaultValue)
{
    store(key, Kind::Int32, QVariant::fromValue(value), value == defaultValue);
}

void PropertyBag::writeBool(const QString& key, bool value, bool defaultValue)
{
    store(key, Kind::Bool, QVariant(value), value == defaultValue);
}

void PropertyBag::writeText(const QString& key, const QString& value, const QString& defaultValue)
{
    store(key, Kind::Text, QVariant(value), value == defaultValue);
}

// The error is raised before store, so the bag is left unchanged when the date is refused.
void PropertyBag::writeDate(const QString& key, double value, double defaultValue)
{
    // JSON has no spelling for infinities and NaN; such a date could never be read back.
    if (!std::isfinite(value))
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("Property \"%1\": a date must be a finite number").arg(key));
    store(key, Kind::Date, QVariant(value), value == defaultValue);
}

void PropertyBag::writeBytes(const QString& key, const QByteArray& value, const QByteArray& defaultValue)
{
    store(key, Kind::Bytes, QVariant(value), value == defaultValue);
}

// Comparing fields rather than whole QFonts means that a font differing from its default only in
// attributes the file does not keep counts as the default and leaves the bag.
void PropertyBag::writeFont(const QString& key, const QFont& value, const QFont& defaultValue)
{
    // Kept as its stored fields, so that the bag reads the same before and after a save.
    const FontFields fields = fontFields(value);
    store(key, Kind::Font, QVariant(fontFromFields(fields)), fields == fontFields(defaultValue));
}

// A picture whose pixels match its default leaves the bag, even when the two are different objects
// or formats.
void PropertyBag::writePicture(const QString& key, const Picture& value, const Picture& defaultValue)
{
    store(key, Kind::Picture, QVariant::fromValue(value), samePixels(value, defaultValue));
}

bool PropertyBag::contains(const QString& key) const { return find(key) != nullptr; }

// A missing key raises InvalidProcedureCall rather than returning some kind, so callers check
// contains first.
PropertyBag::Kind PropertyBag::kind(const QString& key) const
{
    const Entry* entry = find(key);
    if (!entry)
        raiseError(ErrorCode::InvalidProcedureCall);
    return entry->kind;
}

// Keys come in entry order: the order of their first non-default write, or the order they had in
// the file.
QStringList PropertyBag::keys() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        result.append(entry.key);
    return result;
}

// Writes one object per entry, in entry order, so a bag read back from this array lists its keys
// in the same order.
QJsonArray PropertyBag::toJson() const
{
    QJsonArray array;
    for (const Entry& entry : m_entries) {
        QJsonObject object;
        object.insert(QLatin1StringView("key"), entry.key);
        object.insert(QLatin1StringView("type"), kindName(entry.kind).name);
        object.insert(QLatin1StringView("value"), valueToJson(entry.kind, entry.value));
        array.append(object);
    }
    return array;
}

// With no refused list, an undecodable picture or a text that is too long fails the whole read
// instead of being left out.
PropertyBag PropertyBag::fromJson(const QJsonArray& json) { return fromJson(json, nullptr); }

PropertyBag PropertyBag::fromJson(const QJsonArray& json, QList<ErrorReport>* refusedValues)
{
    // The bag's pictures pay from one budget: the form's when a form is being read.
    const PictureBudgetScope pictureBudget;
    PropertyBag bag;
    // Keys are recorded before their values are read, so a key that appears again after a refused
    // value still fails as a duplicate.
    QSet<QString> seen;
    for (qsizetype i = 0; i < json.size(); ++i) {
        JsonEntryReader reader(json.at(i), i, refusedValues);
        const QString key = reader.readKey();
        if (seen.contains(key))
            reader.fail(ErrorCode::InvalidPropertyValue, QStringLiteral("the key appears twice"));
        seen.insert(key);
        const Kind kind = reader.readKind();
        const QVariant value = reader.readValue(kind);
        // A refused value leaves its key out: it reads as its default.
        if (value.isValid())
            bag.append(key, kind, value);
    }
    return bag;
}

// Compares entry by entry in order, so two bags holding the same keys in a different order are not
// equal. Fonts and pictures compare as sameValue does.
bool operator==(const PropertyBag& a, const PropertyBag& b)
{
    if (a.m_entries.size() != b.m_entries.size())
        return false;
    for (qsizetype i = 0; i < a.m_entries.size(); ++i) {
        const PropertyBag::Entry& left = a.m_entries.at(i);
        const PropertyBag::Entry& right = b.m_entries.at(i);
        if (left.key != right.key || left.kind != right.kind || !sameValue(left.kind, left.value, right.value))
            return false;
    }
    return true;
}

} // namespace quorvex
