// PickList: two list boxes over one item collection, the move buttons between them, the
// members that pass an entry's side and index on to its list, and the bag.
#include "picklist_p.h"
#include "picklistcollection_p.h"

#include <quorvex/aboutbox.h>
#include <quorvex/errors.h>
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/private/oledragdrop_p.h>
#include <quorvex/private/selfdrawncontrol_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include <QPainter>

#include <algorithm>
#include <vector>

namespace quorvex {

namespace {

// Registers, at static initialisation, the factory that makes a PickList for the class name.
const bool registered = registerControlClass(QStringLiteral("Quorvex.PickList"),
                                             [](QWidget* parent) { return new PickList(parent); });

// Sizes of the buttons, in twips; they keep them whatever the control's size.
constexpr int buttonWidth = 375;
constexpr int buttonHeight = 255;

// Twips to the nearest whole pixel.
int px(double twips) { return nearest(twipsToPixels(twips)); }

/// A Side outside 0..1 goes back to the caller, before anything changes.
void checkSide(int side, const char* procedure)
{
    // Side is checked before any guard, so this error goes to the caller as an Error in the named
    // procedure instead of being handled inside the control.
    if (side != CPLListCol::lsLeft && side != CPLListCol::lsRight)
        throw Error(ErrorCode::UserBase, QStringLiteral("Invalid side was specified. Legal values are 0, 1"))
            .inProcedure(QString::fromLatin1(procedure));
}

// The 32 × 32 icon of the About box: two lists with an arrow between them.
Picture makeIcon()
{
    // The two list outlines at x 1 and 20, a navy bar in the left one and a black arrowhead
    // pointing right between them, on a transparent background.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 3, 11, 26);
    p.drawRect(20, 3, 11, 26);
    p.fillRect(2, 8, 10, 3, QColor(0, 0, 128));
    p.setBrush(Qt::black);
    const QPoint arrow[] = {QPoint(14, 12), QPoint(18, 16), QPoint(14, 20)};
    p.drawPolygon(arrow, 3);
    p.end();
    return Picture::fromImage(image);
}

// Texts equal but for letter case, as the filter compares them, without folding a copy of each.
constexpr char16_t foldedAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Hashes a text as if it were case folded, without building a folded copy: ASCII characters fold
// through foldedAscii, and any other character folds as a whole code point through
// QChar::toCaseFolded.
struct FoldedHash
{
    std::size_t operator()(QStringView text) const noexcept
    {
        std::size_t hash = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            // Most texts are ASCII, whose folding needs no look-up.
            if (c < 0x80) {
                // Each step multiplies by 1000003 and xors in the next folded character; for "Ab",
                // the hash is 97 after "A" and then 97 × 1000003 xor 98, wrapping in size_t.
                hash = hash * 1000003u ^ foldedAscii(char16_t(c));
                continue;
            }
            // A valid surrogate pair is combined into one code point before folding; a lone
            // surrogate is folded on its own.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            hash = hash * 1000003u ^ QChar::toCaseFolded(c);
        }
        return hash;
    }
};

struct FoldedEqual
{
    // Texts of different lengths never compare equal; most neighbours in a bucket differ so.
    bool operator()(QStringView a, QStringView b) const noexcept
    {
        if (a.size() != b.size())
            return false;
        // ASCII folds by itself; from the first other character on, Qt compares the rest.
        for (qsizetype i = 0; i < a.size(); ++i) {
            const char16_t x = a[i].unicode();
            const char16_t y = b[i].unicode();
            // The ASCII prefix has already matched, so only the rest, from the first non-ASCII
            // unit on, goes to Qt's case-insensitive comparison.
            if (x >= 0x80 || y >= 0x80)
                return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
            if (foldedAscii(x) != foldedAscii(y))
                return false;
        }
        return true;
    }
};

// The texts of one list, looked up without regard to letter case. Kept as one array sorted by
// hash rather than a node per text: a filter reads thousands of texts once and looks each up once.
class FoldedTexts
{
public:
    void reserve(std::size_t n) { m_texts.reserve(n); }
    // Appends with the hash already computed and leaves sorting to the next contains, so a run of
    // inserts sorts only once.
    void insert(const QString& text)
    {
        m_texts.push_back({FoldedHash{}(text), text});
        m_sorted = false;
    }
    void clear() { m_texts.clear(); }
    bool empty() const { return m_texts.empty(); }
    // The first lookup after an insert sorts by hash; this is why the members are mutable.
    // lower_bound finds the first entry with the same hash, and the run with that hash is checked
    // with FoldedEqual, because different texts can share a hash.
    bool contains(QStringView text) const
    {
        if (!m_sorted) {
            std::sort(m_texts.begin(), m_texts.end(), [](const Hashed& a, const Hashed& b) { return a.hash < b.hash; });
            m_sorted = true;
        }
        const std::size_t hash = FoldedHash{}(text);
        auto it = std::lower_bound(m_texts.begin(), m_texts.end(), hash,
                                   [](const Hashed& a, std::size_t h) { return a.hash < h; });
        for (; it != m_texts.end() && it->hash == hash; ++it)
            if (FoldedEqual{}(it->text, text))
                return true;
        return false;
    }

private:
    struct Hashed
    {
        std::size_t hash;
        QString text;
    };
    mutable std::vector<Hashed> m_texts;
    // An empty array counts as sorted.
    mutable bool m_sorted = true;
};

} // namespace

PickListPrivate::PickListPrivate(PickList* control)
    : UserControlPrivate(control, QStringLiteral("QvPickList"))
{
}

CPLListCol& PickListPrivate::itemCol()
{
    // The collection is connected as soon as it is made, so its Add, Remove and SelectChanged
    // always reach the lists.
    if (!items) {
        items = std::make_shared<CPLListCol>();
        connectItems();
    }
    return *items;
}

