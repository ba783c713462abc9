// OptionList: option buttons over the shared list base, with the option list's own rules: the
// scrolling sheet and its scroll bar, the one chosen item, and the page and row keys.
#include "listcollections_p.h"
#include "listcommon_p.h"
#include "listcontrol_p.h"

#include <quorvex/errors.h>
#include <quorvex/optionlist.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/frame_p.h>
#include <quorvex/private/optionbutton_p.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/private/selfdrawncontrol_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>

namespace quorvex {

using lists::moveTwips;
using lists::twipGeometry;
using lists::TwipRect;

// Private side of OptionList. It owns three widgets: a viewport (picBack), a taller sheet
// (picScroll) inside it and a scroll bar. Every option button is made on the sheet. Scrolling
// moves the sheet's top to minus the scroll value times Spacing, so all columns move together by
// whole rows.
class OptionListPrivate : public ListControlOf<OptionList, CLSOptionCol>
{
public:
    QUORVEX_DECLARE_PUBLIC(OptionList)

    explicit OptionListPrivate(OptionList* list)
        : ListControlOf(list, QStringLiteral("OptionList"), {.dropsNestedResize = true, .layoutShowsButtons = true})
    {
    }

    // The chosen item, as the list's own shared pointer. It can go stale: SelectedItem() returns
    // null once the item has left the collection or is no longer flagged selected, and resets the
    // pointer in the second case.
    std::shared_ptr<CLSOptionItem> selected;

    // Settings of the option list alone.
    qint32 borderStyle = 1;
    // Twips per row, used both as the row pitch and as one scroll step. A value of zero or less
    // makes visibleRows() 0 and keeps setupScroll's row count at 0, so no division by it happens.
    qint32 spacing = 300;
    qint16 oleDropMode = 0;
    bool scrollBars = true;
    qint16 mousePointer = 0;

    // The viewport that clips the sheet. layout() parents it to the control when BorderStyle is 0
    // and to the frame fBack when it is 1.
    ClipBox* picBack = nullptr;
    ClipBox* picScroll = nullptr;
    VScrollBar* vScroll = nullptr;

    // One table of persisted keys, defaults and onStore actions. ReadProperties passes a Reader
    // and WriteProperties a Writer through it, so a setting added here is both read and written.
    template<typename Visitor>
    void visitPersisted(Visitor&& v)
    {
        using persist::onStore;
        v(u"BorderStyle", borderStyle, qint32(1));
        v(u"BackColor", backColor, SystemColor::ButtonFace, onStore([this] { applyBackColor(); }));
        v(u"ForeColor", foreColor, SystemColor::ButtonText, onStore([this] { layout(); }));
        v(u"Enabled", enabled, true, onStore([this] { enableAll(); }));
        v(u"Caption", caption, QString(), onStore([this] { fBack->setCaption(caption); }));
        v(u"Spacing", spacing, qint32(300));
        v(u"Font", font, q_func()->ambientFont(), onStore([this] { applyFont(); }));
        // Nothing divides by fewer than one column.
        v(u"Columns", columns, qint16(1), onStore([this] { columns = std::max<qint16>(columns, 1); }));
        v(u"OLEDropMode", oleDropMode, qint16(0));
        v(u"ScrollBars", scrollBars, true);
    }
    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }

    // Buttons are keyed by their control index (the "Index" property), not by item position. A
    // missing index yields null, which callers check.
    OptionButton* button(int controlIndex) const { return static_cast<OptionButton*>(buttons.value(controlIndex)); }
    qint64 vScrollWidth() const { return twips(vScroll, false); }

