#ifndef GALLERYWINDOW_H
#define GALLERYWINDOW_H

#include <quorvex/eventwatcher.h>

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QLabel;
class QMenu;
class NoteBookHost;

namespace quorvex {
class FormFile;
class NoteBook;
class UserControl;
} // namespace quorvex

namespace gallery {

/// The gallery's window: one form holding every control, File → Open and Save for the whole
/// form, a context menu on each control for its property pages, and a status line that shows
/// every event any control raises.
class GalleryWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget* parent = nullptr);
    ~GalleryWindow() override;

    /// Replaces the form with the one saved in the file. A file that cannot be read or made into
    /// controls is reported in a message box and the current form stays as it is.
    bool openForm(const QString& path);
    /// Shows the form the gallery makes in code, as yet unsaved.
    void newForm();
    /// Writes every control of the form to the file; a failure is reported in a message box.
    bool saveForm(const QString& path);
    /// The form as it stands, ready to be saved.
    quorvex::FormFile formFile() const;
    /// The file the form was opened from or last saved to; empty for a form not yet saved.
    QString formPath() const { return m_path; }

    /// The surface the controls sit on.
    QWidget* form() const { return m_form; }
    /// The controls of the form, in the order they are saved.
    QList<quorvex::UserControl*> controls() const;
    quorvex::UserControl* control(const QString& name) const;

    /// What the status line shows now, and every event it has shown, oldest first (the last 500).
    QString statusText() const;
    QStringList eventLog() const { return m_log; }

    /// The context menu of a control: its property pages and its About box.
    QMenu* contextMenuFor(quorvex::UserControl* control);
    /// The property window with the control's pages, modal; applied changes reach the control.
    void showPropertyPages(quorvex::UserControl* control);

private:
    void adopt(QWidget* form, const QList<quorvex::UserControl*>& controls);
    void fillNoteBookPages(quorvex::NoteBook* notebook);
    void reportEvent(QObject* sender, const QString& name, const QStringList& arguments);
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void updateTitle();

    QWidget* m_form = nullptr;
    QList<QPointer<quorvex::UserControl>> m_controls;
    std::vector<std::unique_ptr<NoteBookHost>> m_pageHosts;
    std::unique_ptr<quorvex::EventWatcher> m_watcher;
    QLabel* m_status;
    QStringList m_log;
    QString m_path;
};

} // namespace gallery

#endif
