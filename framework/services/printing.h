#ifndef QUORVEX_PRINTING_H
#define QUORVEX_PRINTING_H

#include <quorvex/quorvex_export.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace quorvex {

/// Printer settings with their setup dialog. The device name is a printer's name or, for
/// output to a file, the path of a PDF file (what is used where no printer is installed).
class QUORVEX_EXPORT PrintSettings
{
public:
    PrintSettings();
    ~PrintSettings();
    PrintSettings(const PrintSettings&) = delete;
    PrintSettings& operator=(const PrintSettings&) = delete;

    /// The printer's name, or the path of the PDF file that output goes to.
    ///@{
    QString DeviceName() const;
    void setDeviceName(const QString& name);
    ///@}
    /// Offer the copies and page range part of the dialog.
    void setFirstOption(bool on) { m_firstOption = on; }
    /// Offer the choice of printer.
    void setSecondOption(bool on) { m_secondOption = on; }
    /// Shows the setup dialog modally; Cancelled() tells how it ended.
    void Show(QWidget* parent = nullptr);
    /// True when the last Show ended with Cancel.
    bool Cancelled() const { return m_cancelled; }

    /// Orientation (0 portrait, 1 landscape).
    ///@{
    qint32 A() const;
    void setA(qint32 orientation);
    ///@}
    /// Number of copies.
    ///@{
    qint16 B() const;
    void setB(qint16 copies);
    ///@}
    /// Page size id (QPageSize::PageSizeId).
    ///@{
    qint32 C() const;
    void setC(qint32 pageSizeId);
    ///@}

    /// The printer these settings configure.
    QPrinter& printer() { return *m_printer; }

    /// The default printer's name, or the default PDF file where no printer is installed.
    static QString defaultDeviceName();
    /// Where output goes by default when no printer is installed.
    ///@{
    static QString defaultPdfPath();
    static void setDefaultPdfPath(const QString& path);
    ///@}

private:
    std::unique_ptr<QPrinter> m_printer;
    bool m_firstOption = false;
    bool m_secondOption = true;
    bool m_cancelled = false;
};

/// Prints or previews one picture with given settings: the picture keeps its pixel size at
/// screen resolution, shrunk to the printable page when larger. The picture is an image, or a
/// drawing made straight onto the page, which keeps its text and lines sharp.
class QUORVEX_EXPORT PicturePrinter
{
public:
    PicturePrinter();
    ~PicturePrinter();
    PicturePrinter(const PicturePrinter&) = delete;
    PicturePrinter& operator=(const PicturePrinter&) = delete;

    /// Orientation (0 portrait, 1 landscape).
    void setA(qint32 orientation);
    /// Scale mode of the area's coordinates: 3 pixels, 1 twips.
    void setScaleMode(int mode) { m_scaleMode = mode; }
    /// The printer's name, or the path of a PDF file.
    void setDeviceName(const QString& name);
    /// Number of copies.
    void setB(qint16 copies);
    /// Page size id (QPageSize::PageSizeId).
    void setC(qint32 pageSizeId);
    /// The image to print, at its pixel size.
    void setPicture(const QImage& picture)
    {
        m_picture = picture;
        m_drawing = nullptr;
    }
    /// A picture of the given pixel size that `draw` paints in pixel coordinates, on a painter
    /// whose transform puts them where the image's pixels would go.
    void setDrawing(QSize size, std::function<void(QPainter&)> draw)
    {
        m_picture = QImage();
        m_drawingSize = size;
        m_drawing = std::move(draw);
    }
    /// Where the picture goes on the page, in the units of setScaleMode.
    void setArea(double left, double top, double width, double height);

    /// Prints; fails with an Error when the device cannot be opened.
    void Print();
    /// Shows a modal print preview.
    void Preview(QWidget* parent = nullptr);

private:
    void paint(QPrinter& printer) const;

    std::unique_ptr<QPrinter> m_printer;
    int m_scaleMode = 3;
    QImage m_picture;
    QSize m_drawingSize;
    std::function<void(QPainter&)> m_drawing;
    QRectF m_area;
};

} // namespace quorvex

#endif