    void layout(bool onlyNew = false) override;
    QWidget* makeButton() override;
    bool placeButton(QWidget* widget, const ListItem& item, const TwipRect& place, const QFontMetrics& metrics,
                     const QPointer<UserControl>& alive) override;
    void refreshed(qint16 newSelect) override;
    void applyColors() override { applyBackColor(); }
    void applyEnabled() override { enableAll(); }
    void scrollToTop() override { vScroll->setValue(0); }
    // Returns whether the scroll bar accepted the turn. A disabled list reports the wheel as
    // unhandled.
    bool wheelTurned(QWheelEvent* event) override
    {
        // The sheet scrolls as its scroll bar would under the pointer, through the same Change.
        if (!enabled)
            return false;
        // The position is remapped into the scroll bar's coordinates, so the bar sees the turn as
        // if the pointer were over it. All other fields of the event are copied as they are.
        QWheelEvent turn(vScroll->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->pixelDelta(),
                         event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                         event->source(), event->pointingDevice());
        QCoreApplication::sendEvent(vScroll, &turn);
        return turn.isAccepted();
    }
    QWidget* focusButton() override
    {
        // The chosen option, else the first: a radio group's focus. The chosen one keeps a
        // button out of view, so that Tab reaches it and scrolls it into view.
        if (selected && CLSInternal::selected(*selected)) {
            if (QWidget* b = buttons.value(CLSInternal::controlIndex(*selected)))
                return b;
            // The chosen item may have no button because it is out of view. ensureButton then
            // makes one for its position. A position of 0 means the item is no longer in the list,
            // and the code falls through to the first item.
            if (const qint16 position = CLSInternal::elementIndex(listItems(), selected.get()))
                if (QWidget* b = ensureButton(position))
                    return b;
        }
        // An empty list has no button to focus and returns null.
        return items && items->Count() > 0 ? ensureButton(1) : nullptr;
    }
    // The sheet's top is zero or negative once scrolled, so negating it gives the sheet coordinate
    // at the viewport's top. For example, scroll value 2 with Spacing 300 puts the sheet top at
    // -600, giving the band 600 to 600 plus the viewport height.
    std::pair<qint64, qint64> visibleBand() const override
    {
        // The viewport over the sheet.
        const qint64 top = -lists::twipGeometry(picScroll).top;
        return {top, top + twips(picBack, true)};
    }
    // Names the chosen item's button so it is kept even out of view. The list is empty when
    // nothing is chosen or the held item is no longer flagged selected.
    QList<int> pinnedItems() const override
    {
        if (selected && CLSInternal::selected(*selected))
            return {CLSInternal::controlIndex(*selected)};
        return {};
    }
    // navigate() treats 33 as a page back, 34 as a page forward, 35 as the last item and 36 as the
    // first.
    bool isNavigationKey(int key) const override { return key >= 33 && key <= 36; }
    void navigate(int key, int shift) override;
    void forgetItems() override { selected.reset(); }
    // resetSheet runs first so the defaults start at scroll position 0. The font goes through the
    // public setter, which also runs applyFont.
    void initDefaults() override
    {
        resetSheet();
        spacing = 300;
        q_func()->setControlFont(q_func()->ambientFont());
        columns = 1;
        borderStyle = 1;
        enabled = true;
        scrollBars = true;
    }

    void setupScroll();
    void setItemsPerCol(qint16 value);
    void enableAll();
    void applyBackColor();
    void applyFont();
    void makeVisible(qint16 position);
    void scrollChanged();
    qint16 visibleRows() const;
    // The scroll value counts from 0 and TopRow counts from 1: value 0 is row 1.
    qint16 topRow() const { return toInt16(qint64(vScroll->value()) + 1); }
    void setTopRow(qint64 row);
    void selectItem(const std::shared_ptr<CLSOptionItem>& item);
    /// Puts the sheet back at the top of the viewport.
    void resetSheet();

    // Handlers
    void optItemClick(qint16 index);
    void optItemGotFocus(qint16 index);
};

// New buttons stand on the sheet so they scroll with it. They copy font and caption from the
// template and take the current colours.
QWidget* OptionListPrivate::makeButton()
{
    auto* b = new OptionButton(picScroll);
    b->setButtonFont(buttonTemplate->font());
    b->setColors(backColor, foreColor);
    b->setCaption(buttonTemplate->text());
    // A button serves one item after another as the list scrolls: it is its number that counts.
    QObject::connect(b, &OptionButton::Click, q_ptr, [this, b] { optItemClick(qint16(b->property("Index").toInt())); });
    QObject::connect(b, &OptionButton::GotFocus, q_ptr,
                     [this, b] { optItemGotFocus(qint16(b->property("Index").toInt())); });
    return b;
}

