/*
 * Tests the property bag, which keeps typed values under keys in write order, and the form file,
 * which saves named controls with their bags as JSON and builds them again. BagProbe is a small
 * registered control whose ReadProperties and WriteProperties move two values through a bag. It
 * also counts its constructions, so a test can tell how many controls createControls made before
 * it failed. writeAs and readAs turn a Kind into a call to the bag's typed writer or reader, and
 * observable reduces fonts and pictures to what can be compared. initTestCase must register the
 * probe class before any form naming "Quorvex.BagProbe" is loaded or built.
 */
#include "testfixture.h"

#include <quorvex/errors.h>
#include <quorvex/formfile.h>
#include <quorvex/picture.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using quorvex::FormFile;
using quorvex::Picture;
using quorvex::PropertyBag;
using quorvex::test::errorOf;
using Kind = PropertyBag::Kind;

// Lets Kind serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(PropertyBag::Kind)

/// A minimal control that keeps two values in its bag, as a real control would.
class BagProbe : public quorvex::UserControl
{
    Q_OBJECT

public:
    // Each probe raises the shared counter, so a test that compares the counter before and after
    // createControls learns how many probes were built, even when they were removed again.
    explicit BagProbe(QWidget* parent = nullptr)
        : UserControl(parent)
    {
        ++constructed;
    }

    // Count is read as a 16-bit value although WriteProperties stores it as int32, so every load
    // narrows it. A stored value of another kind makes this read fail, and
    // createControlsMakesNothingOnFailure relies on that.
    void ReadProperties(const PropertyBag& bag) override
    {
        caption = bag.readText(QStringLiteral("Caption"));
        count = bag.readInt16(QStringLiteral("Count"), 0);
    }
    // A value equal to its default is left out of the bag. A probe with an empty caption and a
    // count of 0 therefore writes an empty bag, which controlsRoundTripThroughFile checks for
    // Probe2.
    void WriteProperties(PropertyBag& bag) override
    {
        bag.writeText(QStringLiteral("Caption"), caption);
        bag.writeInt32(QStringLiteral("Count"), count, 0);
    }

    // Public so that tests can set the values before saving and check them after loading.
    QString caption;
    qint16 count = 0;
    // Shared by all probes in the process and never reset, so tests compare differences rather
    // than absolute values.
    static inline int constructed = 0;
};

namespace {

// The class id that initTestCase registers and that validFormJson and the generated forms name.
const QString probeClass = QStringLiteral("Quorvex.BagProbe");

// A 3×2 image holding one half-transparent pixel and one fully transparent pixel, so a round trip
// that loses alpha changes what observable reports.
QImage testImage()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixel(0, 0, qRgba(255, 0, 0, 128));
    image.setPixel(2, 1, qRgba(0, 0, 255, 0));
    return image;
}

// The default used when the caller gives none. Writing a value equal to it stores nothing, so each
// stored value in readingAnotherKind is chosen to differ from it.
QVariant neutralDefault(Kind kind)
{
    switch (kind) {
    case Kind::Int16: return QVariant::fromValue(qint16(0));
    case Kind::Int32: return QVariant::fromValue(qint32(0));
    case Kind::Bool: return false;
    case Kind::Text: return QString();
    case Kind::Date: return 0.0;
    case Kind::Bytes: return QByteArray();
    case Kind::Font: return QVariant::fromValue(QApplication::font());
    case Kind::Picture: return QVariant::fromValue(Picture());
    }
    // Reached only for a value outside the enum's listed cases, and then yields an invalid
    // QVariant.
    return {};
}

// An invalid defaultValue stands for the neutral one. Each case converts the QVariants to the C++
// type of the matching bag writer.
void writeAs(PropertyBag& bag, Kind kind, const QString& key, const QVariant& value, QVariant defaultValue = {})
{
    if (!defaultValue.isValid())
        defaultValue = neutralDefault(kind);
    switch (kind) {
    case Kind::Int16: bag.writeInt16(key, value.value<qint16>(), defaultValue.value<qint16>()); break;
    case Kind::Int32: bag.writeInt32(key, value.value<qint32>(), defaultValue.value<qint32>()); break;
    case Kind::Bool: bag.writeBool(key, value.toBool(), defaultValue.toBool()); break;
    case Kind::Text: bag.writeText(key, value.toString(), defaultValue.toString()); break;
    case Kind::Date: bag.writeDate(key, value.toDouble(), defaultValue.toDouble()); break;
    case Kind::Bytes: bag.writeBytes(key, value.toByteArray(), defaultValue.toByteArray()); break;
    case Kind::Font: bag.writeFont(key, value.value<QFont>(), defaultValue.value<QFont>()); break;
    case Kind::Picture: bag.writePicture(key, value.value<Picture>(), defaultValue.value<Picture>()); break;
    }
}

// The QVariant returned keeps the reader's own type, for example qint16 for Int16, so QCOMPARE
// against a data row's QVariant also compares the types.
QVariant readAs(const PropertyBag& bag, Kind kind, const QString& key, QVariant defaultValue = {})
{
    if (!defaultValue.isValid())
        defaultValue = neutralDefault(kind);
    switch (kind) {
    case Kind::Int16: return QVariant::fromValue(bag.readInt16(key, defaultValue.value<qint16>()));
    case Kind::Int32: return QVariant::fromValue(bag.readInt32(key, defaultValue.value<qint32>()));
    case Kind::Bool: return bag.readBool(key, defaultValue.toBool());
    case Kind::Text: return bag.readText(key, defaultValue.toString());
    case Kind::Date: return bag.readDate(key, defaultValue.toDouble());
    case Kind::Bytes: return bag.readBytes(key, defaultValue.toByteArray());
    case Kind::Font: return QVariant::fromValue(bag.readFont(key, defaultValue.value<QFont>()));
    case Kind::Picture: return QVariant::fromValue(bag.readPicture(key, defaultValue.value<Picture>()));
    }
    return {};
}

