// The calendar's print options: printer settings, the setup dialog and the printable size.
#include <quorvex/calendarprintoptions.h>
#include <quorvex/dialogs.h>
#include <quorvex/printing.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>

namespace quorvex {

namespace {
// The combo box entry that stands for writing a PDF file instead of printing. Show compares the
// chosen text with it.
const QString pdfEntry = QStringLiteral("PDF file");

// A device name ending in .pdf in any letter case, such as Out.PDF, counts as a file path rather
// than a printer name.
bool isPdfPath(const QString& device) { return device.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }
} // namespace

CalendarPrintOptions::CalendarPrintOptions(PrintSettings& settings, QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_dialogParent(dialogParent)
{
}

// Values out of range are pinned, not refused: 5 becomes 10 and 500 becomes 400, the same range as
// the dialog's spin box.
void CalendarPrintOptions::setZoom(qint32 percent) { m_zoom = std::clamp(percent, 10, 400); }

qint32 CalendarPrintOptions::PrintableWidth() const
{
    // The page layout's paint rectangle is converted at 96 dots per inch, so the size comes out in
    // screen pixels whatever the printer's resolution.
    return qint32(m_settings.printer().pageLayout().paintRectPixels(96).width());
}

qint32 CalendarPrintOptions::PrintableHeight() const
{
    return qint32(m_settings.printer().pageLayout().paintRectPixels(96).height());
}

QString CalendarPrintOptions::DeviceName() const { return m_settings.DeviceName(); }

void CalendarPrintOptions::Show()
{
    QDialog dialog(m_dialogParent);
    dialog.setObjectName(QStringLiteral("frmPrintOptions"));
    dialog.setWindowTitle(tr("Print Options"));
    auto* form = new QFormLayout(&dialog);

    auto* printer = new QComboBox(&dialog);
    printer->setObjectName(QStringLiteral("cboPrinter"));
    printer->addItems(QPrinterInfo::availablePrinterNames());
    printer->addItem(pdfEntry);
    auto* file = new QLineEdit(&dialog);
    file->setObjectName(QStringLiteral("txtFile"));
    const QString device = m_settings.DeviceName();
    // An empty device name or a .pdf path selects the file entry, and the box shows that path, or
    // the default path when the name is empty. A printer name keeps the default path ready in the
    // file box.
    if (isPdfPath(device) || device.isEmpty()) {
        printer->setCurrentText(pdfEntry);
        file->setText(device.isEmpty() ? PrintSettings::defaultPdfPath() : device);
    } else {
        printer->setCurrentText(device);
        file->setText(PrintSettings::defaultPdfPath());
    }
    // The file box is editable only while the file entry is chosen. The lambda also runs once
    // straight away, so the box starts in the matching state.
    const auto followPrinter = [printer, file] { file->setEnabled(printer->currentText() == pdfEntry); };
    QObject::connect(printer, &QComboBox::currentTextChanged, file, followPrinter);
    followPrinter();
    form->addRow(tr("&Printer:"), printer);
    form->addRow(tr("&File:"), file);

    auto* copies = new QSpinBox(&dialog);
    copies->setObjectName(QStringLiteral("spnCopies"));
    copies->setRange(1, 99);
    copies->setValue(m_settings.B());
    // The copies box is always built and filled, but it joins the form only when asked for. A
    // hidden box is never written back.
    if (m_showCopies)
        form->addRow(tr("&Copies:"), copies);
    else
        copies->hide();

    auto* zoom = new QSpinBox(&dialog);
    zoom->setObjectName(QStringLiteral("spnZoom"));
    zoom->setRange(10, 400);
    zoom->setSuffix(QStringLiteral(" %"));
    zoom->setValue(m_zoom);
    if (m_showZoom)
        form->addRow(tr("&Zoom:"), zoom);
    else
        zoom->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    // Any result but Accepted, including closing the window, counts as a cancel and leaves the
    // settings untouched.
    m_canceled = dialogs().showModal(&dialog) != QDialog::Accepted;
    if (m_canceled)
        return;
    // With the file entry chosen, the typed path becomes the device name. The next Show reselects
    // the file entry only if that path ends in .pdf.
    m_settings.setDeviceName(printer->currentText() == pdfEntry ? file->text() : printer->currentText());
    if (m_showCopies)
        m_settings.setB(qint16(copies->value()));
    if (m_showZoom)
        setZoom(zoom->value());
}

} // namespace quorvex