// Rows per column change the sheet's height, so the sheet and scroll bar are rebuilt at once.
void OptionListPrivate::setItemsPerCol(qint16 value)
{
    guard(module, QStringLiteral("ItemsPerCol"), [&] {
        itemsPerCol = value;
        setupScroll();
    });
}

// The sheet is itemsPerCol rows plus one extra Spacing. m is the number of rows that do not fit.
// For example, 5 rows at Spacing 300 make a 1800-twip sheet; with a 1095-twip viewport, m =
// nearest(705 / 300) = 2, so the bar runs 0..2. A framed list insets the bar 60 twips from the
// right and bottom edges and 150 from the top; an unframed one gives it the full height at the
// right edge.
void OptionListPrivate::setupScroll()
{
    guard(module, QStringLiteral("SetupScroll"), [&] {
        const qint64 width = surfaceWidth();
        const qint64 height = surfaceHeight();
        const qint64 sheetHeight = std::max<qint64>(0, qint64(itemsPerCol) * spacing + spacing);
        TwipRect sheet = twipGeometry(picScroll);
        sheet.width = width;
        sheet.height = sheetHeight;
        moveTwips(picScroll, sheet);
        qint64 m = 0;
        if (spacing > 0)
            m = nearest(double(sheetHeight - twips(picBack, true)) / spacing);
        // setMax can move the value and raise Change, which emits ScrollChange to the host. The
        // host may delete the control, so it is checked after each setMax.
        const auto alive = lifeline();
        if (m > 0) {
            vScroll->setMax(narrowed<int>(m));
            if (!alive)
                return;
            const qint64 barWidth = vScrollWidth();
            TwipRect bar = borderStyle == 1 ? TwipRect{width - barWidth - 60, 150, barWidth, height - 60 - 150}
                                            : TwipRect{width - barWidth, 0, barWidth, height};
            // A control shorter than the bar's insets would give a negative height.
            bar.height = std::max<qint64>(0, bar.height);
            moveTwips(vScroll, bar);
        } else {
            // A lower maximum pulls the position down with it, which scrolls the sheet.
            vScroll->setMax(0);
            if (!alive)
                return;
        }
        // With no rows the previous large change stays. Otherwise one page is one column's rows,
        // which navigate() uses for page keys.
        if (itemsPerCol > 0)
            vScroll->setLargeChange(itemsPerCol);
        vScroll->setVisible(m > 0 && scrollBars);
    });
}

