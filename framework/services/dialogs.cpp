/*
 * Shows message boxes, input boxes and file-open dialogs through Qt's widget dialogs, and answers
 * without showing anything when the program runs without a QApplication. A message box style packs
 * the buttons in bits 0–2, the icon in bits 4–6 and the default button in bits 8–9; the helpers
 * below decode each part and map the clicked button back to a MsgBox answer. dialogs() hands out
 * an installed service or else a built-in default. openFile converts its "Description|pattern"
 * filter with qtFileFilter before use.
 */
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

namespace quorvex {

namespace {

// Widgets need a QApplication; a core or GUI-only application gets the no-widget answers.
bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Boxes without a title of their own show the program's name, as the classic boxes did.
QString boxTitle(const QString& title)
{
    if (!title.isEmpty())
        return title;
    // Fallback order: the display name, then the application name.
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

QMessageBox::Icon boxIcon(int style)
{
    // Example: style 36 is YesNo (4) plus Question (32); 36 & 0x70 gives 32, so the Question icon
    // shows.
    switch (style & 0x70) {
    case MsgBox::Critical: return QMessageBox::Critical;
    case MsgBox::Question: return QMessageBox::Question;
    case MsgBox::Exclamation: return QMessageBox::Warning;
    case MsgBox::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The buttons in the order they are added, which is the order bits 8–9 count in.
struct ButtonSet
{
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton escape; // NoButton: the box cannot be dismissed without a choice
};

ButtonSet boxButtons(int style)
{
    // Values 6 and 7 of the low bits fall to the OK-only set.
    switch (style & 0x7) {
    case MsgBox::OKCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
    case MsgBox::AbortRetryIgnore:
        return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::NoButton};
    case MsgBox::YesNoCancel: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
    case MsgBox::YesNo: return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::NoButton};
    case MsgBox::RetryCancel: return {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel};
    default: return {{QMessageBox::Ok}, QMessageBox::Ok};
    }
}

int answerCode(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgBox::Cancel;
    case QMessageBox::Abort: return MsgBox::Abort;
    case QMessageBox::Retry: return MsgBox::Retry;
    case QMessageBox::Ignore: return MsgBox::Ignore;
    case QMessageBox::Yes: return MsgBox::Yes;
    case QMessageBox::No: return MsgBox::No;
    // Ok and any other button read as MsgBox::OK.
    default: return MsgBox::OK;
    }
}

DialogService& defaultService()
{
    // Built on first use and kept for the whole run; it is never deleted or replaced.
    static DialogService service;
    return service;
}

DialogService*& installedService()
{
    // Null whenever the default is in use; setDialogService assigns through the returned
    // reference.
    static DialogService* service = nullptr;
    return service;
}

} // namespace

DialogService::~DialogService() = default;

int DialogService::messageBox(const QString& prompt, int style, const QString& title)
{
    // No widgets: the box counts as answered with OK.
    if (!haveWidgets())
        return MsgBox::OK;
    QMessageBox box(boxIcon(style), boxTitle(title), prompt, QMessageBox::NoButton, QApplication::activeWindow());
    const ButtonSet set = boxButtons(style);
    for (QMessageBox::StandardButton b : set.buttons)
        box.addButton(b);
    // Bits 8 and 9 choose the default button (first, second or third).
    const qsizetype defaultIndex = std::min<qsizetype>((style >> 8) & 0x3, set.buttons.size() - 1);
    // Example: style 0x201 is OKCancel with bits 8–9 giving 2; there are only two buttons, so the
    // index clamps to 1 and Cancel becomes the default.
    box.setDefaultButton(set.buttons.at(defaultIndex));
    // YesNo and AbortRetryIgnore keep no escape button, so Esc cannot close them without a choice.
    if (set.escape != QMessageBox::NoButton)
        box.setEscapeButton(set.escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // A box closed without a click answers with its escape button, or else its first button (Yes
    // for YesNo).
    if (!clicked)
        return answerCode(set.escape != QMessageBox::NoButton ? set.escape : set.buttons.constFirst());
    return answerCode(box.standardButton(clicked));
}

QString DialogService::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok)
{
    bool accepted = false;
    QString text;
    if (haveWidgets())
        text = QInputDialog::getText(QApplication::activeWindow(), boxTitle(title), prompt, QLineEdit::Normal,
                                     defaultText, &accepted);
    // ok is false, and the text empty, both on cancel and when there are no widgets.
    if (ok)
        *ok = accepted;
    return accepted ? text : QString();
}

QString DialogService::openFile(const FileDialogOptions& options)
{
    QString path;
    if (haveWidgets()) {
        QFileDialog dialog(QApplication::activeWindow(), options.title, options.initialDir);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QString filter = qtFileFilter(options.filter);
        if (!filter.isEmpty()) {
            const QStringList filters = filter.split(QStringLiteral(";;"));
            dialog.setNameFilters(filters);
            // filterIndex is 1-based; 0 or a number past the last entry selects the first filter.
            const qsizetype index = options.filterIndex - 1;
            dialog.selectNameFilter(filters.at(index >= 0 && index < filters.size() ? index : 0));
        }
        QString ext = options.defaultExt;
        // ".txt" and "txt" both give the suffix "txt".
        if (ext.startsWith(QLatin1Char('.')))
            ext.remove(0, 1);
        dialog.setDefaultSuffix(ext);
        if (!options.fileName.isEmpty())
            dialog.selectFile(options.fileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().constFirst();
            // Example: with ext "txt", a chosen "notes" becomes "notes.txt"; "notes.md" stays as
            // it is.
            if (!ext.isEmpty() && QFileInfo(path).suffix().isEmpty())
                path += QLatin1Char('.') + ext;
        }
    }
    // An empty path covers a cancel, an empty selection and the no-widget case alike.
    if (path.isEmpty() && options.cancelError)
        raiseError(ErrorCode::CancelSelected);
    return path;
}

void DialogService::beep()
{
    if (haveWidgets())
        QApplication::beep();
}

// A null dialog counts as rejected.
int DialogService::showModal(QDialog* dialog) { return dialog ? dialog->exec() : int(QDialog::Rejected); }

DialogService& dialogs()
{
    DialogService* service = installedService();
    return service ? *service : defaultService();
}

DialogService* setDialogService(DialogService* service)
{
    DialogService* previous = installedService();
    // Installing the default itself stores null, so the default is never kept as an installed
    // service; the return value is never null.
    installedService() = service == &defaultService() ? nullptr : service;
    return previous ? previous : &defaultService();
}

namespace {

/// The patterns of a list separated by semicolons, spaces or commas.
QStringList splitPatterns(const QString& list)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return list.split(separators, Qt::SkipEmptyParts);
}

/// Whether two pattern lists name the same patterns, in any order and letter case.
bool samePatterns(const QStringList& a, const QStringList& b)
{
    // Folding, sorting and removing duplicates make the comparison ignore order, letter case and
    // repeats.
    const auto folded = [](const QStringList& list) {
        QStringList out;
        for (const QString& p : list)
            out << p.toCaseFolded();
        out.sort();
        out.removeDuplicates();
        return out;
    };
    return folded(a) == folded(b);
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    // Even-numbered parts are descriptions and odd ones their patterns. Example: "Forms
    // (*.json)|*.json|All|*.*" gives "Forms (*.json);;All (*.*)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = splitPatterns(parts.at(i + 1));
        QString description = parts.at(i).trimmed();
        // A description that already shows its patterns ("Forms (*.json)") shows them once: Qt
        // reads the patterns from the last parentheses, separated by spaces.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')'))
            && samePatterns(splitPatterns(description.mid(open + 1, description.size() - open - 2)), patterns))
            description = description.left(open).trimmed();
        // Qt separates patterns by spaces, so "*.bmp;*.ico" becomes "(*.bmp *.ico)".
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // A description left without its pattern ("Icons (*.ico)") already reads as a Qt filter.
    if (parts.size() % 2 == 1 && parts.constLast().contains(QLatin1Char('(')))
        filters << parts.constLast().trimmed();
    // An empty filter gives "", and openFile then sets no name filters.
    return filters.join(QStringLiteral(";;"));
}

} // namespace quorvex
