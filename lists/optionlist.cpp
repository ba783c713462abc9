#include "listcommon_p.h"

#include <quorvex/aboutbox.h>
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

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

namespace quorvex {

using lists::moveTwips;
using lists::twipGeometry;
using lists::TwipRect;

namespace {
const bool registered = registerControlClass(QStringLiteral("Quorvex.OptionList"),
                                             [](QWidget* parent) { return new OptionList(parent); });

QString itemKey(int i, const char* field)
{
    return QStringLiteral("ListItems(") + QString::number(i) + QStringLiteral(").") + QLatin1String(field);
}
} // namespace

class OptionListPrivate : public UserControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(OptionList)

    explicit OptionListPrivate(OptionList* list)
        : UserControlPrivate(list, QStringLiteral("OptionList"))
    {
    }

    std::shared_ptr<CLSOptionCol> items;
    QList<QMetaObject::Connection> itemConnections;
    std::shared_ptr<CLSOptionItem> selected;

    // Settings; their first values come from the list of persisted properties.
    qint32 borderStyle = 1;
    OleColor backColor = SystemColor::ButtonFace;
    OleColor foreColor = SystemColor::ButtonText;
    bool enabled = true;
    QString caption;
    qint32 spacing = 300;
    QFont font;
    qint16 columns = 1;
    qint16 oleDropMode = 0;
    bool scrollBars = true;
    qint16 mousePointer = 0;

    qint16 itemsPerCol = 0;
    bool passKeys = false;
    bool resizing = false;

    Frame* fBack = nullptr;
    ClipBox* picBack = nullptr;
    ClipBox* picScroll = nullptr;
    OptionButton* optTemplate = nullptr;
    VScrollBar* vScroll = nullptr;
    QHash<int, OptionButton*> buttons;
    /// The caption each button was last fitted from, and the width: an unchanged pair is not
    /// measured again.
    QHash<int, std::pair<QString, qint64>> fitted;

    /// What the last full layout placed the buttons for; a layout that finds the same only
    /// places the items added since (adding one by one stays linear).
    struct Placement
    {
        qint64 columnWidth = -1;
        qint16 itemsPerCol = 0;
        qint32 spacing = 0;
        qint64 sheetTop = 0;
        OleColor back = 0, fore = 0;
        QFont font;
        bool enabled = true;
        bool operator==(const Placement&) const = default;
    };
    Placement placement;
    qint16 placedCount = 0;
    bool placementValid = false;
    bool deferLayout = false;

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

    /// A full setter: a guarded procedure named after the property that stores the value, runs
    /// `then` and sends the notice, stopping when a handler deleted the control.
    template<typename T, typename Value, typename Then>
    void setListed(T& field, const Value& value, Then&& then, bool notify = true)
    {
        const QString name = persist::keyOf(*this, &field);
        const auto alive = lifeline();
        guard(module, name, [&] {
            const T old = field;
            field = narrowed<T>(value);
            try {
                then();
            } catch (const Error& e) {
                // A refused value leaves the old one in place.
                if (e.number() == ErrorCode::UserBase && alive)
                    field = old;
                throw;
            }
            if (alive && notify)
                Q_EMIT q_func()->propertyChanged(name);
        });
    }

    CLSOptionCol& listItems()
    {
        if (!items)
            attach(std::make_shared<CLSOptionCol>());
        return *items;
    }
    void attach(std::shared_ptr<CLSOptionCol> col);
    void detach();
    OptionButton* createButton(qint16 index);
    void destroyButton(qint32 index);

    qint64 surfaceWidth() const { return qint64(q_func()->width()) * twipsPerPixel; }
    qint64 surfaceHeight() const { return qint64(q_func()->height()) * twipsPerPixel; }
    qint64 twips(const QWidget* w, bool height) const
    {
        return qint64(height ? w->height() : w->width()) * twipsPerPixel;
    }
    qint64 vScrollWidth() const { return twips(vScroll, false); }

