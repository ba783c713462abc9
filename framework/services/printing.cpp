/*
 * Keeps one QPrinter in each PrintSettings and each PicturePrinter and maps their numbered
 * properties onto it: orientation as 0 or 1, a copy count, and a QPageSize id. A device name sends
 * output to a named printer or, when it is empty or ends in .pdf, to a PDF file. Where no default
 * printer exists, the PDF path comes from a process-wide setting or from the first existing folder
 * among Documents, home and temp. PicturePrinter::paint scales a chosen rectangle of an image or
 * drawing to printer dots at 96 pixels per inch and shrinks it to the printable page; Print and
 * the preview both call it.
 */
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>
#include <quorvex/printing.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace quorvex {

namespace {

QString& pdfPathSetting()
{
    // Shared by every instance for the whole process; while empty, defaultPdfPath searches for a
    // folder itself.
    static QString path;
    return path;
}

bool isPdfDevice(const QString& name) { return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

// Points the printer at a named printer, or at a PDF file for a path.
void applyDevice(QPrinter& printer, const QString& name)
{
    // An empty name means the default PDF file, so a printer is never left without a device; the
    // suffix test ignores case, so "Out.PDF" is also taken as a file.
    if (name.isEmpty() || isPdfDevice(name)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name.isEmpty() ? PrintSettings::defaultPdfPath() : name);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
    }
}

// Reverses applyDevice: for PDF output the device name is the output file path.
QString deviceOf(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

void applyOrientation(QPrinter& printer, qint32 orientation)
{
    // Only 1 selects landscape; 0 and any other value give portrait.
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

PrintSettings::PrintSettings()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Starts on the default printer or, where none is installed, on a PDF file.
    applyDevice(*m_printer, defaultDeviceName());
}

PrintSettings::~PrintSettings() = default;

QString PrintSettings::DeviceName() const { return deviceOf(*m_printer); }

void PrintSettings::setDeviceName(const QString& name) { applyDevice(*m_printer, name); }

void PrintSettings::Show(QWidget* parent)
{
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setWindowTitle(QCoreApplication::translate("PrintSettings", "Print"));
    // The page-size choice is always offered; output to a file is offered only after
    // setFirstOption(true).
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (m_firstOption)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    // Limits the page range to the single page 1.
    dialog.setMinMax(1, 1);
    // Any result other than Accepted, such as closing the window, counts as cancelled.
    m_cancelled = dialogs().showModal(&dialog) != QDialog::Accepted;
}

qint32 PrintSettings::A() const { return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0; }

void PrintSettings::setA(qint32 orientation) { applyOrientation(*m_printer, orientation); }

// Clamped to 1..32767 so the count fits the 16-bit result; 40000 copies read back as 32767.
qint16 PrintSettings::B() const { return qint16(std::clamp(m_printer->copyCount(), 1, 32767)); }

// Zero or negative counts become 1.
void PrintSettings::setB(qint16 copies) { m_printer->setCopyCount(std::max<int>(1, copies)); }

qint32 PrintSettings::C() const { return qint32(m_printer->pageLayout().pageSize().id()); }

void PrintSettings::setC(qint32 pageSizeId) { m_printer->setPageSize(QPageSize(QPageSize::PageSizeId(pageSizeId))); }

QString PrintSettings::defaultDeviceName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? defaultPdfPath() : name;
}

QString PrintSettings::defaultPdfPath()
{
    // A path set through setDefaultPdfPath takes precedence over the folder search.
    if (!pdfPathSetting().isEmpty())
        return pdfPathSetting();
    // The first of Documents, home and the temporary folder that exists: a print must not fail
    // for a folder nobody made.
    const QStringList folders{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath(),
                              QDir::tempPath()};
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir(folder).filePath(QStringLiteral("Quorvex print.pdf"));
    }
    // Reached only when none of the three is an existing folder; the temporary path is then used
    // as it is.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Quorvex print.pdf"));
}

void PrintSettings::setDefaultPdfPath(const QString& path) { pdfPathSetting() = path; }

PicturePrinter::PicturePrinter()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

PicturePrinter::~PicturePrinter() = default;

void PicturePrinter::setA(qint32 orientation) { applyOrientation(*m_printer, orientation); }

void PicturePrinter::setDeviceName(const QString& name) { applyDevice(*m_printer, name); }

void PicturePrinter::setB(qint16 copies) { m_printer->setCopyCount(std::max<int>(1, copies)); }

void PicturePrinter::setC(qint32 pageSizeId) { m_printer->setPageSize(QPageSize(QPageSize::PageSizeId(pageSizeId))); }

void PicturePrinter::setArea(double left, double top, double width, double height)
{
    m_area = QRectF(left, top, width, height);
}

void PicturePrinter::paint(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        raiseError(ErrorCode::DeviceIoError,
                   QStringLiteral("The printer \"%1\" could not be opened.").arg(deviceOf(printer)));
    // Scale mode 1 means twips, 15 to a pixel, so an area 1500 twips wide selects 100 pixels; any
    // other mode takes the numbers as pixels.
    const double toPixels = m_scaleMode == 1 ? 1.0 / 15.0 : 1.0;
    QRectF source(m_area.left() * toPixels, m_area.top() * toPixels, m_area.width() * toPixels,
                  m_area.height() * toPixels);
    // With no area set, the whole image or the whole drawing size is printed.
    if (source.isEmpty())
        source = m_drawing ? QRectF(QPointF(0, 0), m_drawingSize) : QRectF(m_picture.rect());
    // One picture pixel is one screen pixel at 96 dpi; a picture wider than the page shrinks.
    const double dotsPerPixel = printer.resolution() / 96.0;
    // At 600 dpi one pixel is 6.25 dots, so a 100 by 50 pixel source covers 625 by 312.5 dots.
    QSizeF target = source.size() * dotsPerPixel;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF room(page.width(), page.height());
    // Scales only a picture too large in either direction, keeping its proportions; a smaller one
    // is never enlarged.
    if (target.width() > room.width() || target.height() > room.height())
        target.scale(room, Qt::KeepAspectRatio);
    // Pictures go into a PDF as they are, not re-encoded as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // An empty source skips the drawing branch, which would otherwise divide by a zero width or
    // height.
    if (m_drawing && !source.isEmpty()) {
        painter.setClipRect(QRectF(QPointF(0, 0), target));
        painter.scale(target.width() / source.width(), target.height() / source.height());
        // After scaling and translating, the source's top-left corner lands on the painter's
        // origin and its size fills target; the clip cuts off anything the callback draws outside
        // that area.
        painter.translate(-source.topLeft());
        m_drawing(painter);
    } else {
        // The source rectangle selects the part of the image, which is drawn at the painter's
        // origin in the target size.
        painter.drawImage(QRectF(QPointF(0, 0), target), m_picture, source);
    }
    painter.end();
}

void PicturePrinter::Print() { paint(*m_printer); }

void PicturePrinter::Preview(QWidget* parent)
{
    QPrintPreviewDialog dialog(m_printer.get(), parent);
    // The dialog requests pages through this signal, possibly more than once; paint only reads the
    // stored settings, so it can run again for each request.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* printer) { tolerate([&] { paint(*printer); }); });
    dialogs().showModal(&dialog);
}

} // namespace quorvex