// Order matters here. The row count sets the sheet, the viewport moves to its parent for the
// border style and is sized, and then setupScroll runs again. It runs again because m depends on
// the viewport's new height, and s depends on whether the first pass showed the bar. Buttons are
// placed last, against the final geometry.
void OptionListPrivate::layout(bool onlyNew)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("Refresh"), [&] {
        const qint16 count = beginLayout();
        setItemsPerCol(rowsPerColumn(count));
        if (!alive)
            return;
        qint64 frameOffset = 0;
        if (borderStyle == 0) {
            if (picBack->parentWidget() != q_ptr) {
                // Qt hides a widget that changes parent; the viewport stays shown.
                picBack->setParent(q_ptr);
                picBack->show();
                // setParent puts the viewport on top of its new siblings. Raising the scroll bar,
                // also a child of the control, keeps it visible over the viewport.
                vScroll->raise();
            }
            fBack->hide();
        } else if (borderStyle == 1) {
            if (picBack->parentWidget() != fBack) {
                picBack->setParent(fBack);
                picBack->show();
            }
            fBack->show();
            frameOffset = 120;
        }
        // The hidden bar takes no width from the columns.
        const qint64 s = vScroll->isHidden() ? 0 : vScrollWidth();
        const qint64 width = surfaceWidth();
        const qint64 height = surfaceHeight();
        // A control 360 twips high or less keeps the viewport's last geometry.
        if (height > 360) {
            const TwipRect view{120, frameOffset + 120, std::max<qint64>(0, width - vScrollWidth() - 120 - s),
                                std::max<qint64>(0, height - 240 - frameOffset)};
            moveTwips(picBack, view);
        }
        setupScroll();
        if (!alive)
            return;
        const qint64 margin = borderStyle == 1 ? 30 : 0;
        // The column width is the frame width less the bar and both margins, divided by Columns.
        // For example, frame 3615, bar 255 and margin 30 give 3300 for one column and 1650 for
        // two.
        const qint64 w = std::max<qint64>(0, (twips(fBack, false) - s - 2 * margin) / std::max<qint16>(columns, 1));
        // Item 1 sits one Spacing below the sheet's top, less the viewport's own top.
        const qint64 viewTop = twipGeometry(picBack).top;
        placeColumns(onlyNew, count,
                     {w, columns > 1 ? itemsPerCol : qint16(0), spacing, viewTop, backColor, foreColor, font, enabled,
                      0, -viewTop});
    });
}

// Returns false only when the control itself died during placement. The height is always 255
// twips, and the caption is fitted to the column width. The button's enabled state combines the
// item's own Enabled with the list's.
bool OptionListPrivate::placeButton(QWidget* widget, const ListItem& listItem, const TwipRect& place,
                                    const QFontMetrics& metrics, const QPointer<UserControl>& alive)
{
    auto* b = static_cast<OptionButton*>(widget);
    const auto& item = static_cast<const CLSOptionItem&>(listItem);
    b->setColors(backColor, foreColor);
    b->setButtonFont(fBack->font());
    TwipRect r = place;
    r.height = 255;
    moveTwips(b, r);
    b->setCaption(fittedCaption(item, r.width, metrics));
    nameButton(b, item);
    b->setButtonEnabled(item.Enabled() && enabled);
    // Separate from the control's lifeline, this tracks the button, which the host may delete
    // through the click while the control lives.
    const QPointer<OptionButton> shown(b);
    b->setValue(CLSInternal::selected(item));
    // The click this may raise can reach a host that changes the list or deletes the control.
    if (!alive)
        return false;
    if (shown)
        shown->show();
    return true;
}

// Every button takes the list's flag here, without regard to each item's own Enabled. The
// placement is then marked out of date, since placeButton is where the two are combined.
void OptionListPrivate::enableAll()
{
    guard(module, QStringLiteral("EnableAll"), [&] {
        followEnabled(enabled);
        for (QWidget* b : std::as_const(buttons))
            static_cast<OptionButton*>(b)->setButtonEnabled(enabled);
        fBack->setEnabled(enabled);
        vScroll->setEnabled(enabled);
        placementValid = false;
    });
}

// The Window role colours the control's own background, which it fills automatically as set in the
// constructor.
void OptionListPrivate::applyBackColor()
{
    QPalette p = q_func()->palette();
    p.setColor(QPalette::Window, toQColor(backColor, p));
    q_func()->setPalette(p);
    fBack->setColors(backColor, foreColor);
    picScroll->setBackColor(backColor);
    picBack->setBackColor(backColor);
    for (QWidget* b : std::as_const(buttons))
        static_cast<OptionButton*>(b)->setColors(backColor, foreColor);
}

// Clearing the fitted captions makes the next layout fit them again to the new font's widths.
void OptionListPrivate::applyFont()
{
    fitted.clear();
    q_func()->setFont(font);
    for (QWidget* b : std::as_const(buttons))
        static_cast<OptionButton*>(b)->setButtonFont(font);
}

// Counts whole rows only: a 1095-twip viewport at Spacing 300 shows 3.
qint16 OptionListPrivate::visibleRows() const
{
    if (spacing <= 0)
        return 0;
    return toInt16(twips(picBack, true) / spacing);
}

