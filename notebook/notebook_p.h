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

#include <array>
#include <vector>

namespace quorvex {

/// A rectangle in twips as the painter stored it: left, top, width across, height along.
struct TwipRect
{
    qint32 left = 0, top = 0, width = 0, height = 0;
};

/// The one twips-to-pixel rounding of the notebook: painting places every edge with it, and hit
/// tests compare pixels rounded the same way, so what is drawn is what is hit.
inline qint32 twipPixel(double twips) { return nearest(twips / twipsPerPixel); }

class NoteBookPrivate : public SelfDrawnControlPrivate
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

    // The tabs and the notebook's listening to them.
    std::shared_ptr<CNBTabCol> tabs;
    QMetaObject::Connection tabsConnection;
    CNBTabCol& tabCol();
    void listenTo(const std::shared_ptr<CNBTabCol>& collection);
    void tabsChanged();
    /// True while a bag is read or a page writes the tabs back: they come in without a repaint
    /// each, and one repaint follows when all are in.
    bool holdRepaint = false;

    // What the last paint stored; the hit tests read it.
    qint32 page1Left = 0;
    qint32 page2Left = 0;
    std::array<TwipRect, 2> arrowRects{}; ///< 0 previous, 1 next
    std::vector<TwipRect> tabRects;       ///< by tab position - 1
    qint16 tipTab = 0;

    /// The default font, kept for measuring tabs; the surface's face turns to Arial.
    QFont measuringFont;
    Picture icon;

    // Page metrics (twips), from the current surface size.
    qint32 surfaceWidth() const;
    qint32 surfaceHeight() const;
    qint32 tabWidth() const;
    qint32 pageTop() const { return 135; }
    qint32 pageWidth() const;
    qint32 pageHeight() const;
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
    /// The first tab whose stored rectangle holds a point of the surface (twips), 0 for none.
    qint16 tabAt(double x, double y) const;
    bool inArrow(int which, double x, double y) const;
    void surfaceMouseMove(int button, int shift, double x, double y) override;
    void surfaceMouseUp(int button, int shift, double x, double y) override;
    void surfaceKeyDown(int& keyCode, int shift) override;
    void surfaceGotFocus() override;
    void surfaceLostFocus() override;
    void controlResized() override;
    QSize defaultSize() const override;
    QSize smallestReadableSize() const override;
};

} // namespace quorvex

#endif