    void layout(bool onlyNew = false);
    void setupScroll();
    void setItemsPerCol(qint16 value);
    void enableAll();
    void applyBackColor();
    void applyFont();
    void makeVisible(qint16 position);
    void scrollChanged();
    qint16 visibleRows() const;
    qint16 topRow() const { return toInt16(qint64(vScroll->value()) + 1); }
    void setTopRow(qint64 row);
    void selectItem(const std::shared_ptr<CLSOptionItem>& item);

    // Handlers
    void itemAdded(CLSOptionItem* item);
    void itemRemoved(qint32 controlIndex);
    void itemsRefresh(qint16 newSelect);
    void itemMoved(qint16 controlIndex);
    void optItemClick(qint16 index);
    void optItemGotFocus(qint16 index);
    void keyDown(int& code, int shift);
    void resized();
};

void OptionListPrivate::attach(std::shared_ptr<CLSOptionCol> col)
{
    detach();
    items = std::move(col);
    CLSOptionCol* c = items.get();
    itemConnections = {
        QObject::connect(c, &CLSOptionCol::ItemAdded, q_ptr, [this](CLSOptionItem* item) { itemAdded(item); }),
        QObject::connect(c, &CLSOptionCol::ItemRemoved, q_ptr, [this](qint32 index) { itemRemoved(index); }),
        QObject::connect(c, &CLSOptionCol::Refresh, q_ptr, [this](qint16 newSelect) { itemsRefresh(newSelect); }),
        QObject::connect(c, &CLSOptionCol::Cleared, q_ptr,
                         [this] {
                             guard(module, QStringLiteral("ListItems_Cleared"), [&] {
                                 const auto alive = lifeline();
                                 // Removals inside Clear leave the layout to this one.
                                 if (deferLayout) {
                                     deferLayout = false;
                                     layout();
                                 }
                                 if (alive)
                                     Q_EMIT q_func()->Cleared();
                             });
                         }),
    };
    c->setMoveHook([this](qint16 index) { itemMoved(index); });
}

void OptionListPrivate::detach()
{
    for (const auto& c : std::as_const(itemConnections))
        QObject::disconnect(c);
    itemConnections.clear();
    if (items)
        items->setMoveHook(nullptr);
}

OptionButton* OptionListPrivate::createButton(qint16 index)
{
    if (buttons.contains(index))
        return buttons.value(index);
    // A new element takes the template's size, font, colours and caption.
    auto* b = new OptionButton(picScroll);
    b->setObjectName(QStringLiteral("optItem"));
    b->setProperty("Index", int(index));
    b->setGeometry(optTemplate->geometry());
    b->setButtonFont(optTemplate->font());
    b->setColors(backColor, foreColor);
    b->setCaption(optTemplate->text());
    b->hide();
    buttons.insert(index, b);
    QObject::connect(b, &OptionButton::Click, q_ptr, [this, index] { optItemClick(index); });
    QObject::connect(b, &OptionButton::GotFocus, q_ptr, [this, index] { optItemGotFocus(index); });
    return b;
}

void OptionListPrivate::destroyButton(qint32 index)
{
    fitted.remove(index);
    if (OptionButton* b = buttons.take(index))
        delete b;
}

void OptionListPrivate::setItemsPerCol(qint16 value)
{
    guard(module, QStringLiteral("ItemsPerCol"), [&] {
        itemsPerCol = value;
        setupScroll();
    });
}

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
        const auto alive = lifeline();
        if (m > 0) {
            vScroll->setMax(narrowed<int>(m));
            if (!alive)
                return;
            const qint64 barWidth = vScrollWidth();
            TwipRect bar = borderStyle == 1 ? TwipRect{width - barWidth - 60, 150, barWidth, height - 60 - 150}
                                            : TwipRect{width - barWidth, 0, barWidth, height};
            bar.height = std::max<qint64>(0, bar.height);
            moveTwips(vScroll, bar);
        } else {
            // A lower maximum pulls the position down with it, which scrolls the sheet.
            vScroll->setMax(0);
            if (!alive)
                return;
        }
        if (itemsPerCol > 0)
            vScroll->setLargeChange(itemsPerCol);
        vScroll->setVisible(m > 0 && scrollBars);
    });
}

