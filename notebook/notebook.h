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
    enum PageTurnConstants { ptPrevious = 0, ptNext = 1 };
    Q_ENUM(PageTurnConstants)

    explicit NoteBook(QWidget* parent = nullptr);
    ~NoteBook() override;

    /// The tab collection, created on first need. Setting another one moves the notebook's
    /// listening to it; it does not repaint.
    std::shared_ptr<CNBTabCol> Tabs();
    void setTabs(std::shared_ptr<CNBTabCol> tabs);
    CNBTabCol* tabsObject() { return Tabs().get(); }
    void setTabsObject(CNBTabCol* tabs);

    /// The selected tab, 0 for none. A value outside 0 to the tab count is ignored; any other,
    /// the current one too, repaints and raises `TabClick`.
    qint16 SelTab() const;
    void setSelTab(int value);
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    OleColor PageColor() const;
    void setPageColor(OleColor value);
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    /// `Enabled`: a disabled notebook takes no mouse input; at run time it greys holes and
    /// captions. Widgets on it grey out with it.
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;

    /// The page client rectangles: where a host puts a page's widgets.
    qint32 Page1ClientLeft() const;
    qint32 Page2ClientLeft() const;
    qint32 PageClientTop() const;
    qint32 PageClientWidth() const;
    qint32 PageClientHeight() const;

    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void AboutBox();

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

Q_SIGNALS:
    void Resize();
    void TabClick(qint16 iTab);
    void BackGroundClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void PageClick(qint16 iPage, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void PageTurn(int Direction);

private:
    QUORVEX_DECLARE_PRIVATE(NoteBook)
};

} // namespace quorvex

#endif