// The row is converted to a scroll value and clamped to the bar's range. For example, with a
// maximum of 2, row 10 becomes value 2 and row 0 becomes 0.
void OptionListPrivate::setTopRow(qint64 row)
{
    const qint64 position = std::clamp<qint64>(row - 1, vScroll->Min(), vScroll->Max());
    vScroll->setValue(int(position));
}

// Rows are shared by all columns, so a position is reduced to its row within its column. For
// example, with 5 rows per column, position 7 is row 2. A row above the top scrolls to it; a row
// below the last shown row scrolls until it is the last. With top 1 and 3 visible rows, row 4
// gives top row 2.
void OptionListPrivate::makeVisible(qint16 position)
{
    guard(module, QStringLiteral("MakeVisible"), [&] {
        if (itemsPerCol <= 0 || position < 1)
            return;
        const qint64 r = (position - 1) % itemsPerCol + 1;
        const qint64 top = topRow();
        if (r < top)
            setTopRow(r);
        else if (r >= top + visibleRows())
            setTopRow(r - visibleRows() + 1);
    });
}

// The sheet moves up one Spacing per scroll step: value 2 at Spacing 300 puts its top at -600. The
// base hears of the scroll before the host gets ScrollChange.
void OptionListPrivate::scrollChanged()
{
    guard(module, QStringLiteral("VScroll_Change"), [&] {
        TwipRect sheet = twipGeometry(picScroll);
        sheet.top = -qint64(vScroll->value()) * spacing;
        moveTwips(picScroll, sheet);
        scrolled();
        Q_EMIT q_func()->ScrollChange();
    });
}

// Besides zeroing the bar, the sheet is moved to 0,0 directly with its size kept, rather than left
// to the bar's Change.
void OptionListPrivate::resetSheet()
{
    vScroll->setValue(0);
    moveTwips(picScroll, {0, 0, twipGeometry(picScroll).width, twipGeometry(picScroll).height});
}

// The same item is a no-op. Null clears the choice without raising Click. An item that is not in
// this list raises SubscriptOutOfRange before anything changes. The pointer is stored before the
// item is flagged, so callbacks from the flag see the new choice. Click is raised even if the item
// was already flagged.
void OptionListPrivate::selectItem(const std::shared_ptr<CLSOptionItem>& item)
{
    if (item == selected)
        return;
    if (!item) {
        selected.reset();
        return;
    }
    if (CLSInternal::elementIndex(listItems(), item.get()) == 0)
        raiseError(ErrorCode::SubscriptOutOfRange);
    selected = item;
    const auto alive = lifeline();
    if (!CLSInternal::selected(*item))
        CLSInternal::setSelected(*item, true);
    if (!alive)
        return;
    followFocusButton();
    Q_EMIT q_func()->Click();
}

void OptionListPrivate::refreshed(qint16 newSelect)
{
    // newSelect is a position from 1; zero or less keeps the current choice. It goes through the
    // public setter, as a host's change would.
    if (newSelect >= 1)
        q_func()->setSelectedItem(listItems().at(newSelect));
}

// index is the button's control index, not the item's position. An unknown button, or an index
// that maps to no item, is ignored. The item's selected flag follows the button's value.
void OptionListPrivate::optItemClick(qint16 index)
{
    guard(module, QStringLiteral("optItem_Click"), [&] {
        OptionButton* b = button(index);
        const qint16 position = CLSInternal::indexFromControlIndex(listItems(), index);
        if (!b || position == 0)
            return;
        CLSInternal::setSelected(*listItems().at(position), b->Value());
    });
}

// A button reached by focus scrolls its row into view. A control index with no item gives position
// 0, which makeVisible ignores.
void OptionListPrivate::optItemGotFocus(qint16 index)
{
    guard(module, QStringLiteral("optItem_GotFocus"),
          [&] { makeVisible(CLSInternal::indexFromControlIndex(listItems(), index)); });
}