/// What a host can observe of a value: a font's stored fields, a picture's pixels.
QVariant observable(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QFont>()) {
        const QFont font = value.value<QFont>();
        return QStringLiteral("%1 pt%2 px%3 w%4 i%5 u%6 s%7")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(font.pixelSize())
            .arg(font.weight())
            .arg(font.italic())
            .arg(font.underline())
            .arg(font.strikeOut());
    }
    // Two distinct picture objects with the same pixels compare equal once both images are in
    // ARGB32.
    if (value.metaType() == QMetaType::fromType<Picture>())
        return value.value<Picture>().image().convertToFormat(QImage::Format_ARGB32);
    return value;
}

// The smallest valid form: one probe with a text Caption and an int32 Count. brokenFormFile_data
// edits it with plain string replacement, so spellings such as "\"version\":1" with no space must
// stay exactly as they are.
QByteArray validFormJson()
{
    return R"({"format":"quorvex-form","version":1,"controls":[
        {"name":"Probe1","class":"Quorvex.BagProbe","properties":[
            {"key":"Caption","type":"text","value":"Saved"},
            {"key":"Count","type":"int32","value":4}]}]})";
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("form.json"));
    QFile file(path);
    // Without its input file the run cannot go on, so qFatal stops it instead of failing one row.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

} // namespace

class PropertyBagTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void valueRoundTrip_data();
    void valueRoundTrip();
    void defaultsAreLeftOutAndOrderIsKept();
    void missingKeysReadTheirDefaults();
    void readingAnotherKind_data();
    void readingAnotherKind();
    void malformedBagJson_data();
    void malformedBagJson();

    void fileLayout();
    void brokenFormFile_data();
    void brokenFormFile();
    void unreadableFormFile();
    void unwritableFormFile();
    void controlsRoundTripThroughFile();
    void createControlsMakesNothingOnFailure_data();
    void createControlsMakesNothingOnFailure();
    void aNestedFormThatFailsLeavesNothing();
    void containersAreMadeFirst_data();
    void containersAreMadeFirst();
    void aDeepChainListedChildFirstLoads();
    void containersThatHoldEachOtherFailAtOnce();
};

void PropertyBagTest::initTestCase()
{
    // Registers the factory that createControls uses for "Quorvex.BagProbe". QTest runs
    // initTestCase before every other slot.
    quorvex::registerControlClass(probeClass, [](QWidget* parent) { return new BagProbe(parent); });
}

void PropertyBagTest::valueRoundTrip_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");

    QFont pointFont(QStringLiteral("DejaVu Sans"));
    pointFont.setPointSizeF(11.5);
    pointFont.setWeight(QFont::Bold);
    pointFont.setItalic(true);
    pointFont.setUnderline(true);
    QFont pixelFont(QStringLiteral("DejaVu Serif"));
    pixelFont.setPixelSize(13);
    pixelFont.setWeight(QFont::Light);
    pixelFont.setStrikeOut(true);

    // Each row's value differs from its default, so the bag really stores it. Int16 is tested at
    // its lowest value, -32768.
    QTest::newRow("int16 minimum") << Kind::Int16 << QVariant::fromValue(qint16(-32768))
                                   << QVariant::fromValue(qint16(0));
    QTest::newRow("int32 system colour") << Kind::Int32 << QVariant::fromValue(qint32(0x80000012))
                                         << QVariant::fromValue(qint32(0x8000000F));
    // False is stored only because the default is true, so the row checks that false is kept
    // rather than mistaken for absence.
    QTest::newRow("bool false against default true") << Kind::Bool << QVariant(false) << QVariant(true);
    QTest::newRow("text with line break and umlauts")
        << Kind::Text << QVariant(QStringLiteral("Grüße\r\n\"zweite\" Zeile")) << QVariant(QString());
    QTest::newRow("date with time of day") << Kind::Date << QVariant(36526.75) << QVariant(0.0);
    // The default is one zero byte, so an empty array and a lone zero byte must not be confused.
    QTest::newRow("bytes with zero and high bytes")
        << Kind::Bytes << QVariant(QByteArray("\x00\xff\x10\x00", 4)) << QVariant(QByteArray(1, '\0'));
    QTest::newRow("font in points") << Kind::Font << QVariant::fromValue(pointFont)
                                    << QVariant::fromValue(QApplication::font());
    QTest::newRow("font in pixels") << Kind::Font << QVariant::fromValue(pixelFont)
                                    << QVariant::fromValue(QApplication::font());
    QTest::newRow("picture with transparency")
        << Kind::Picture << QVariant::fromValue(Picture::fromImage(testImage())) << QVariant::fromValue(Picture());
}