void OptionListPrivate::layout(bool onlyNew)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("Refresh"), [&] {
        CLSOptionCol& col = listItems();
        fBack->setFrameFont(font);
        fBack->setEnabled(enabled);
        const qint16 count = col.Count();
        const qint16 perCol = columns > 0 ? toInt16(intDiv(count, columns) + (count % columns ? 1 : 0)) : count;
        setItemsPerCol(perCol);
        if (!alive)
            return;
        qint64 frameOffset = 0;
        if (borderStyle == 0) {
            if (picBack->parentWidget() != q_ptr) {
                // Qt hides a widget that changes parent; the viewport stays shown.
                picBack->setParent(q_ptr);
                picBack->show();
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
        const qint64 s = vScroll->isHidden() ? 0 : vScrollWidth();
        const qint64 width = surfaceWidth();
        const qint64 height = surfaceHeight();
        if (height > 360) {
            const TwipRect view{120, frameOffset + 120, std::max<qint64>(0, width - vScrollWidth() - 120 - s),
                                std::max<qint64>(0, height - 240 - frameOffset)};
            moveTwips(picBack, view);
        }
        setupScroll();
        if (!alive)
            return;
        const qint64 margin = borderStyle == 1 ? 30 : 0;
        const qint64 w = std::max<qint64>(0, (twips(fBack, false) - s - 2 * margin) / std::max<qint16>(columns, 1));
        const qint64 viewTop = twipGeometry(picBack).top;

        Placement now{w, columns > 1 ? itemsPerCol : qint16(0), spacing, viewTop, backColor, foreColor, font, enabled};
        qint16 first = 1;
        if (onlyNew && placementValid && now == placement && placedCount <= count)
            first = qint16(placedCount + 1);
        placement = now;
        placementValid = false;

        const QFontMetrics metrics(q_func()->font());
        for (qint16 j = first; j <= col.Count(); ++j) {
            const auto item = col.at(j);
            if (!item)
                return;
            OptionButton* b = buttons.value(item->ControlIndex());
            if (!b)
                b = createButton(item->ControlIndex());
            const qint64 row = itemsPerCol > 0 ? (j - 1) % itemsPerCol : 0;
            const qint64 column = itemsPerCol > 0 ? (j - 1) / itemsPerCol : 0;
            const qint64 left = w * column;
            const qint64 top = row * spacing + spacing - viewTop;
            b->setColors(backColor, foreColor);
            b->setButtonFont(fBack->font());
            TwipRect r = twipGeometry(b);
            r.left = left;
            r.top = top;
            r.width = w;
            r.height = 255;
            moveTwips(b, r);
            auto& fit = fitted[item->ControlIndex()];
            if (fit.second != w || fit.first != item->Caption()) {
                b->setCaption(lists::formatCaption(metrics, item->Caption(), double(w)));
                fit = {item->Caption(), w};
            }
            if (b->toolTip() != item->Caption())
                b->setToolTip(item->Caption());
            b->setButtonEnabled(item->Enabled() && enabled);
            const QPointer<OptionButton> button(b);
            b->setValue(item->Selected());
            // The click this may raise can reach a host that changes the list or deletes the control.
            if (!alive)
                return;
            if (button)
                button->show();
        }
        placedCount = col.Count();
        placementValid = true;
    });
}

void OptionListPrivate::enableAll()
{
    guard(module, QStringLiteral("EnableAll"), [&] {
        q_func()->followControlEnabled(enabled);
        for (OptionButton* b : std::as_const(buttons))
            b->setButtonEnabled(enabled);
        fBack->setEnabled(enabled);
        vScroll->setEnabled(enabled);
        placementValid = false;
    });
}

void OptionListPrivate::applyBackColor()
{
    QPalette p = q_func()->palette();
    p.setColor(QPalette::Window, toQColor(backColor, p));
    q_func()->setPalette(p);
    fBack->setColors(backColor, foreColor);
    picScroll->setBackColor(backColor);
    picBack->setBackColor(backColor);
    for (OptionButton* b : std::as_const(buttons))
        b->setColors(backColor, foreColor);
}

void OptionListPrivate::applyFont()
{
    fitted.clear();
    q_func()->setFont(font);
    for (OptionButton* b : std::as_const(buttons))
        b->setButtonFont(font);
}