void PickListPrivate::connectItems()
{
    Q_Q(PickList);
    CPLListCol* col = items.get();
    // qOverload picks the signal overload of Add and of Remove. Using q as the context ends each
    // connection when the control is destroyed.
    QObject::connect(col, qOverload<qint16, bool>(&CPLListCol::Add), q,
                     [this](qint16 index, bool selected) { itemsAdd(index, selected); });
    QObject::connect(col, qOverload<qint16, bool>(&CPLListCol::Remove), q,
                     [this](qint16 relIndex, bool selected) { itemsRemove(relIndex, selected); });
    QObject::connect(col, &CPLListCol::SelectChanged, q, [this](qint32 side, qint16 oldIndex, qint16 newIndex) {
        itemsSelectChanged(side, oldIndex, newIndex);
    });
}

void PickListPrivate::connectList(int side)
{
    Q_Q(PickList);
    // Forwards each list-box and drag-and-drop event as the control's event of the same name, with
    // the side first. Each runs inside guard under listName(side), an underscore and the event
    // name. Arguments are narrowed to qint16, and mouse positions are rounded.
    ListBox* box = lists[side];
    const QString name = listName(side);
    const auto handler = [this, name](const char* event, auto&& body) {
        guard(module, name + QLatin1Char('_') + QLatin1String(event), body);
    };
    QObject::connect(box, &ListBox::Click, q, [=, this] { handler("Click", [&] { Q_EMIT q->Click(side); }); });
    // The double-click is not wrapped here, because listDblClick runs its own guard.
    QObject::connect(box, &ListBox::DblClick, q, [this, side] { listDblClick(side); });
    QObject::connect(box, &ListBox::Scroll, q, [=, this] { handler("Scroll", [&] { Q_EMIT q->Scroll(side); }); });
    QObject::connect(box, &ListBox::KeyDown, q, [=, this](int& code, int shift) {
        handler("KeyDown", [&] {
            // lifeline tells whether the control still exists after the host's handler has run;
            // nothing after the emit touches it otherwise.
            const auto alive = lifeline();
            Q_EMIT q->KeyDown(side, narrowed<qint16>(code), narrowed<qint16>(shift));
            // Enter moves the current entry, as a double-click does; the list keeps a current
            // entry for the keys that follow.
            const int current = alive ? lists[side]->ListIndex() : -1;
            // Ctrl+Up and Ctrl+Down order the picked list while its order buttons are shown.
            if (alive && side == 1 && showOrderButtons && shift == 2 && (code == 38 || code == 40)) {
                const int step = code == 38 ? -1 : 1;
                // Clearing code hands the list box back a key code of 0, so the keystroke does not
                // also move its current entry.
                code = 0;
                stepPicked(step);
                return;
            }
            if (code == 13 && shift == 0 && current >= 0) {
                // The entry moves to the other list; restoreCurrent then puts the current entry on
                // the row that moved up into its place, or on the new last row.
                moveEntry(side, current);
                if (!alive)
                    return;
                restoreCurrent(side, current);
                code = 0;
            }
        });
    });
    QObject::connect(box, &ListBox::KeyPress, q, [=, this](int& ascii) {
        handler("KeyPress", [&] { Q_EMIT q->KeyPress(side, narrowed<qint16>(ascii)); });
    });
    QObject::connect(box, &ListBox::KeyUp, q, [=, this](int& code, int shift) {
        handler("KeyUp", [&] { Q_EMIT q->KeyUp(side, narrowed<qint16>(code), narrowed<qint16>(shift)); });
    });
    QObject::connect(box, &ListBox::MouseDown, q, [=, this](int button, int shift, double x, double y) {
        handler("MouseDown", [&] {
            Q_EMIT q->MouseDown(side, narrowed<qint16>(button), narrowed<qint16>(shift), nearest(x), nearest(y));
        });
    });
    QObject::connect(box, &ListBox::MouseUp, q, [=, this](int button, int shift, double x, double y) {
        handler("MouseUp", [&] {
            Q_EMIT q->MouseUp(side, narrowed<qint16>(button), narrowed<qint16>(shift), nearest(x), nearest(y));
        });
    });
    QObject::connect(box, &ListBox::MouseMove, q, [=, this](int button, int shift, double x, double y) {
        handler("MouseMove", [&] {
            qint16 b = narrowed<qint16>(button);
            qint16 s = narrowed<qint16>(shift);
            float fx = float(x);
            float fy = float(y);
            Q_EMIT q->MouseMove(side, b, s, fx, fy);
        });
    });

    OleDragDrop* ole = dragDrop[side];
    // Drag-and-drop events pass their reference arguments through unchanged, so what a host's
    // handler writes into effect or the cursor flags reaches OleDragDrop.
    QObject::connect(ole, &OleDragDrop::OLECompleteDrag, q, [=, this](qint32& effect) {
        handler("OLECompleteDrag", [&] { Q_EMIT q->OLECompleteDrag(side, effect); });
    });
    QObject::connect(ole, &OleDragDrop::OLEDragDrop, q,
                     [=, this](DataObject*& data, qint32& effect, qint16& button, qint16& shift, float& x, float& y) {
                         handler("OLEDragDrop",
                                 [&] { Q_EMIT q->OLEDragDrop(side, data, effect, button, shift, x, y); });
                     });
    QObject::connect(
        ole, &OleDragDrop::OLEDragOver, q,
        [=, this](DataObject*& data, qint32& effect, qint16& button, qint16& shift, float& x, float& y, qint16& state) {
            handler("OLEDragOver", [&] { Q_EMIT q->OLEDragOver(side, data, effect, button, shift, x, y, state); });
        });
    QObject::connect(ole, &OleDragDrop::OLEGiveFeedback, q, [=, this](qint32& effect, bool& defaultCursors) {
        handler("OLEGiveFeedback", [&] { Q_EMIT q->OLEGiveFeedback(side, effect, defaultCursors); });
    });
    QObject::connect(ole, &OleDragDrop::OLESetData, q, [=, this](DataObject*& data, qint16& format) {
        handler("OLESetData", [&] { Q_EMIT q->OLESetData(side, data, format); });
    });
    QObject::connect(ole, &OleDragDrop::OLEStartDrag, q, [=, this](DataObject*& data, qint32& allowed) {
        handler("OLEStartDrag", [&] { Q_EMIT q->OLEStartDrag(side, data, allowed); });
    });
}

