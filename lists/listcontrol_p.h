#ifndef QUORVEX_LISTCONTROL_P_H
#define QUORVEX_LISTCONTROL_P_H

// The private part the option and check lists share: the item collection and its events, one
// child button per item placed in newspaper columns, the frame, colours, font, enabling and the
// key preview. Each list adds its own rules through the virtual steps.

#include <quorvex/constants.h>
#include <quorvex/errors.h>
#include <quorvex/itemlist.h>
#include <quorvex/listcollections.h>
#include <quorvex/olecolor.h>
#include <quorvex/private/listcollections_p.h>
#include <quorvex/private/listcommon_p.h>
#include <quorvex/private/usercontrol_p.h>

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quorvex {

class Frame;
class PropertyBag;

class QUORVEX_AUTOTEST_EXPORT ListControlPrivate : public UserControlPrivate
{
public:
    /// Where the two lists' rules part.
    struct Rules
    {
        /// A resize that arrives while one is handled is dropped.
        bool dropsNestedResize = false;
        /// The frame fills the surface also when the surface has no height.
        bool fillsFlatSurface = false;
        /// The layout shows the buttons it places.
        bool layoutShowsButtons = false;
        /// A refused Columns value is looked at before it is narrowed to 16 bits.
        bool refusesColumnsBeforeNarrowing = false;
    };

    ListControlPrivate(UserControl* control, const QString& module, const Rules& rules);
    ~ListControlPrivate() override;

    std::shared_ptr<ListItemCollection> items;
    QList<QMetaObject::Connection> itemConnections;

    // Settings; their first values come from the lists of persisted properties.
    OleColor backColor = SystemColor::ButtonFace;
    OleColor foreColor = SystemColor::ButtonText;
    bool enabled = true;
    QString caption;
    QFont font;
    qint16 columns = 1;
    /// The picture the About box shows.
    Picture icon;

    qint16 itemsPerCol = 0;
    bool passKeys = false;
    bool resizing = false;
    const Rules rules;

    Frame* fBack = nullptr;
    /// Element 0 of the button array: never shown, the model of every new button.
    QAbstractButton* buttonTemplate = nullptr;
    /// The buttons that exist, by the number of the item each shows. Only the rows in or next
    /// to what the list shows have buttons (and the few items that hold the focus); a button
    /// whose row scrolls away serves the row that comes into view.
    QHash<int, QWidget*> buttons;
    /// The caption each item was last fitted from, the width, and the text fitted: an unchanged
    /// pair is not measured again, whichever button shows the item.
    struct Fit
    {
        QString caption;
        qint64 width = -1;
        QString text;
        lists::CaptionWidths widths; ///< of the caption, in the font it is fitted in
    };
    QHash<int, Fit> fitted;

    /// Where the last layout put the items; every item's place follows from it by arithmetic.
    /// A layout that finds the same places only the buttons it makes (adding one by one stays
    /// linear).
    struct Placement
    {
        qint64 columnWidth = -1;
        qint16 itemsPerCol = 0;
        qint32 spacing = 0;
        qint64 sheetTop = 0;
        OleColor back = 0, fore = 0;
        QFont font;
        bool enabled = true;
        /// Added to every item's left and top.
        qint64 left = 0, top = 0;
        bool operator==(const Placement&) const = default;
    };
    Placement placement;
    qint16 placedCount = 0;
    bool placementValid = false;
    bool deferLayout = false;
    /// Set while the buttons are placed: a scroll inside leaves them to the layout.
    bool placing = false;

    /// Makes the frame at its design place; the list sees every key before the focused button.
    void makeFrame(const lists::TwipRect& design);
    /// Takes element 0 of the button array, hidden at its design place.
    void adoptTemplate(QAbstractButton* button, const QString& name, const QString& caption,
                       const lists::TwipRect& design);

    /// The items, made on first need.
    ListItemCollection& collection();
    void detach();
    QWidget* createButton(qint16 index);
    void destroyButton(qint32 index);
    /// Deletes the buttons of the items shown so far.
    void dropButtons();
    /// Shows the items of a new collection.
    void showItems();

    /// The first steps of every layout: the frame takes the font and the enabled state; the
    /// number of items.
    qint16 beginLayout();
    /// Rows per column for a number of items.
    qint16 rowsPerColumn(qint16 count) const;
    /// Lays the items down one column, then down the next, each `now.columnWidth` wide, shifted
    /// by `now.left` and `now.top` twips, and gives the rows in view their buttons. Only the
    /// buttons made now are placed when `onlyNew` finds the last layout's placement unchanged.
    void placeColumns(bool onlyNew, qint16 count, const Placement& now);
    /// The place of the item at a position (1-based), by the last layout's placement.
    lists::TwipRect itemPlace(int position) const;
    /// Gives the rows in view (and one more on each side) and the items that hold the focus
    /// their buttons, taking them from rows gone out of view; `all` places every button again,
    /// else only those it gives. False when the control or the items changed meanwhile.
    bool syncButtons(bool all);
    /// The part of the buttons' parent the list shows, as a top and a bottom in twips.
    virtual std::pair<qint64, qint64> visibleBand() const = 0;
    /// The numbers of the items whose buttons exist wherever their rows are: what the list
    /// passes the focus to, beside the first item.
    virtual QList<int> pinnedItems() const { return {}; }
    /// The button of the item at a position, made and placed when its row is out of view.
    QWidget* ensureButton(qint16 position);
    /// The sheet moved: the rows that came into view get their buttons.
    void scrolled();
    /// The caption to show for the item at a column width, fitted once per caption and width.
    QString fittedCaption(const ListItem& item, qint64 width, const QFontMetrics& metrics)
    {
        auto& fit = fitted[CLSInternal::controlIndex(item)];
        if (fit.width == width && fit.caption == item.Caption())
            return fit.text;
        if (fit.caption != item.Caption()) {
            // A caption changed since it was last shown: the width the captions need may have too.
            if (fit.width >= 0)
                captionsChanged();
            fit = {item.Caption(), -1, QString(), {}};
        }
        fit.width = width;
        fit.text = lists::formatCaption(metrics, fit.caption, double(width), fit.widths);
        return fit.text;
    }
    /// Gives the button its item's whole caption where it is read rather than drawn: the
    /// tooltip and the accessible name (the drawn caption may be cut to its column).
    static void nameButton(QWidget* button, const ListItem& item);

    /// The size hint: `base` grown until `columns` columns each show their widest caption
    /// whole beside `chromeWidth`, and every row, `spacing` apart, stands between `rowsTop`
    /// and `bottom` (all twips).
    QSize fittingSize(const lists::TwipRect& base, qint64 chromeWidth, qint64 spacing, qint64 rowsTop,
                      qint64 bottom) const;
    /// The widest item caption in twips, in the measuring font or the buttons' one; measured again
    /// only after a caption came, changed or went, or a font changed.
    qint64 widestCaption() const;
    /// Forgets the widest caption and tells a layout holding the list that its hint changed.
    void captionsChanged();
    struct Widest
    {
        QFont measuring, shown;
        qint64 width = 0;
    };
    mutable std::optional<Widest> widest;

    qint64 twips(const QWidget* w, bool height) const;
    qint64 surfaceWidth() const;
    qint64 surfaceHeight() const;

    // What both lists' members do alike.
    void setCaption(const QString& value);
    void setColumns(int value);
    void setEnabled(bool value);
    void setColor(OleColor& field, OleColor value);
    template<typename T>
    void setSpacing(T& field, int value)
    {
        const auto alive = lifeline();
        setListed(field, value, 0, [&] { scrollToTop(); });
        // The notice comes before the layout.
        if (alive)
            layout();
        if (alive)
            q_ptr->updateGeometry();
    }
    void refresh();
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    void aboutBox();
    /// Reads a bag: the items the control had go, `readOwn` reads the list's own keys, then the
    /// items are added one by one and the list is laid out.
    void readProperties(const PropertyBag& bag, const std::function<void()>& readOwn);
    void writeProperties(PropertyBag& bag, const std::function<void()>& writeOwn);
    void terminate();

    // Handlers
    void itemAdded(ListItem* item);
    void itemRemoved(qint32 controlIndex);
    void itemsRefresh(qint16 newSelect = 0);
    void itemsCleared();
    void keyDown(int& code, int shift);
    void keyPress(int& keyAscii);
    void keyUp(int& keyCode, int shift);
    void resized();

    // Each list's own steps.
    virtual void layout(bool onlyNew = false) = 0;
    /// Makes a button, parented and connected; the base gives it the template's name, the number
    /// of the item it shows and the template's place.
    virtual QWidget* makeButton() = 0;
    /// Places one button at `place` (a height of -1 keeps the button's own) and fits it to its
    /// item; false when the control is gone meanwhile (`alive` is the layout's own lifeline).
    virtual bool placeButton(QWidget* button, const ListItem& item, const lists::TwipRect& place,
                             const QFontMetrics& metrics, const QPointer<UserControl>& alive) = 0;
    virtual void refreshed(qint16 newSelect) = 0;
    virtual void applyColors() = 0;
    virtual void applyEnabled() = 0;
    virtual void scrollToTop() { }
    /// The button that takes the focus for the list, as a composite Qt widget passes it on: none
    /// while the list is empty.
    virtual QWidget* focusButton() = 0;
    /// Points the list's focus proxy at focusButton(): setFocus() on the list, a Tab into it or
    /// a click on its frame reach a button that shows the focus and hears the keys. Run after
    /// every change of the buttons or the choice.
    void followFocusButton();
    virtual bool isNavigationKey(int key) const = 0;
    virtual void navigate(int key, int shift) = 0;
    /// The first-time values the list stores before its colours.
    virtual void initDefaults() = 0;
    /// Forgets what the control knew of the items it showed before.
    virtual void forgetItems() { }

    virtual void attachNew() = 0;
    virtual std::shared_ptr<ListItem> addItem(const QString& caption) = 0;
    virtual void raiseItemAdded() = 0;
    virtual void raiseItemRemoved() = 0;
    virtual void raiseCleared() = 0;
    virtual void raiseKeyDown(int& code, int& shift) = 0;
    virtual void raiseKeyPress(int& keyAscii) = 0;
    virtual void raiseKeyUp(int& code, int& shift) = 0;

protected:
    void readItems(const PropertyBag& bag, const QPointer<UserControl>& alive);
    void writeItems(PropertyBag& bag);
    void attachCollection(std::shared_ptr<ListItemCollection> col, QList<QMetaObject::Connection> connections);
};

/// The shared private part typed for one list: its control, collection and events.
template<typename Control, typename Collection>
class ListControlOf : public ListControlPrivate
{
public:
    ListControlOf(Control* control, const QString& module, const Rules& rules)
        : ListControlPrivate(control, module, rules)
    {
    }

    Control* q_func() { return static_cast<Control*>(q_ptr); }
    const Control* q_func() const { return static_cast<const Control*>(q_ptr); }

    Collection& listItems() { return static_cast<Collection&>(collection()); }
    std::shared_ptr<Collection> sharedItems()
    {
        collection();
        return std::static_pointer_cast<Collection>(items);
    }
    /// The public ListItems: made on first need.
    std::shared_ptr<Collection> guardedItems()
    {
        return guarded(module, QStringLiteral("ListItems"), [&] { return sharedItems(); });
    }
    void setItems(std::shared_ptr<Collection> col)
    {
        setProperty(QStringLiteral("ListItems"), QString(), NoNotice, [&] { replaceItems(std::move(col)); });
    }
    /// A collection named by a host that calls by name.
    void setItemsObject(Collection* col)
    {
        setProperty(QStringLiteral("ListItems"), QString(), NoNotice, [&] { setItems(sharedCollection(col)); });
    }
    /// Listens to another collection; null is refused with error 91.
    void replaceItems(std::shared_ptr<Collection> col)
    {
        if (!col)
            raiseError(ErrorCode::ObjectNotSet);
        if (col == items)
            return;
        // The buttons shown belong to the old items: the new ones get their own.
        dropButtons();
        attach(std::move(col));
        showItems();
    }
    void attach(std::shared_ptr<Collection> col)
    {
        Collection* c = col.get();
        QObject* q = q_ptr;
        attachCollection(
            std::move(col),
            {
                QObject::connect(c, &Collection::ItemAdded, q, [this](auto* item) { itemAdded(item); }),
                QObject::connect(c, &Collection::ItemRemoved, q, [this](qint32 index) { itemRemoved(index); }),
                QObject::connect(c, &Collection::Refresh, q, [this](auto... newSelect) { itemsRefresh(newSelect...); }),
                QObject::connect(c, &Collection::Cleared, q, [this] { itemsCleared(); }),
            });
    }

    /// First-time initialisation: the list's own defaults, then the colours through their
    /// setters (the last one lays out).
    void initProperties()
    {
        guard(module, QStringLiteral("UserControl_InitProperties"), [&] {
            const auto alive = lifeline();
            collection();
            initDefaults();
            if (!alive)
                return;
            q_func()->setBackColor(SystemColor::ButtonFace);
            if (alive)
                q_func()->setForeColor(SystemColor::ButtonText);
        });
    }

    void attachNew() override { attach(std::make_shared<Collection>()); }
    std::shared_ptr<ListItem> addItem(const QString& caption) override { return listItems().addItem(caption); }
    void raiseItemAdded() override { Q_EMIT q_func()->ItemAdded(); }
    void raiseItemRemoved() override { Q_EMIT q_func()->ItemRemoved(); }
    void raiseCleared() override { Q_EMIT q_func()->Cleared(); }
    void raiseResize() override { Q_EMIT q_func()->Resize(); }
    void raiseKeyDown(int& code, int& shift) override { Q_EMIT q_func()->KeyDown(code, shift); }
    void raiseKeyPress(int& keyAscii) override { Q_EMIT q_func()->KeyPress(keyAscii); }
    void raiseKeyUp(int& code, int& shift) override { Q_EMIT q_func()->KeyUp(code, shift); }
};

} // namespace quorvex

#endif