qint16 OptionListPrivate::visibleRows() const
{
    if (spacing <= 0)
        return 0;
    return toInt16(twips(picBack, true) / spacing);
}

void OptionListPrivate::setTopRow(qint64 row)
{
    const qint64 position = std::clamp<qint64>(row - 1, vScroll->Min(), vScroll->Max());
    vScroll->setValue(int(position));
}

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

void OptionListPrivate::scrollChanged()
{
    guard(module, QStringLiteral("VScroll_Change"), [&] {
        TwipRect sheet = twipGeometry(picScroll);
        sheet.top = -qint64(vScroll->value()) * spacing;
        moveTwips(picScroll, sheet);
        Q_EMIT q_func()->ScrollChange();
    });
}

void OptionListPrivate::selectItem(const std::shared_ptr<CLSOptionItem>& item)
{
    if (item == selected)
        return;
    if (!item) {
        selected.reset();
        return;
    }
    if (listItems().ElementIndex(item.get()) == 0)
        raiseError(ErrorCode::SubscriptOutOfRange);
    selected = item;
    const auto alive = lifeline();
    if (!item->Selected())
        item->setSelected(true);
    if (alive)
        Q_EMIT q_func()->Click();
}

void OptionListPrivate::itemAdded(CLSOptionItem* item)
{
    guard(module, QStringLiteral("ListItems_ItemAdded"), [&] {
        const auto alive = lifeline();
        OptionButton* b = createButton(item->ControlIndex());
        const QPointer<OptionButton> button(b);
        layout(true);
        if (!alive)
            return;
        if (button)
            button->show();
        Q_EMIT q_func()->ItemAdded();
    });
}

void OptionListPrivate::itemRemoved(qint32 controlIndex)
{
    guard(module, QStringLiteral("ListItems_ItemRemoved"), [&] {
        const auto alive = lifeline();
        // A moved item keeps its button (number and state); the move puts it in its new place.
        if (items && items->movingControlIndex() != controlIndex)
            destroyButton(controlIndex);
        placementValid = false;
        if (items && items->isClearing())
            deferLayout = true;
        else
            layout();
        if (alive)
            Q_EMIT q_func()->ItemRemoved();
    });
}

void OptionListPrivate::itemMoved(qint16) { layout(); }

void OptionListPrivate::itemsRefresh(qint16 newSelect)
{
    guard(module, QStringLiteral("ListItems_Refresh"), [&] {
        placementValid = false;
        if (newSelect >= 1)
            q_func()->setSelectedItem(listItems().at(newSelect));
    });
}

void OptionListPrivate::optItemClick(qint16 index)
{
    guard(module, QStringLiteral("optItem_Click"), [&] {
        OptionButton* b = buttons.value(index);
        const qint16 position = listItems().IndexFromControlIndex(index);
        if (!b || position == 0)
            return;
        listItems().at(position)->setSelected(b->Value());
    });
}

void OptionListPrivate::optItemGotFocus(qint16 index)
{
    guard(module, QStringLiteral("optItem_GotFocus"), [&] { makeVisible(listItems().IndexFromControlIndex(index)); });
}

void OptionListPrivate::keyDown(int& code, int shift)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("UserControl_KeyDown"), [&] {
        passKeys = false;
        const int key = code;
        if (key < 33 || key > 36) {
            Q_EMIT q_func()->KeyDown(code, shift);
            if (alive)
                passKeys = true;
            return;
        }
        // Navigation keys are the list's own: the focused button never sees them.
        code = 0;
        CLSOptionCol& col = listItems();
        const qint16 count = col.Count();
        if (count == 0)
            return;
        qint64 target = 1;
        if (key == 33 || key == 34) {
            const qint64 start = selected ? std::max<qint16>(col.ElementIndex(selected.get()), 1) : 1;
            const qint64 step = (shift & 2) ? visibleRows() : vScroll->LargeChange();
            target = std::clamp<qint64>(key == 33 ? start - step : start + step, 1, count);
        } else if (key == 35) {
            target = count;
        }
        const auto item = col.at(int(target));
        q_func()->setSelectedItem(item);
        if (!alive || !item)
            return;
        tolerate([&] {
            OptionButton* b = buttons.value(item->ControlIndex());
            if (!b)
                return;
            const QPointer<OptionButton> button(b);
            b->setFocus(Qt::OtherFocusReason);
            // Without an active window no focus event comes: check and show it here.
            if (alive && button && !button->hasFocus()) {
                button->setValue(true);
                if (alive)
                    makeVisible(col.ElementIndex(item.get()));
            }
        });
    });
}