// ---- Collection events ----

void PickListPrivate::itemsAdd(qint16 index, bool selected)
{
    Q_Q(PickList);
    guard(module, QStringLiteral("Items_Add"), [&] {
        // index is the item's absolute position in the collection, counted from 1; the entry goes
        // to the end of its side's list, and ItemAdd reports index − 1.
        const CPLListItem* item = items->Item(index);
        if (!item)
            raiseError(ErrorCode::ObjectNotSet);
        ListBox* box = lists[selected ? 1 : 0];
        box->AddItem(item->Name());
        box->setItemData(box->NewIndex(), item->ItemData());
        // The per-side counters record every change to a list's texts; GoFilter compares them to
        // know when to read the other list again.
        ++changes[selected ? 1 : 0];
        Q_EMIT q->ItemAdd(qint16(index - 1));
    });
}

void PickListPrivate::itemsRemove(qint16 relIndex, bool selected)
{
    Q_Q(PickList);
    guard(module, QStringLiteral("Items_Remove"), [&] {
        // While listsDeferred is set, the caller updates the lists itself in one step, so only the
        // counter and the event go ahead.
        if (!listsDeferred)
            lists[selected ? 1 : 0]->RemoveItem(relIndex - 1);
        ++changes[selected ? 1 : 0];
        Q_EMIT q->ItemRemove(qint16(relIndex - 1));
    });
}

void PickListPrivate::itemsSelectChanged(qint32 side, qint16 oldIndex, qint16 newIndex)
{
    Q_Q(PickList);
    guard(module, QStringLiteral("Items_SelectChanged"), [&] {
        // joined is the list the item now belongs to and left is the list it came from; oldIndex
        // is the entry's 0-based row there before it moved.
        ListBox* joined = lists[side == CPLListCol::lsRight ? 1 : 0];
        ListBox* left = lists[side == CPLListCol::lsRight ? 0 : 1];
        if (!listsDeferred) {
            if (oldIndex < 0 || oldIndex >= left->count())
                raiseError(ErrorCode::SubscriptOutOfRange);
            left->moveEntryTo(oldIndex, joined);
        }
        // Both counters move because both lists changed.
        ++changes[0];
        ++changes[1];
        Q_EMIT q->SideChange(side, newIndex);
    });
}

// ---- Helpers ----

bool PickListPrivate::validIndex(int side, int index)
{
    // Returns false when the index is outside 0 .. count − 1; the range error is raised inside
    // guard.
    return guard(module, QStringLiteral("ValidIndex"), [&] {
        if (index < 0 || index >= lists[side]->count())
            raiseError(ErrorCode::SubscriptOutOfRange);
    });
}

CPLListItem& PickListPrivate::itemBySide(int side, int relIndex)
{
    // relIndex counts from 1 within one side.
    CPLListItem* item = itemCol().ItemBySide(side, relIndex);
    if (!item)
        raiseError(ErrorCode::ObjectNotSet);
    return *item;
}

void PickListPrivate::moveEntry(int side, int index)
{
    CPLListItem& item = itemBySide(side, index + 1);
    // Setting Selected to whether the entry is on the left sends it to the other side; the lists
    // follow through the collection's SelectChanged.
    item.setSelected(side == CPLListCol::lsLeft);
}

void PickListPrivate::restoreCurrent(int side, int before)
{
    ListBox* box = lists[side];
    // Acts only when the list has lost its current entry and had one before. For example, when row
    // 4 of five moves away, four rows remain, so 4 is not below 4 and the current entry becomes
    // row 3, the last.
    if (box->ListIndex() != -1 || before == -1)
        return;
    if (before < box->count())
        box->setCurrentQuietly(before);
    else if (box->count() > 0)
        box->setCurrentQuietly(box->count() - 1);
}

void PickListPrivate::reorderEntry(int side, int from, int to)
{
    Q_Q(PickList);
    if (from == to)
        return;
    // The item moves within its side as the entry within its list: both orders stay the same.
    CPLInternal::moveOnSide(itemCol(), side == CPLListCol::lsRight, from + 1, to + 1);
    // The collection item moves first and the list entry second, keeping the side's items and the
    // list's rows in the same order.
    lists[side]->moveEntryWithin(from, to);
    ++changes[side];
    Q_EMIT q->OrderChange(side, qint16(from), qint16(to));
}

void PickListPrivate::stepPicked(int step)
{
    ListBox* box = lists[1];
    const int current = box->ListIndex();
    const int to = current + step;
    // Only the picked list is ordered; a step off either end, or a step with no current entry,
    // does nothing.
    if (current < 0 || to < 0 || to >= box->count())
        return;
    reorderEntry(1, current, to);
}

int PickListPrivate::orderButtonWidth() const
{
    // As wide as the move buttons, or as the wider caption needs in the buttons' font.
    int needed = 0;
    for (const CommandButton* button : cmdOrder)
        if (button)
            needed = std::max(needed, button->fontMetrics().horizontalAdvance(button->text()) + 12);
    // The caption width plus 12 pixels of margin, in twips, but never narrower than the move
    // buttons.
    return std::max(buttonWidth, nearest(pixelsToTwips(needed)));
}

