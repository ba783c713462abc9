#include <quorvex/private/childlook_p.h>
#include <quorvex/private/linetextbox_p.h>
#include <quorvex/private/surface_p.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace quorvex {

namespace {
// QLineEdit's own default limit, which stands for none.
constexpr int unlimitedLength = 32767;

bool isPassingFocusChange(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}
} // namespace

LineTextBox::LineTextBox(QWidget* parent)
    : GuardedChild(parent)
{
    connect(this, &QLineEdit::textChanged, this, &LineTextBox::Change);
}

void LineTextBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    QLineEdit::setMaxLength(m_maxLength == 0 ? unlimitedLength : m_maxLength);
}

int LineTextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void LineTextBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(qBound(0, start, int(text().size())));
}

void LineTextBox::setSelLength(int length)
{
    const int start = SelStart();
    setSelection(start, qBound(0, length, int(text().size()) - start));
}

void LineTextBox::setColors(OleColor back, OleColor fore)
{
    applyChildColors(this, back, fore, QPalette::Base, QPalette::Text);
}

void LineTextBox::keyPressEvent(QKeyEvent* event)
{
    const QPointer<LineTextBox> alive(this);
    int code = keyCode(event);
    Q_EMIT KeyDown(code, shiftCode(event->modifiers()));
    if (!alive)
        return;
    if (code == 0) {
        event->accept();
        return;
    }
    int ascii = keyAscii(event);
    if (ascii != 0) {
        const int typed = ascii;
        Q_EMIT KeyPress(ascii);
        if (!alive)
            return;
        if (ascii == 0) {
            // Kept from the text box. Enter and Escape, which a line edit leaves to its dialog,
            // still reach the dialog's default and cancel buttons.
            event->setAccepted(typed != '\r' && typed != 27);
            return;
        }
        // A handler that changed the character types its own.
        if (ascii != keyAscii(event) && QChar(ascii).isPrint()) {
            insert(QString(QChar(ascii)));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void LineTextBox::keyReleaseEvent(QKeyEvent* event)
{
    int code = keyCode(event);
    const QPointer<LineTextBox> alive(this);
    Q_EMIT KeyUp(code, shiftCode(event->modifiers()));
    if (alive)
        QLineEdit::keyReleaseEvent(event);
}

void LineTextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a popup is no entering, unless the focus was elsewhere.
    if (m_entered)
        return;
    m_entered = true;
    Q_EMIT GotFocus();
}

void LineTextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (isPassingFocusChange(event) || !m_entered)
        return;
    m_entered = false;
    Q_EMIT LostFocus();
}

} // namespace quorvex
