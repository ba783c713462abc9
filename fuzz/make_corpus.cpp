// Writes the starting corpus: form files saved by real controls, and small pictures of every
// format the picture loader reads. Usage: fuzz_make_corpus OUTPUT_DIR (formfile/ and picture/).
#include <quorvex/calendar.h>
#include <quorvex/calendarcollections.h>
#include <quorvex/formfile.h>
#include <quorvex/picture.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace {

// Set once from the command line in main before anything is written; every output path is built
// under it.
QString outputDir;

void writeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    // Creates the subfolder on every call, so callers never need to create it first.
    QDir().mkpath(outputDir + QLatin1Char('/') + folder);
    QFile file(outputDir + QLatin1Char('/') + folder + QLatin1Char('/') + name);
    // A short write counts as a failure, and qFatal ends the run instead of leaving a truncated
    // corpus file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    QTextStream(stdout) << file.fileName() << ' ' << bytes.size() << " bytes" << Qt::endl;
}

QImage sampleImage(int size, QImage::Format format = QImage::Format_ARGB32)
{
    // Painting always happens in ARGB32 and the result is converted at the end, because QPainter
    // cannot paint on indexed or monochrome images; this way the same pattern reaches every
    // requested format.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, size / 2, size / 2, Qt::red);
    painter.fillRect(size / 2, size / 2, size / 2, size / 2, QColor(0, 0, 255, 128));
    painter.setPen(Qt::darkGreen);
    painter.drawLine(0, size - 1, size - 1, 0);
    painter.end();
    return image.convertToFormat(format);
}