// 60 twips of gap plus the button width, and only while the order buttons are shown; sizeHint and
// arrangeLists both take it off.
int PickListPrivate::orderReserve() const { return showOrderButtons ? orderButtonWidth() + 60 : 0; }

void PickListPrivate::makeOrderButtons()
{
    Q_Q(PickList);
    // The buttons are made once; hiding them later only changes their visibility.
    if (cmdOrder[0])
        return;
    const QString captions[] = {PickList::tr("Up"), PickList::tr("Down")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new CommandButton(captions[i], q);
        button->setObjectName(QStringLiteral("cmdOrder(%1)").arg(i));
        button->setAccessibleName(captions[i]);
        button->hide();
        QObject::connect(button, &CommandButton::Click, q, [this, i] {
            guard(module, QStringLiteral("cmdOrder_Click"), [&] { stepPicked(i == 0 ? -1 : 1); });
        });
        cmdOrder[i] = button;
    }
    // After the picked list in the tab order, as they stand after it.
    QWidget::setTabOrder(lists[1], cmdOrder[0]);
    QWidget::setTabOrder(cmdOrder[0], cmdOrder[1]);
    // Whatever changes the picked list's entries or its current entry may change what can move.
    ListBox* box = lists[1];
    const auto update = [this] { updateOrderButtons(); };
    // Any of these model or selection changes can change whether Up or Down can move, so each one
    // updates the buttons.
    QObject::connect(box->selectionModel(), &QItemSelectionModel::currentChanged, q, update);
    QAbstractItemModel* model = box->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, q, update);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, q, update);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, q, update);
    QObject::connect(model, &QAbstractItemModel::modelReset, q, update);
}

void PickListPrivate::updateOrderButtons()
{
    if (!cmdOrder[0])
        return;
    const int current = lists[1]->ListIndex();
    const int count = lists[1]->count();
    // For example, with three entries and row 2 current, Up is enabled and Down is not; both stay
    // disabled while the control is disabled.
    cmdOrder[0]->setEnabled(enabled && current > 0 && current < count);
    cmdOrder[1]->setEnabled(enabled && current >= 0 && current + 1 < count);
}

void PickListPrivate::removeEntry(int side, int index)
{
    // Both lists' current rows are noted before the removal, which can clear them.
    const int before[2] = {lists[0]->ListIndex(), lists[1]->ListIndex()};
    if (!validIndex(side, index))
        return;
    const auto alive = lifeline();
    // The row counts from 0, the side's relative index from 1, and Remove takes the absolute
    // index; the list entry goes through itemsRemove.
    itemCol().Remove(itemCol().AbsIndex(side, index + 1));
    if (!alive)
        return;
    restoreCurrent(0, before[0]);
    restoreCurrent(1, before[1]);
}

void PickListPrivate::moveInBulk(int side, const std::vector<int>& rows)
{
    // The items hold what their entries show: the arrivals are read from them.
    QStringList texts;
    std::vector<qint32> data;
    texts.reserve(qsizetype(rows.size()));
    data.reserve(rows.size());
    {
        // While the scope holds listsDeferred, itemsSelectChanged leaves the lists alone, so each
        // item changes side one at a time but each list changes once. Rows are taken in the given
        // order, and moveAll passes them from last to first, so moving an item off the side does
        // not shift the rows still to come.
        const ReentryScope scope(q_func(), listsDeferred);
        for (int row : rows) {
            CPLListItem& item = itemBySide(side, row + 1);
            texts << item.Name();
            data.push_back(item.ItemData());
            item.setSelected(side == CPLListCol::lsLeft);
        }
    }
    // The source list loses the rows, and the other list gains the texts and data that were read
    // from the items.
    lists[side]->removeEntries(rows);
    lists[1 - side]->appendEntries(texts, data);
}

void PickListPrivate::moveHighlighted(int side)
{
    ListBox* box = lists[side];
    const int current = box->ListIndex();
    // Nobody hears the moves one by one: the lists change once each.
    if (!heard(&PickList::SideChange)) {
        moveInBulk(side, box->highlightedRows());
        restoreCurrent(side, current);
        return;
    }
    const auto alive = lifeline();
    // From the last row to the first, so moving a row never shifts a row not yet visited.
    for (int b = box->count() - 1; b >= 0; --b) {
        // A handler of SideChange may have emptied the list meanwhile.
        if (b >= box->count())
            continue;
        if (box->Selected(b)) {
            moveEntry(side, b);
            if (!alive)
                return;
        }
    }
    restoreCurrent(side, current);
}

void PickListPrivate::moveAll(int side)
{
    if (!heard(&PickList::SideChange)) {
        // Rows count down, so for three entries the order is {2, 1, 0}.
        std::vector<int> rows(std::size_t(lists[side]->count()));
        for (std::size_t k = 0; k < rows.size(); ++k)
            rows[k] = int(rows.size() - 1 - k);
        moveInBulk(side, rows);
        return;
    }
    const auto alive = lifeline();
    for (int n = lists[side]->count(); n >= 1; --n) {
        // A SideChange handler may have shortened the list, so n is clamped to the current count
        // at each step.
        n = std::min(n, int(lists[side]->count()));
        if (n < 1)
            break;
        moveEntry(side, n - 1);
        if (!alive)
            return;
    }
}

void PickListPrivate::listDblClick(int side)
{
    Q_Q(PickList);
    guard(module, listName(side) + QStringLiteral("_DblClick"), [&] {
        const auto alive = lifeline();
        const int current = lists[side]->ListIndex();
        // The current entry moves first, and DblClick follows unless a handler has destroyed the
        // control meanwhile.
        if (current >= 0)
            moveEntry(side, current);
        if (alive)
            Q_EMIT q->DblClick(side);
    });
}