// Each value goes through three paths: a direct read from the bag, a copy through toJson and
// fromJson compared with ==, and a FormFile saved to disk and loaded again. Every path must keep
// both the kind and the observable value.
void PropertyBagTest::valueRoundTrip()
{
    QFETCH(Kind, kind);
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);
    const QString key = QStringLiteral("Value");

    PropertyBag bag;
    writeAs(bag, kind, key, value, defaultValue);
    // Exactly one key, because the value differs from its default.
    QCOMPARE(bag.keys(), QStringList{key});
    QCOMPARE(bag.kind(key), kind);
    QCOMPARE(observable(readAs(bag, kind, key, defaultValue)), observable(value));

    const PropertyBag fromJson = PropertyBag::fromJson(bag.toJson());
    QVERIFY(fromJson == bag);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("form.json"));
    FormFile form;
    form.setControl(QStringLiteral("Probe1"), probeClass, bag);
    form.save(path);
    const FormFile loaded = FormFile::load(path);
    const FormFile::Control* control = loaded.control(QStringLiteral("Probe1"));
    QVERIFY(control);
    QCOMPARE(control->classId, probeClass);
    QCOMPARE(control->bag.kind(key), kind);
    QCOMPARE(observable(readAs(control->bag, kind, key, defaultValue)), observable(value));
}

// Of the first eight writes only Month and Caption differ from their defaults. Year equals 1999,
// Enabled equals true, the bytes and the font match field by field, an empty picture matches the
// implied default, and two pictures built from testImage have the same pixels.
void PropertyBagTest::defaultsAreLeftOutAndOrderIsKept()
{
    QFont sameFieldsAsDefault = QApplication::font();
    sameFieldsAsDefault.setHintingPreference(QFont::PreferNoHinting); // not a stored field

    PropertyBag bag;
    bag.writeInt32(QStringLiteral("Month"), 5, 0);
    // Written with the text writer's own default, which "Hello" differs from.
    bag.writeText(QStringLiteral("Caption"), QStringLiteral("Hello"));
    bag.writeInt16(QStringLiteral("Year"), 1999, 1999);
    bag.writeBool(QStringLiteral("Enabled"), true, true);
    bag.writeBytes(QStringLiteral("BPictures(1)"), QByteArray(1, '\0'), QByteArray(1, '\0'));
    bag.writeFont(QStringLiteral("Font"), sameFieldsAsDefault, QApplication::font());
    bag.writePicture(QStringLiteral("MouseIcon"), Picture());
    // Two picture objects with the same pixels: equal to the default all the same.
    bag.writePicture(QStringLiteral("DayPictures(1)"), Picture::fromImage(testImage()),
                     Picture::fromImage(testImage()));
    // Keys are listed in the order of their first write.
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("Month"), QStringLiteral("Caption")}));

    // Writing the default removes a key that is already present, so Month leaves. Year now differs
    // and is appended. Caption is rewritten in place. The result is Caption, then Year.
    bag.writeInt32(QStringLiteral("Month"), 0, 0);
    bag.writeInt16(QStringLiteral("Year"), 2000, 1999);
    bag.writeText(QStringLiteral("Caption"), QStringLiteral("Changed"));
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("Caption"), QStringLiteral("Year")}));
    // A removed key reads as the caller's default, 7 here, not as the 0 once written.
    QCOMPARE(bag.readInt32(QStringLiteral("Month"), 7), 7);
    QCOMPARE(bag.readText(QStringLiteral("Caption")), QStringLiteral("Changed"));
    QCOMPARE(bag.readInt16(QStringLiteral("Year"), 1999), 2000);
    bag.writeText(QStringLiteral("Caption"), QString()); // the first key leaves; Year moves up
    QCOMPARE(bag.keys(), QStringList{QStringLiteral("Year")});
    QCOMPARE(bag.readInt16(QStringLiteral("Year"), 1999), 2000);
    // toJson gives one entry per stored key, so one entry here.
    QCOMPARE(bag.toJson().size(), 1);
}

