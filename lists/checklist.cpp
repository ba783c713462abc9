#include "listcommon_p.h"

#include <quorvex/aboutbox.h>
#include <quorvex/application.h>
#include <quorvex/checklist.h>
#include <quorvex/errors.h>
#include <quorvex/private/checkbox_p.h>
#include <quorvex/private/frame_p.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/private/selfdrawncontrol_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include <QHash>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace quorvex {

namespace {
const bool registered = registerControlClass(QStringLiteral("Quorvex.CheckList"),
                                             [](QWidget* parent) { return new CheckList(parent); });

QString itemKey(int i, const char* field)
{
    return QStringLiteral("ListItems(") + QString::number(i) + QStringLiteral(").") + QLatin1String(field);
}

} // namespace

class CheckListPrivate : public UserControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(CheckList)

    explicit CheckListPrivate(CheckList* list)
        : UserControlPrivate(list, QStringLiteral("CheckList"))
    {
    }

    std::shared_ptr<CLSCheckCol> items;
    QList<QMetaObject::Connection> itemConnections;

    qint16 borderStyle = 1;
    OleColor backColor = SystemColor::ButtonFace;
    OleColor foreColor = SystemColor::ButtonText;
    bool enabled = true;
    QString caption;
    qint16 spacing = 300;
    QFont font;
    qint16 columns = 1;

    qint16 itemsPerCol = 0;
    bool passKeys = false;
    qint16 focusTarget = 0;

    Frame* fBack = nullptr;
    CheckBox* chkTemplate = nullptr;
    QHash<int, CheckBox*> boxes;
    /// The caption each box was last fitted from, and the width (see the option list).
    QHash<int, std::pair<QString, qint64>> fitted;

    struct Placement
    {
        qint64 columnWidth = -1;
        qint16 itemsPerCol = 0;
        qint16 spacing = 0;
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
        v(u"BorderStyle", borderStyle, qint16(1));
        v(u"BackColor", backColor, SystemColor::ButtonFace);
        v(u"ForeColor", foreColor, SystemColor::ButtonText);
        v(u"Enabled", enabled, true);
        v(u"Caption", caption, QString());
        v(u"Spacing", spacing, qint16(300));
        v(u"Font", font, q_func()->ambientFont());
        v(u"Columns", columns, qint16(1));
    }

    template<typename T, typename Value, typename Then>
    void setListed(T& field, const Value& value, Then&& then)
    {
        const QString name = persist::keyOf(*this, &field);
        const auto alive = lifeline();
        guard(module, name, [&] {
            field = narrowed<T>(value);
            then();
            if (alive)
                Q_EMIT q_func()->propertyChanged(name);
        });
    }

    CLSCheckCol& listItems()
    {
        if (!items)
            attach(std::make_shared<CLSCheckCol>());
        return *items;
    }
    void attach(std::shared_ptr<CLSCheckCol> col);
    void detach();
    CheckBox* createBox(qint16 index);

    qint64 twips(const QWidget* w, bool height) const
    {
        return qint64(height ? w->height() : w->width()) * twipsPerPixel;
    }
    void applyFrame()
    {
        fBack->setColors(backColor, foreColor);
        fBack->setBorderStyle(borderStyle);
        fBack->setCaption(caption);
    }

    void layout(bool onlyNew = false);
    void chkItemClick(qint16 index);
    void keyDown(int& code, int shift);
    void resized();
};

void CheckListPrivate::attach(std::shared_ptr<CLSCheckCol> col)
{
    detach();
    items = std::move(col);
    CLSCheckCol* c = items.get();
    itemConnections = {
        QObject::connect(c, &CLSCheckCol::ItemAdded, q_ptr,
                         [this](CLSCheckItem* item) {
                             guard(module, QStringLiteral("ListItems_ItemAdded"), [&] {
                                 const auto alive = lifeline();
                                 const QPointer<CheckBox> box(createBox(item->ControlIndex()));
                                 layout(true);
                                 if (!alive)
                                     return;
                                 if (box)
                                     box->show();
                                 Q_EMIT q_func()->ItemAdded();
                             });
                         }),
        QObject::connect(c, &CLSCheckCol::ItemRemoved, q_ptr,
                         [this](qint32 index) {
                             guard(module, QStringLiteral("ListItems_ItemRemoved"), [&] {
                                 const auto alive = lifeline();
                                 // A moved item keeps its box; the move puts it in its new place.
                                 if (items && items->movingControlIndex() != index) {
                                     fitted.remove(index);
                                     delete boxes.take(index);
                                 }
                                 placementValid = false;
                                 if (items && items->isClearing())
                                     deferLayout = true;
                                 else
                                     layout();
                                 if (alive)
                                     Q_EMIT q_func()->ItemRemoved();
                             });
                         }),
        QObject::connect(c, &CLSCheckCol::Refresh, q_ptr,
                         [this] {
                             guard(module, QStringLiteral("ListItems_Refresh"), [&] {
                                 placementValid = false;
                                 layout();
                             });
                         }),
        QObject::connect(c, &CLSCheckCol::Cleared, q_ptr,
                         [this] {
                             guard(module, QStringLiteral("ListItems_Cleared"), [&] {
                                 const auto alive = lifeline();
                                 if (deferLayout) {
                                     deferLayout = false;
                                     layout();
                                 }
                                 if (alive)
                                     Q_EMIT q_func()->Cleared();
                             });
                         }),
    };
    c->setMoveHook([this](qint16) { layout(); });
}