void PickListPrivate::rebuild()
{
    for (ListBox* box : lists)
        box->Clear();
    ++changes[0];
    ++changes[1];
    // The drag and drop modes are applied here, which is where setOLEDragMode and setOLEDropMode
    // take effect.
    for (OleDragDrop* ole : dragDrop) {
        ole->setDragMode(oleDragMode);
        ole->setDropMode(oleDropMode);
    }
    if (!items)
        return;
    // The lists are refilled in collection order, each item going to the list of its side.
    CPLInternal::forEach(*items, [this](const CPLListItem& item) {
        ListBox* box = lists[item.Selected() ? 1 : 0];
        box->AddItem(item.Name());
        box->setItemData(box->NewIndex(), item.ItemData());
    });
}

void PickListPrivate::arrangeLists()
{
    Q_Q(PickList);
    // 495 twips between the lists: the button width plus 60 on each side.
    const int gap = nearest(buttonWidth + 120);
    // For example, with ScaleWidth 5295 and no order buttons, each list is (5295 − 495) / 2 = 2400
    // twips wide; a width below zero becomes zero.
    const int width = std::max(0, intDiv(nearest(q->ScaleWidth() - orderReserve() - gap), 2));
    const double height = q->ScaleHeight();
    moveTwips(lists[0], 0, 0, width, height);
    moveTwips(lists[1], widthTwips(lists[0]) + gap, 0, width, height);
}

void PickListPrivate::layout()
{
    Q_Q(PickList);
    if (resizing)
        return;
    // Resizing the control at the end calls userControlResize again, and the resizing flag turns
    // that nested call into a no-op.
    const ReentryScope scope(q, resizing);
    tolerate([&] { arrangeLists(); });
    tolerate([&] {
        const int mid = intDiv(nearest(q->ScaleHeight()), 2);
        const int x = nearest(widthTwips(lists[0]) + 60);
        const int h = buttonHeight;
        const int step = h + 60;
        // The buttons stack 315 twips apart. With mid at 1200 and Select All shown, they stand at
        // 600, 915, 1230 and 1545; without it, the two single buttons stand at 855 and 1170.
        int top = showSelectAll ? mid - 2 * h - 90 : mid - h - 90;
        const auto place = [&](CommandButton* button) {
            moveTwips(button, x, top, buttonWidth, buttonHeight);
            top += step;
        };
        place(cmdSingle[0]);
        if (showSelectAll) {
            place(cmdAll[0]);
            place(cmdAll[1]);
        }
        place(cmdSingle[1]);
    });
    // "Up" and "Down" beside the picked list's outer edge, about the middle.
    if (showOrderButtons && cmdOrder[0])
        tolerate([&] {
            const int mid = intDiv(nearest(q->ScaleHeight()), 2);
            const int x = nearest(leftTwips(lists[1]) + widthTwips(lists[1]) + 60);
            const int w = orderButtonWidth();
            // Up stands 285 twips above the middle and Down 30 below it.
            moveTwips(cmdOrder[0], x, mid - buttonHeight - 30, w, buttonHeight);
            moveTwips(cmdOrder[1], x, mid + 30, w, buttonHeight);
        });
    // The control follows its left list's height.
    tolerate([&] {
        // The control's height is set to the left list's height, which can differ from the height
        // the list was given.
        if (lists[0]->height() != q->height())
            q->resize(q->width(), lists[0]->height());
    });
}

void PickListPrivate::applyEnabled()
{
    for (QWidget* w :
         {static_cast<QWidget*>(lists[0]), static_cast<QWidget*>(lists[1]), static_cast<QWidget*>(cmdSingle[0]),
          static_cast<QWidget*>(cmdSingle[1]), static_cast<QWidget*>(cmdAll[0]), static_cast<QWidget*>(cmdAll[1])})
        w->setEnabled(enabled);
    // The order buttons also depend on the current row, so they go through updateOrderButtons.
    updateOrderButtons();
}

// ---- PickList ----

PickList::PickList(QWidget* parent)
    : UserControl(std::make_unique<PickListPrivate>(this), parent)
{
    Q_D(PickList);
    // The control takes no focus itself; the focus proxy at the end passes it to the left list.
    setFocusPolicy(Qt::NoFocus);
    d->icon = makeIcon();
    for (int side = 0; side < 2; ++side) {
        d->lists[side] = new ListBox(0, this);
        d->lists[side]->setObjectName(PickListPrivate::listName(side));
        // Entries have one height: scrolling and moving stay fast in long lists.
        d->lists[side]->setUniformItemSizes(true);
        d->dragDrop[side] = new OleDragDrop(d->lists[side], d->lists[side]->viewport(), d->lists[side]);
        // A drag carries the texts of the highlighted entries, one per line, as text.
        d->dragDrop[side]->setDragData([box = d->lists[side]](DataObject& data) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                if (box->Selected(i))
                    texts << box->List(i);
            data.SetData(texts.join(QLatin1Char('\n')), DataObject::vbCFText);
        });
    }
    d->lists[0]->setAccessibleName(tr("Available"));
    d->lists[1]->setAccessibleName(tr("Picked"));
    const char* singleCaptions[] = {">", "<"};
    const char* allCaptions[] = {">>", "<<"};
    const QString singleNames[] = {tr("Move highlighted right"), tr("Move highlighted left")};
    const QString allNames[] = {tr("Move all right"), tr("Move all left")};
    for (int i = 0; i < 2; ++i) {
        d->cmdSingle[i] = new CommandButton(QString::fromLatin1(singleCaptions[i]), this);
        d->cmdSingle[i]->setObjectName(QStringLiteral("cmdSingle(%1)").arg(i));
        d->cmdSingle[i]->setAccessibleName(singleNames[i]);
        d->cmdAll[i] = new CommandButton(QString::fromLatin1(allCaptions[i]), this);
        d->cmdAll[i]->setObjectName(QStringLiteral("cmdAll(%1)").arg(i));
        d->cmdAll[i]->setAccessibleName(allNames[i]);
        connect(d->cmdSingle[i], &CommandButton::Click, this,
                [d, i] { guard(d->module, QStringLiteral("cmdSingle_Click"), [&] { d->moveHighlighted(i); }); });
        connect(d->cmdAll[i], &CommandButton::Click, this,
                [d, i] { guard(d->module, QStringLiteral("cmdAll_Click"), [&] { d->moveAll(i); }); });
    }
    // Tab order: the left list, >, >>, <<, <, then the right list.
    setTabOrder(d->lists[0], d->cmdSingle[0]);
    setTabOrder(d->cmdSingle[0], d->cmdAll[0]);
    setTabOrder(d->cmdAll[0], d->cmdAll[1]);
    setTabOrder(d->cmdAll[1], d->cmdSingle[1]);
    setTabOrder(d->cmdSingle[1], d->lists[1]);
    for (int side = 0; side < 2; ++side)
        d->connectList(side);
    setFocusProxy(d->lists[0]);

    resize(sizeHint());
    guard(d->module, QStringLiteral("UserControl_Initialize"), [&] {
        // setMultiSelect builds, fills and lays out the lists; the two flags are then set
        // directly, without their setters.
        d->itemCol();
        setMultiSelect(0);
        d->enabled = true;
        d->showSelectAll = true;
    });
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