// One stored key, Other, shows that each reader falls back to its default for a key that is
// absent, not only in an empty bag.
void PropertyBagTest::missingKeysReadTheirDefaults()
{
    PropertyBag bag;
    bag.writeText(QStringLiteral("Other"), QStringLiteral("x"));
    QCOMPARE(bag.readInt16(QStringLiteral("Year"), 1999), qint16(1999));
    QCOMPARE(bag.readInt32(QStringLiteral("BackColor"), qint32(0x8000000F)), qint32(0x8000000F));
    QCOMPARE(bag.readBool(QStringLiteral("Enabled"), true), true);
    QCOMPARE(bag.readText(QStringLiteral("Caption"), QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(bag.readDate(QStringLiteral("Value"), 36526.0), 36526.0);
    QCOMPARE(bag.readBytes(QStringLiteral("BPictures(1)"), QByteArray(1, '\0')), QByteArray(1, '\0'));
    const Picture picture = Picture::fromImage(testImage());
    // The handles are compared, so the picture returned is the default passed in, not merely one
    // with equal pixels.
    QCOMPARE(bag.readPicture(QStringLiteral("MouseIcon"), picture).handle(), picture.handle());

    // Asking the kind of an absent key raises InvalidProcedureCall rather than returning a
    // placeholder. errorOf catches the raised error.
    const auto error = errorOf([&] { bag.kind(QStringLiteral("Year")); });
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::InvalidProcedureCall);
}

// Most mismatched reads raise TypeMismatch, and an int32 outside the 16-bit range raises Overflow.
// Four conversions succeed: an int32 within range to int16, true to -1, a nonzero int16 to true,
// and an int32 to a date.
void PropertyBagTest::readingAnotherKind_data()
{
    QTest::addColumn<Kind>("storedKind");
    QTest::addColumn<QVariant>("storedValue");
    QTest::addColumn<Kind>("readKind");
    QTest::addColumn<int>("expectedError");
    QTest::addColumn<QVariant>("expectedValue");

    const int mismatch = quorvex::ErrorCode::TypeMismatch;
    const QVariant text = QStringLiteral("12");
    const QVariant picture = QVariant::fromValue(Picture::fromImage(testImage()));
    const QVariant font = QVariant::fromValue(QFont(QStringLiteral("DejaVu Serif"), 20));

    // "12" is still rejected as an integer: text is never parsed into a number.
    QTest::newRow("text is no int16") << Kind::Text << text << Kind::Int16 << mismatch << QVariant();
    QTest::newRow("text is no int32") << Kind::Text << text << Kind::Int32 << mismatch << QVariant();
    QTest::newRow("text is no bool") << Kind::Text << QVariant(QStringLiteral("True")) << Kind::Bool << mismatch
                                     << QVariant();
    QTest::newRow("text is no date") << Kind::Text << QVariant(QStringLiteral("1/1/2000")) << Kind::Date << mismatch
                                     << QVariant();
    QTest::newRow("int32 is no text") << Kind::Int32 << QVariant::fromValue(qint32(12)) << Kind::Text << mismatch
                                      << QVariant();
    QTest::newRow("bool is no text") << Kind::Bool << QVariant(true) << Kind::Text << mismatch << QVariant();
    QTest::newRow("date is no int32") << Kind::Date << QVariant(2.5) << Kind::Int32 << mismatch << QVariant();
    QTest::newRow("font is no text") << Kind::Font << font << Kind::Text << mismatch << QVariant();
    QTest::newRow("bytes are no picture")
        << Kind::Bytes << QVariant(Picture::fromImage(testImage()).toPng()) << Kind::Picture << mismatch << QVariant();
    QTest::newRow("picture is no bytes") << Kind::Picture << picture << Kind::Bytes << mismatch << QVariant();

    // 40000 lies above 32767 and -32769 one below -32768, while -32768 itself still reads.
    QTest::newRow("int32 above int16 overflows") << Kind::Int32 << QVariant::fromValue(qint32(40000)) << Kind::Int16
                                                 << quorvex::ErrorCode::Overflow << QVariant();
    QTest::newRow("int32 below int16 overflows") << Kind::Int32 << QVariant::fromValue(qint32(-32769)) << Kind::Int16
                                                 << quorvex::ErrorCode::Overflow << QVariant();
    QTest::newRow("int32 count reads as int16") << Kind::Int32 << QVariant::fromValue(qint32(-32768)) << Kind::Int16
                                                << 0 << QVariant::fromValue(qint16(-32768));
    QTest::newRow("true reads as int16 -1")
        << Kind::Bool << QVariant(true) << Kind::Int16 << 0 << QVariant::fromValue(qint16(-1));
    QTest::newRow("nonzero int16 reads as true")
        << Kind::Int16 << QVariant::fromValue(qint16(2)) << Kind::Bool << 0 << QVariant(true);
    QTest::newRow("int32 reads as date") << Kind::Int32 << QVariant::fromValue(qint32(36526)) << Kind::Date << 0
                                         << QVariant(36526.0);
}

void PropertyBagTest::readingAnotherKind()
{
    QFETCH(Kind, storedKind);
    QFETCH(QVariant, storedValue);
    QFETCH(Kind, readKind);
    QFETCH(int, expectedError);
    QFETCH(QVariant, expectedValue);

    PropertyBag bag;
    // Written with the neutral default, so the value is stored. The contains check guards that,
    // since a value equal to the default would leave the bag empty and the read would quietly
    // return the default.
    writeAs(bag, storedKind, QStringLiteral("Key"), storedValue);
    QVERIFY(bag.contains(QStringLiteral("Key")));

    QVariant value;
    const auto error = errorOf([&] { value = readAs(bag, readKind, QStringLiteral("Key")); });
    if (expectedError) {
        QVERIFY2(error, "the read should have failed");
        QCOMPARE(error->number(), expectedError);
        // The platform's words, then which key the host has to look at.
        const QString description = error->description();
        // The message begins with the platform's text for the error number, then ": \"Key\"", so a
        // host can match it and see the offending key.
        QVERIFY2(description.startsWith(quorvex::platformErrorDescription(expectedError) + QStringLiteral(": \"Key\"")),
                 qPrintable(description));
    } else {
        QVERIFY2(!error, qPrintable(error ? error->description() : QString()));
        QCOMPARE(value, expectedValue);
    }
}

// Each row is a bag's JSON array with one defect. expectedWords are fragments the message must
// contain, naming the key, or for an entry without a usable key its 1-based position, together
// with the cause.
void PropertyBagTest::malformedBagJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("expectedError");
    QTest::addColumn<QStringList>("expectedWords");

    const int invalid = quorvex::ErrorCode::InvalidPropertyValue;
    const int mismatch = quorvex::ErrorCode::TypeMismatch;
    // Valid base64 of bytes that are no image. The failure therefore lies in decoding the picture,
    // InvalidPicture, and not in the base64 error of the row above.
    const QByteArray notAPicture = QByteArray("certainly not a picture").toBase64();

    QTest::newRow("entry is no object") << QByteArray(R"([1])") << invalid
                                        << QStringList{"entry 1", "not a JSON object"};
    QTest::newRow("missing key") << QByteArray(R"([{"type":"int16","value":1}])") << invalid
                                 << QStringList{"entry 1", "\"key\""};
    QTest::newRow("unknown type") << QByteArray(R"([{"key":"Year","type":"integer","value":1}])") << invalid
                                  << QStringList{"\"Year\"", "unknown type \"integer\""};
    QTest::newRow("missing value") << QByteArray(R"([{"key":"Year","type":"int16"}])") << invalid
                                   << QStringList{"\"Year\"", "\"value\""};
    QTest::newRow("int16 out of range") << QByteArray(R"([{"key":"Year","type":"int16","value":40000}])")
                                        << int(quorvex::ErrorCode::Overflow)
                                        << QStringList{"\"Year\"", "40000", "16-bit"};
    // 3e9 lies beyond the 32-bit range and raises Overflow. 1.5 is invalid as a whole number, and
    // "5" is a string where a number belongs, so it is a type mismatch.
    QTest::newRow("int32 out of range") << QByteArray(R"([{"key":"Month","type":"int32","value":3e9}])")
                                        << int(quorvex::ErrorCode::Overflow) << QStringList{"\"Month\"", "32-bit"};
    QTest::newRow("fraction as integer") << QByteArray(R"([{"key":"Month","type":"int32","value":1.5}])") << invalid
                                         << QStringList{"\"Month\"", "whole number"};
    QTest::newRow("number given as text") << QByteArray(R"([{"key":"Month","type":"int32","value":"5"}])") << mismatch
                                          << QStringList{"\"Month\"", "not a 32-bit integer"};
    QTest::newRow("bool given as number") << QByteArray(R"([{"key":"Enabled","type":"bool","value":1}])") << mismatch
                                          << QStringList{"\"Enabled\"", "not a boolean"};
    QTest::newRow("bad base64") << QByteArray(R"j([{"key":"BPictures(1)","type":"bytes","value":"@@@@"}])j") << invalid
                                << QStringList{"\"BPictures(1)\"", "base64"};
    QTest::newRow("undecodable picture") << (R"j([{"key":"MonthPictures(1)","type":"picture","value":")j" + notAPicture
                                             + R"("}])")
                                         << int(quorvex::ErrorCode::InvalidPicture)
                                         << QStringList{"\"MonthPictures(1)\"", "decoded"};
    QTest::newRow("duplicate key") << QByteArray(R"([{"key":"Year","type":"int16","value":1},
                                                     {"key":"Year","type":"int16","value":2}])")
                                   << invalid << QStringList{"\"Year\"", "twice"};
    // A font object needs pointSize, and its weight must be a number.
    QTest::newRow("font without size") << QByteArray(
        R"([{"key":"Font","type":"font","value":{"family":"DejaVu Sans","weight":400,
                          "italic":false,"underline":false,"strikeOut":false}}])")
                                       << invalid << QStringList{"\"Font\"", "pointSize"};
    QTest::newRow("font weight as text") << QByteArray(
        R"([{"key":"Font","type":"font","value":{"family":"DejaVu Sans","pointSize":9,
                          "weight":"bold","italic":false,"underline":false,"strikeOut":false}}])")
                                         << mismatch << QStringList{"\"Font\"", "weight"};
}