void OptionListPrivate::resized()
{
    if (resizing)
        return;
    const auto alive = lifeline();
    {
        ReentryScope scope(q_ptr, resizing);
        tolerate([&] { listItems(); });
        if (q_func()->height() > 0)
            tolerate([&] { moveTwips(fBack, {0, 0, surfaceWidth(), surfaceHeight()}); });
        tolerate([&] { layout(); });
        if (!alive)
            return;
    }
    tolerate([&] { Q_EMIT q_func()->Resize(); });
}

OptionList::OptionList(QWidget* parent)
    : UserControl(std::make_unique<OptionListPrivate>(this), parent)
{
    Q_D(OptionList);
    setAutoFillBackground(true);
    // The list sees every key before the focused button.
    setKeyPreview(true);
    d->fBack = new Frame(this);
    d->fBack->setObjectName(QStringLiteral("fBack"));
    lists::moveTwips(d->fBack, {120, 120, 3615, 1935});
    d->picBack = new ClipBox(d->fBack);
    d->picBack->setObjectName(QStringLiteral("picBack"));
    d->picBack->setFocusPolicy(Qt::ClickFocus);
    lists::moveTwips(d->picBack, {240, 360, 2895, 1095});
    d->picScroll = new ClipBox(d->picBack);
    d->picScroll->setObjectName(QStringLiteral("picScroll"));
    lists::moveTwips(d->picScroll, {120, 240, 1500, 495});
    d->optTemplate = new OptionButton(d->picScroll);
    d->optTemplate->setObjectName(QStringLiteral("optItem"));
    d->optTemplate->setText(QStringLiteral("Option1"));
    lists::moveTwips(d->optTemplate, {0, 0, 975, 255});
    d->optTemplate->hide();
    d->vScroll = new VScrollBar(this);
    d->vScroll->setObjectName(QStringLiteral("VScroll"));
    d->vScroll->setMin(0);
    d->vScroll->setSmallChange(1);
    lists::moveTwips(d->vScroll, {3840, 240, 255, 735});
    d->vScroll->hide();
    connect(d->vScroll, &ScrollBar::Change, this, [d] { d->scrollChanged(); });
    connect(d->vScroll, &ScrollBar::GotFocus, this, [d] { tolerate([&] { d->picBack->setFocus(); }); });
    d->font = font();
    resize(lists::toPixels({0, 0, 3855, 2175}).size());
}

OptionList::~OptionList()
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("UserControl_Terminate"), [&] {
        // The buttons go with their items while the children still exist; a host that keeps the
        // list sees it empty.
        if (d->items) {
            const auto items = d->items;
            items->Clear();
            d->detach();
        }
        d->items.reset();
    });
}

std::shared_ptr<CLSOptionCol> OptionList::ListItems()
{
    Q_D(OptionList);
    return guarded(d->module, QStringLiteral("ListItems"), [&] {
        d->listItems();
        return d->items;
    });
}

void OptionList::setListItems(std::shared_ptr<CLSOptionCol> items)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("ListItems"), [&] {
        if (!items)
            raiseError(ErrorCode::ObjectNotSet);
        if (items == d->items)
            return;
        // The buttons shown belong to the old items: the new ones get their own.
        for (OptionButton* b : std::as_const(d->buttons))
            delete b;
        d->buttons.clear();
        d->fitted.clear();
        d->selected.reset();
        d->placementValid = false;
        d->attach(std::move(items));
        for (const auto& item : d->items->items())
            d->createButton(item->ControlIndex());
        d->layout();
    });
}