PickList::~PickList()
{
    Q_D(PickList);
    // The collection's own clearing must not reach a control that is going away.
    tolerate([&] {
        if (d->items)
            d->items->disconnect(this);
    });
    tolerate([&] { d->items.reset(); });
    // The picked list empties its model as it goes, after this body: the order buttons no
    // longer follow it.
    QObject::disconnect(d->lists[1]->model(), nullptr, this, nullptr);
    QObject::disconnect(d->lists[1]->selectionModel(), nullptr, this, nullptr);
}

QSize PickList::sizeHint() const
{
    // 2 × 2400 + 375 + 120 = 5295 twips wide and 2400 high, plus the order buttons' reserve.
    return QSize(px(2 * 2400 + buttonWidth + 120 + d_func()->orderReserve()), px(2400));
}

QSize PickList::minimumSizeHint() const
{
    // Room for the four buttons above and below the middle, two narrow lists and the order
    // buttons when they are shown.
    return QSize(px(2 * 600 + buttonWidth + 120 + d_func()->orderReserve()), px(2 * (2 * buttonHeight + 90)));
}

void PickList::userControlResize() { d_func()->layout(); }

MultiSelectConstants PickList::MultiSelect() const { return MultiSelectConstants(d_func()->multiSelect); }

void PickList::setMultiSelect(int value)
{
    Q_D(PickList);
    // A refused mode leaves the old one.
    d->setProperty(QStringLiteral("MultiSelect [Let]"), QStringLiteral("MultiSelect"), d->multiSelect, value,
                   RestoreOnRefusal, [&] {
                       // Only 0, 1 and 2 are accepted; RestoreOnRefusal puts back the old value
                       // when this body raises.
                       if (value < 0 || value > 2)
                           raiseError(ErrorCode::UserBase, QStringLiteral("Invalid value for property MultiSelect"));
                       for (ListBox* box : d->lists)
                           box->setMultiSelect(value);
                       tolerate([&] { d->arrangeLists(); });
                       for (ListBox* box : d->lists) {
                           box->show();
                           box->Clear();
                       }
                       // The lists are emptied and refilled from the items after the mode changes,
                       // so their highlighting is lost.
                       d->rebuild();
                       d->layout();
                   });
}

PickList::OLEDragModeConstants PickList::OLEDragMode() const { return OLEDragModeConstants(d_func()->oleDragMode); }

void PickList::setOLEDragMode(int value)
{
    Q_D(PickList);
    // Takes effect at the next rebuild.
    d->setListed(d->oleDragMode, value);
}

PickList::OLEDropModeConstants PickList::OLEDropMode() const { return OLEDropModeConstants(d_func()->oleDropMode); }

void PickList::setOLEDropMode(int value)
{
    Q_D(PickList);
    d->setListed(d->oleDropMode, value);
}

bool PickList::ShowSelectAll() const { return d_func()->showSelectAll; }

void PickList::setShowSelectAll(bool value)
{
    Q_D(PickList);
    d->setProperty(QStringLiteral("ShowSelectAll [Let]"), QStringLiteral("ShowSelectAll"), d->showSelectAll, value, 0,
                   [&] {
                       // Hiding >> and << also changes the stack that layout places around the
                       // middle.
                       d->cmdAll[0]->setVisible(value);
                       d->cmdAll[1]->setVisible(value);
                       d->layout();
                   });
}

bool PickList::ShowOrderButtons() const { return d_func()->showOrderButtons; }

void PickList::setShowOrderButtons(bool value)
{
    Q_D(PickList);
    d->setProperty(QStringLiteral("ShowOrderButtons [Let]"), QStringLiteral("ShowOrderButtons"), d->showOrderButtons,
                   value, 0, [&] {
                       // The buttons are made on the first true; turning them off before any exist
                       // only lays the control out again.
                       if (value)
                           d->makeOrderButtons();
                       if (d->cmdOrder[0]) {
                           d->cmdOrder[0]->setVisible(value);
                           d->cmdOrder[1]->setVisible(value);
                           d->updateOrderButtons();
                       }
                       d->layout();
                       // The size hints include orderReserve, so the parent layout has to read
                       // them again.
                       updateGeometry();
                   });
}

bool PickList::isControlEnabled() const { return d_func()->enabled; }