// The page keys move from the chosen position, or from 1 when nothing is chosen. With Ctrl (shift
// bit 2) the step is the visible rows; otherwise it is the bar's large change, one column's rows.
// For example, chosen 4, step 5 and 12 items give 9 going forward and clamp to 1 going back. Home
// chooses 1 and End chooses the count.
void OptionListPrivate::navigate(int key, int shift)
{
    const auto alive = lifeline();
    CLSOptionCol& col = listItems();
    // The Click the move raises may put other items in place of these.
    const auto keep = items;
    const qint16 count = col.Count();
    if (count == 0)
        return;
    qint64 target = 1;
    if (key == 33 || key == 34) {
        const qint64 start = selected ? std::max<qint16>(CLSInternal::elementIndex(col, selected.get()), 1) : 1;
        const qint64 step = (shift & 2) ? visibleRows() : vScroll->LargeChange();
        target = std::clamp<qint64>(key == 33 ? start - step : start + step, 1, count);
    } else if (key == 35) {
        target = count;
    }
    const auto item = col.at(int(target));
    q_func()->setSelectedItem(item);
    // Stops if the control died, the position held no item, or the Click replaced the collection.
    if (!alive || !item || items != keep)
        return;
    tolerate([&] {
        // The chosen item may be out of view, so its button is made if needed.
        auto* b = static_cast<OptionButton*>(ensureButton(CLSInternal::elementIndex(col, item.get())));
        if (!b)
            return;
        const QPointer<OptionButton> focused(b);
        b->setFocus(Qt::OtherFocusReason);
        // Without an active window no focus event comes: check and show it here.
        if (alive && focused && !focused->hasFocus()) {
            focused->setValue(true);
            if (alive)
                makeVisible(CLSInternal::elementIndex(col, item.get()));
        }
    });
}

namespace {
// Lets the control be made from its class name through the registry.
const bool registered = registerControlClass(QStringLiteral("Quorvex.OptionList"),
                                             [](QWidget* parent) { return new OptionList(parent); });
} // namespace

