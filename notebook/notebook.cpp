// The notebook's members: its tabs and the listening to them, the selected tab, the colours, the
// border, Enabled and the page client rectangles.
#include "notebook_p.h"

#include <quorvex/aboutbox.h>
#include <quorvex/errors.h>
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/registry.h>

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvex {

namespace {

// A page's client rectangle in twips, inside the page and clear of the rings.
QRect clientTwips(const NoteBookLayout& l, int side)
{
    return QRect(side == NoteBook::psLeftPage ? l.page1Left + 15 : l.page2Left + 180, l.pageTop + 15, l.pageWidth - 180,
                 l.pageHeight - 15);
}

const bool registered = registerControlClass(QStringLiteral("Quorvex.NoteBook"),
                                             [](QWidget* parent) { return new NoteBook(parent); });

// The 32 × 32 icon the About box shows: an open binder with a tab on each side.
Picture makeIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(4, 4, 11, 23);
    p.drawRect(17, 4, 11, 23);
    p.setBrush(QColor(192, 192, 192));
    for (int y : {7, 15, 23})
        p.drawRect(12, y, 8, 2);
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(1, 6, 3, 7);
    p.drawRect(28, 14, 3, 7);
    p.end();
    return Picture::fromImage(image);
}

} // namespace

NoteBookPrivate::NoteBookPrivate(NoteBook* notebook)
    : SelfDrawnControlPrivate(notebook, QStringLiteral("NoteBook"))
{
}

CNBTabCol& NoteBookPrivate::tabCol()
{
    if (!tabs)
        listenTo(std::make_shared<CNBTabCol>());
    return *tabs;
}

void NoteBookPrivate::listenTo(const std::shared_ptr<CNBTabCol>& collection)
{
    Q_Q(NoteBook);
    QObject::disconnect(tabsConnection);
    tabs = collection;
    tipTab = 0;
    // The smallest size keeps every caption: other tabs, another size.
    q->updateGeometry();
    tabsConnection = QObject::connect(tabs.get(), &CNBTabCol::Changed, q, [this] {
        guard(module, QStringLiteral("Tabs_Changed"), [&] { tabsChanged(); });
    });
    // The widgets of tabs the new collection does not hold are given back.
    syncPageWidgets();
}

void NoteBookPrivate::tabsChanged()
{
    Q_Q(NoteBook);
    // Positions moved: the remembered tooltip may belong to another tab now.
    tipTab = 0;
    q->updateGeometry();
    // A removed tab's widgets go at once; the others follow their tabs.
    syncPageWidgets();
    if (holdRepaint)
        return;
    // A selection past the last tab moves inside the change, raising TabClick, as the repaint
    // does; any other change of the tabs only owes the picture, drawn once for a burst.
    const qint32 count = tabs ? tabs->Count() : 0;
    if (count >= 1 && selTab >= 1 && selTab > count)
        q->Refresh();
    else
        scheduleRepaint();
}