void PickList::setControlEnabled(bool value)
{
    Q_D(PickList);
    d->setProperty(QStringLiteral("Enabled [Let]"), QStringLiteral("Enabled"), d->enabled, value, 0, [&] {
        d->applyEnabled();
        d->followEnabled(value);
    });
}

void PickList::AboutBox()
{
    Q_D(PickList);
    tolerate([&] { showAboutBox(d->icon, this); });
}

void PickList::AddItem(int Side, const QString& Name)
{
    Q_D(PickList);
    // The item joins the picked side when Side is the right one; its entry appears through
    // itemsAdd.
    checkSide(Side, "AddItem");
    guard(d->module, QStringLiteral("AddItem"),
          [&] { d->itemCol().Add(Name, QString(), Side == CPLListCol::lsRight); });
}

void PickList::Clear(int Side)
{
    Q_D(PickList);
    checkSide(Side, "Clear");
    guard(d->module, QStringLiteral("Clear"), [&] {
        CPLListCol& col = d->itemCol();
        const bool right = Side == CPLListCol::lsRight;
        const auto alive = d->lifeline();
        // From the last item of that side to the first; a handler of ItemRemove may have
        // changed the items meanwhile, so the count is taken again at each step.
        for (int n = CPLInternal::sideCount(col, right); n >= 1; --n) {
            // For example, if an ItemRemove handler removes two more items while n is 5, n drops
            // to the new count and removal goes on from the last item that remains.
            n = std::min(n, int(CPLInternal::sideCount(col, right)));
            if (n < 1)
                break;
            col.Remove(col.AbsIndex(Side, n));
            if (!alive)
                return;
        }
    });
}

void PickList::GoFilter(int Side)
{
    Q_D(PickList);
    checkSide(Side, "GoFilter");
    guard(d->module, QStringLiteral("GoFilter"), [&] {
        // Removes from list Side every entry whose text the other list also shows, ignoring letter
        // case.
        ListBox* box = d->lists[Side];
        ListBox* other = d->lists[1 - Side];
        const auto alive = d->lifeline();
        // The other list's texts, taken once; taken again only when a handler changed them.
        FoldedTexts texts;
        quint64 seen = 0;
        const auto collect = [&] {
            // The first call always fills the set; later calls read the other list again only when
            // its change counter has moved.
            if (!texts.empty() && seen == d->changes[1 - Side])
                return;
            seen = d->changes[1 - Side];
            texts.clear();
            for (int j = 0; j < other->count(); ++j)
                texts.insert(other->List(j));
        };
        // Nobody hears the removals one by one: the items go one by one, the list in one step,
        // and its current entry ends where RemoveItem after RemoveItem would leave it. The texts
        // are read from the items, which hold what both lists show, in the lists' order.
        if (!d->heard(&PickList::ItemRemove)) {
            const bool right = Side == CPLListCol::lsRight;
            std::vector<QString> names;
            names.reserve(std::size_t(box->count()));
            texts.reserve(std::size_t(other->count()));
            CPLInternal::forEach(d->itemCol(), [&](const CPLListItem& item) {
                if (item.Selected() == right)
                    names.push_back(item.Name());
                else
                    texts.insert(item.Name());
            });
            std::vector<int> rows;
            for (int row = 0; row < int(names.size()); ++row)
                if (texts.contains(names[std::size_t(row)]))
                    rows.push_back(row);
            // From the last entry to the first, as the removals go.
            std::reverse(rows.begin(), rows.end());
            if (rows.empty())
                return;
            const int before = box->ListIndex();
            int current = before;
            int count = box->count();
            bool currentGone = false;
            std::vector<int> relIndexes;
            relIndexes.reserve(rows.size());
            for (int i : rows) {
                relIndexes.push_back(i + 1);
                --count;
                // This replays where the current row would end after each removal. For example,
                // with five rows, current 3 and rows {4, 3, 1}: removing 4 leaves it at 3;
                // removing 3 takes it away and 3 is not below 3, so it becomes 2; removing 1 makes
                // it 1. That is old row 2, the row that RemoveItem after RemoveItem would leave
                // current.
                if (current == i) {
                    currentGone = true;
                    current = i < count ? i : count - 1;
                } else if (current > i) {
                    --current;
                }
            }
            {
                const ReentryScope scope(this, d->listsDeferred);
                CPLInternal::removeOnSide(d->itemCol(), right, relIndexes);
            }
            box->removeEntries(rows);
            if (currentGone)
                box->setCurrentQuietly(current);
            return;
        }
        collect();
        // From the last row to the first; a handler may shorten the list, so rows past the end are
        // skipped.
        for (int i = box->count() - 1; i >= 0; --i) {
            if (i >= box->count())
                continue;
            if (!texts.contains(box->List(i)))
                continue;
            RemoveItem(Side, i);
            if (!alive)
                return;
            // A handler may have changed the other list, so its texts are taken again before the
            // next comparison.
            collect();
        }
    });
}

int PickList::ItemData(int Side, int Index)
{
    Q_D(PickList);
    checkSide(Side, "ItemData");
    return guarded(d->module, QStringLiteral("ItemData [Get]"), [&]() -> int {
        if (Index < 0 || Index >= d->lists[Side]->count())
            raiseError(ErrorCode::SubscriptOutOfRange);
        return d->lists[Side]->ItemData(Index);
    });
}

void PickList::setItemData(int Side, int Index, int value)
{
    Q_D(PickList);
    checkSide(Side, "ItemData");
    // The entry's item data is held by the list box and the item, not by the control.
    d->setProperty(QStringLiteral("ItemData [Let]"), QString(), NoNotice, [&] {
        if (Index < 0 || Index >= d->lists[Side]->count())
            raiseError(ErrorCode::SubscriptOutOfRange);
        d->lists[Side]->setItemData(Index, value);
        // The value is written both to the list box and to the item, so a rebuild keeps it.
        d->itemBySide(Side, Index + 1).setItemData(value);
    });
}