void CheckListPrivate::detach()
{
    for (const auto& c : std::as_const(itemConnections))
        QObject::disconnect(c);
    itemConnections.clear();
    if (items)
        items->setMoveHook(nullptr);
}

CheckBox* CheckListPrivate::createBox(qint16 index)
{
    if (CheckBox* existing = boxes.value(index))
        return existing;
    auto* b = new CheckBox(fBack);
    b->setObjectName(QStringLiteral("chkItem"));
    b->setProperty("Index", int(index));
    b->setGeometry(chkTemplate->geometry());
    b->setFont(chkTemplate->font());
    b->setText(chkTemplate->text());
    b->hide();
    boxes.insert(index, b);
    QObject::connect(b, &CheckBox::Click, q_ptr, [this, index] { chkItemClick(index); });
    return b;
}

void CheckListPrivate::layout(bool onlyNew)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("Refresh"), [&] {
        CLSCheckCol& col = listItems();
        fBack->setFrameFont(font);
        fBack->setEnabled(enabled);
        const qint16 count = col.Count();
        const qint16 cols = std::max<qint16>(columns, 1);
        itemsPerCol = toInt16(intDiv(count, cols) + (count % cols ? 1 : 0));
        const qint64 w = std::max<qint64>(0, (twips(fBack, false) - 120) / cols);

        const Placement now{w, cols > 1 ? itemsPerCol : qint16(0), spacing, backColor, foreColor, font, enabled};
        qint16 first = 1;
        if (onlyNew && placementValid && now == placement && placedCount <= count)
            first = qint16(placedCount + 1);
        placement = now;
        placementValid = false;

        // Captions are measured in the control's own font, which Font does not change.
        const QFontMetrics metrics(q_func()->font());
        for (qint16 i = first; i <= col.Count(); ++i) {
            const auto item = col.at(i);
            if (!item)
                return;
            CheckBox* b = boxes.value(item->ControlIndex());
            if (!b)
                b = createBox(item->ControlIndex());
            const qint64 left = w * ((i - 1) / std::max<qint16>(itemsPerCol, 1)) + 60;
            // Tops are 32-bit: a long column goes on past 32,767 twips.
            const qint64 top = qint64((i - 1) % std::max<qint16>(itemsPerCol, 1)) * spacing + spacing;
            lists::TwipRect r = lists::twipGeometry(b);
            r.left = left;
            r.top = top;
            r.width = w;
            lists::moveTwips(b, r);
            b->setColors(backColor, foreColor);
            if (b->font() != font)
                b->setFont(font);
            auto& fit = fitted[item->ControlIndex()];
            if (fit.second != r.width || fit.first != item->Caption()) {
                const QString text = lists::formatCaption(metrics, item->Caption(), double(r.width));
                if (b->text() != text)
                    b->setText(text);
                fit = {item->Caption(), r.width};
            }
            const bool on = item->Enabled() && enabled;
            if (b->isEnabledTo(fBack) != on)
                b->setEnabled(on);
            if (b->toolTip() != item->Caption())
                b->setToolTip(item->Caption());
            b->setValue(item->Checked() ? 1 : 0);
            if (!alive)
                return;
        }
        placedCount = col.Count();
        placementValid = true;
    });
}

void CheckListPrivate::chkItemClick(qint16 index)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("chkItem_Click"), [&] {
        CheckBox* b = boxes.value(index);
        const qint16 position = listItems().IndexFromControlIndex(index);
        if (!b || position == 0)
            return;
        // A greyed box counts as not ticked.
        listItems().at(position)->setChecked(b->Value() == 1);
        if (alive)
            Q_EMIT q_func()->Click(position);
    });
}