QByteArray encode(const QImage& image, const char* format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A quality of -1 keeps the writer's default; progressive scanning is requested here only for
    // JPEG.
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("cannot encode %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// Qt writes one image per icon file; a real icon often holds several sizes.
QByteArray mergeIcons(const QList<QByteArray>& singles, quint16 type)
{
    // Each single file from Qt is a 6-byte header, one 16-byte directory entry, then image data
    // from byte 22. The merged file has one header, all the entries, then all the images. With two
    // singles the entries fill bytes 6 to 37, so the first image starts at 38 and the second at 38
    // plus the first image's length.
    const int headerSize = 6 + 16 * int(singles.size());
    QByteArray header(6, '\0');
    // The type comes from the caller (1 for the .ico and 2 for the .cur written below). The count
    // takes one byte, enough for the lists used here.
    header[2] = char(type);
    header[4] = char(singles.size());
    QByteArray images;
    for (const QByteArray& single : singles) {
        QByteArray entry = single.mid(6, 16);
        const QByteArray image = single.mid(22);
        const quint32 offset = quint32(headerSize + images.size());
        // Stores the offset little-endian in the last four bytes of the copied entry, replacing
        // the single file's own offset.
        for (int i = 0; i < 4; ++i)
            entry[12 + i] = char((offset >> (8 * i)) & 0xff);
        header += entry;
        images += image;
    }
    return header + images;
}

// Qt has no GIF writer: a four-colour GIF whose LZW stream restarts every two pixels, so the
// codes stay three bits wide.
QByteArray makeGif(int width, int height, int frames)
{
    QByteArray gif("GIF89a");
    const auto put16 = [&](int v) {
        gif += char(v & 0xff);
        gif += char((v >> 8) & 0xff);
    };
    put16(width);
    put16(height);
    gif += char(0x91); // global colour table of four entries
    gif += char(0);
    gif += char(0);
    gif += QByteArray::fromHex("ffffff"
                               "ff0000"
                               "00ff00"
                               "000000");
    if (frames > 1)
        gif += QByteArray::fromHex("21ff0b") + QByteArray("NETSCAPE2.0")
            + QByteArray::fromHex("03010000"
                                  "00");
    for (int frame = 0; frame < frames; ++frame) {
        gif += QByteArray::fromHex("21f904"
                                   "00"
                                   "0a00"
                                   "00"
                                   "00"); // 0.1 s per frame
        gif += char(0x2c);
        put16(0);
        put16(0);
        put16(width);
        put16(height);
        gif += char(0);
        gif += char(2); // LZW minimum code size
        std::vector<int> codes;
        // Each pixel's colour index is (row + column + frame) mod 4, so it stays within the
        // four-entry table and shifts by one per frame. A clear code comes before every even
        // pixel, so 4 by 4 pixels give 16 indices, 8 clears and the end code: 25 codes.
        for (int i = 0; i < width * height; ++i) {
            if (i % 2 == 0)
                codes.push_back(4); // clear
            codes.push_back((i / width + i % width + frame) % 4);
        }
        codes.push_back(5); // end of information
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        // Packs the codes least significant bit first, three bits each, and writes out whole bytes
        // as they fill: 25 codes make 75 bits, which is 9 whole bytes with 3 bits left in count.
        for (int code : codes) {
            bits |= quint32(code) << count;
            count += 3;
            while (count >= 8) {
                data += char(bits & 0xff);
                bits >>= 8;
                count -= 8;
            }
        }
        // The remaining bits go into one last, partly used byte, giving 10 data bytes for a 4 by 4
        // frame.
        if (count > 0)
            data += char(bits & 0xff);
        // Writes the data in sub-blocks of at most 255 bytes, each preceded by its length; the
        // zero byte after the loop ends the frame's data.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif += char(block.size());
            gif += block;
        }
        gif += char(0);
    }
    gif += char(0x3b);
    return gif;
}

void writePictures()
{
    // Each file is the same sample in a different pixel layout, encoder or option, so the fuzzer
    // starts from several decoder paths of each format.
    writeFile("picture", "rgb-8x8.bmp", encode(sampleImage(8, QImage::Format_RGB32), "bmp"));
    writeFile("picture", "indexed-8x8.bmp", encode(sampleImage(8, QImage::Format_Indexed8), "bmp"));
    writeFile("picture", "mono-16x16.bmp", encode(sampleImage(16, QImage::Format_Mono), "bmp"));
    writeFile("picture", "rgba-8x8.png", encode(sampleImage(8), "png"));
    writeFile("picture", "indexed-8x8.png", encode(sampleImage(8, QImage::Format_Indexed8), "png"));
    writeFile("picture", "gray-8x8.png", encode(sampleImage(8, QImage::Format_Grayscale8), "png"));
    writeFile("picture", "baseline-8x8.jpg", encode(sampleImage(8, QImage::Format_RGB32), "jpeg", 50));
    writeFile("picture", "progressive-16x16.jpg", encode(sampleImage(16, QImage::Format_RGB32), "jpeg", 50, true));
    writeFile("picture", "gray-8x8.jpg", encode(sampleImage(8, QImage::Format_Grayscale8), "jpeg", 50));
    writeFile("picture", "one-frame-4x4.gif", makeGif(4, 4, 1));
    writeFile("picture", "two-frames-3x2.gif", makeGif(3, 2, 2));
    // The 16 and 32 pixel icons serve both as single files and as the pieces of the multi-size
    // icon and the cursor.
    const QByteArray icon16 = encode(sampleImage(16), "ico");
    const QByteArray icon32 = encode(sampleImage(32), "ico");
    writeFile("picture", "single-16x16.ico", icon16);
    writeFile("picture", "sizes-16-32.ico", mergeIcons({icon16, icon32}, 1));
    writeFile("picture", "cursor-16x16.cur", mergeIcons({icon16}, 2));
}

quorvex::Calendar* newCalendar(QWidget* parent, const QString& name)
{
    // createControl builds a control from its class id; a null or non-Calendar result ends the
    // run, since the calendar forms below depend on it.
    auto* calendar = qobject_cast<quorvex::Calendar*>(
        quorvex::createControl(QStringLiteral("Quorvex.Calendar"), parent));
    if (!calendar)
        qFatal("no Quorvex.Calendar");
    calendar->setObjectName(name);
    return calendar;
}

QByteArray saveForm(const QList<quorvex::UserControl*>& controls)
{
    quorvex::FormFile form;
    for (quorvex::UserControl* control : controls)
        form.addControl(control);
    return form.toJson();
}

/// A control of a class as a host leaves it: named, items in every collection (each with a
/// picture where the collection takes one), a few properties off their defaults.
quorvex::UserControl* filledControl(const QString& classId, QWidget* parent, const QString& name)
{
    // A class that does not produce a UserControl ends the run.
    auto* control = qobject_cast<quorvex::UserControl*>(quorvex::createControl(classId, parent));
    if (!control)
        qFatal("no %s", qPrintable(classId));
    control->setObjectName(name);
    control->resize(240, 120);
    const QMetaObject* meta = control->metaObject();
    // Finds collections by reflection: any property whose value is a QObject with an invokable
    // Add(QString) counts, so control classes with new collections get items without any change
    // here.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QObject* collection = meta->property(i).read(control).value<QObject*>();
        if (!collection || collection->metaObject()->indexOfMethod("Add(QString)") < 0)
            continue;
        // A collection that loads its pictures from files gets a small PNG of its own for each.
        const bool takesFiles = collection->metaObject()->indexOfMethod("Add(QString,QString)") >= 0;
        // Static, so the PNG files stay on disk for the rest of the run and are removed with the
        // directory at exit; each collection rewrites the same three file names.
        static QTemporaryDir pictureDir;
        for (int n = 1; n <= 3; ++n) {
            QObject* item = nullptr;
            const QString caption = QStringLiteral("Item %1 \u00e9").arg(n);
            if (takesFiles) {
                const QString file = pictureDir.filePath(QStringLiteral("button%1.png").arg(n));
                // Item n gets a square of 8n pixels, so the three items carry 8, 16 and 24 pixel
                // pictures.
                sampleImage(8 * n).save(file);
                QMetaObject::invokeMethod(collection, "Add", Q_RETURN_ARG(QObject*, item), Q_ARG(QString, caption),
                                          Q_ARG(QString, file));
            } else {
                QMetaObject::invokeMethod(collection, "Add", Q_RETURN_ARG(QObject*, item), Q_ARG(QString, caption));
            }
            // Sets the picture and the tip only where the item's class has those properties; an
            // Add that returns no item leaves item null and skips both.
            if (item && item->metaObject()->indexOfProperty("Picture") >= 0)
                item->setProperty("Picture", QVariant::fromValue(quorvex::Picture::fromImage(sampleImage(8 * n))));
            if (item && item->metaObject()->indexOfProperty("ToolTipText") >= 0)
                item->setProperty("ToolTipText", QStringLiteral("Tip %1").arg(n));
        }
    }
    // A control with two sides of entries gets three entries on each side, numbered side * 3 + n:
    // 1 to 3 on side 0 and 4 to 6 on side 1.
    if (meta->indexOfMethod("AddItem(int,QString)") >= 0)
        for (int side = 0; side <= 1; ++side)
            for (int n = 1; n <= 3; ++n)
                QMetaObject::invokeMethod(control, "AddItem", Q_ARG(int, side),
                                          Q_ARG(QString, QStringLiteral("Entry %1").arg(side * 3 + n)));
    const std::pair<const char*, QVariant> settings[] = {
        {"BackColor", 0x00c0ffee},
        {"ForeColor", 0x80000012u},
        {"Caption", QStringLiteral("Caption")},
        {"Value", 36955.5},
        {"SelTab", 2},
        {"Columns", 2},
        {"MultiSelect", 2},
        {"Toggle", true},
        {"SelButton", 2},
        {"MouseIcon", QVariant::fromValue(quorvex::Picture::fromImage(sampleImage(16)))}};
    // A setting is applied only where the class has that property, so one list serves every
    // control class.
    for (const auto& [property, value] : settings)
        if (meta->indexOfProperty(property) >= 0)
            control->setProperty(property, value);
    return control;
}

