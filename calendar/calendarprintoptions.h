#ifndef QUORVEX_CALENDARPRINTOPTIONS_H
#define QUORVEX_CALENDARPRINTOPTIONS_H

#include <quorvex/quorvex_export.h>

#include <QObject>

namespace quorvex {

class PrintSettings;

/// Print options of a calendar: Show offers the printer and, as asked, the number of copies
/// and a zoom percentage; the choices go into the settings of the calendar's silent GoPrint(true).
class QUORVEX_EXPORT CalendarPrintOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ShowCopies READ ShowCopies WRITE setShowCopies)
    Q_PROPERTY(bool ShowZoom READ ShowZoom WRITE setShowZoom)
    Q_PROPERTY(bool IsCanceled READ IsCanceled)
    Q_PROPERTY(qint32 Zoom READ Zoom WRITE setZoom)
    Q_PROPERTY(qint32 PrintableWidth READ PrintableWidth)
    Q_PROPERTY(qint32 PrintableHeight READ PrintableHeight)
    Q_PROPERTY(QString DeviceName READ DeviceName)

public:
    /// Options that write into settings; the dialog opens over dialogParent.
    CalendarPrintOptions(PrintSettings& settings, QWidget* dialogParent, QObject* parent = nullptr);

    /// `ShowCopies`: whether Show offers the number of copies.
    ///@{
    bool ShowCopies() const { return m_showCopies; }
    void setShowCopies(bool on) { m_showCopies = on; }
    ///@}
    /// `ShowZoom`: whether Show offers the zoom percentage.
    ///@{
    bool ShowZoom() const { return m_showZoom; }
    void setShowZoom(bool on) { m_showZoom = on; }
    ///@}
    /// `IsCanceled`: true when the last Show ended with Cancel.
    bool IsCanceled() const { return m_canceled; }
    /// Percentage of the printable page the calendar is to cover (10–400).
    ///@{
    qint32 Zoom() const { return m_zoom; }
    void setZoom(qint32 percent);
    ///@}
    /// The printable area of the chosen printer's page, in screen pixels.
    ///@{
    qint32 PrintableWidth() const;
    qint32 PrintableHeight() const;
    ///@}
    /// The printer, or the PDF file, the next silent print goes to.
    QString DeviceName() const;

    /// Shows the options dialog modally.
    Q_INVOKABLE void Show();

private:
    PrintSettings& m_settings;
    QWidget* m_dialogParent;
    bool m_showCopies = false;
    bool m_showZoom = false;
    bool m_canceled = false;
    qint32 m_zoom = 100;
};

} // namespace quorvex

#endif