void PropertyBagTest::malformedBagJson()
{
    QFETCH(QByteArray, json);
    QFETCH(int, expectedError);
    QFETCH(QStringList, expectedWords);

    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Checks that the data itself parses to an array, so any failure below comes from
    // PropertyBag::fromJson and not from the input.
    QVERIFY2(document.isArray(), "the test data itself must be a JSON array");
    const auto error = errorOf([&] { PropertyBag::fromJson(document.array()); });
    QVERIFY2(error, "reading should have failed");
    QCOMPARE(error->number(), expectedError);
    for (const QString& word : expectedWords)
        QVERIFY2(error->description().contains(word), qPrintable(error->description()));
}

// The JSON shape is pinned down: format, version, and controls at the top; each property with key,
// type and value in write order; a picture as a base64 PNG; a font as an object of family,
// pointSize and weight.
void PropertyBagTest::fileLayout()
{
    // Outside tools read form files, so the layout itself is fixed.
    PropertyBag bag;
    bag.writePicture(QStringLiteral("MonthPictures(1)"), Picture::fromImage(testImage()));
    bag.writeFont(QStringLiteral("Font"), QFont(QStringLiteral("DejaVu Sans"), 9), QFont());
    FormFile form;
    form.setControl(QStringLiteral("Calendar1"), QStringLiteral("Quorvex.Calendar"), bag);

    const QJsonObject root = QJsonDocument::fromJson(form.toJson()).object();
    QCOMPARE(root.value("format").toString(), QStringLiteral("quorvex-form"));
    QCOMPARE(root.value("version").toInt(), 1);
    const QJsonObject control = root.value("controls").toArray().at(0).toObject();
    QCOMPARE(control.value("name").toString(), QStringLiteral("Calendar1"));
    QCOMPARE(control.value("class").toString(), QStringLiteral("Quorvex.Calendar"));
    const QJsonArray properties = control.value("properties").toArray();
    QCOMPARE(properties.size(), 2);

    const QJsonObject picture = properties.at(0).toObject();
    QCOMPARE(picture.value("key").toString(), QStringLiteral("MonthPictures(1)"));
    QCOMPARE(picture.value("type").toString(), QStringLiteral("picture"));
    const QByteArray png = QByteArray::fromBase64(picture.value("value").toString().toLatin1());
    // A PNG file begins with the byte 0x89 followed by "PNG".
    QVERIFY(png.startsWith("\x89PNG"));

    const QJsonObject font = properties.at(1).toObject().value("value").toObject();
    QCOMPARE(font.value("family").toString(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font.value("pointSize").toDouble(), 9.0);
    QCOMPARE(font.value("weight").toInt(), int(QFont::Normal));
}

void PropertyBagTest::brokenFormFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expectedError");
    QTest::addColumn<QStringList>("expectedWords");

    const int invalid = quorvex::ErrorCode::InvalidPropertyValue;
    const QByteArray valid = validFormJson();

    // An empty file fails at offset 0, and a file cut in half fails at some offset.
    QTest::newRow("empty file") << QByteArray() << invalid << QStringList{"not valid JSON", "offset 0"};
    QTest::newRow("truncated") << valid.left(valid.size() / 2) << invalid << QStringList{"not valid JSON", "offset"};
    QTest::newRow("not JSON") << QByteArray("Begin VB.Form frmMain") << invalid << QStringList{"not valid JSON"};
    // A hundred thousand opening brackets nest deeper than Qt's JSON parser accepts, which still
    // reports as not valid JSON.
    QTest::newRow("deep nesting") << QByteArray(100000, '[') << invalid << QStringList{"not valid JSON"};
    QTest::newRow("top level array") << QByteArray("[]") << invalid << QStringList{"not a JSON object"};
    QTest::newRow("wrong format tag") << QByteArray(valid).replace("quorvex-form", "other-form") << invalid
                                      << QStringList{"\"format\""};
    QTest::newRow("newer version") << QByteArray(valid).replace("\"version\":1", "\"version\":2") << invalid
                                   << QStringList{"version 2", "not supported"};
    QTest::newRow("controls not an array") << QByteArray(R"({"format":"quorvex-form","version":1,"controls":{}})")
                                           << invalid << QStringList{"\"controls\""};
    // The number 17 in place of the name gives a type mismatch. Without a name, the control is
    // identified as "control 1".
    QTest::newRow("name not text") << QByteArray(valid).replace("\"Probe1\"", "17")
                                   << int(quorvex::ErrorCode::TypeMismatch) << QStringList{"\"name\"", "control 1"};
    QTest::newRow("duplicate control name") << QByteArray(R"({"format":"quorvex-form","version":1,"controls":[
               {"name":"Probe1","class":"Quorvex.BagProbe","properties":[]},
               {"name":"Probe1","class":"Quorvex.BagProbe","properties":[]}]})")
                                            << invalid << QStringList{"Two controls are named \"Probe1\""};
    // Errors found in a control's bag name the control first, then the property.
    QTest::newRow("bad base64 in a control")
        << QByteArray(valid).replace(R"("type":"text","value":"Saved")", R"("type":"bytes","value":"%%")") << invalid
        << QStringList{"Control \"Probe1\"", "Property \"Caption\"", "base64"};
    QTest::newRow("unknown property type")
        << QByteArray(valid).replace(R"("type":"int32")", R"("type":"long")") << invalid
        << QStringList{"Control \"Probe1\"", "Property \"Count\"", "\"long\""};
}

