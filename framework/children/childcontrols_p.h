#ifndef QUORVEX_CHILDCONTROLS_P_H
#define QUORVEX_CHILDCONTROLS_P_H

#include <quorvex/olecolor.h>
#include <quorvex/picture.h>
#include <quorvex/private/guardedchild_p.h>
#include <quorvex/quorvex_export.h>

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <vector>

namespace quorvex {

/// Thin adapters over Qt widgets that give the child-control event semantics the controls
/// rely on. Each keeps Qt's widget underneath, so layout, focus and styling stay Qt's.

/// A timer that ticks with Tick() every Interval milliseconds while Enabled.
class QUORVEX_AUTOTEST_EXPORT Timer : public QObject
{
    Q_OBJECT

public:
    explicit Timer(int intervalMs, QObject* parent = nullptr);
    bool Enabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);
    int Interval() const { return m_timer.interval(); }
    void setInterval(int ms) { m_timer.setInterval(ms); }

Q_SIGNALS:
    void Tick();

private:
    QTimer m_timer;
};

/// A multi-line text box: plain Enter inserts a line break; KeyDown sees every key first and
/// swallows it when the handler sets the key code to 0.
class QUORVEX_AUTOTEST_EXPORT TextBox : public GuardedScrollArea<QPlainTextEdit>
{
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    void setText(const QString& text);
    void setColors(OleColor back, OleColor fore);

Q_SIGNALS:
    void Change();
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

/// A label that can size itself to its caption and draw a single-line border.
class QUORVEX_AUTOTEST_EXPORT Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    void setBorderStyle(int style);
    void setColors(OleColor back, OleColor fore);

Q_SIGNALS:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_autoSize = false;
};

/// A list box with the multi-select modes 0 (none), 1 (simple) and 2 (extended). Besides
/// Click and DblClick (a double-click anywhere in the box, over an entry or not) it reports
/// keys, mouse input in twips of the box's own coordinates and scrolling. Removing or moving an
/// entry away leaves the box with no current entry; highlights of the other entries stay.
class QUORVEX_AUTOTEST_EXPORT ListBox : public GuardedScrollArea<QListWidget>
{
    Q_OBJECT

public:
    explicit ListBox(int multiSelect = 0, QWidget* parent = nullptr);
    int MultiSelect() const { return m_multiSelect; }
    /// Switches the mode; the highlights are cleared.
    void setMultiSelect(int multiSelect);
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    /// The current entry, -1 for none; setting it selects the entry and reports a click.
    int ListIndex() const;
    void setListIndex(int index);
    /// Sets the current entry (-1 for none) without a click and without touching highlights.
    void setCurrentQuietly(int index);
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 data);
    /// The index of the entry most recently added to the box, by AddItem or by a move; it
    /// follows that entry as others come and go, and is -1 once the entry itself is gone.
    int NewIndex() const { return m_newEntry.isValid() ? m_newEntry.row() : -1; }
    int SelCount() const { return selectedItems().size(); }
    /// The highlighted rows from the last to the first, read from the selection's ranges at once.
    std::vector<int> highlightedRows() const;
    /// Moves an entry, with its text and item data, to the end of another list box; the entry
    /// is not re-created.
    void moveEntryTo(int index, ListBox* target);
    /// Moves an entry to another row of this box, with its text and item data; it stays current
    /// and highlighted if it was, and is scrolled into view.
    void moveEntryWithin(int from, int to);
    /// Takes an entry out; the current entry stays with its entry and is none only when the
    /// taken entry was the current one.
    QListWidgetItem* takeEntry(int index);
    /// Appends entries with their item data in one step, as AddItem one by one would.
    void appendEntries(const QStringList& texts, const std::vector<qint32>& data);
    /// Removes entries as RemoveItem one by one would (the current entry is none when it went),
    /// changing the box once per run of neighbouring rows.
    void removeEntries(const std::vector<int>& rows);

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    /// Positions in twips of the box's own coordinates, frame included.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Scroll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// A change of the current entry made by code is no click.
    class Quiet;
    void removeRuns(std::vector<int> rows);
    void rebuildWithout(const std::vector<int>& rows);
    /// Sets the current entry as code does, leaving the view where it is.
    void setCurrentWithoutScrolling(int row);
    void emitMouse(void (ListBox::*signal)(int, int, double, double), const QMouseEvent* event);

    int m_multiSelect;
    QPersistentModelIndex m_newEntry;
    int m_quiet = 0;
    bool m_inDoubleClick = false;
    bool m_swallowClick = false;
    bool m_inKeyPress = false;
    /// A press or a key reached the list: the view may hold an entry a Shift+click extends a
    /// highlight from, which a rebuild of the list would forget.
    bool m_selectionAnchored = false;
};

/// A push button whose Click() also comes when code calls setValue(true).
class QUORVEX_AUTOTEST_EXPORT CommandButton : public GuardedChild<QPushButton>
{
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);
    void setValue(bool press);
    /// A graphical button shows its picture, at the picture's size, beside or instead of a caption.
    Picture picture() const { return m_picture; }
    void setPicture(const Picture& picture);

Q_SIGNALS:
    void Click();

protected:
    /// Draws the button from a copy of its look made the last time anything it shows changed.
    void paintEvent(QPaintEvent* event) override;

private:
    Picture m_picture;
    struct LookKey
    {
        int state = 0;
        int features = 0;
        QSize size;
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        qint64 palette = 0;
        QFont font;
        int direction = 0;
        const void* style = nullptr;
        qreal ratio = 0;
        friend bool operator==(const LookKey&, const LookKey&) = default;
    };
    LookKey m_lookKey;
    QPixmap m_look;
};

/// A scroll bar: Change() on every change of the value, by the user or by code; Scroll() while
/// the thumb is dragged, during which Value() gives the thumb's position. HScrollBar and
/// VScrollBar only fix the orientation.
class QUORVEX_AUTOTEST_EXPORT ScrollBar : public GuardedChild<QScrollBar>
{
    Q_OBJECT

public:
    int Value() const { return isSliderDown() ? sliderPosition() : value(); }
    void setValue(int v) { QScrollBar::setValue(v); }
    int Min() const { return minimum(); }
    void setMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void setMax(int v) { setMaximum(v); }
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int v) { setSingleStep(v); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int v) { setPageStep(v); }

Q_SIGNALS:
    void Change();
    void Scroll();
    void GotFocus();

protected:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);
    void focusInEvent(QFocusEvent* event) override;
};

class QUORVEX_AUTOTEST_EXPORT HScrollBar : public ScrollBar
{
    Q_OBJECT

public:
    explicit HScrollBar(QWidget* parent = nullptr)
        : ScrollBar(Qt::Horizontal, parent)
    {
    }
};

class QUORVEX_AUTOTEST_EXPORT VScrollBar : public ScrollBar
{
    Q_OBJECT

public:
    explicit VScrollBar(QWidget* parent = nullptr)
        : ScrollBar(Qt::Vertical, parent)
    {
    }
};

} // namespace quorvex

#endif
