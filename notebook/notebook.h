#ifndef QUORVEX_NOTEBOOK_H
#define QUORVEX_NOTEBOOK_H

#include <quorvex/constants.h>
#include <quorvex/notebooktabs.h>
#include <quorvex/olecolor.h>
#include <quorvex/selfdrawncontrol.h>

#include <memory>

namespace quorvex {

class NoteBookPrivate;

/// An open ring binder seen from above: two facing pages, binder rings across the spine, tabs
/// with rotated captions down the outer sides and a page-turn arrow in each bottom outer corner.
/// Tabs up to the selected one stand on the left, the rest on the right. The notebook is a
/// container: widgets a host puts on it stay above the drawing; the host shows the ones of the
/// selected page inside the client rectangles the notebook reports. Coordinates are twips.
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name, its tabs added, a widget put on a page:
/// \snippet snippets.cpp notebook
class QUORVEX_EXPORT NoteBook : public SelfDrawnControl
{
    Q_OBJECT
    Q_PROPERTY(quorvex::CNBTabCol* Tabs READ tabsObject WRITE setTabsObject DESIGNABLE false)
    Q_PROPERTY(int SelTab READ SelTab WRITE setSelTab NOTIFY propertyChanged)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY propertyChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY propertyChanged)
    Q_PROPERTY(quint32 PageColor READ PageColor WRITE setPageColor NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::BorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY propertyChanged)
    Q_PROPERTY(int Page1ClientLeft READ Page1ClientLeft DESIGNABLE false)
    Q_PROPERTY(int Page2ClientLeft READ Page2ClientLeft DESIGNABLE false)
    Q_PROPERTY(int PageClientTop READ PageClientTop DESIGNABLE false)
    Q_PROPERTY(int PageClientWidth READ PageClientWidth DESIGNABLE false)
    Q_PROPERTY(int PageClientHeight READ PageClientHeight DESIGNABLE false)

public:
    /// The direction of PageTurn: back or forward.
    enum PageTurnConstants { ptPrevious = 0, ptNext = 1 };
    Q_ENUM(PageTurnConstants)
    /// The two pages, numbered as PageClick numbers them: the left page and the right page.
    enum PageSideConstants { psLeftPage = 1, psRightPage = 2 };
    Q_ENUM(PageSideConstants)

    /// A notebook without tabs, 4800 × 3600 twips.
    explicit NoteBook(QWidget* parent = nullptr);
    ~NoteBook() override;

    /// The tab collection, created on first need. Setting another one moves the notebook's
    /// listening to it; it does not repaint.
    ///@{
    std::shared_ptr<CNBTabCol> Tabs();
    void setTabs(std::shared_ptr<CNBTabCol> tabs);
    CNBTabCol* tabsObject() { return Tabs().get(); }
    void setTabsObject(CNBTabCol* tabs);
    ///@}

    /// The selected tab, 0 for none. A value outside 0 to the tab count is ignored; any other,
    /// the current one too, repaints and raises `TabClick`.
    ///@{
    qint16 SelTab() const;
    void setSelTab(int value);
    ///@}
    /// `BackColor` (default 0x8000000F, the button face): the background around the pages.
    ///@{
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    ///@}
    /// `ForeColor` (default 0x80000012, button text): the colour of the holes and the captions.
    ///@{
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    ///@}
    /// `PageColor` (default 0x80000018, the tooltip background): the colour of the pages and tabs.
    ///@{
    OleColor PageColor() const;
    void setPageColor(OleColor value);
    ///@}
    /// `BorderStyle` (default fixed single): a 3-D edge around the notebook, or none.
    ///@{
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    ///@}
    /// `Enabled`: a disabled notebook takes no mouse input; at run time it greys holes and
    /// captions. Widgets on it grey out with it.
    ///@{
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    ///@}

    /// The page client rectangles: where a host puts a page's widgets.
    ///@{
    qint32 Page1ClientLeft() const;
    qint32 Page2ClientLeft() const;
    qint32 PageClientTop() const;
    qint32 PageClientWidth() const;
    qint32 PageClientHeight() const;
    ///@}

    /// Puts a widget on a page of a tab, as QTabWidget holds its pages: the notebook makes it a
    /// child of its own, fills the page's client rectangle with it (mirrored right to left) and
    /// shows it only while its tab is selected, following the selection, the size, the direction
    /// and the tab's moves. Tab reaches it after the tabs. `tab` is a position (1 to the tab
    /// count), `side` a PageSideConstants value; null takes the page's widget off. The notebook
    /// holds the widget for its tab, not for the position. A widget replaced, taken off or whose
    /// tab is removed is hidden and given back: it stays a child of the notebook and is not
    /// deleted, the host deletes or reuses it; a widget the host deletes is forgotten. A tab
    /// outside the tabs raises error 9, a side other than 1 or 2 error 5. Widgets a host places
    /// itself are left alone.
    Q_INVOKABLE void setPageWidget(int tab, int side, QWidget* widget);
    /// The widget set on a page of a tab, null for none; the errors of setPageWidget.
    Q_INVOKABLE QWidget* pageWidget(int tab, int side) const;

    /// Draws the notebook anew.
    Q_INVOKABLE void Refresh();
    /// Shows the About box modally.
    Q_INVOKABLE void AboutBox();

    ///@{
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;
    ///@}

Q_SIGNALS:
    /// The notebook changed size and was drawn anew (raised after the resize, from the event loop).
    void Resize();
    /// SelTab was set to iTab (by a click on a tab or by the host) and the notebook repainted.
    void TabClick(qint16 iTab);
    /// A mouse button was released on the margin around the pages. Button is the button (1 left,
    /// 2 right, 4 middle), Shift the keys held (1 Shift, 2 Ctrl, 4 Alt), X and Y the position in
    /// twips.
    void BackGroundClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    /// A mouse button was released on page iPage (1 left, 2 right); the other arguments as in
    /// BackGroundClick.
    void PageClick(qint16 iPage, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    /// A mouse button was released on a page-turn arrow; Direction is a PageTurnConstants value.
    void PageTurn(int Direction);

private:
    QUORVEX_DECLARE_PRIVATE(NoteBook)
};

} // namespace quorvex

#endif
