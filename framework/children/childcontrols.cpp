#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/childlook_p.h>
#include <quorvex/private/surface_p.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionButton>

#include <quorvex/units.h>

#include <algorithm>
#include <functional>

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
    : GuardedScrollArea(parent)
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

class ListBox::Quiet
{
public:
    explicit Quiet(ListBox* box)
        : m_box(box)
    {
        ++m_box->m_quiet;
    }
    ~Quiet() { --m_box->m_quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    ListBox* m_box;
};

ListBox::ListBox(int multiSelect, QWidget* parent)
    : GuardedScrollArea(parent)
    , m_multiSelect(-1)
{
    setMultiSelect(multiSelect);
    // MouseMove reports the pointer over the box with no button down too.
    viewport()->setMouseTracking(true);
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (!m_swallowClick)
            Q_EMIT Click();
    });
    // Keyboard moves of the current entry are clicks too, as the user sees them; a mouse press
    // reports its click on release.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && hasFocus() && m_quiet == 0 && m_inKeyPress)
            Q_EMIT Click();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ListBox::Scroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ListBox::Scroll);
}

void ListBox::setMultiSelect(int multiSelect)
{
    m_multiSelect = multiSelect;
    switch (multiSelect) {
    case 1: setSelectionMode(QAbstractItemView::MultiSelection); break;
    case 2: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
    default: setSelectionMode(QAbstractItemView::SingleSelection); break;
    }
    clearSelection();
}

void ListBox::AddItem(const QString& text, int index)
{
    if (index < 0 || index > count())
        index = count();
    const Quiet quiet(this);
    insertItem(index, text);
    m_newEntry = model()->index(index, 0);
}

QListWidgetItem* ListBox::takeEntry(int index)
{
    const Quiet quiet(this);
    const bool wasCurrent = index >= 0 && index == currentRow();
    QListWidgetItem* entry = takeItem(index);
    // Qt hands the current row on to a neighbour; a list box has none after losing it.
    if (wasCurrent)
        setCurrentQuietly(-1);
    return entry;
}

void ListBox::RemoveItem(int index) { delete takeEntry(index); }

void ListBox::Clear()
{
    const Quiet quiet(this);
    clear();
    m_selectionAnchored = false;
}

void ListBox::moveEntryTo(int index, ListBox* target)
{
    QListWidgetItem* entry = takeEntry(index);
    if (!entry || !target)
        return;
    const Quiet quiet(target);
    target->addItem(entry);
    target->m_newEntry = target->model()->index(target->count() - 1, 0);
}

void ListBox::moveEntryWithin(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    const Quiet quiet(this);
    // A moved row keeps its persistent index, so the current entry, the highlights and NewIndex
    // follow it.
    model()->moveRow(QModelIndex(), from, QModelIndex(), to > from ? to + 1 : to);
    scrollToItem(item(to));
}

namespace {

/// Qt's list model takes rows out one at a time, each moving every row after it, and tells the
/// view and the selection of each run; a rebuild costs each row about as much as 2,000 moves,
/// the news of a run about 6,000. The rows run from the last to the first.
bool rebuildIsCheaper(const std::vector<int>& rows, int count)
{
    qint64 moves = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        moves += count - 1 - rows[k] - qint64(k);
        if (k == 0 || rows[k] != rows[k - 1] - 1)
            moves += 6000;
    }
    return moves > 2000 * qint64(count);
}

} // namespace

void ListBox::removeRuns(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const Quiet quiet(this);
    const int current = currentRow();
    // Qt hands a removed current entry on to a neighbour midway and scrolls to it; only the
    // removals one run at a time show that. A rebuild forgets where a Shift+click would extend
    // the highlights from: rebuilt only where that start is not known yet or not used.
    const bool anchorKept = m_multiSelect == 2 && m_selectionAnchored;
    if (!anchorKept && !rows.empty() && rows.front() < count() && rows.back() >= 0
        && !std::binary_search(rows.begin(), rows.end(), current, std::greater<>())
        && rebuildIsCheaper(rows, count())) {
        rebuildWithout(rows);
        m_selectionAnchored = false;
        return;
    }
    bool currentGone = false;
    // From the last run to the first, so the rows of the runs still to go stay where they were.
    for (std::size_t k = 0; k < rows.size();) {
        std::size_t end = k + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] - 1)
            ++end;
        const int first = rows[end - 1];
        const int n = int(end - k);
        if (current >= first && current < first + n)
            currentGone = true;
        model()->removeRows(first, n);
        k = end;
    }
    // Qt hands the current row on to a neighbour; a list box has none after losing it.
    if (currentGone)
        setCurrentQuietly(-1);
}

