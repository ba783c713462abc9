// On a screen of any device pixel ratio the self-drawn controls draw at the screen's pixels, as
// Qt's own widgets do, not a 1× picture scaled up; and they lay out and answer clicks in logical
// pixels, the same at every ratio. A ratio is fixed when the application starts, so each ratio
// runs in a process of its own (this program, started again with QT_SCALE_FACTOR set), which
// writes what it saw; the test compares.
#include "../buttonbars/buttonbarfixture.h"
#include "controlfill.h"
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/private/gdi_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/registry.h>

#include <QDir>
#include <QLabel>
#include <QMetaProperty>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvex;

namespace {

struct Shape
{
    const char* classId;
    QSize size;
    QRect text; ///< where a caption stands, in the control's logical pixels
};

// Each control at a size that shows its captions; clicks fall on a grid over it.
const Shape shapes[] = {
    {"Quorvex.Calendar", QSize(300, 260), QRect(125, 4, 50, 11)}, // the month's name
    {"Quorvex.ToolBar", QSize(330, 56), QRect(5, 18, 190, 14)},
    {"Quorvex.RibbonBar", QSize(330, 40), QRect(8, 4, 225, 12)},
    {"Quorvex.NoteBook", QSize(330, 160), QRect(304, 12, 14, 38)}, // the first tab's caption
};
const QString caption = QStringLiteral("Item ");

QString fileName(const QString& classId) { return classId.section(QLatin1Char('.'), 1).toLower(); }

// What a host reads of the control by name, as one line.
QString readable(const QObject* control)
{
    QStringList values;
    const QMetaObject* meta = control->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QVariant v = p.read(control);
        if (v.canConvert<QString>() && p.metaType().id() != QMetaType::QFont)
            values << QString::fromLatin1(p.name()) + QLatin1Char('=') + v.toString();
    }
    return values.join(QLatin1Char(' '));
}

// The process at one ratio: shows each control and a label with one of its captions, saves their
// grabs, then clicks over the control in logical pixels and writes what the host hears and reads.
int probe(const QString& folder)
{
    QTextStream out(stdout);
    for (const Shape& shape : shapes) {
        const QString classId = QString::fromLatin1(shape.classId);
        QWidget window;
        window.resize(shape.size + QSize(20, 60));
        QWidget* control = createControl(classId, &window);
        control->setGeometry(QRect(QPoint(10, 10), shape.size));
        test::fillControl(control, caption, 4, 0);
        QLabel label(caption + QLatin1Char('1'), &window);
        label.setFont(control->font());
        label.move(10, shape.size.height() + 20);
        window.show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        control->grab().toImage().save(folder + QLatin1Char('/') + fileName(classId) + QStringLiteral(".png"));
        label.grab().toImage().save(folder + QLatin1Char('/') + fileName(classId) + QStringLiteral("-label.png"));

        test::EventRecorder events;
        events.attach(control);
        out << classId << " ratio " << control->devicePixelRatioF() << '\n';
        out << classId << " shown " << readable(control) << '\n';
        for (int y = 4; y < shape.size.height(); y += 13) {
            for (int x = 3; x < shape.size.width(); x += 17) {
                const QPoint at(x, y);
                QWidget* target = control->childAt(at);
                if (!target)
                    target = control;
                QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(control, at));
                out << classId << " click " << x << ',' << y << ' ' << events.take().join(QLatin1Char(' ')) << ' '
                    << readable(control) << '\n';
            }
        }
    }
    // A tool bar button whose icon file holds its picture at 32 pixels (red) and at 64 (green).
    test::PictureFiles files;
    const QString icon = files.write(QStringLiteral("sizes.ico"),
                                     test::iconBytes({{32, 32, Qt::red, false}, {64, 32, Qt::green, false}}));
    QWidget window;
    window.resize(200, 80);
    QWidget* bar = createControl(QStringLiteral("Quorvex.ToolBar"), &window);
    bar->setGeometry(0, 0, 200, 80);
    QObject* buttons = bar->property("Buttons").value<QObject*>();
    QMetaObject::invokeMethod(buttons, "Add", Q_ARG(QString, QStringLiteral("Open")), Q_ARG(QString, icon));
    window.show();
    QCoreApplication::sendPostedEvents();
    bar->grab().toImage().save(folder + QStringLiteral("/icon.png"));

    // A surface's drawing calls in logical pixels: a point and a one-pixel frame.
    Surface surface(&window);
    surface.setScaleMode(Surface::Pixels);
    surface.setGeometry(0, 0, 40, 30);
    surface.setBackColor(rgbColor(255, 255, 255));
    surface.Cls();
    surface.PSet(3, 4, rgbColor(255, 0, 0));
    surface.setForeColor(rgbColor(0, 0, 255));
    gdi::Rectangle(surface, 10, 10, 20, 20);
    out << "surface " << surface.ScaleWidth() << 'x' << surface.ScaleHeight() << " point " << surface.Point(3, 4) << ' '
        << surface.Point(4, 4) << " frame " << surface.Point(10, 15) << ' ' << surface.Point(11, 15) << ' '
        << surface.Point(19, 15) << '\n';
    surface.image().save(folder + QStringLiteral("/surface.png"));
    return 0;
}