void PropertyBagTest::brokenFormFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expectedError);
    QFETCH(QStringList, expectedWords);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, content);

    // Since load raises instead of returning, the assignment never runs and existing keeps its
    // content. The last comparison checks that.
    FormFile existing = FormFile::fromJson(validFormJson());
    const QByteArray before = existing.toJson();
    const auto error = errorOf([&] { existing = FormFile::load(path); });
    QVERIFY2(error, "loading should have failed");
    QCOMPARE(error->number(), expectedError);
    // Each message names the file path as well as the cause, so the host can tell which file
    // failed.
    QVERIFY2(error->description().contains(path), qPrintable(error->description()));
    for (const QString& word : expectedWords)
        QVERIFY2(error->description().contains(word), qPrintable(error->description()));
    QCOMPARE(existing.toJson(), before);
}

void PropertyBagTest::unreadableFormFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    // A missing file gives FileNotFound, and a directory gives error number 75 with "directory" in
    // the message.
    auto error = errorOf([&] { FormFile::load(missing); });
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::FileNotFound);
    QVERIFY(error->description().contains(missing));

    error = errorOf([&] { FormFile::load(dir.path()); });
    QVERIFY(error);
    QCOMPARE(error->number(), 75);
    QVERIFY(error->description().contains(QStringLiteral("directory")));

    // A sparse file: large on paper, nothing read before it is refused.
    const QString huge = dir.filePath(QStringLiteral("huge.json"));
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 64 × 1024 × 1024 + 1 = 67108865 bytes, one byte past the size the message names.
    QVERIFY(file.resize(qint64(64) * 1024 * 1024 + 1));
    file.close();
    error = errorOf([&] { FormFile::load(huge); });
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::OutOfMemory);
    QVERIFY2(error->description().contains(QStringLiteral("larger than 64 MiB")), qPrintable(error->description()));
}