OptionList::OptionList(QWidget* parent)
    : UserControl(std::make_unique<OptionListPrivate>(this), parent)
{
    Q_D(OptionList);
    setAutoFillBackground(true);
    d->makeFrame({120, 120, 3615, 1935});
    d->picBack = new ClipBox(d->fBack);
    d->picBack->setObjectName(QStringLiteral("picBack"));
    d->picBack->setFocusPolicy(Qt::ClickFocus);
    lists::moveTwips(d->picBack, {240, 360, 2895, 1095});
    d->picScroll = new ClipBox(d->picBack);
    d->picScroll->setObjectName(QStringLiteral("picScroll"));
    lists::moveTwips(d->picScroll, {120, 240, 1500, 495});
    // The buttons stand on the sheet, which scrolls inside the viewport.
    d->adoptTemplate(new OptionButton(d->picScroll), QStringLiteral("optItem"), QStringLiteral("Option1"),
                     {0, 0, 975, 255});
    d->vScroll = new VScrollBar(this);
    d->vScroll->setObjectName(QStringLiteral("VScroll"));
    d->vScroll->setMin(0);
    d->vScroll->setSmallChange(1);
    lists::moveTwips(d->vScroll, {3840, 240, 255, 735});
    d->vScroll->hide();
    // Every value change of the bar, by user or code, moves the sheet.
    connect(d->vScroll, &ScrollBar::Change, this, [d] { d->scrollChanged(); });
    // Focus that lands on the scroll bar is handed to the viewport.
    connect(d->vScroll, &ScrollBar::GotFocus, this, [d] { tolerate([&] { d->picBack->setFocus(); }); });
    d->font = font();
    d->icon = lists::optionListIcon();
    resize(lists::toPixels({0, 0, 3855, 2175}).size());
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

OptionList::~OptionList() { d_func()->terminate(); }

std::shared_ptr<CLSOptionCol> OptionList::ListItems() { return d_func()->guardedItems(); }

void OptionList::setListItems(std::shared_ptr<CLSOptionCol> items) { d_func()->setItems(std::move(items)); }

void OptionList::setListItemsObject(CLSOptionCol* items) { d_func()->setItemsObject(items); }

// An item no longer in the collection reads as null but stays held. An item still in the
// collection but unflagged reads as null and is dropped.
std::shared_ptr<CLSOptionItem> OptionList::SelectedItem()
{
    Q_D(OptionList);
    return guarded(d->module, QStringLiteral("SelectedItem"), [&]() -> std::shared_ptr<CLSOptionItem> {
        if (!d->selected)
            return nullptr;
        if (CLSInternal::elementIndex(d->listItems(), d->selected.get()) == 0)
            return nullptr;
        if (CLSInternal::selected(*d->selected))
            return d->selected;
        d->selected.reset();
        return nullptr;
    });
}

void OptionList::setSelectedItem(const std::shared_ptr<CLSOptionItem>& item)
{
    Q_D(OptionList);
    d->setProperty(QStringLiteral("SelectedItem"), QString(), NoNotice, [&] { d->selectItem(item); });
}

// Null clears the choice. An object that is not an option item raises TypeMismatch, and an option
// that is not in this list raises SubscriptOutOfRange. The match is by address.
void OptionList::setSelectedItemObject(QObject* item)
{
    Q_D(OptionList);
    d->setProperty(QStringLiteral("SelectedItem"), QString(), NoNotice, [&] {
        if (!item) {
            d->selectItem(nullptr);
            return;
        }
        auto* option = qobject_cast<CLSOptionItem*>(item);
        if (!option)
            raiseError(ErrorCode::TypeMismatch);
        // The list's own reference, when it holds the item; otherwise the item is foreign.
        for (const auto& own : d->listItems().items()) {
            if (own.get() == option) {
                d->selectItem(std::static_pointer_cast<CLSOptionItem>(own));
                return;
            }
        }
        raiseError(ErrorCode::SubscriptOutOfRange);
    });
}

BorderStyleConstants OptionList::BorderStyle() const { return BorderStyleConstants(d_func()->borderStyle); }

// The list scrolls to the top before the layout moves the viewport between parents. The layout is
// skipped if the scroll's Change led the host to delete the control.
void OptionList::setBorderStyle(int value)
{
    Q_D(OptionList);
    d->setListed(d->borderStyle, value, 0, [&] {
        const auto alive = d->lifeline();
        d->scrollToTop();
        if (alive)
            d->layout();
    });
}

qint16 OptionList::ItemsPerCol() const { return d_func()->itemsPerCol; }

QString OptionList::Caption() const { return d_func()->caption; }

void OptionList::setCaption(const QString& value) { d_func()->setCaption(value); }

qint16 OptionList::TopRow() const
{
    Q_D(const OptionList);
    return guarded(d->module, QStringLiteral("TopRow"), [&] { return d->topRow(); });
}

// Any int is accepted and clamped to the scroll range by the private setTopRow.
void OptionList::setTopRow(int value)
{
    Q_D(OptionList);
    d->setProperty(QStringLiteral("TopRow"), QString(), NoNotice, [&] { d->setTopRow(value); });
}

qint16 OptionList::VisibleRows() const
{
    Q_D(const OptionList);
    return guarded(d->module, QStringLiteral("VisibleRows"), [&] { return d->visibleRows(); });
}

MousePointerConstants OptionList::MousePointer() const { return MousePointerConstants(d_func()->mousePointer); }

void OptionList::setMousePointer(int value)
{
    Q_D(OptionList);
    // Stored and returned only.
    d->setProperty(QStringLiteral("MousePointer"), QStringLiteral("MousePointer"), d->mousePointer, value, 0, [] {});
}

bool OptionList::isControlEnabled() const { return d_func()->enabled; }

void OptionList::setControlEnabled(bool value) { d_func()->setEnabled(value); }

qint32 OptionList::Spacing() const { return d_func()->spacing; }

void OptionList::setSpacing(int value)
{
    Q_D(OptionList);
    d->setSpacing(d->spacing, value);
}

QFont OptionList::controlFont() const { return d_func()->font; }

void OptionList::setControlFont(const QFont& font)
{
    Q_D(OptionList);
    // The buttons take the font at once; the captions are fitted again at the next layout.
    d->setProperty(QStringLiteral("Font [Set]"), QStringLiteral("Font"), d->font, font, 0, [&] { d->applyFont(); });
}

OleColor OptionList::BackColor() const { return d_func()->backColor; }

void OptionList::setBackColor(OleColor value)
{
    Q_D(OptionList);
    // Every part takes the colour at once, without a layout.
    d->setProperty(QStringLiteral("BackColor [Let]"), QStringLiteral("BackColor"), d->backColor, value, 0,
                   [&] { d->applyBackColor(); });
}

OleColor OptionList::ForeColor() const { return d_func()->foreColor; }

void OptionList::setForeColor(OleColor value)
{
    Q_D(OptionList);
    d->setColor(d->foreColor, value);
}

// Reads as at least 1 whatever the field holds.
qint16 OptionList::Columns() const { return std::max<qint16>(d_func()->columns, 1); }

void OptionList::setColumns(int value) { d_func()->setColumns(value); }

bool OptionList::ScrollBars() const { return d_func()->scrollBars; }

// Only the bar's visibility is recalculated. The viewport keeps its width until the next layout,
// which reads whether the bar is hidden.
void OptionList::setScrollBars(bool value)
{
    Q_D(OptionList);
    d->setListed(d->scrollBars, value, 0, [&] { d->setupScroll(); });
}

void OptionList::Refresh() { d_func()->refresh(); }

double OptionList::TextWidth(const QString& Str) const { return d_func()->textWidth(Str); }

double OptionList::TextHeight(const QString& Str) const { return d_func()->textHeight(Str); }

void OptionList::AboutBox() { d_func()->aboutBox(); }

void OptionList::InitProperties() { d_func()->initProperties(); }

void OptionList::ReadProperties(const PropertyBag& bag)
{
    Q_D(OptionList);
    d->readProperties(bag, [&] {
        // Reading starts from scroll position 0, so a sheet scrolled before is not left offset.
        d->resetSheet();
        d->visitPersisted(persist::Reader(bag));
        // Read through their setters, these tell the host as the setters do.
        d->notifyPropertiesChanged({"BackColor", "ForeColor", "Font"});
    });
}

void OptionList::WriteProperties(PropertyBag& bag)
{
    Q_D(OptionList);
    d->writeProperties(bag, [&] {
        // Columns is written as it reads back, never below 1.
        const qint16 columns = d->columns;
        d->columns = Columns();
        d->visitPersisted(persist::Writer(bag));
        // The stored field is restored after writing.
        d->columns = columns;
    });
}

QSize OptionList::sizeHint() const
{
    // The frame's margins, the viewport's inset and the scroll bar's room beside the columns;
    // the sheet (a Spacing above the first row and below the last) within the viewport, so
    // nothing scrolls.
    Q_D(const OptionList);
    return d->fittingSize({0, 0, 3855, 2175}, 60 + 120 + d->vScrollWidth(), d->spacing, d->spacing,
                          d->spacing + 240 + 120);
}

QSize OptionList::minimumSizeHint() const
{
    // Room for the frame, one row and the scroll bar.
    return lists::toPixels({0, 0, 1500, 900}).size();
}

// Both a resize and a show re-run the resize handling.
void OptionList::userControlResize() { d_func()->resized(); }

void OptionList::userControlShow() { d_func()->resized(); }

void OptionList::previewKeyDown(int& keyCode, int shift) { d_func()->keyDown(keyCode, shift); }

void OptionList::previewKeyPress(int& keyAscii) { d_func()->keyPress(keyAscii); }

void OptionList::previewKeyUp(int& keyCode, int shift) { d_func()->keyUp(keyCode, shift); }

} // namespace quorvex