struct Run
{
    QStringList lines;
    QString folder;
};

// Runs this program at a ratio; its output and the folder of its grabs.
Run runAt(const QString& ratio, const QTemporaryDir& scratch)
{
    Run run;
    run.folder = scratch.filePath(ratio);
    QDir().mkpath(run.folder);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), ratio);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), run.folder});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return run;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

// Of the 2×2 blocks of pixels (each one logical pixel at ratio 2) that show any ink, the share
// that are one colour: every one of them when a 1× picture is shown doubled.
double uniformInkShare(const QImage& grab)
{
    const QImage image = grab.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb back = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            back = it.key();
        }
    int ink = 0;
    int uniform = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = image.pixel(x + 1, y);
            const QRgb c = image.pixel(x, y + 1);
            const QRgb d = image.pixel(x + 1, y + 1);
            if (a == back && b == back && c == back && d == back)
                continue;
            ++ink;
            if (a == b && a == c && a == d)
                ++uniform;
        }
    }
    return ink == 0 ? 1.0 : double(uniform) / ink;
}

// Of the neighbouring columns and rows that show any ink, the share that are copies of each
// other: a picture scaled up from fewer pixels repeats its columns and rows, at any ratio.
double repeatedLineShare(const QImage& grab)
{
    const QImage image = grab.convertToFormat(QImage::Format_RGB32);
    const QRgb back = image.pixel(0, 0);
    const auto column = [&](int x) {
        QList<QRgb> line;
        for (int y = 0; y < image.height(); ++y)
            line << image.pixel(x, y);
        return line;
    };
    const auto row = [&](int y) {
        QList<QRgb> line;
        for (int x = 0; x < image.width(); ++x)
            line << image.pixel(x, y);
        return line;
    };
    const auto inked = [&](const QList<QRgb>& line) { return line.count(back) != line.size(); };
    int pairs = 0;
    int repeated = 0;
    for (int x = 0; x + 1 < image.width(); ++x) {
        const QList<QRgb> a = column(x);
        const QList<QRgb> b = column(x + 1);
        if (inked(a) || inked(b)) {
            ++pairs;
            repeated += a == b;
        }
    }
    for (int y = 0; y + 1 < image.height(); ++y) {
        const QList<QRgb> a = row(y);
        const QList<QRgb> b = row(y + 1);
        if (inked(a) || inked(b)) {
            ++pairs;
            repeated += a == b;
        }
    }
    return pairs == 0 ? 1.0 : double(repeated) / pairs;
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        for (const char* ratio : {"1", "1.5", "2"}) {
            m_runs.insert(QString::fromLatin1(ratio), runAt(QString::fromLatin1(ratio), m_scratch));
            QVERIFY2(!m_runs.value(QString::fromLatin1(ratio)).lines.isEmpty(), ratio);
        }
    }

    void drawnAtTheScreensPixels_data()
    {
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("classId");
        QTest::addColumn<QRect>("text");
        for (const char* ratio : {"1", "1.5", "2"})
            for (const Shape& shape : shapes)
                QTest::addRow("%s at %s", shape.classId, ratio)
                    << QString::fromLatin1(ratio) << QString::fromLatin1(shape.classId) << shape.text;
    }

    void drawnAtTheScreensPixels()
    {
        QFETCH(QString, ratio);
        QFETCH(QString, classId);
        QFETCH(QRect, text);
        const Run& run = m_runs[ratio];
        QVERIFY(run.lines.contains(classId + QStringLiteral(" ratio ") + ratio));
        const QString base = run.folder + QLatin1Char('/') + fileName(classId);
        const QImage control(base + QStringLiteral(".png"));
        const QImage label(base + QStringLiteral("-label.png"));
        QVERIFY(!control.isNull() && !label.isNull());
        QCOMPARE(control.devicePixelRatio(), 1.0); // a saved grab is plain device pixels
        const qreal scale = ratio.toDouble();
        const QRect area = QRectF(QPointF(text.topLeft()) * scale, QSizeF(text.size()) * scale).toRect();
        const double drawn = uniformInkShare(control.copy(area));
        const double reference = uniformInkShare(label);
        const double repeated = repeatedLineShare(control.copy(area));
        const double labelRepeated = repeatedLineShare(label);
        qInfo("%s at %s: %.2f of the inked blocks uniform, %.2f in the label; lines repeated %.2f, %.2f in the label",
              qPrintable(classId), qPrintable(ratio), drawn, reference, repeated, labelRepeated);
        // A doubled picture has every inked 2×2 block one colour; text drawn at the screen's
        // pixels has edges inside them, and repeats its lines no more than the label does.
        QVERIFY2(drawn < 0.8, qPrintable(QString::number(drawn)));
        QVERIFY2(repeated < labelRepeated + 0.1, qPrintable(QString::number(repeated)));
    }

    void iconsLargerImageAboveRatio1_data()
    {
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<QColor>("unused");
        QTest::newRow("1") << QStringLiteral("1") << QColor(Qt::red) << QColor(Qt::green);
        QTest::newRow("1.5") << QStringLiteral("1.5") << QColor(Qt::green) << QColor(Qt::red);
        QTest::newRow("2") << QStringLiteral("2") << QColor(Qt::green) << QColor(Qt::red);
    }

    void iconsLargerImageAboveRatio1()
    {
        QFETCH(QString, ratio);
        QFETCH(QColor, shown);
        QFETCH(QColor, unused);
        const QImage grab(m_runs[ratio].folder + QStringLiteral("/icon.png"));
        QVERIFY(!grab.isNull());
        int shownPixels = 0;
        int unusedPixels = 0;
        for (int y = 0; y < grab.height(); ++y)
            for (int x = 0; x < grab.width(); ++x) {
                const QRgb p = grab.pixel(x, y) | 0xFF000000;
                shownPixels += p == shown.rgb();
                unusedPixels += p == unused.rgb();
            }
        // The whole picture, in device pixels, from the image for this ratio.
        const qreal scale = ratio.toDouble();
        QVERIFY2(shownPixels >= 0.8 * 32 * 32 * scale * scale, qPrintable(QString::number(shownPixels)));
        QCOMPARE(unusedPixels, 0);
    }

    void surfaceDrawsLogicalPixels_data()
    {
        QTest::addColumn<QString>("ratio");
        QTest::newRow("1") << QStringLiteral("1");
        QTest::newRow("1.5") << QStringLiteral("1.5");
        QTest::newRow("2") << QStringLiteral("2");
    }

    void surfaceDrawsLogicalPixels()
    {
        QFETCH(QString, ratio);
        // What the calls read back is logical, the same at every ratio (colours as R + 256·G + 65536·B).
        QVERIFY(m_runs[ratio].lines.contains(QStringLiteral("surface 40x30 point 255 16777215 frame 16711680 16777215 "
                                                            "16711680")));
        // The back image holds the device pixels: each logical pixel a square of them.
        const qreal scale = ratio.toDouble();
        const QImage back(m_runs[ratio].folder + QStringLiteral("/surface.png"));
        QCOMPARE(back.size(), QSize(qCeil(40 * scale), qCeil(30 * scale)));
        const auto device = [&](int logical) { return int(std::floor(logical * scale + 0.5)); };
        for (int y = device(4); y < device(5); ++y)
            for (int x = device(3); x < device(4); ++x)
                QCOMPARE(back.pixelColor(x, y), QColor(Qt::red));
        QCOMPARE(back.pixelColor(device(4), device(4)), QColor(Qt::white));
        for (int x = device(10); x < device(11); ++x)
            QCOMPARE(back.pixelColor(x, device(15)), QColor(Qt::blue));
        QCOMPARE(back.pixelColor(device(11), device(15)), QColor(Qt::white));
    }

    void sameLayoutAtEveryRatio_data()
    {
        QTest::addColumn<QString>("ratio");
        QTest::newRow("1.5") << QStringLiteral("1.5");
        QTest::newRow("2") << QStringLiteral("2");
    }

    void sameLayoutAtEveryRatio()
    {
        QFETCH(QString, ratio);
        const auto logical = [](const QStringList& lines) {
            QStringList kept;
            for (const QString& line : lines)
                if (!line.contains(QStringLiteral(" ratio ")))
                    kept << line;
            return kept;
        };
        const QStringList at1 = logical(m_runs["1"].lines);
        const QStringList other = logical(m_runs[ratio].lines);
        QCOMPARE(other.size(), at1.size());
        for (int i = 0; i < at1.size(); ++i)
            QCOMPARE(other[i], at1[i]);
    }

private:
    QTemporaryDir m_scratch;
    QHash<QString, Run> m_runs;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quorvex::test::initTestEnvironment();
    if (argc == 3 && qstrcmp(argv[1], "--probe") == 0)
        return probe(QString::fromLocal8Bit(argv[2]));
    TestHighDpi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_highdpi.moc"