void PropertyBagTest::unwritableFormFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FormFile form = FormFile::fromJson(validFormJson());

    const QString inMissingFolder = dir.filePath(QStringLiteral("no/such/folder/form.json"));
    // Saving into a folder that does not exist gives PathNotFound, with the path in the message.
    auto error = errorOf([&] { form.save(inMissingFolder); });
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::PathNotFound);
    QVERIFY2(error->description().contains(inMissingFolder), qPrintable(error->description()));

    const QString folder = dir.filePath(QStringLiteral("taken"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    // Saving onto a directory's path gives 75. The directory stays, and the entry list shows
    // nothing else was left beside it.
    error = errorOf([&] { form.save(folder); });
    QVERIFY(error);
    QCOMPARE(error->number(), 75);
    QVERIFY2(error->description().contains(folder), qPrintable(error->description()));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("taken")});
}

// addControl takes each control's object name, its class id and the bag its WriteProperties fills.
// createControls returns the controls in file order, parented to the given widget, with their bags
// read back.
void PropertyBagTest::controlsRoundTripThroughFile()
{
    QWidget form;
    auto* first = new BagProbe(&form);
    first->setObjectName(QStringLiteral("Probe1"));
    first->caption = QStringLiteral("First");
    first->count = 3;
    auto* second = new BagProbe(&form);
    second->setObjectName(QStringLiteral("Probe2"));

    FormFile file;
    file.addControl(first);
    file.addControl(second);
    QCOMPARE(file.controls().size(), 2);
    QCOMPARE(file.control(QStringLiteral("Probe1"))->classId, probeClass);
    QVERIFY(file.control(QStringLiteral("Probe2"))->bag.isEmpty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("form.json"));
    file.save(path);

    QWidget reloadedForm;
    const QList<quorvex::UserControl*> controls = FormFile::load(path).createControls(&reloadedForm);
    QCOMPARE(controls.size(), 2);
    auto* reloaded = qobject_cast<BagProbe*>(controls.at(0));
    QVERIFY(reloaded);
    QCOMPARE(reloaded->objectName(), QStringLiteral("Probe1"));
    QCOMPARE(reloaded->parentWidget(), &reloadedForm);
    QCOMPARE(reloaded->caption, QStringLiteral("First"));
    // 3 was stored as int32 and comes back through readInt16.
    QCOMPARE(reloaded->count, qint16(3));
    QCOMPARE(controls.at(1)->objectName(), QStringLiteral("Probe2"));
}

// A second control is added after the valid Probe1. An unknown class is caught before anything is
// built, so 0 probes are constructed. An unreadable bag is caught only after both probes are
// built, so 2 are constructed, yet neither may remain.
void PropertyBagTest::createControlsMakesNothingOnFailure_data()
{
    QTest::addColumn<QString>("secondClass");
    QTest::addColumn<QByteArray>("secondProperties");
    QTest::addColumn<int>("expectedError");
    QTest::addColumn<QStringList>("expectedWords");
    QTest::addColumn<int>("expectedConstructions");

    // An unknown class is found before the first control is made.
    QTest::newRow("unknown class") << QStringLiteral("Quorvex.NoSuchControl") << QByteArray("[]") << 429
                                   << QStringList{"\"Probe2\"", "\"Quorvex.NoSuchControl\""} << 0;
    QTest::newRow("bag the control cannot read")
        << probeClass << QByteArray(R"([{"key":"Count","type":"text","value":"many"}])")
        << int(quorvex::ErrorCode::TypeMismatch) << QStringList{"\"Count\"", "text", "16-bit integer"} << 2;
}

void PropertyBagTest::createControlsMakesNothingOnFailure()
{
    QFETCH(QString, secondClass);
    QFETCH(QByteArray, secondProperties);
    QFETCH(int, expectedError);
    QFETCH(QStringList, expectedWords);
    QFETCH(int, expectedConstructions);

    FormFile file = FormFile::fromJson(validFormJson());
    // setControl places Probe2 after Probe1, so Probe1 is built before the failure.
    file.setControl(QStringLiteral("Probe2"), secondClass,
                    PropertyBag::fromJson(QJsonDocument::fromJson(secondProperties).array()));

    QWidget form;
    const int constructedBefore = BagProbe::constructed;
    const auto error = errorOf([&] { file.createControls(&form); });
    QVERIFY2(error, "creating should have failed");
    QCOMPARE(error->number(), expectedError);
    for (const QString& word : expectedWords)
        QVERIFY2(error->description().contains(word), qPrintable(error->description()));
    QCOMPARE(BagProbe::constructed - constructedBefore, expectedConstructions);
    // findChildren searches recursively, so no control made before the failure may remain anywhere
    // under the form.
    QVERIFY(form.findChildren<quorvex::UserControl*>().isEmpty());
}

void PropertyBagTest::aNestedFormThatFailsLeavesNothing()
{
    // The control that fails sits on one made before it: what was made goes once, inner first.
    const FormFile file = FormFile::fromJson(R"({"format":"quorvex-form","version":1,"controls":[
        {"name":"nbkOuter","class":"Quorvex.NoteBook","properties":[]},
        {"name":"optMiddle","class":"Quorvex.OptionList","container":"nbkOuter","properties":[]},
        {"name":"chkInner","class":"Quorvex.CheckList","container":"optMiddle",
         "properties":[{"key":"ListItems.Count","type":"text","value":"many"}]}]})");
    QWidget form;
    const auto error = errorOf([&] { file.createControls(&form); });
    QVERIFY2(error, "creating should have failed");
    // The error comes from the innermost control's bag, whose ListItems.Count holds text.
    QCOMPARE(error->number(), int(quorvex::ErrorCode::TypeMismatch));
    QVERIFY(form.findChildren<quorvex::UserControl*>().isEmpty());
}

