// CheckList: check boxes over the shared list base, with the check list's own rules: each box
// ticks its item on its own, Home and End only move the focus, and the mouse pointer is the
// application's.
#include "listcollections_p.h"
#include "listcommon_p.h"
#include "listcontrol_p.h"

#include <quorvex/application.h>
#include <quorvex/checklist.h>
#include <quorvex/errors.h>
#include <quorvex/private/checkbox_p.h>
#include <quorvex/private/frame_p.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include <algorithm>

namespace quorvex {

class CheckListPrivate : public ListControlOf<CheckList, CLSCheckCol>
{
public:
    QUORVEX_DECLARE_PUBLIC(CheckList)

    explicit CheckListPrivate(CheckList* list)
        : ListControlOf(list, QStringLiteral("CheckList"),
                        {.fillsFlatSurface = true, .refusesColumnsBeforeNarrowing = true})
    {
    }

    qint16 borderStyle = 1;
    qint16 spacing = 300;
    /// The box Home or End sent the focus to.
    qint16 focusTarget = 0;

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
    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }

    void applyFrame()
    {
        fBack->setColors(backColor, foreColor);
        fBack->setBorderStyle(borderStyle);
        fBack->setCaption(caption);
    }

    void layout(bool onlyNew = false) override;
    QWidget* makeButton() override;
    bool placeButton(QWidget* widget, const ListItem& item, const lists::TwipRect& place, const QFontMetrics& metrics,
                     const QPointer<UserControl>& alive) override;
    void refreshed(qint16) override { layout(); }
    void applyColors() override { applyFrame(); }
    void applyEnabled() override
    {
        followEnabled(enabled);
        layout();
    }
    QWidget* focusButton() override { return items && items->Count() > 0 ? ensureButton(1) : nullptr; }
    std::pair<qint64, qint64> visibleBand() const override
    {
        // The frame clips the boxes: there is nothing to see below it.
        return {0, twips(fBack, true)};
    }
    QList<int> pinnedItems() const override
    {
        if (focusTarget > 0)
            return {focusTarget};
        return {};
    }
    bool isNavigationKey(int key) const override { return key == 35 || key == 36; }
    void navigate(int key, int shift) override;
    void initDefaults() override
    {
        spacing = 300;
        font = q_func()->ambientFont();
        columns = 1;
    }

    void chkItemClick(qint16 index);
};

QWidget* CheckListPrivate::makeButton()
{
    auto* b = new CheckBox(fBack);
    b->setFont(buttonTemplate->font());
    b->setText(buttonTemplate->text());
    // A box serves one item after another: it is its number that counts.
    QObject::connect(b, &CheckBox::Click, q_ptr, [this, b] { chkItemClick(qint16(b->property("Index").toInt())); });
    return b;
}

void CheckListPrivate::layout(bool onlyNew)
{
    guard(module, QStringLiteral("Refresh"), [&] {
        const qint16 count = beginLayout();
        // There is no scroll bar to set up: what does not fit is clipped.
        itemsPerCol = rowsPerColumn(count);
        const qint16 cols = std::max<qint16>(columns, 1);
        const qint64 w = std::max<qint64>(0, (twips(fBack, false) - 120) / cols);
        placeColumns(onlyNew, count,
                     {w, cols > 1 ? itemsPerCol : qint16(0), spacing, 0, backColor, foreColor, font, enabled, 60, 0});
    });
}