void CheckListPrivate::keyDown(int& code, int shift)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("UserControl_KeyDown"), [&] {
        passKeys = false;
        if (code != 35 && code != 36) {
            Q_EMIT q_func()->KeyDown(code, shift);
            if (alive)
                passKeys = true;
            return;
        }
        // Home and End only move the focus; nothing is ticked and the host hears nothing.
        const bool home = code == 36;
        code = 0;
        CLSCheckCol& col = listItems();
        if (col.Count() == 0)
            return;
        focusTarget = col.at(home ? 1 : col.Count())->ControlIndex();
        tolerate([&] {
            if (QWidget* b = boxes.value(focusTarget))
                b->setFocus(Qt::OtherFocusReason);
        });
    });
}

void CheckListPrivate::resized()
{
    const auto alive = lifeline();
    tolerate([&] { listItems(); });
    tolerate([&] {
        lists::moveTwips(fBack,
                         {0, 0, qint64(q_func()->width()) * twipsPerPixel, qint64(q_func()->height()) * twipsPerPixel});
    });
    tolerate([&] { layout(); });
    if (alive)
        tolerate([&] { Q_EMIT q_func()->Resize(); });
}

CheckList::CheckList(QWidget* parent)
    : UserControl(std::make_unique<CheckListPrivate>(this), parent)
{
    Q_D(CheckList);
    // The list sees every key before the focused box.
    setKeyPreview(true);
    d->fBack = new Frame(this);
    d->fBack->setObjectName(QStringLiteral("fBack"));
    lists::moveTwips(d->fBack, {120, 120, 1455, 1095});
    d->chkTemplate = new CheckBox(d->fBack);
    d->chkTemplate->setObjectName(QStringLiteral("chkItem"));
    d->chkTemplate->setText(QStringLiteral("Check1"));
    lists::moveTwips(d->chkTemplate, {120, 240, 1215, 255});
    d->chkTemplate->hide();
    d->font = font();
    d->applyFrame();
    resize(lists::toPixels({0, 0, 1695, 1335}).size());
}

CheckList::~CheckList()
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("UserControl_Terminate"), [&] {
        if (d->items) {
            const auto items = d->items;
            items->Clear();
            d->detach();
        }
        d->items.reset();
    });
}

std::shared_ptr<CLSCheckCol> CheckList::ListItems()
{
    Q_D(CheckList);
    return guarded(d->module, QStringLiteral("ListItems"), [&] {
        d->listItems();
        return d->items;
    });
}

void CheckList::setListItems(std::shared_ptr<CLSCheckCol> items)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("ListItems"), [&] {
        if (!items)
            raiseError(ErrorCode::ObjectNotSet);
        if (items == d->items)
            return;
        for (CheckBox* b : std::as_const(d->boxes))
            delete b;
        d->boxes.clear();
        d->fitted.clear();
        d->placementValid = false;
        d->attach(std::move(items));
        const QPointer<CheckList> alive(this);
        for (const auto& item : d->items->items())
            d->createBox(item->ControlIndex())->show();
        d->layout();
    });
}

void CheckList::setListItemsObject(CLSCheckCol* items)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("ListItems"), [&] { setListItems(sharedCollection(items)); });
}

qint16 CheckList::ItemsPerCol() const { return d_func()->itemsPerCol; }

QString CheckList::Caption() const { return d_func()->caption; }

void CheckList::setCaption(const QString& value)
{
    Q_D(CheckList);
    d->setListed(d->caption, value, [&] { d->fBack->setCaption(d->caption); });
}

qint16 CheckList::Columns() const { return std::max<qint16>(d_func()->columns, 1); }

void CheckList::setColumns(int value)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("Columns"), [&] {
        if (value < 1)
            raiseError(ErrorCode::UserBase, QStringLiteral("The Columns property must be greater than or equal to 1."));
        d->setListed(d->columns, value, [&] { d->layout(); });
    });
}

MousePointerConstants CheckList::MousePointer() const
{
    Q_D(const CheckList);
    return MousePointerConstants(
        guarded(d->module, QStringLiteral("MousePointer"), [&] { return toInt16(applicationMousePointer()); }));
}

void CheckList::setMousePointer(int value)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("MousePointer"), [&] {
        setApplicationMousePointer(narrowed<qint16>(value));
        Q_EMIT propertyChanged(QStringLiteral("MousePointer"));
    });
}

BorderStyleConstants CheckList::BorderStyle() const { return BorderStyleConstants(d_func()->borderStyle); }

void CheckList::setBorderStyle(int value)
{
    Q_D(CheckList);
    d->setListed(d->borderStyle, value, [&] { d->applyFrame(); });
}

OleColor CheckList::BackColor() const { return d_func()->backColor; }

void CheckList::setBackColor(OleColor value)
{
    Q_D(CheckList);
    d->setListed(d->backColor, value, [&] {
        d->applyFrame();
        d->layout();
    });
}

OleColor CheckList::ForeColor() const { return d_func()->foreColor; }