void OptionList::setListItemsObject(CLSOptionCol* items)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("ListItems"), [&] { setListItems(sharedCollection(items)); });
}

std::shared_ptr<CLSOptionItem> OptionList::SelectedItem()
{
    Q_D(OptionList);
    return guarded(d->module, QStringLiteral("SelectedItem"), [&]() -> std::shared_ptr<CLSOptionItem> {
        if (!d->selected)
            return nullptr;
        if (d->listItems().ElementIndex(d->selected.get()) == 0)
            return nullptr;
        if (d->selected->Selected())
            return d->selected;
        d->selected.reset();
        return nullptr;
    });
}

void OptionList::setSelectedItem(const std::shared_ptr<CLSOptionItem>& item)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("SelectedItem"), [&] { d->selectItem(item); });
}

void OptionList::setSelectedItemObject(QObject* item)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("SelectedItem"), [&] {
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

void OptionList::setBorderStyle(int value)
{
    Q_D(OptionList);
    d->setListed(d->borderStyle, value, [&] {
        const QPointer<OptionList> alive(this);
        d->vScroll->setValue(0);
        if (alive)
            d->layout();
    });
}

qint16 OptionList::ItemsPerCol() const { return d_func()->itemsPerCol; }

QString OptionList::Caption() const { return d_func()->caption; }

void OptionList::setCaption(const QString& value)
{
    Q_D(OptionList);
    d->setListed(d->caption, value, [&] { d->fBack->setCaption(d->caption); });
}

qint16 OptionList::TopRow() const
{
    Q_D(const OptionList);
    return guarded(d->module, QStringLiteral("TopRow"), [&] { return d->topRow(); });
}

void OptionList::setTopRow(int value)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("TopRow"), [&] { d->setTopRow(value); });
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
    guard(d->module, QStringLiteral("MousePointer"), [&] {
        d->mousePointer = narrowed<qint16>(value);
        Q_EMIT propertyChanged(QStringLiteral("MousePointer"));
    });
}

bool OptionList::isControlEnabled() const { return d_func()->enabled; }

void OptionList::setControlEnabled(bool value)
{
    Q_D(OptionList);
    d->setListed(d->enabled, value, [&] { d->enableAll(); });
}

qint32 OptionList::Spacing() const { return d_func()->spacing; }

void OptionList::setSpacing(int value)
{
    Q_D(OptionList);
    const QPointer<OptionList> alive(this);
    d->setListed(d->spacing, value, [&] { d->vScroll->setValue(0); });
    // The notice comes before the layout.
    if (alive)
        guard(d->module, QStringLiteral("Spacing"), [&] { d->layout(); });
}

QFont OptionList::controlFont() const { return d_func()->font; }

void OptionList::setControlFont(const QFont& font)
{
    Q_D(OptionList);
    const QPointer<OptionList> alive(this);
    guard(d->module, QStringLiteral("Font [Set]"), [&] {
        d->font = font;
        d->applyFont();
        Q_EMIT propertyChanged(QStringLiteral("Font"));
    });
}

OleColor OptionList::BackColor() const { return d_func()->backColor; }

void OptionList::setBackColor(OleColor value)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("BackColor [Let]"), [&] {
        d->backColor = value;
        d->applyBackColor();
        Q_EMIT propertyChanged(QStringLiteral("BackColor"));
    });
}

OleColor OptionList::ForeColor() const { return d_func()->foreColor; }

void OptionList::setForeColor(OleColor value)
{
    Q_D(OptionList);
    d->setListed(d->foreColor, value, [&] {
        d->applyBackColor();
        d->layout();
    });
}

qint16 OptionList::Columns() const { return std::max<qint16>(d_func()->columns, 1); }

void OptionList::setColumns(int value)
{
    Q_D(OptionList);
    d->setListed(d->columns, value, [&] {
        if (value < 1)
            raiseError(ErrorCode::UserBase, QStringLiteral("The Columns property must be greater than or equal to 1."));
        d->layout();
    });
}

bool OptionList::ScrollBars() const { return d_func()->scrollBars; }

void OptionList::setScrollBars(bool value)
{
    Q_D(OptionList);
    d->setListed(d->scrollBars, value, [&] { d->setupScroll(); });
}