bool CheckListPrivate::placeButton(QWidget* widget, const ListItem& listItem, const lists::TwipRect& place,
                                   const QFontMetrics& metrics, const QPointer<UserControl>& alive)
{
    auto* b = static_cast<CheckBox*>(widget);
    const auto& item = static_cast<const CLSCheckItem&>(listItem);
    // Tops are 32-bit: a long column goes on past 32,767 twips.
    lists::TwipRect r = lists::twipGeometry(b);
    r.left = place.left;
    r.top = place.top;
    r.width = place.width;
    lists::moveTwips(b, r);
    b->setColors(backColor, foreColor);
    if (b->font() != font)
        b->setFont(font);
    if (const QString text = fittedCaption(item, r.width, metrics); b->text() != text)
        b->setText(text);
    const bool on = item.Enabled() && enabled;
    if (b->isEnabledTo(fBack) != on)
        b->setEnabled(on);
    nameButton(b, item);
    b->setValue(item.Checked() ? 1 : 0);
    return bool(alive);
}

void CheckListPrivate::chkItemClick(qint16 index)
{
    const auto alive = lifeline();
    guard(module, QStringLiteral("chkItem_Click"), [&] {
        auto* b = static_cast<CheckBox*>(buttons.value(index));
        const qint16 position = CLSInternal::indexFromControlIndex(listItems(), index);
        if (!b || position == 0)
            return;
        // A greyed box counts as not ticked.
        listItems().at(position)->setChecked(b->Value() == 1);
        if (alive)
            Q_EMIT q_func()->Click(position);
    });
}

void CheckListPrivate::navigate(int key, int)
{
    // Home and End only move the focus; nothing is ticked and the host hears nothing.
    CLSCheckCol& col = listItems();
    if (col.Count() == 0)
        return;
    const qint16 position = key == 36 ? 1 : col.Count();
    focusTarget = CLSInternal::controlIndex(*col.at(position));
    tolerate([&] {
        if (QWidget* b = ensureButton(position))
            b->setFocus(Qt::OtherFocusReason);
    });
}

