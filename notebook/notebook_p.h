#ifndef QUORVEX_NOTEBOOK_P_H
#define QUORVEX_NOTEBOOK_P_H

// The notebook's private part: its tab layout, its settings and what painting and the mouse
// share.

#include <quorvex/notebook.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/private/selfdrawncontrol_p.h>
#include <quorvex/units.h>

#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace quorvex {

/// The one twips-to-pixel rounding of the notebook: painting places every edge with it, and hit
/// tests compare pixels rounded the same way, so what is drawn is what is hit.
inline qint32 twipPixel(double twips) { return nearest(twips / twipsPerPixel); }

/// Whether a point lies in a twip range, both ends included, compared in pixels rounded as drawn.
inline bool twipsWithin(double point, double from, double to)
{
    const qint32 p = twipPixel(point);
    return p >= twipPixel(from) && p <= twipPixel(to);
}

/// A rectangle in twips: left, top, width across, height along.
struct TwipRect
{
    qint32 left = 0, top = 0, width = 0, height = 0;
    /// Both edges included. A rectangle of no width holds nothing.
    bool holds(double x, double y) const
    {
        return width != 0 && twipsWithin(x, left, left + width) && twipsWithin(y, top, top + height);
    }
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

/// What the layout depends on, in twips: the surface's size, two text measures and the tabs.
struct NoteBookLayoutInput
{
    qint32 width = 0;
    qint32 height = 0;
    qint32 letterHeight = 0;           ///< of "A" in the surface's font
    qint32 captionHeight = 0;          ///< of a caption in the measuring font
    std::vector<qint32> captionWidths; ///< of each tab's caption in the measuring font, in tab order
    qint16 selTab = 0;
    friend bool operator==(const NoteBookLayoutInput&, const NoteBookLayoutInput&) = default;
};

/// Where one tab stands.
struct NoteBookTab
{
    TwipRect rect;     ///< its breadth across, its length along the side of the page
    bool left = false; ///< up to the selected tab, on the left; the rest on the right
    bool open = false; ///< opens into its page: the selected tab, or the one after it on the right
    friend bool operator==(const NoteBookTab&, const NoteBookTab&) = default;
};

/// Where everything of a notebook sits, in twips. Computed in one place from its input;
/// painting, hit tests, tooltips and the page client rectangles read it.
struct QUORVEX_AUTOTEST_EXPORT NoteBookLayout
{
    NoteBookLayoutInput input;
    qint32 tabWidth = 0; ///< the column the tabs stand in beside each page
    qint32 pageTop = 135;
    qint32 pageWidth = 0;
    qint32 pageHeight = 0;
    qint32 page1Left = 0;
    qint32 page2Left = 0;
    std::vector<NoteBookTab> tabs;    ///< by tab position - 1
    std::array<TwipRect, 2> arrows{}; ///< the page-turn arrows: 0 previous, 1 next

    /// The first tab holding a point, 0 for none.
    qint16 tabAt(double x, double y) const;
};

/// Computes the layout. Pure: the same input gives the same layout.
QUORVEX_AUTOTEST_EXPORT NoteBookLayout layoutTabs(const NoteBookLayoutInput& input);

class QUORVEX_AUTOTEST_EXPORT NoteBookPrivate : public SelfDrawnControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(NoteBook)

    explicit NoteBookPrivate(NoteBook* notebook);
    static NoteBookPrivate* get(NoteBook* notebook) { return notebook->d_func(); }

    // Settings; first values from the list of persisted properties.
    bool enabled;
    qint16 selTab;
    OleColor backColor;
    OleColor foreColor;
    OleColor pageColor;
    qint16 borderStyle;

    /// Every persisted property but the tabs, in the order the bag is written.
    template<typename Visitor>
    void visitPersisted(Visitor&& v)
    {
        v(u"Enabled", enabled, true, persist::onStore([this] { followEnabled(enabled); }));
        v(u"SelTab", selTab, qint16(0));
        v(u"BackColor", backColor, SystemColor::ButtonFace);
        v(u"ForeColor", foreColor, SystemColor::ButtonText);
        v(u"PageColor", pageColor, SystemColor::InfoBackground);
        v(u"BorderStyle", borderStyle, qint16(bdrFixedSingle));
    }

    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }
    void repaint() override { q_func()->Refresh(); }

    /// The widgets a host put on the pages of a tab (setPageWidget), held for the tab itself so
    /// that they follow it when tabs before it come or go.
    struct PageWidgets
    {
        std::weak_ptr<CNBTabEl> tab;
        std::array<QPointer<QWidget>, 2> sides; ///< left page, right page
    };
    std::vector<PageWidgets> pageWidgets;
    /// The widgets of a tab position, null when it has none.
    PageWidgets* pageWidgetsOf(qint32 tab);
    /// Forgets widgets deleted or taken away, hides and gives back those of removed tabs, then
    /// places the rest in their page's client rectangle and shows the selected tab's.
    void syncPageWidgets();

    // The tabs and the notebook's listening to them.
    std::shared_ptr<CNBTabCol> tabs;
    QMetaObject::Connection tabsConnection;
    CNBTabCol& tabCol();
    void listenTo(const std::shared_ptr<CNBTabCol>& collection);
    void tabsChanged();
    /// True while a bag is read or a page writes the tabs back: they come in without a repaint
    /// each, and one repaint follows when all are in.
    bool holdRepaint = false;

    /// The layout for the current size, font, tabs and selection. Measuring the captions is its
    /// cost; the arithmetic after it is less than a cache would save.
    NoteBookLayout layout() const;
    /// How many times the tabs were laid out; the tests bound the cost of a burst of changes.
    mutable int layoutRuns = 0;
    /// The surface's font and the height of a letter in it, measured once per font.
    mutable std::optional<QFont> measuredFont;
    mutable qint32 measuredLetterHeight = 0;
    /// The layout the last repaint drew, empty before the first: the tabs, the arrows and the page
    /// lefts that the hit tests, tooltips, the focus frame and screen readers find are the drawn
    /// ones, also after a change that does not repaint (another collection, a name assigned).
    NoteBookLayout shown;
    qint16 tipTab = 0;

    /// The default font, kept for measuring tabs; the surface's face turns to Arial.
    QFont measuringFont;
    Picture icon;

    OleColor getForeColor() const;

    // Painting
    void drawBorder();
    void drawPages();
    void drawBinders();
    void drawTabs();
    void drawTabText(const QString& caption, qint32 x, qint32 y, qint32 breadth, bool leftSide);
    void drawArrows();
    void drawFocus();

    // Interaction
    /// The first drawn tab of the collection that holds a point of the surface (twips), 0 for none.
    qint16 tabAt(double x, double y) const;
    void surfaceMouseMove(int button, int shift, double x, double y) override;
    void surfaceMouseUp(int button, int shift, double x, double y) override;
    void surfaceKeyDown(int& keyCode, int shift) override;
    bool surfaceWheel(int notches) override;
    void surfaceGotFocus() override;
    void surfaceLostFocus() override;
    void controlResized() override;
    void raiseResize() override { Q_EMIT q_func()->Resize(); }
    QSize defaultSize() const override;
    QSize smallestReadableSize() const override;
};

} // namespace quorvex

#endif