void PropertyBagTest::containersAreMadeFirst_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("made");

    // "name>container" in the file's order. Each control is made in the first sweep through the
    // file that reaches it after its container was made.
    QTest::newRow("no containers") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
    QTest::newRow("container listed first") << QStringList{"a", "b>a", "c"} << QStringList{"a", "b", "c"};
    QTest::newRow("container listed last") << QStringList{"b>a", "c", "a"} << QStringList{"c", "a", "b"};
    QTest::newRow("children both sides of their container")
        << QStringList{"b>a", "a", "c>a"} << QStringList{"a", "c", "b"};
    QTest::newRow("chain child first") << QStringList{"d>c", "c>b", "b>a", "a"} << QStringList{"a", "b", "c", "d"};
    QTest::newRow("chain mixed") << QStringList{"c>b", "a", "d>c", "b>a"} << QStringList{"a", "b", "c", "d"};
}

// Each entry "name>container" becomes a probe with an optional "container" field. The order
// returned by createControls must equal the made list, and each control's parent must be its
// container.
void PropertyBagTest::containersAreMadeFirst()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, made);
    QJsonArray controls;
    QHash<QString, QString> containerOf;
    for (const QString& entry : std::as_const(listed)) {
        const QString name = entry.section(QLatin1Char('>'), 0, 0);
        // section(1) yields an empty string when there is no '>', and that marks a control placed
        // directly on the form.
        containerOf.insert(name, entry.section(QLatin1Char('>'), 1));
        QJsonObject control{{QStringLiteral("name"), name},
                            {QStringLiteral("class"), probeClass},
                            {QStringLiteral("properties"), QJsonArray()}};
        if (!containerOf.value(name).isEmpty())
            control.insert(QStringLiteral("container"), containerOf.value(name));
        controls.append(control);
    }
    const QJsonObject document{{QStringLiteral("format"), QStringLiteral("quorvex-form")},
                               {QStringLiteral("version"), 1},
                               {QStringLiteral("controls"), controls}};
    QWidget form;
    QStringList order;
    for (const quorvex::UserControl* control :
         FormFile::fromJson(QJsonDocument(document).toJson()).createControls(&form)) {
        order << control->objectName();
        // A top-level control's parent is the form, whose objectName is empty, which matches the
        // empty container recorded for it.
        QCOMPARE(control->parentWidget()->objectName(), containerOf.value(control->objectName()));
    }
    QCOMPARE(order, made);
}

namespace {

/// A form of `depth` probes, each on the next one listed: the file names every container after
/// what it holds, the worst order for finding the containers first. `more` is added to the list.
QByteArray chainListedChildFirst(int depth, const QByteArray& more = QByteArray())
{
    QByteArray json = R"({"format":"quorvex-form","version":1,"controls":[)";
    for (int i = depth; i >= 1; --i) {
        json += R"({"name":"P)" + QByteArray::number(i) + R"(","class":"Quorvex.BagProbe","properties":[])";
        if (i > 1)
            json += R"(,"container":"P)" + QByteArray::number(i - 1) + '"';
        // P1 comes last and needs no trailing comma unless more is appended.
        json += i > 1 ? "}," : "}";
    }
    if (!more.isEmpty())
        json += ',' + more;
    return json + "]}";
}

} // namespace

void PropertyBagTest::aDeepChainListedChildFirstLoads()
{
    // The 2000 probes are listed child first, yet they must come back as P1 through P2000, each on
    // the one before and P1 on the form.
    constexpr int depth = 2000;
    QWidget form;
    const QList<quorvex::UserControl*> made = FormFile::fromJson(chainListedChildFirst(depth)).createControls(&form);
    QCOMPARE(made.size(), depth);
    for (int i = 0; i < depth; ++i) {
        QCOMPARE(made.at(i)->objectName(), QStringLiteral("P%1").arg(i + 1));
        QCOMPARE(made.at(i)->parentWidget(), i == 0 ? &form : made.at(i - 1));
    }
}

void PropertyBagTest::containersThatHoldEachOtherFailAtOnce()
{
    // Beside a chain that takes a step for each of its controls, two probes hold each other:
    // nothing can be made, which the form must tell without working through the chain first.
    constexpr int depth = 20000;
    const QByteArray json = chainListedChildFirst(
        depth,
        R"({"name":"Q1","class":"Quorvex.BagProbe","container":"Q2","properties":[]},)"
        R"({"name":"Q2","class":"Quorvex.BagProbe","container":"Q1","properties":[]})");
    QWidget form;
    const int constructedBefore = BagProbe::constructed;
    const auto error = errorOf([&] { FormFile::fromJson(json).createControls(&form); });
    QVERIFY(error);
    QCOMPARE(error->number(), int(quorvex::ErrorCode::InvalidPropertyValue));
    // The message must say that the controls contain each other, with InvalidPropertyValue as its
    // number.
    QVERIFY2(error->description().contains(QStringLiteral("contain each other")), qPrintable(error->description()));
    QCOMPARE(BagProbe::constructed, constructedBefore);
}

QUORVEX_TEST_MAIN(PropertyBagTest)

#include "tst_propertybag.moc"