void OptionList::Refresh()
{
    Q_D(OptionList);
    d->placementValid = false;
    d->layout();
}

double OptionList::TextWidth(const QString& Str) const
{
    return double(QFontMetrics(font()).horizontalAdvance(Str)) * twipsPerPixel;
}

double OptionList::TextHeight(const QString& Str) const
{
    const QFontMetrics metrics(font());
    const qsizetype lines = std::max<qsizetype>(1, Str.count(QLatin1Char('\n')) + 1);
    return double(metrics.height() * lines) * twipsPerPixel;
}

void OptionList::AboutBox()
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("AboutBox"), [&] {
        if (UserMode())
            return;
        showAboutBox(Picture(), this);
    });
}

void OptionList::InitProperties()
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("UserControl_InitProperties"), [&] {
        const QPointer<OptionList> alive(this);
        d->listItems();
        d->vScroll->setValue(0);
        lists::moveTwips(d->picScroll,
                         {0, 0, lists::twipGeometry(d->picScroll).width, lists::twipGeometry(d->picScroll).height});
        d->spacing = 300;
        setControlFont(ambientFont());
        d->columns = 1;
        d->borderStyle = 1;
        d->enabled = true;
        d->scrollBars = true;
        if (!alive)
            return;
        setBackColor(SystemColor::ButtonFace);
        if (alive)
            setForeColor(SystemColor::ButtonText);
    });
}

void OptionList::ReadProperties(const PropertyBag& bag)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("UserControl_ReadProperties"), [&] {
        const QPointer<OptionList> alive(this);
        CLSOptionCol& col = d->listItems();
        // A control that already has items takes the bag's in their place.
        if (col.Count() > 0)
            col.Clear();
        if (!alive)
            return;
        d->vScroll->setValue(0);
        lists::moveTwips(d->picScroll,
                         {0, 0, lists::twipGeometry(d->picScroll).width, lists::twipGeometry(d->picScroll).height});
        d->visitPersisted(persist::Reader(bag));
        const qint16 count = bag.readInt16(QStringLiteral("ListItems.Count"), 0);
        for (int i = 1; i <= count && alive; ++i) {
            const auto item = d->listItems().addItem(bag.readText(itemKey(i, "Caption")));
            if (item)
                item->setItemData(bag.readInt32(itemKey(i, "ItemData"), 0));
        }
        if (alive)
            Refresh();
    });
}

void OptionList::WriteProperties(PropertyBag& bag)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("UserControl_WriteProperties"), [&] {
        const qint16 columns = d->columns;
        d->columns = Columns();
        d->visitPersisted(persist::Writer(bag));
        d->columns = columns;
        CLSOptionCol& col = d->listItems();
        bag.writeInt16(QStringLiteral("ListItems.Count"), col.Count(), 0);
        int i = 0;
        for (const auto& item : col.items()) {
            ++i;
            bag.writeText(itemKey(i, "Caption"), item->Caption());
            bag.writeInt32(itemKey(i, "ItemData"), item->ItemData(), 0);
        }
    });
}

QSize OptionList::sizeHint() const { return lists::toPixels({0, 0, 3855, 2175}).size(); }

QSize OptionList::minimumSizeHint() const
{
    // Room for the frame, one row and the scroll bar.
    return lists::toPixels({0, 0, 1500, 900}).size();
}

void OptionList::userControlResize() { d_func()->resized(); }

void OptionList::userControlShow() { d_func()->resized(); }

void OptionList::previewKeyDown(int& keyCode, int shift) { d_func()->keyDown(keyCode, shift); }

void OptionList::previewKeyPress(int& keyAscii)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("UserControl_KeyPress"), [&] {
        if (d->passKeys)
            Q_EMIT KeyPress(keyAscii);
    });
}

void OptionList::previewKeyUp(int& keyCode, int shift)
{
    Q_D(OptionList);
    guard(d->module, QStringLiteral("UserControl_KeyUp"), [&] {
        if (!d->passKeys)
            return;
        d->passKeys = false;
        Q_EMIT KeyUp(keyCode, shift);
    });
}

} // namespace quorvex
