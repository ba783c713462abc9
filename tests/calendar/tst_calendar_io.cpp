// Saving and reloading a calendar, and printing what it shows.
#include "calendarfixture.h"

#include <quorvex/errors.h>
#include <quorvex/formfile.h>
#include <quorvex/printing.h>
#include <quorvex/propertybag.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace quorvex;
using namespace quorvex::test;

namespace {
// Builds a single-colour picture of the given size, for tests that only need its size or one
// pixel.
Picture solidPicture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return Picture::fromImage(image);
}

// The keys in the order a calendar writes them.
QStringList writeOrder()
{
    // These are the 21 single keys. Month pictures (12) and three keys per day (93) follow, for
    // 126 keys in all, with each day's picture, caption and tooltip kept together.
    QStringList keys{"BackColor",       "ForeColor",       "Enabled",     "Font",      "Month",     "Year",
                     "DisplayPicture",  "MinMonth",        "MaxMonth",    "MinYear",   "MaxYear",   "SelDay",
                     "HiliteBackColor", "HiliteForeColor", "AllowSelect", "GridInset", "HasFooter", "Appearance",
                     "BorderStyle",     "AllowEdit",       "MouseTrack"};
    for (int m = 1; m <= 12; ++m)
        keys << QStringLiteral("MonthPictures(%1)").arg(m);
    for (int i = 1; i <= 31; ++i)
        keys << QStringLiteral("DayPictures(%1)").arg(i) << QStringLiteral("DayCaptions(%1)").arg(i)
             << QStringLiteral("DayToolTips(%1)").arg(i);
    return keys;
}
} // namespace