void writeEveryControl(QWidget& parent)
{
    for (const QString& classId : quorvex::controlClassIds()) {
        // The part after the first dot, lower-cased, names both the file and the object:
        // Quorvex.Calendar gives calendar-filled.json holding calendarNew.
        const QString kind = classId.section(QLatin1Char('.'), 1).toLower();
        // Every control shares the parent widget from writeForms, which deletes them when it goes
        // out of scope.
        quorvex::UserControl* fresh = filledControl(classId, &parent, kind + QStringLiteral("New"));
        writeFile("formfile", kind + QStringLiteral("-filled.json"), saveForm({fresh}));
    }
}

/// Controls on controls: a notebook holding an option list that holds a check list, saved as a
/// host saves them, and the same form listing the innermost control first.
void writeNesting(QWidget& parent)
{
    quorvex::UserControl* outer = filledControl(QStringLiteral("Quorvex.NoteBook"), &parent,
                                                QStringLiteral("nbkOuter"));
    outer->setGeometry(10, 20, 400, 300);
    // Each control is created as a child of the one before, so the three sit one inside the next.
    quorvex::UserControl* middle = filledControl(QStringLiteral("Quorvex.OptionList"), outer,
                                                 QStringLiteral("optMiddle"));
    middle->setGeometry(30, 40, 300, 200);
    quorvex::UserControl* inner = filledControl(QStringLiteral("Quorvex.CheckList"), middle,
                                                QStringLiteral("chkInner"));
    inner->setGeometry(5, 5, 120, 90);
    // Saved in list order, outermost control first.
    const QByteArray nested = saveForm({outer, middle, inner});
    writeFile("formfile", "nested.json", nested);

    QJsonObject form = QJsonDocument::fromJson(nested).object();
    QJsonArray controls = form.value(QLatin1String("controls")).toArray();
    QJsonArray childFirst;
    // Reversing the saved controls array gives the same form with the innermost control listed
    // first, before the containers that hold it.
    for (qsizetype i = controls.size() - 1; i >= 0; --i)
        childFirst.append(controls.at(i));
    form.insert(QLatin1String("controls"), childFirst);
    writeFile("formfile", "nested-child-first.json", QJsonDocument(form).toJson(QJsonDocument::Compact));
}

