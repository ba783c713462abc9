#ifndef QUORVEX_LINETEXTBOX_P_H
#define QUORVEX_LINETEXTBOX_P_H

#include <quorvex/olecolor.h>
#include <quorvex/private/guardedchild_p.h>
#include <quorvex/quorvex_export.h>

#include <QLineEdit>

namespace quorvex {

/// A single-line text box.
///
/// KeyDown sees every key first and KeyPress every typed character (KeyAscii 8 for Backspace, 13
/// for Enter, 3 for Ctrl+C); a handler that sets the code to 0 swallows the key. Change comes on
/// every change of the text, by the user or by code. GotFocus and LostFocus mark the focus
/// entering and leaving the box within its window: a switch to another window, or a popup or
/// context menu of the box, takes the focus only for a while and reports neither.
class QUORVEX_AUTOTEST_EXPORT LineTextBox : public GuardedChild<QLineEdit>
{
    Q_OBJECT

public:
    explicit LineTextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QString& text) { QLineEdit::setText(text); }
    /// 0 for no limit.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    /// The caret, or the start of the selection, counted in characters from 0.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const { return int(selectedText().size()); }
    /// Selects from SelStart on; a length past the end selects to the end.
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    void setColors(OleColor back, OleColor fore);

Q_SIGNALS:
    void Change();
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_maxLength = 0;
    bool m_entered = false;
};

} // namespace quorvex

#endif