QString PickList::List(int Side, int Index)
{
    Q_D(PickList);
    checkSide(Side, "List");
    return guarded(d->module, QStringLiteral("List [Get]"), [&]() -> QString {
        if (Index < 0 || Index >= d->lists[Side]->count())
            raiseError(ErrorCode::SubscriptOutOfRange);
        return d->lists[Side]->List(Index);
    });
}

void PickList::setList(int Side, int Index, const QString& value)
{
    Q_D(PickList);
    checkSide(Side, "List");
    d->setProperty(QStringLiteral("List [Let]"), QString(), NoNotice, [&] {
        if (!d->validIndex(Side, Index))
            return;
        const QString text = narrowed<QString>(value);
        d->lists[Side]->setList(Index, text);
        // The item's name changes too, so rebuild and GoFilter's item-based path see the new text.
        ++d->changes[Side];
        d->itemBySide(Side, Index + 1).setName(text);
    });
}

int PickList::ListIndex(int Side)
{
    Q_D(PickList);
    checkSide(Side, "ListIndex");
    return guarded(d->module, QStringLiteral("ListIndex [Get]"), [&] { return d->lists[Side]->ListIndex(); });
}

void PickList::setListIndex(int Side, int value)
{
    Q_D(PickList);
    checkSide(Side, "ListIndex");
    d->setProperty(QStringLiteral("ListIndex [Let]"), QString(), NoNotice, [&] {
        if (d->validIndex(Side, value))
            d->lists[Side]->setListIndex(value);
    });
}

int PickList::ListCount(int Side)
{
    Q_D(PickList);
    checkSide(Side, "ListCount");
    return guarded(d->module, QStringLiteral("ListCount [Get]"), [&] { return d->lists[Side]->ListCount(); });
}

void PickList::MoveItem(int Side, int Index)
{
    Q_D(PickList);
    checkSide(Side, "MoveItem");
    guard(d->module, QStringLiteral("MoveItem"), [&] {
        if (d->validIndex(Side, Index))
            d->moveEntry(Side, Index);
    });
}

void PickList::ReorderItem(int Side, int Index, int NewIndex)
{
    Q_D(PickList);
    checkSide(Side, "ReorderItem");
    guard(d->module, QStringLiteral("ReorderItem"), [&] {
        // Both rows must be in range before anything moves.
        if (d->validIndex(Side, Index) && d->validIndex(Side, NewIndex))
            d->reorderEntry(Side, Index, NewIndex);
    });
}

int PickList::NewIndex(int Side)
{
    Q_D(PickList);
    checkSide(Side, "NewIndex");
    return guarded(d->module, QStringLiteral("NewIndex [Get]"), [&] { return d->lists[Side]->NewIndex(); });
}

void PickList::OLEDrag(int Side)
{
    Q_D(PickList);
    checkSide(Side, "OLEDrag");
    guard(d->module, QStringLiteral("OLEDrag"), [&] { d->dragDrop[Side]->OLEDrag(); });
}

void PickList::Refresh()
{
    Q_D(PickList);
    guard(d->module, QStringLiteral("Refresh"), [&] { d->rebuild(); });
}

void PickList::RemoveItem(int Side, int Index)
{
    Q_D(PickList);
    checkSide(Side, "RemoveItem");
    guard(d->module, QStringLiteral("RemoveItem"), [&] { d->removeEntry(Side, Index); });
}

int PickList::SelCount(int Side)
{
    Q_D(PickList);
    checkSide(Side, "SelCount");
    return guarded(d->module, QStringLiteral("SelCount"), [&] { return d->lists[Side]->SelCount(); });
}

bool PickList::Selected(int Side, int Index)
{
    Q_D(PickList);
    checkSide(Side, "Selected");
    return guarded(d->module, QStringLiteral("Selected [Get]"),
                   [&] { return d->validIndex(Side, Index) && d->lists[Side]->Selected(Index); });
}

void PickList::setSelected(int Side, int Index, bool value)
{
    Q_D(PickList);
    checkSide(Side, "Selected");
    d->setProperty(QStringLiteral("Selected [Let]"), QString(), NoNotice, [&] {
        if (d->validIndex(Side, Index))
            d->lists[Side]->setSelected(Index, value);
    });
}

// ---- Persistence ----

void PickList::InitProperties() { }

void PickList::ReadProperties(const PropertyBag& bag)
{
    Q_D(PickList);
    guard(d->module, QStringLiteral("UserControl_ReadProperties"), [&] {
        d->itemCol();
        const auto alive = d->lifeline();
        // The drag and drop modes are only stored here, and take effect when setMultiSelect
        // rebuilds the lists.
        d->oleDragMode = bag.readInt32(QStringLiteral("OLEDragMode"), 0);
        d->oleDropMode = bag.readInt32(QStringLiteral("OLEDropMode"), 0);
        setControlEnabled(bag.readBool(QStringLiteral("Enabled"), true));
        // Each setter can run host code that destroys the control, so the control is checked again
        // before the next property.
        if (!alive)
            return;
        setMultiSelect(bag.readInt32(QStringLiteral("MultiSelect"), 0));
        if (!alive)
            return;
        setShowSelectAll(bag.readBool(QStringLiteral("ShowSelectAll"), true));
        if (!alive)
            return;
        setShowOrderButtons(bag.readBool(QStringLiteral("ShowOrderButtons"), false));
    });
}

void PickList::WriteProperties(PropertyBag& bag)
{
    Q_D(PickList);
    guard(d->module, QStringLiteral("UserControl_WriteProperties"), [&] { d->visitPersisted(persist::Writer(bag)); });
}

} // namespace quorvex
