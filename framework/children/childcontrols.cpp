#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/childlook_p.h>
#include <quorvex/private/surface_p.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace quorvex {

Timer::Timer(int intervalMs, QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setEnabled(bool enabled)
{
    if (enabled && !m_timer.isActive())
        m_timer.start();
    else if (!enabled)
        m_timer.stop();
}

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::Change);
}

void TextBox::setText(const QString& text)
{
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void TextBox::setColors(OleColor back, OleColor fore)
{
    applyChildColors(this, back, fore, QPalette::Base, QPalette::Text);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    int code = keyCode(event);
    const QPointer<TextBox> alive(this);
    Q_EMIT KeyDown(code, shiftCode(event->modifiers()));
    if (!alive)
        return;
    if (code == 0) {
        event->accept();
        return;
    }
    // A handler may have hidden the box; typing then goes nowhere.
    if (!isVisible())
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    Q_EMIT GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // The box's own context menu and a switch to another window take the focus only for a
    // while: the box has lost it when the focus moves elsewhere in its window.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    Q_EMIT LostFocus();
}

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    if (m_autoSize)
        adjustSize();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void Label::setBorderStyle(int style)
{
    setFrameShape(style == 1 ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
    if (m_autoSize)
        adjustSize();
}

void Label::setColors(OleColor back, OleColor fore)
{
    applyChildColors(this, back, fore, QPalette::Window, QPalette::WindowText);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

ListBox::ListBox(int multiSelect, QWidget* parent)
    : QListWidget(parent)
    , m_multiSelect(multiSelect)
{
    switch (multiSelect) {
    case 1: setSelectionMode(QAbstractItemView::MultiSelection); break;
    case 2: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
    default: setSelectionMode(QAbstractItemView::SingleSelection); break;
    }
    connect(this, &QListWidget::itemClicked, this, [this] { Q_EMIT Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT DblClick(); });
    // Keyboard moves of the current entry are clicks too, as the user sees them.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && hasFocus())
            Q_EMIT Click();
    });
}

void ListBox::AddItem(const QString& text, int index)
{
    if (index < 0 || index > count())
        index = count();
    insertItem(index, text);
    m_newIndex = index;
}

void ListBox::RemoveItem(int index) { delete takeItem(index); }

QString ListBox::List(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    if (QListWidgetItem* entry = item(index))
        entry->setText(text);
}

int ListBox::ListIndex() const { return currentRow(); }

void ListBox::setListIndex(int index)
{
    QSignalBlocker blocker(this);
    setCurrentRow(index);
    if (index >= 0 && m_multiSelect == 0)
        item(index)->setSelected(true);
    blocker.unblock();
    Q_EMIT Click();
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    if (QListWidgetItem* entry = item(index))
        entry->setSelected(selected);
}

qint32 ListBox::ItemData(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemData(int index, qint32 data)
{
    if (QListWidgetItem* entry = item(index))
        entry->setData(Qt::UserRole, data);
}

CommandButton::CommandButton(QWidget* parent)
    : CommandButton(QString(), parent)
{
}

void CommandButton::setPicture(const Picture& picture)
{
    m_picture = picture;
    setIcon(picture.isEmpty() ? QIcon() : QIcon(QPixmap::fromImage(picture.image())));
    if (!picture.isEmpty())
        setIconSize(picture.size());
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setValue(bool press)
{
    if (press)
        Q_EMIT Click();
}

HScrollBar::HScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    // The value moves when the thumb is released; while it is dragged only Scroll reports.
    setTracking(false);
    connect(this, &QScrollBar::valueChanged, this, &HScrollBar::Change);
    connect(this, &QScrollBar::sliderMoved, this, &HScrollBar::Scroll);
}

void HScrollBar::focusInEvent(QFocusEvent* event)
{
    QScrollBar::focusInEvent(event);
    Q_EMIT GotFocus();
}

} // namespace quorvex