void ListBox::rebuildWithout(const std::vector<int>& rows)
{
    // Entries carry a text and item data only; the rest is put back as the removals leave it.
    const int total = count();
    std::vector<char> gone(std::size_t(total), 0);
    for (int row : rows)
        gone[std::size_t(row)] = 1;
    std::vector<char> highlighted(std::size_t(total), 0);
    for (int row : highlightedRows())
        highlighted[std::size_t(row)] = 1;
    std::vector<int> newRow(std::size_t(total), -1);
    const qsizetype kept = total - qsizetype(rows.size());
    QStringList texts;
    std::vector<qint32> data;
    texts.reserve(kept);
    data.reserve(std::size_t(kept));
    std::vector<std::pair<int, int>> highlights;
    for (int row = 0; row < total; ++row) {
        if (gone[std::size_t(row)])
            continue;
        const int to = int(texts.size());
        newRow[std::size_t(row)] = to;
        const QListWidgetItem* entry = item(row);
        texts << entry->text();
        data.push_back(entry->data(Qt::UserRole).toInt());
        if (!highlighted[std::size_t(row)])
            continue;
        // Neighbouring highlights make one range, as the removals leave them.
        if (!highlights.empty() && highlights.back().second == to - 1)
            highlights.back().second = to;
        else
            highlights.emplace_back(to, to);
    }
    const auto mapped = [&](int row) { return row >= 0 && row < total ? newRow[std::size_t(row)] : -1; };
    const int current = mapped(currentRow());
    const int newEntry = mapped(NewIndex());
    // One removal of every row leaves the scroll bars as they are until the next layout, as the
    // removals do; rows taken from the front move none after them, and the list keeps its storage.
    model()->removeRows(0, total);
    addItems(texts);
    for (std::size_t k = 0; k < data.size(); ++k)
        if (data[k] != 0)
            item(int(k))->setData(Qt::UserRole, data[k]);
    // Setting the current entry back is no move of the user's: the view stays where it is.
    if (current >= 0)
        setCurrentWithoutScrolling(current);
    QItemSelection selection;
    for (const auto& [first, last] : highlights)
        selection.select(model()->index(first, 0), model()->index(last, 0));
    selectionModel()->select(selection, QItemSelectionModel::Select);
    // Removals commit the highlights: a Shift+click replaces only what it selected itself.
    selectionModel()->select(QItemSelection(), QItemSelectionModel::Select);
    m_newEntry = newEntry >= 0 ? QPersistentModelIndex(model()->index(newEntry, 0)) : QPersistentModelIndex();
}

void ListBox::setCurrentWithoutScrolling(int row)
{
    const Quiet quiet(this);
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolls);
}

void ListBox::appendEntries(const QStringList& texts, const std::vector<qint32>& data)
{
    if (texts.isEmpty())
        return;
    const Quiet quiet(this);
    const int start = count();
    addItems(texts);
    for (std::size_t k = 0; k < data.size() && k < std::size_t(texts.size()); ++k)
        if (data[k] != 0)
            item(start + int(k))->setData(Qt::UserRole, data[k]);
    m_newEntry = model()->index(count() - 1, 0);
}

std::vector<int> ListBox::highlightedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListBox::removeEntries(const std::vector<int>& rows) { removeRuns(rows); }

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