void writeForms()
{
    QWidget parent;
    // A form with no controls at all.
    writeFile("formfile", "empty.json", quorvex::FormFile().toJson());

    quorvex::Calendar* plain = newCalendar(&parent, QStringLiteral("Calendar1"));
    writeFile("formfile", "calendar-new.json", saveForm({plain}));

    // A calendar with many properties off their starting values, and captions, a tip with a line
    // break, and non-ASCII text on single days.
    quorvex::Calendar* set = newCalendar(&parent, QStringLiteral("calSettings"));
    set->setProperty("Year", 2004);
    set->setProperty("Month", 1);
    set->setProperty("SelDay", 29);
    set->setProperty("MinYear", 1990);
    set->setProperty("MaxYear", 2010);
    set->setProperty("MinMonth", 2);
    set->setProperty("MaxMonth", 10);
    set->setProperty("AllowEdit", false);
    set->setProperty("AllowSelect", false);
    set->setProperty("GridInset", true);
    set->setProperty("HasFooter", false);
    set->setProperty("MouseTrack", false);
    set->setProperty("Appearance", 0);
    set->setProperty("BorderStyle", 1);
    set->setProperty("BackColor", 0x00c0ffee);
    set->setProperty("ForeColor", 0x80000012u);
    set->setProperty("Enabled", false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    set->setProperty("Font", font);
    set->Days()->at(1)->setCaption(QStringLiteral("New year"));
    set->Days()->at(14)->setToolTipText(QStringLiteral("Two weeks\nin"));
    set->Days()->at(29)->setCaption(QStringLiteral("Leap day \u00e9\u4e2d"));
    writeFile("formfile", "calendar-settings.json", saveForm({set}));

    quorvex::Calendar* pictures = newCalendar(&parent, QStringLiteral("calPictures"));
    pictures->setProperty("DisplayPicture", true);
    pictures->Days()->at(3)->setPicture(quorvex::Picture::fromImage(sampleImage(8)));
    pictures->MonthPictures()->at(1)->setPicture(quorvex::Picture::fromImage(sampleImage(16)));
    writeFile("formfile", "calendar-pictures.json", saveForm({pictures}));

    // The plain and settings calendars are saved again together to give a form with two controls.
    writeFile("formfile", "two-calendars.json", saveForm({plain, set}));

    // Kinds the calendar does not write itself still go through the reader.
    quorvex::PropertyBag bag;
    // Filled directly with one entry per write method and stored under a class id, with no control
    // behind it, so dates, raw bytes, fonts and both integer widths reach the reader in this form.
    bag.writeInt16(QStringLiteral("Year"), 2020, 1999);
    bag.writeInt32(QStringLiteral("Month"), 6, 0);
    bag.writeBool(QStringLiteral("GridInset"), true, false);
    bag.writeText(QStringLiteral("DayCaptions(5)"), QStringLiteral("caption"));
    bag.writeDate(QStringLiteral("Created"), 36526.5, 0);
    bag.writeBytes(QStringLiteral("Blob"), QByteArray::fromHex("00ff10"));
    bag.writeFont(QStringLiteral("Font"), QFont(QStringLiteral("DejaVu Sans"), 9), QFont());
    bag.writePicture(QStringLiteral("MonthPictures(2)"), quorvex::Picture::fromImage(sampleImage(4)));
    quorvex::FormFile form;
    // setControl takes the name, the class id and the bag directly instead of going through
    // addControl.
    form.setControl(QStringLiteral("calKinds"), QStringLiteral("Quorvex.Calendar"), bag);
    writeFile("formfile", "every-kind.json", form.toJson());

    writeEveryControl(parent);
    writeNesting(parent);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Exactly one argument, the output folder, is accepted; anything else exits with status 2.
    if (argc != 2) {
        QTextStream(stderr) << "usage: fuzz_make_corpus OUTPUT_DIR" << Qt::endl;
        return 2;
    }
    outputDir = QString::fromLocal8Bit(argv[1]);
    // Any error report while the corpus is built ends the run, so a run that completes has written
    // every file without a reported error.
    quorvex::setErrorReporter([](const quorvex::ErrorReport& report) {
        qFatal("error report while writing the corpus: %s", qPrintable(quorvex::errorBoxText(report)));
    });
    writePictures();
    writeForms();
    return 0;
}