class TestCalendarIo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewCalendarSavesNothingButDefaults()
    {
        CalendarFixture f;
        PropertyBag bag;
        f.calendar->WriteProperties(bag);
        // On failure the message lists the keys that were written although they hold their
        // defaults.
        QVERIFY2(bag.isEmpty(), qPrintable(bag.keys().join(QLatin1Char(' '))));
        // An empty bag must leave a fresh calendar at its defaults; the checks below name them.
        Calendar reloaded(f.host.get());
        reloaded.ReadProperties(bag);
        QCOMPARE(reloaded.Year(), qint16(1999));
        QCOMPARE(reloaded.MinYear(), qint16(1980));
        QCOMPARE(reloaded.MaxMonth(), qint32(Calendar::December));
        QCOMPARE(reloaded.BackColor(), SystemColor::ButtonFace);
        QCOMPARE(reloaded.Appearance(), qint32(ThreeD));
        QVERIFY(reloaded.HasFooter() && reloaded.AllowEdit() && reloaded.AllowSelect() && reloaded.MouseTrack());
        QVERIFY(reloaded.Days()->at(31)->Caption().isEmpty());
        QVERIFY(reloaded.MonthPictures()->at(12)->Picture().isEmpty());
        QVERIFY(f.errors.reports.isEmpty());
    }

    void roundTripThroughAFormFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.json"));
        {
            CalendarFixture f;
            Calendar& c = *f.calendar;
            c.setObjectName(QStringLiteral("Calendar1"));
            c.SetMinMaxDate(Calendar::March, 1990, Calendar::June, 2010);
            c.setYear(2001);
            c.setMonth(Calendar::August);
            c.setSelDay(30);
            c.setBackColor(rgbColor(10, 20, 30));
            c.setForeColor(rgbColor(200, 0, 0));
            c.setHiliteBackColor(rgbColor(0, 0, 255));
            c.setHiliteForeColor(rgbColor(255, 255, 0));
            c.setGridInset(true);
            c.setHasFooter(false);
            c.setDisplayPicture(true);
            c.setBorderStyle(bdrFixedSingle);
            c.setAllowEdit(false);
            c.setMouseTrack(false);
            c.setEnabled(false);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(13);
            font.setBold(true);
            c.setControlFont(font);
            // The title is set but must not be written to the bag.
            c.setTitle(QStringLiteral("Kept only in memory"));
            // Day 31 keeps its caption while a 30-day month is shown.
            c.setMonth(Calendar::September);
            c.Days()->at(31)->setCaption(QStringLiteral("Month end"));
            c.Days()->at(31)->setToolTipText(QStringLiteral("Last day"));
            c.Days()->at(2)->setPicture(solidPicture(5, 4, Qt::red));
            c.MonthPictures()->at(9)->setPicture(solidPicture(20, 10, Qt::green));
            c.setAppearance(Flat);

            PropertyBag bag;
            c.WriteProperties(bag);
            // Every key that differs from its default, in the order the calendar writes them.
            QStringList expected = writeOrder();
            const QStringList stored = bag.keys();
            // Dropping the keys not written leaves the expected keys in writing order. The
            // comparison then checks both that nothing unexpected was written and that the order
            // is right.
            expected.erase(
                std::remove_if(expected.begin(), expected.end(), [&](const QString& k) { return !stored.contains(k); }),
                expected.end());
            QCOMPARE(stored, expected);
            QVERIFY(stored.contains(QStringLiteral("DayCaptions(31)")));
            QVERIFY(!stored.contains(QStringLiteral("Title")));

            FormFile form;
            form.addControl(&c);
            form.save(path);
            QVERIFY(f.errors.reports.isEmpty());
        }

        // The fixture and its recorder are gone by now, so a new recorder catches reports from
        // loading.
        ErrorRecorder errors;
        QWidget host;
        // The host font is set to 9 so the saved 13-pixel bold font can be seen to come from the
        // file.
        host.setFont(fontOfHeight(9));
        const QList<UserControl*> controls = FormFile::load(path).createControls(&host);
        QCOMPARE(controls.size(), 1);
        auto* c = qobject_cast<Calendar*>(controls.first());
        QVERIFY(c);
        QCOMPARE(c->objectName(), QStringLiteral("Calendar1"));
        QCOMPARE(c->MinMonth(), qint32(Calendar::March));
        QCOMPARE(c->MinYear(), qint16(1990));
        QCOMPARE(c->MaxMonth(), qint32(Calendar::June));
        QCOMPARE(c->MaxYear(), qint16(2010));
        QCOMPARE(c->Year(), qint16(2001));
        // September, not August, comes back, because the later setMonth is what was saved.
        QCOMPARE(c->Month(), qint32(Calendar::September));
        QCOMPARE(c->SelDay(), qint16(30));
        QCOMPARE(c->BackColor(), SystemColor::Window);
        QCOMPARE(c->ForeColor(), rgbColor(200, 0, 0));
        QCOMPARE(c->HiliteBackColor(), rgbColor(0, 0, 255));
        QCOMPARE(c->HiliteForeColor(), rgbColor(255, 255, 0));
        QVERIFY(c->GridInset());
        QVERIFY(!c->HasFooter());
        QVERIFY(c->DisplayPicture());
        QCOMPARE(c->BorderStyle(), qint16(bdrFixedSingle));
        QCOMPARE(c->Appearance(), qint32(Flat));
        QVERIFY(!c->AllowEdit());
        QVERIFY(!c->MouseTrack());
        QVERIFY(!c->isControlEnabled());
        QCOMPARE(c->controlFont().pixelSize(), 13);
        QVERIFY(c->controlFont().bold());
        QCOMPARE(c->Days()->at(31)->Caption(), QStringLiteral("Month end"));
        QCOMPARE(c->Days()->at(31)->ToolTipText(), QStringLiteral("Last day"));
        QCOMPARE(c->Days()->at(2)->Picture().image().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(c->MonthPictures()->at(9)->Picture().size(), QSize(20, 10));
        QVERIFY(c->MonthPictures()->at(8)->Picture().isEmpty());
        QVERIFY(c->Title().isEmpty());
        // A calendar just created from a file reports itself dirty until the host clears the flag.
        QVERIFY(c->Dirty());
        c->setDirty(false);
        QVERIFY(!c->Dirty());
        QVERIFY(errors.reports.isEmpty());
    }

    // June 1999 lies before the minimum of August 2000, since MinMonth 7 is August. The shown date
    // moves up to August 2000 without any report.
    void readingAppliesTheRangeCheck()
    {
        CalendarFixture f;
        PropertyBag bag;
        bag.writeInt32(QStringLiteral("Month"), 5, 0);
        bag.writeInt16(QStringLiteral("Year"), 1999, 0);
        bag.writeInt32(QStringLiteral("MinMonth"), 7, 0);
        bag.writeInt16(QStringLiteral("MinYear"), 2000, 0);
        f.calendar->ReadProperties(bag);
        QCOMPARE(f.calendar->Year(), qint16(2000));
        QCOMPARE(f.calendar->Month(), qint32(Calendar::August));
        QVERIFY(f.errors.reports.isEmpty());
    }

    // Keys are read in writing order. The text stored under Year stops the read there with report
    // 13, after BackColor and Month were applied and before DisplayPicture and the caption.
    void aValueOfTheWrongKindStopsTheRead()
    {
        CalendarFixture f;
        // Starting from a clear flag lets the last check show that the closing steps of a read
        // never ran.
        f.calendar->setDirty(false);
        PropertyBag bag;
        bag.writeInt32(QStringLiteral("BackColor"), qint32(rgbColor(1, 2, 3)), 0);
        bag.writeInt32(QStringLiteral("Month"), 4, 0);
        bag.writeText(QStringLiteral("Year"), QStringLiteral("nineteen ninety"));
        bag.writeBool(QStringLiteral("DisplayPicture"), true, false);
        bag.writeText(QStringLiteral("DayCaptions(1)"), QStringLiteral("New"));
        f.calendar->ReadProperties(bag);
        QCOMPARE(f.errors.summary(), QStringList({"QvCalendar.UserControl_ReadProperties:13"}));
        // The keys before the broken one are in force, the later ones are not read.
        QCOMPARE(f.calendar->BackColor(), rgbColor(1, 2, 3));
        QCOMPARE(f.calendar->Month(), qint32(Calendar::May));
        QCOMPARE(f.calendar->Year(), qint16(1999));
        QVERIFY(!f.calendar->DisplayPicture());
        QVERIFY(f.calendar->Days()->at(1)->Caption().isEmpty());
        // The closing steps did not run either: the settings were not mirrored again.
        QVERIFY(!f.calendar->Dirty());
    }

    // Both silent prints go to the kept device name without opening any dialog. The handler only
    // counts dialogs, so a shown dialog fails the check on the count.
    void silentPrintingGoesToThePdfOfTheKeptSettings()
    {
        QTemporaryDir dir;
        CalendarFixture f;
        ScriptedDialogs dialogs;
        int dialogsShown = 0;
        dialogs.modalHandler = [&](QDialog*) {
            ++dialogsShown;
            return int(QDialog::Rejected);
        };
        const QString first = dir.filePath(QStringLiteral("first.pdf"));
        f.calendar->printSettings().setDeviceName(first);
        QVERIFY(f.calendar->GoPrint(true));
        QVERIFY(f.calendar->GoPrint(true));
        QCOMPARE(dialogsShown, 0);
        QFile pdf(first);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The page holds the calendar drawn in its font, not a picture of its pixels.
        QVERIFY(bytes.contains("/FontFile2"));
        QVERIFY(!bytes.contains("/Subtype /Image"));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void cancelledPrintDialogReturnsFalseQuietly()
    {
        QTemporaryDir dir;
        CalendarFixture f;
        ScriptedDialogs dialogs;
        QString shown;
        dialogs.modalHandler = [&](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            shown = print ? QStringLiteral("print") : QStringLiteral("other");
            // An output file is set even though the dialog is rejected, so its absence afterwards
            // shows that a cancelled print writes nothing.
            if (print)
                print->printer()->setOutputFileName(dir.filePath(QStringLiteral("never.pdf")));
            return int(QDialog::Rejected);
        };
        QVERIFY(!f.calendar->GoPrint());
        QCOMPARE(shown, QStringLiteral("print"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("never.pdf"))));
        QVERIFY(f.errors.reports.isEmpty());
        // Preview rejected by the same handler also returns false without a report.
        QVERIFY(!f.calendar->GoPreview());
        QVERIFY(f.errors.reports.isEmpty());
    }

    void theRealPrintDialogCancelled()
    {
        CalendarFixture f;
        QString title;
        // The modal here is the real dialog, not a scripted one. Rejecting it directly checks that
        // the class shown is QPrintDialog.
        onNextModal([&](QWidget* modal) {
            title = modal->metaObject()->className();
            static_cast<QDialog*>(modal)->reject();
        });
        QVERIFY(!f.calendar->GoPrint());
        QCOMPARE(title, QStringLiteral("QPrintDialog"));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void printDialogChoosesTheDevice()
    {
        QTemporaryDir dir;
        CalendarFixture f;
        ScriptedDialogs dialogs;
        const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
        QStringList shown;
        dialogs.modalHandler = [&](QDialog* dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(dialog)) {
                shown << QStringLiteral("print");
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(path);
                return int(QDialog::Accepted);
            }
            shown << (qobject_cast<QPrintPreviewDialog*>(dialog) ? QStringLiteral("preview") : QStringLiteral("other"));
            return int(QDialog::Accepted);
        };
        QVERIFY(f.calendar->GoPrint());
        QVERIFY(QFile(path).size() > 0);
        QVERIFY(f.calendar->GoPreview());
        // The preview first shows the print dialog and then the preview dialog, giving three
        // dialogs for two calls.
        QCOMPARE(shown, QStringList({"print", "print", "preview"}));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void printOptionsChooseWhatSilentPrintingUses()
    {
        QTemporaryDir dir;
        CalendarFixture f;
        ScriptedDialogs dialogs;
        const QString path = dir.filePath(QStringLiteral("options.pdf"));
        QObject* options = f.calendar->property("PrintOptions").value<QObject*>();
        QVERIFY(options);
        // The handler below looks up the copies and zoom boxes by name and would fail if they were
        // missing.
        options->setProperty("ShowCopies", true);
        options->setProperty("ShowZoom", true);
        dialogs.modalHandler = [&](QDialog* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("cboPrinter"))->setCurrentText(QStringLiteral("PDF file"));
            dialog->findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(path);
            dialog->findChild<QSpinBox*>(QStringLiteral("spnCopies"))->setValue(2);
            dialog->findChild<QSpinBox*>(QStringLiteral("spnZoom"))->setValue(50);
            return int(QDialog::Accepted);
        };
        QVERIFY(QMetaObject::invokeMethod(options, "Show"));
        QVERIFY(!options->property("IsCanceled").toBool());
        QCOMPARE(options->property("Zoom").toInt(), 50);
        // Only a lower bound is checked, since the printable width depends on the page the printer
        // offers.
        QVERIFY(options->property("PrintableWidth").toInt() > 400);
        QCOMPARE(f.calendar->printSettings().B(), qint16(2));
        bool printed = false;
        // Calling through the meta-object, as a host script would, still returns GoPrint's result.
        QVERIFY(QMetaObject::invokeMethod(f.calendar, "GoPrint", Q_RETURN_ARG(bool, printed), Q_ARG(bool, true)));
        QVERIFY(printed);
        QVERIFY(QFile(path).size() > 0);

        // Cancelling keeps the earlier choices.
        dialogs.modalHandler = [&](QDialog* dialog) {
            dialog->findChild<QSpinBox*>(QStringLiteral("spnZoom"))->setValue(300);
            return int(QDialog::Rejected);
        };
        QVERIFY(QMetaObject::invokeMethod(options, "Show"));
        QVERIFY(options->property("IsCanceled").toBool());
        QCOMPARE(options->property("Zoom").toInt(), 50);
        QCOMPARE(f.calendar->printSettings().DeviceName(), path);
    }

    void aFailingPrinterIsReported()
    {
        CalendarFixture f;
        // The folder does not exist, so the silent print fails and returns false with report 57.
        f.calendar->printSettings().setDeviceName(QStringLiteral("/no/such/folder/out.pdf"));
        QVERIFY(!f.calendar->GoPrint(true));
        QCOMPARE(f.errors.summary(), QStringList({"QvCalendar.GoPrint:57"}));
    }

    void aFormWithAValueOfTheWrongKindLoadsNothing()
    {
        ErrorRecorder errors;
        PropertyBag good;
        good.writeText(QStringLiteral("DayCaptions(3)"), QStringLiteral("Kept"));
        // The bad bag is the good one plus a Year stored as text, so only that key separates them.
        PropertyBag bad = good;
        bad.writeText(QStringLiteral("Year"), QStringLiteral("next year"));
        FormFile form;
        form.setControl(QStringLiteral("calGood"), QStringLiteral("Quorvex.Calendar"), good);
        form.setControl(QStringLiteral("calBad"), QStringLiteral("Quorvex.Calendar"), bad);
        QWidget host;
        try {
            // One control that cannot be read makes the whole load throw. The error names both the
            // control and the key.
            form.createControls(&host);
            QFAIL("a form the controls cannot read was loaded");
        } catch (const Error& e) {
            QCOMPARE(e.number(), ErrorCode::TypeMismatch);
            QVERIFY2(e.description().contains(QStringLiteral("calBad"))
                         && e.description().contains(QStringLiteral("\"Year\"")),
                     qPrintable(e.description()));
        }
        // Nothing half-made is left, and the reports went into the error, not to the user.
        QVERIFY(host.findChildren<Calendar*>().isEmpty());
        QVERIFY(errors.reports.isEmpty());
    }

    void theDefaultPrintGoesToAFolderThatExists()
    {
        // A home without a Documents folder: the print lands in the home folder itself.
        QTemporaryDir home;
        // HOME is saved here and restored right after the path is computed, so only defaultPdfPath
        // sees the temporary home.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_DOCUMENTS_DIR");
        // Pointing the config folder into the empty temporary home leaves no configured Documents
        // folder to find.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const QString path = PrintSettings::defaultPdfPath();
        qputenv("HOME", oldHome);
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(home.path()).absoluteFilePath());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Quorvex print.pdf"));

        CalendarFixture f;
        f.calendar->printSettings().setDeviceName(path);
        // A print to the computed default path must succeed and produce a non-empty file in the
        // home folder.
        QVERIFY(f.calendar->GoPrint(true));
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(f.errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestCalendarIo)
#include "tst_calendar_io.moc"