CheckList::CheckList(QWidget* parent)
    : UserControl(std::make_unique<CheckListPrivate>(this), parent)
{
    Q_D(CheckList);
    d->makeFrame({120, 120, 1455, 1095});
    // The boxes stand in the frame itself.
    d->adoptTemplate(new CheckBox(d->fBack), QStringLiteral("chkItem"), QStringLiteral("Check1"),
                     {120, 240, 1215, 255});
    d->font = font();
    d->icon = lists::checkListIcon();
    d->applyFrame();
    resize(lists::toPixels({0, 0, 1695, 1335}).size());
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

CheckList::~CheckList() { d_func()->terminate(); }

void CheckList::Refresh() { d_func()->refresh(); }

double CheckList::TextWidth(const QString& Str) const { return d_func()->textWidth(Str); }

double CheckList::TextHeight(const QString& Str) const { return d_func()->textHeight(Str); }

void CheckList::AboutBox() { d_func()->aboutBox(); }

std::shared_ptr<CLSCheckCol> CheckList::ListItems() { return d_func()->guardedItems(); }

void CheckList::setListItems(std::shared_ptr<CLSCheckCol> items) { d_func()->setItems(std::move(items)); }

void CheckList::setListItemsObject(CLSCheckCol* items) { d_func()->setItemsObject(items); }

qint16 CheckList::ItemsPerCol() const { return d_func()->itemsPerCol; }

QString CheckList::Caption() const { return d_func()->caption; }

void CheckList::setCaption(const QString& value) { d_func()->setCaption(value); }

qint16 CheckList::Columns() const { return std::max<qint16>(d_func()->columns, 1); }

void CheckList::setColumns(int value) { d_func()->setColumns(value); }

bool CheckList::isControlEnabled() const { return d_func()->enabled; }

void CheckList::setControlEnabled(bool value) { d_func()->setEnabled(value); }

MousePointerConstants CheckList::MousePointer() const
{
    Q_D(const CheckList);
    return MousePointerConstants(
        guarded(d->module, QStringLiteral("MousePointer"), [&] { return toInt16(applicationMousePointer()); }));
}

void CheckList::setMousePointer(int value)
{
    Q_D(CheckList);
    // The pointer of the whole application.
    d->setProperty(QStringLiteral("MousePointer"), QStringLiteral("MousePointer"), 0,
                   [&] { setApplicationMousePointer(narrowed<qint16>(value)); });
}

QFont CheckList::controlFont() const { return d_func()->font; }

void CheckList::setControlFont(const QFont& font)
{
    Q_D(CheckList);
    d->setListed(d->font, font, 0, [&] {
        d->layout();
        // The boxes draw their captions in it: the size they need changed.
        updateGeometry();
    });
}

BorderStyleConstants CheckList::BorderStyle() const { return BorderStyleConstants(d_func()->borderStyle); }

void CheckList::setBorderStyle(int value)
{
    Q_D(CheckList);
    // The frame alone changes: the boxes stay where they are.
    d->setListed(d->borderStyle, value, 0, [&] { d->applyFrame(); });
}

qint16 CheckList::Spacing() const { return d_func()->spacing; }

void CheckList::setSpacing(int value)
{
    Q_D(CheckList);
    d->setSpacing(d->spacing, value);
}

OleColor CheckList::BackColor() const { return d_func()->backColor; }

void CheckList::setBackColor(OleColor value)
{
    Q_D(CheckList);
    d->setColor(d->backColor, value);
}

OleColor CheckList::ForeColor() const { return d_func()->foreColor; }

void CheckList::setForeColor(OleColor value)
{
    Q_D(CheckList);
    d->setColor(d->foreColor, value);
}

void CheckList::InitProperties() { d_func()->initProperties(); }

void CheckList::ReadProperties(const PropertyBag& bag)
{
    Q_D(CheckList);
    d->readProperties(bag, [&] {
        // The bag is read in another order than it is written: Font comes first.
        d->font = bag.readFont(QStringLiteral("Font"), ambientFont());
        d->borderStyle = bag.readInt16(QStringLiteral("BorderStyle"), 1);
        d->backColor = quint32(bag.readInt32(QStringLiteral("BackColor"), qint32(SystemColor::ButtonFace)));
        d->foreColor = quint32(bag.readInt32(QStringLiteral("ForeColor"), qint32(SystemColor::ButtonText)));
        d->applyFrame();
        d->enabled = bag.readBool(QStringLiteral("Enabled"), true);
        d->followEnabled(d->enabled);
        d->caption = bag.readText(QStringLiteral("Caption"));
        d->fBack->setCaption(d->caption);
        d->spacing = bag.readInt16(QStringLiteral("Spacing"), 300);
        d->columns = std::max<qint16>(bag.readInt16(QStringLiteral("Columns"), 1), 1);
        // Read through their setters, these tell the host as the setters do.
        d->notifyPropertiesChanged({"Font", "Spacing"});
    });
}

void CheckList::WriteProperties(PropertyBag& bag)
{
    Q_D(CheckList);
    d->writeProperties(bag, [&] { d->visitPersisted(persist::Writer(bag)); });
}

QSize CheckList::sizeHint() const
{
    // Boxes stand 60 twips in from each side, the first one Spacing down, the frame below the last.
    Q_D(const CheckList);
    return d->fittingSize({0, 0, 1695, 1335}, 120, d->spacing, d->spacing, 255 + 120);
}

QSize CheckList::minimumSizeHint() const { return lists::toPixels({0, 0, 900, 600}).size(); }

void CheckList::previewKeyDown(int& keyCode, int shift) { d_func()->keyDown(keyCode, shift); }

void CheckList::previewKeyPress(int& keyAscii) { d_func()->keyPress(keyAscii); }

void CheckList::previewKeyUp(int& keyCode, int shift) { d_func()->keyUp(keyCode, shift); }

void CheckList::userControlResize() { d_func()->resized(); }

void CheckList::userControlShow() { d_func()->resized(); }

namespace {
const bool registered = registerControlClass(QStringLiteral("Quorvex.CheckList"),
                                             [](QWidget* parent) { return new CheckList(parent); });
} // namespace

} // namespace quorvex