NoteBook::NoteBook(QWidget* parent)
    : SelfDrawnControl(std::make_unique<NoteBookPrivate>(this), parent)
{
    Q_D(NoteBook);
    d->createSurface(QStringLiteral("picScreen"), Surface::Twips);
    // As a tab widget: Tab reaches the tabs, a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Widgets a host puts on the notebook show above the drawing.
    d->surface->setKeptLowest(true);
    d->measuringFont = d->surface->font();
    QFont face = d->surface->font();
    face.setFamily(QStringLiteral("Arial"));
    d->surface->setFont(face);
    d->icon = makeIcon();
    d->visitPersisted(persist::Defaults(false));
    resize(320, 240);
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

NoteBook::~NoteBook()
{
    Q_D(NoteBook);
    // Terminate: the last holder clears the tabs; a collection someone else still holds keeps them.
    tolerate([&] {
        if (!d->tabs)
            return;
        if (d->tabs.use_count() == 1)
            d->tabs->Clear();
        QObject::disconnect(d->tabsConnection);
        d->tabs.reset();
    });
}

std::shared_ptr<CNBTabCol> NoteBook::Tabs()
{
    Q_D(NoteBook);
    return guarded(d->module, QStringLiteral("Tabs"), [&] {
        d->tabCol();
        return d->tabs;
    });
}

void NoteBook::setTabs(std::shared_ptr<CNBTabCol> tabs)
{
    Q_D(NoteBook);
    d->setProperty(QStringLiteral("Tabs"), QStringLiteral("Tabs"), NoNotice, [&] {
        if (!tabs)
            raiseError(ErrorCode::ObjectNotSet);
        d->listenTo(tabs);
    });
}

void NoteBook::setTabsObject(CNBTabCol* tabs)
{
    Q_D(NoteBook);
    d->setProperty(QStringLiteral("Tabs"), QStringLiteral("Tabs"), NoNotice, [&] { setTabs(sharedCollection(tabs)); });
}

qint16 NoteBook::SelTab() const { return d_func()->selTab; }

void NoteBook::setSelTab(int value)
{
    Q_D(NoteBook);
    // Outside 0 to the count is no error: the value is ignored.
    if (value < 0 || value > d->tabCol().Count())
        return;
    const auto alive = d->lifeline();
    d->setListed(d->selTab, value, 0, [&] {
        Refresh();
        if (alive)
            Q_EMIT TabClick(d->selTab);
    });
}

OleColor NoteBook::BackColor() const { return d_func()->backColor; }

void NoteBook::setBackColor(OleColor value)
{
    Q_D(NoteBook);
    d->setListed(d->backColor, value, Repaint);
}

OleColor NoteBook::ForeColor() const { return d_func()->foreColor; }

void NoteBook::setForeColor(OleColor value)
{
    Q_D(NoteBook);
    d->setListed(d->foreColor, value, Repaint);
}

OleColor NoteBook::PageColor() const { return d_func()->pageColor; }

void NoteBook::setPageColor(OleColor value)
{
    Q_D(NoteBook);
    d->setListed(d->pageColor, value, Repaint);
}

BorderStyleConstants NoteBook::BorderStyle() const { return BorderStyleConstants(d_func()->borderStyle); }

void NoteBook::setBorderStyle(int value)
{
    Q_D(NoteBook);
    d->setListed(d->borderStyle, value, Repaint);
}

bool NoteBook::isControlEnabled() const { return d_func()->enabled; }

void NoteBook::setControlEnabled(bool value)
{
    Q_D(NoteBook);
    d->setListed(d->enabled, value, Repaint, [&] { d->followEnabled(value); });
}

qint32 NoteBook::Page1ClientLeft() const
{
    Q_D(const NoteBook);
    return guarded(d->module, QStringLiteral("Page1ClientLeft"), [&] {
        d->surface->settle();
        return clientTwips(d->shown, psLeftPage).left();
    });
}

qint32 NoteBook::Page2ClientLeft() const
{
    Q_D(const NoteBook);
    return guarded(d->module, QStringLiteral("Page2ClientLeft"), [&] {
        d->surface->settle();
        return clientTwips(d->shown, psRightPage).left();
    });
}

qint32 NoteBook::PageClientTop() const
{
    Q_D(const NoteBook);
    return guarded(d->module, QStringLiteral("PageClientTop"),
                   [&] { return clientTwips(d->layout(), psLeftPage).top(); });
}

qint32 NoteBook::PageClientWidth() const
{
    Q_D(const NoteBook);
    return guarded(d->module, QStringLiteral("PageClientWidth"),
                   [&] { return clientTwips(d->layout(), psLeftPage).width(); });
}

qint32 NoteBook::PageClientHeight() const
{
    Q_D(const NoteBook);
    return guarded(d->module, QStringLiteral("PageClientHeight"),
                   [&] { return clientTwips(d->layout(), psLeftPage).height(); });
}

namespace {

// Puts a widget and its children into the tab chain right after another, in their order; the
// widget that was last is returned. setTabOrder moves one widget at a time.
QWidget* chainAfter(QWidget* first, QWidget* page)
{
    std::vector<QWidget*> chain;
    if (page->focusPolicy() != Qt::NoFocus)
        chain.push_back(page);
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            chain.push_back(w);
    for (QWidget* w : chain) {
        QWidget::setTabOrder(first, w);
        first = w;
    }
    return first;
}

} // namespace

NoteBookPrivate::PageWidgets* NoteBookPrivate::pageWidgetsOf(qint32 tab)
{
    const std::shared_ptr<CNBTabEl> element = tabCol().at(tab);
    for (PageWidgets& page : pageWidgets)
        if (page.tab.lock() == element)
            return &page;
    return nullptr;
}

void NoteBookPrivate::syncPageWidgets()
{
    // A notebook whose host places its own widgets has nothing to do here.
    if (pageWidgets.empty())
        return;
    Q_Q(NoteBook);
    std::vector<const CNBTabEl*> order;
    for (qint32 i = 1; tabs && i <= tabs->Count(); ++i)
        order.push_back(tabs->at(i).get());
    for (auto page = pageWidgets.begin(); page != pageWidgets.end();) {
        const auto found = std::find(order.begin(), order.end(), page->tab.lock().get());
        const qint32 position = found == order.end() ? 0 : qint32(found - order.begin()) + 1;
        bool any = false;
        for (std::size_t side = 0; side < page->sides.size(); ++side) {
            QPointer<QWidget>& widget = page->sides[side];
            // A widget the host took to another parent is its own again.
            if (widget && widget->parentWidget() != q)
                widget = nullptr;
            if (!widget)
                continue;
            if (position == 0) {
                widget->hide();
                widget = nullptr;
                continue;
            }
            any = true;
            const QRect client = clientTwips(shown, int(side) + 1);
            setLogicalGeometry(widget, twipsToPixelRect(client.left(), client.top(), client.width(), client.height()));
            widget->setVisible(position == selTab);
        }
        page = any ? page + 1 : pageWidgets.erase(page);
    }
}

void NoteBook::setPageWidget(int tab, int side, QWidget* widget)
{
    Q_D(NoteBook);
    guard(d->module, QStringLiteral("setPageWidget"), [&] {
        if (tab < 1 || tab > d->tabCol().Count())
            raiseError(ErrorCode::SubscriptOutOfRange);
        if (side != psLeftPage && side != psRightPage)
            raiseError(ErrorCode::InvalidProcedureCall);
        // A widget moves from the page it was on.
        for (NoteBookPrivate::PageWidgets& page : d->pageWidgets)
            for (QPointer<QWidget>& held : page.sides)
                if (widget && held == widget)
                    held = nullptr;
        NoteBookPrivate::PageWidgets* page = d->pageWidgetsOf(tab);
        if (!page)
            page = &d->pageWidgets.emplace_back(NoteBookPrivate::PageWidgets{d->tabCol().at(tab), {}});
        QPointer<QWidget>& held = page->sides[std::size_t(side - 1)];
        if (held && held != widget)
            held->hide();
        held = widget;
        if (widget) {
            if (widget->parentWidget() != this)
                widget->setParent(this);
            // Tab goes from the tabs into the pages, the left page first.
            QWidget* before = d->surface;
            for (const QPointer<QWidget>& w : page->sides) {
                if (w)
                    before = chainAfter(before, w);
            }
        }
        d->syncPageWidgets();
    });
}

QWidget* NoteBook::pageWidget(int tab, int side) const
{
    Q_D(const NoteBook);
    return guarded(d->module, QStringLiteral("pageWidget"), [&]() -> QWidget* {
        auto* self = const_cast<NoteBookPrivate*>(d);
        if (tab < 1 || tab > self->tabCol().Count())
            raiseError(ErrorCode::SubscriptOutOfRange);
        if (side != psLeftPage && side != psRightPage)
            raiseError(ErrorCode::InvalidProcedureCall);
        const NoteBookPrivate::PageWidgets* page = self->pageWidgetsOf(tab);
        QWidget* widget = page ? page->sides[std::size_t(side - 1)].data() : nullptr;
        return widget && widget->parentWidget() == this ? widget : nullptr;
    });
}

void NoteBook::AboutBox()
{
    Q_D(NoteBook);
    guard(d->module, QStringLiteral("AboutBox"), [&] { showAboutBox(d->icon, this); });
}

QSize NoteBookPrivate::defaultSize() const { return QSize(320, 240); }

QSize NoteBookPrivate::smallestReadableSize() const
{
    // Both tab columns, two pages wide enough for the rings and the arrows, three rings high.
    // The tabs do not scroll and nothing shortens them: the pages reach below the last tab's
    // end by the arrows' height, so every caption shows whole and no tab meets an arrow.
    const NoteBookLayout l = layout();
    qint32 tab = QFontMetrics(measuringFont).height() * twipsPerPixel + 120;
    qint32 tabsEnd = 0;
    for (const NoteBookTab& t : l.tabs) {
        tab = std::max(tab, t.rect.width);
        tabsEnd = std::max(tabsEnd, t.rect.top + t.rect.height);
    }
    const auto pixelsUp = [](qint64 twips) {
        return int(std::min<qint64>((twips + twipsPerPixel - 1) / twipsPerPixel, maximumControlPixels));
    };
    // Arrows stand on the pages' bottom border, 135 above the edge, and are 135 high.
    const qint64 height = std::max<qint64>(270 + 600, qint64(tabsEnd) + 135 + 135);
    return QSize(pixelsUp(2 * qint64(tab) + 390 + 2 * 360), pixelsUp(height));
}

} // namespace quorvex
