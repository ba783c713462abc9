#ifndef TIDEWELL_FRMMDI_H
#define TIDEWELL_FRMMDI_H

#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace tidewell {

class frmChild;

/// The main window: calendar windows in an MDI area, the menus that drive the active one,
/// and a status line showing each calendar event for about a second.
class frmMDI : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    /// Shows text on the status line at once; with erase, "Ready" returns a second later.
    void DisplayMessage(const QString& text, bool erase);
    QString statusText() const;
    QTimer* statusTimer() const { return m_statusTimer; }

    QMdiArea* mdiArea() const { return m_mdi; }
    /// The active child window, or null.
    frmChild* ActiveForm() const;
    QList<frmChild*> childForms() const;

    /// MDI arrangements, numbered as the host numbers them.
    enum Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };
    void Arrange(Arrangement arrangement);

public Q_SLOTS:
    frmChild* mnuFileNew_Click();
    void mnuFilePrint_Click();
    void mnuFileProperties_Click();
    void mnuFileExit_Click();
    void mnuCalendarDayPicture_Click();
    void mnuCalendarMonthPicture_Click();
    void mnuCalendarEnable_Click();
    void mnuCalendarGridInset_Click();
    void mnuHelpAbout_Click();
    void tmrStatus_Timer();

private:
    QMenu* addMenu(const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = QKeySequence());
    void addSeparator(QMenu* menu, const char* name);
    void mnuFile_Click();
    void mnuCalendar_Click();
    void mnuWindow_Click();
    QWidget* activeCalendar() const;
    void printCalendar(frmChild* child);

    QMdiArea* m_mdi;
    QLabel* m_status;
    QTimer* m_statusTimer;
    QAction* m_print;
    QAction* m_preview;
    QAction* m_properties;
    QAction* m_dayPicture;
    QAction* m_monthPicture;
    QAction* m_enable;
    QAction* m_gridInset;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowEntries;
};

} // namespace tidewell

#endif
