#ifndef TIDEWELL_FRMCHILD_H
#define TIDEWELL_FRMCHILD_H

#include <QWidget>

#include <functional>

namespace tidewell {

/// An MDI child whose whole client area is one calendar, "Calendar1", created by class
/// name and driven by member names only.
class frmChild : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(bool Dirty READ Dirty)

public:
    /// Where the calendar's events are shown (the main window's status line).
    using MessageSink = std::function<void(const QString& text, bool erase)>;

    explicit frmChild(MessageSink displayMessage, QWidget* parent = nullptr);

    QWidget* Calendar1() const { return m_calendar; }

    /// Fits the calendar to the client area again.
    Q_INVOKABLE void Resize();
    /// Sizes the window so that the calendar becomes percent % of the printer page
    /// (normal window state only).
    Q_INVOKABLE void MakePageSizeMultiple(qint32 percent);
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& name);
    bool Dirty() const;

    /// The window became the active child: its calendar shows.
    void Activate();

    /// The client size of a new child, in pixels (3915 x 3000 twips).
    static QSize initialSize();
    QSize sizeHint() const override { return initialSize(); }

public Q_SLOTS:
    void Calendar1_CaptionClick();
    void Calendar1_DayClick();
    void Calendar1_DayDblClick();
    void Calendar1_DayChange();
    void Calendar1_MonthChange(qint32 lOldMonth, qint32 lNewMonth);
    void Calendar1_YearChange();
    void Calendar1_SelDayChange();
    void Calendar1_CurDateClick();
    void Calendar1_SelDateClick();
    void Calendar1_BeforeDayCellEdit();
    void Calendar1_AfterDayCellEdit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void report(const QString& text) { m_displayMessage(text, true); }

    MessageSink m_displayMessage;
    QWidget* m_calendar = nullptr;
    QString m_fileName;
};

/// Resizes a control as its container does: the control is told of its new size at once,
/// also while hidden (Qt would hold the notice back until it is shown again).
void resizeControl(QWidget* control, const QSize& size);

} // namespace tidewell

#endif