void CheckList::setForeColor(OleColor value)
{
    Q_D(CheckList);
    d->setListed(d->foreColor, value, [&] {
        d->applyFrame();
        d->layout();
    });
}

bool CheckList::isControlEnabled() const { return d_func()->enabled; }

void CheckList::setControlEnabled(bool value)
{
    Q_D(CheckList);
    d->setListed(d->enabled, value, [&] {
        followControlEnabled(d->enabled);
        d->layout();
    });
}

qint16 CheckList::Spacing() const { return d_func()->spacing; }

void CheckList::setSpacing(int value)
{
    Q_D(CheckList);
    const QPointer<CheckList> alive(this);
    d->setListed(d->spacing, value, [] {});
    // The notice comes before the layout.
    if (alive)
        d->layout();
}

QFont CheckList::controlFont() const { return d_func()->font; }

void CheckList::setControlFont(const QFont& font)
{
    Q_D(CheckList);
    d->setListed(d->font, font, [&] { d->layout(); });
}

void CheckList::Refresh() { d_func()->layout(); }

double CheckList::TextWidth(const QString& Str) const
{
    return double(QFontMetrics(font()).horizontalAdvance(Str)) * twipsPerPixel;
}

double CheckList::TextHeight(const QString& Str) const
{
    const qsizetype lines = std::max<qsizetype>(1, Str.count(QLatin1Char('\n')) + 1);
    return double(QFontMetrics(font()).height() * lines) * twipsPerPixel;
}

void CheckList::AboutBox()
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("AboutBox"), [&] {
        if (!UserMode())
            showAboutBox(Picture(), this);
    });
}

void CheckList::InitProperties()
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("UserControl_InitProperties"), [&] {
        const QPointer<CheckList> alive(this);
        d->listItems();
        d->spacing = 300;
        d->font = ambientFont();
        d->columns = 1;
        setBackColor(SystemColor::ButtonFace);
        if (alive)
            setForeColor(SystemColor::ButtonText);
    });
}

void CheckList::ReadProperties(const PropertyBag& bag)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("UserControl_ReadProperties"), [&] {
        const QPointer<CheckList> alive(this);
        CLSCheckCol& col = d->listItems();
        // A control that already has items takes the bag's in their place.
        if (col.Count() > 0)
            col.Clear();
        if (!alive)
            return;
        // The bag is read in another order than it is written: Font comes first.
        d->font = bag.readFont(QStringLiteral("Font"), ambientFont());
        d->borderStyle = bag.readInt16(QStringLiteral("BorderStyle"), 1);
        d->backColor = quint32(bag.readInt32(QStringLiteral("BackColor"), qint32(SystemColor::ButtonFace)));
        d->foreColor = quint32(bag.readInt32(QStringLiteral("ForeColor"), qint32(SystemColor::ButtonText)));
        d->applyFrame();
        d->enabled = bag.readBool(QStringLiteral("Enabled"), true);
        followControlEnabled(d->enabled);
        d->caption = bag.readText(QStringLiteral("Caption"));
        d->fBack->setCaption(d->caption);
        d->spacing = bag.readInt16(QStringLiteral("Spacing"), 300);
        d->columns = std::max<qint16>(bag.readInt16(QStringLiteral("Columns"), 1), 1);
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

void CheckList::WriteProperties(PropertyBag& bag)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("UserControl_WriteProperties"), [&] {
        d->visitPersisted(persist::Writer(bag));
        CLSCheckCol& col = d->listItems();
        bag.writeInt16(QStringLiteral("ListItems.Count"), col.Count(), 0);
        int i = 0;
        for (const auto& item : col.items()) {
            ++i;
            bag.writeText(itemKey(i, "Caption"), item->Caption());
            bag.writeInt32(itemKey(i, "ItemData"), item->ItemData(), 0);
        }
    });
}

QSize CheckList::sizeHint() const { return lists::toPixels({0, 0, 1695, 1335}).size(); }

QSize CheckList::minimumSizeHint() const { return lists::toPixels({0, 0, 900, 600}).size(); }

void CheckList::userControlResize() { d_func()->resized(); }

void CheckList::userControlShow() { d_func()->resized(); }

void CheckList::previewKeyDown(int& keyCode, int shift) { d_func()->keyDown(keyCode, shift); }

void CheckList::previewKeyPress(int& keyAscii)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("UserControl_KeyPress"), [&] {
        if (d->passKeys)
            Q_EMIT KeyPress(keyAscii);
    });
}

void CheckList::previewKeyUp(int& keyCode, int shift)
{
    Q_D(CheckList);
    guard(d->module, QStringLiteral("UserControl_KeyUp"), [&] {
        if (!d->passKeys)
            return;
        d->passKeys = false;
        Q_EMIT KeyUp(keyCode, shift);
    });
}

} // namespace quorvex