void ListBox::setCurrentQuietly(int index)
{
    const Quiet quiet(this);
    // Without multi-select the highlight is the current entry.
    const auto command = m_multiSelect != 0 ? QItemSelectionModel::NoUpdate
        : index >= 0                        ? QItemSelectionModel::ClearAndSelect
                                            : QItemSelectionModel::Clear;
    selectionModel()->setCurrentIndex(index >= 0 ? model()->index(index, 0) : QModelIndex(), command);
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

void ListBox::keyPressEvent(QKeyEvent* event)
{
    m_selectionAnchored = true;
    int code = keyCode(event);
    const QPointer<ListBox> alive(this);
    Q_EMIT KeyDown(code, shiftCode(event->modifiers()));
    if (!alive)
        return;
    if (code == 0) {
        event->accept();
        return;
    }
    if (!event->text().isEmpty()) {
        int ascii = event->text().at(0).unicode();
        Q_EMIT KeyPress(ascii);
        if (!alive)
            return;
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    m_inKeyPress = true;
    QListWidget::keyPressEvent(event);
    if (alive)
        m_inKeyPress = false;
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    // Qt makes the first entry current when the focus arrives; a list box keeps having none
    // until the user picks one.
    const bool hadNone = currentRow() < 0;
    {
        const Quiet quiet(this);
        QListWidget::focusInEvent(event);
    }
    if (hadNone && currentRow() >= 0)
        setCurrentQuietly(-1);
}

void ListBox::keyReleaseEvent(QKeyEvent* event)
{
    int code = keyCode(event);
    const QPointer<ListBox> alive(this);
    Q_EMIT KeyUp(code, shiftCode(event->modifiers()));
    if (alive)
        QListWidget::keyReleaseEvent(event);
}

void ListBox::emitMouse(void (ListBox::*signal)(int, int, double, double), const QMouseEvent* event)
{
    // The view hands on its viewport's events; the box's own coordinates include the frame.
    const QPointF at = event->position() + viewport()->pos();
    const int button = signal == &ListBox::MouseMove ? mouseButtonCode(event->buttons())
                                                     : mouseButtonCode(event->button());
    Q_EMIT(this->*signal)(button, shiftCode(event->modifiers()), pixelsToTwips(at.x()), pixelsToTwips(at.y()));
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    m_selectionAnchored = true;
    // The second press of a double-click arrives as the double-click alone.
    if (!m_inDoubleClick) {
        m_swallowClick = false;
        const QPointer<ListBox> alive(this);
        emitMouse(&ListBox::MouseDown, event);
        if (!alive)
            return;
    }
    QListWidget::mousePressEvent(event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointer<ListBox> alive(this);
    emitMouse(&ListBox::MouseMove, event);
    if (alive)
        QListWidget::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointer<ListBox> alive(this);
    emitMouse(&ListBox::MouseUp, event);
    if (!alive)
        return;
    QListWidget::mouseReleaseEvent(event);
    if (alive)
        m_swallowClick = false;
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports a double-click only over an entry; the box reports it anywhere, and the release
    // that ends it is no click (the entry under it may have moved away meanwhile).
    const QPointer<ListBox> alive(this);
    m_inDoubleClick = true;
    QListWidget::mouseDoubleClickEvent(event);
    if (!alive)
        return;
    m_inDoubleClick = false;
    m_swallowClick = true;
    if (event->button() == Qt::LeftButton)
        Q_EMIT DblClick();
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
    : GuardedChild(caption, parent)
{
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setValue(bool press)
{
    if (press)
        Q_EMIT Click();
}

void CommandButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    const LookKey key{int(option.state),
                      int(option.features),
                      option.rect.size(),
                      option.text,
                      option.icon.cacheKey(),
                      option.iconSize,
                      option.palette.cacheKey(),
                      font(),
                      int(option.direction),
                      style(),
                      ratio};
    // A repaint of the same look (the parent redrawn around it, a resize that kept its size)
    // copies it instead of asking the style again.
    if (!(key == m_lookKey) || m_look.isNull()) {
        m_look = QPixmap(option.rect.size() * ratio);
        m_look.setDevicePixelRatio(ratio);
        m_look.fill(Qt::transparent);
        QPainter painter(&m_look);
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        painter.end();
        m_lookKey = key;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_look);
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : GuardedChild(orientation, parent)
{
    // The value moves when the thumb is released; while it is dragged only Scroll reports.
    setTracking(false);
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::Change);
    connect(this, &QScrollBar::sliderMoved, this, &ScrollBar::Scroll);
}

void ScrollBar::focusInEvent(QFocusEvent* event)
{
    QScrollBar::focusInEvent(event);
    Q_EMIT GotFocus();
}

} // namespace quorvex
