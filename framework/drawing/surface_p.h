#ifndef QUORVEX_SURFACE_P_H
#define QUORVEX_SURFACE_P_H

#include <quorvex/olecolor.h>
#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>
#include <quorvex/units.h>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

namespace quorvex {

/// A drawing surface (picture box). Everything is drawn into a persistent back image; the
/// widget only shows that image, so a repaint never shows an intermediate state. Coordinates
/// are in the surface's scale: pixels or twips (15 per pixel).
class QUORVEX_AUTOTEST_EXPORT Surface : public QWidget
{
    Q_OBJECT

public:
    enum ScaleMode { Twips = 1, Pixels = 3 };
    enum MousePointers { Default = 0, Arrow = 1, Cross = 2, IBeam = 3, Hourglass = 11, Custom = 99 };
    enum FillStyles { Solid = 0, Transparent = 1 };
    enum DrawModes { PlainLine = 0, Box = 1, FilledBox = 2 };

    explicit Surface(QWidget* parent = nullptr);

    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    double ScaleWidth() const { return fromPixels(width()); }
    double ScaleHeight() const { return fromPixels(height()); }
    double toPixels(double v) const { return m_scaleMode == Twips ? twipsToPixels(v) : v; }
    double fromPixels(double v) const { return m_scaleMode == Twips ? pixelsToTwips(v) : v; }

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color) { m_backColor = color; }
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color) { m_foreColor = color; }
    OleColor FillColor() const { return m_fillColor; }
    void setFillColor(OleColor color) { m_fillColor = color; }
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }
    /// Resolves a colour against this surface's palette.
    QColor color(OleColor c) const { return toQColor(c, palette()); }

    /// The picture shown under the drawing; AutoSize makes the surface take its size.
    Picture picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    /// The back image: the widget's size (up to maximumControlPixels a side) in device pixels,
    /// carrying the widget's device pixel ratio, so a painter on it draws in logical pixels and
    /// text and lines land on device pixels. Changing it schedules the widget to show it once control
    /// returns to the event loop, so a sequence of drawing steps never shows half-done.
    /// Reading or drawing on it first runs any drawing the owner still owes (`oweDrawing`).
    QImage& image()
    {
        settle();
        syncImageSize();
        markChanged();
        return m_image;
    }
    const QImage& image() const
    {
        settle();
        syncImageSize();
        return m_image;
    }

    /// The device pixel ratio the back image is drawn at; 1 for a surface whose ratio is fixed.
    qreal pixelRatio() const
    {
        syncImageSize();
        return m_image.devicePixelRatio();
    }
    /// The back image's size in logical pixels (the pixels of every drawing call).
    QSize imageSize() const;
    /// Keeps the back image at ratio 1 whatever the screen: the work surface makes pictures,
    /// whose pixels are logical ones.
    void setFixedPixelRatio(bool fixed) { m_fixedRatio = fixed; }

    /// What the owner runs to bring the back image up to date after `oweDrawing`.
    void setOwedDrawing(std::function<void()> draw) { m_owedDrawing = std::move(draw); }
    /// As QWidget::update() for the back image: a burst of changes costs one drawing, run when
    /// control returns to the event loop, or sooner when anything reads or draws on the image or
    /// input arrives, so nobody sees or clicks on the stale picture.
    void oweDrawing();
    /// Runs the owed drawing now, if any.
    void settle() const;
    bool drawingOwed() const { return m_drawingOwed; }
    /// The owner drew everything itself: nothing is owed any more.
    void dropOwedDrawing() { m_drawingOwed = false; }
    /// The part of the widget that will be shown anew at the next paint.
    QRegion pendingRegion() const { return m_updatePending ? QRegion(rect()) : m_pendingRegion; }
    /// The back image composed as the user sees it (the same pixels, opaque).
    QImage snapshot() const { return image(); }

    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    /// Clears the image to the back colour (and the picture, if any); resets CurrentX/Y.
    void Cls();
    /// Shows the back image: the widget takes it as soon as control returns to the event loop.
    void Refresh();

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    /// Draws text at CurrentX/CurrentY in the fore colour with a transparent background, then
    /// moves CurrentY to the next line.
    void Print(const QString& text);
    /// A line (the end point left out, as the picture box draws it), a box or a filled box (both
    /// corners included).
    void Line(double x1, double y1, double x2, double y2, std::optional<OleColor> color = std::nullopt,
              DrawModes mode = PlainLine);
    void Circle(double x, double y, double radius, std::optional<OleColor> color = std::nullopt);
    void PSet(double x, double y, std::optional<OleColor> color = std::nullopt);
    /// The colour of a (logical) pixel as R + 256·G + 65536·B.
    OleColor Point(double x, double y) const;
    /// Draws a picture, scaled to width × height when given, taking the source rectangle
    /// (sx, sy, sw, sh) when given. A negative size means the picture's own.
    void PaintPicture(const Picture& picture, double x, double y, double width = -1, double height = -1, double sx = 0,
                      double sy = 0, double sw = -1, double sh = -1);
    void PaintImage(const QImage& image, double x, double y, double width = -1, double height = -1, double sx = 0,
                    double sy = 0, double sw = -1, double sh = -1);
    /// PaintPicture in pixels, the part `source` of the picture scaled to `target`: the same
    /// pixels, from a copy made ready once for that part and size and kept while the picture is
    /// drawn (dropped by a Cls after which it was not drawn again).
    void paintReadyPicture(const Picture& picture, const QRect& target, const QRect& source);
    /// A square of `target` filled with a colour, the picture scaled over it: the same pixels as
    /// a solid Rectangle in that colour and PaintPicture, copied from a tile made ready once.
    void paintPictureOver(const Picture& picture, const QRect& target, OleColor background);
    /// How many ready copies of pictures were made so far; the tests bound the cost of a
    /// repaint with it.
    qint64 readyPicturesMade() const { return m_readyPicturesMade; }

    QString ToolTipText() const
    {
        settle();
        return toolTip();
    }
    void setToolTipText(const QString& text);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    void setMouseIcon(const QCursor& cursor);

    /// The point where the GDI pen stands (MoveToEx / LineTo), in pixels.
    QPoint penPosition() const { return m_penPosition; }
    void setPenPosition(QPoint p) { m_penPosition = p; }
    /// A font selected into the surface by the GDI layer, used instead of font() when set.
    std::optional<QFont> selectedFont() const { return m_selectedFont; }
    void setSelectedFont(std::optional<QFont> font) { m_selectedFont = std::move(font); }
    /// Escapement (tenths of a degree) of the selected font.
    int selectedEscapement() const { return m_selectedEscapement; }
    void setSelectedEscapement(int tenths) { m_selectedEscapement = tenths; }
    /// The font text is drawn with: the selected one, or the surface's font.
    QFont drawingFont() const { return m_selectedFont.value_or(font()); }

    /// Container mode: the surface stays below every other child of its parent, so widgets a host
    /// puts on the control show above the drawing and take their own input, whatever the order
    /// in which they were added, raised or lowered.
    void setKeptLowest(bool on);
    bool keptLowest() const { return m_keptLowest; }

    /// The painter drawing goes to instead of the back image, while a SurfaceRedirect lives.
    QPainter* redirection() const { return m_redirection; }

Q_SIGNALS:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    /// A key, then its character. A handler that uses it sets the code (the character) to 0:
    /// the key then goes no further; any other goes on to the parent widgets.
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();
    void Resize();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class SurfaceRedirect;
    friend class SurfaceChangeLimit;
    friend class SurfaceBatch;
    friend class SurfacePainter;

    struct ReadyKey
    {
        quintptr picture;
        QRect target;
        QRect source;
        QRgb background; ///< 0 for a copy drawn over whatever is there
        qreal ratio;
        friend bool operator==(const ReadyKey&, const ReadyKey&) = default;
        friend size_t qHash(const ReadyKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.picture, k.target.width(), k.target.height(), k.source.x(), k.source.y(),
                              k.source.width(), k.source.height(), k.background, k.ratio);
        }
    };
    struct Ready
    {
        Picture picture; ///< kept, so that its handle names no other picture while the copy lives
        QImage image;
        quint32 used = 0;
    };
    /// The ready copy of a picture's part at a size, made now when missing.
    const QImage& readyPicture(const Picture& picture, const QRect& target, const QRect& source,
                               std::optional<QRgb> background);
    /// The painter a batch keeps open on the back image, begun when first needed.
    QPainter* batchPainter();
    void endBatchPainter();

    /// Schedules the changed part of the image (the limit's rectangle, or all) to be shown.
    void markChanged();

    void drawPictureUnderneath();
    /// The ratio the back image should have now.
    qreal wantedRatio() const;
    /// Follows the widget's size and device pixel ratio, also while hidden (when Qt delivers no resize event yet):
    /// what was drawn stays, new area shows the back colour.
    void syncImageSize() const;

    ScaleMode m_scaleMode = Twips;
    OleColor m_backColor = SystemColor::ButtonFace;
    OleColor m_foreColor = SystemColor::ButtonText;
    OleColor m_fillColor = 0;
    int m_fillStyle = Transparent;
    Picture m_picture;
    bool m_autoSize = false;
    mutable QImage m_image;
    bool m_updatePending = false;
    QRegion m_pendingRegion;
    std::optional<QRect> m_changeLimit;
    std::function<void()> m_owedDrawing;
    mutable bool m_drawingOwed = false;
    bool m_settlePosted = false;
    double m_currentX = 0;
    double m_currentY = 0;
    int m_mousePointer = Default;
    QPoint m_penPosition;
    std::optional<QFont> m_selectedFont;
    int m_selectedEscapement = 0;
    bool m_buttonDown = false;
    QPainter* m_redirection = nullptr;
    bool m_keptLowest = false;
    bool m_fixedRatio = false;
    int m_batches = 0;
    /// The screen's ratio, read once while a batch is open.
    mutable std::optional<qreal> m_batchRatio;
    std::unique_ptr<QPainter> m_batchPainter;
    QHash<ReadyKey, Ready> m_ready;
    quint32 m_readyGeneration = 0;
    qint64 m_readyPicturesMade = 0;
};

/// While it lives, the drawing steps on the surface's back image share one painter instead of
/// each beginning its own: a repaint of many small steps does not pay for a painter each.
class QUORVEX_AUTOTEST_EXPORT SurfaceBatch
{
public:
    explicit SurfaceBatch(Surface& surface);
    ~SurfaceBatch();
    SurfaceBatch(const SurfaceBatch&) = delete;
    SurfaceBatch& operator=(const SurfaceBatch&) = delete;

private:
    QPointer<Surface> m_surface;
};

/// While it lives, the surface draws onto a painter instead of its back image, in the same pixel
/// coordinates, clipped to the surface's size; the painter's transform places them. Text stays
/// text and lines stay lines, so a printer gets them sharp. Afterwards the back image is
/// untouched and the drawing state (colours, fill, current point, pen) is as it was.
class QUORVEX_AUTOTEST_EXPORT SurfaceRedirect
{
public:
    SurfaceRedirect(Surface& surface, QPainter& painter);
    ~SurfaceRedirect();
    SurfaceRedirect(const SurfaceRedirect&) = delete;
    SurfaceRedirect& operator=(const SurfaceRedirect&) = delete;

private:
    Surface& m_surface;
    QPainter* m_previous;
    OleColor m_backColor;
    OleColor m_foreColor;
    OleColor m_fillColor;
    int m_fillStyle;
    double m_currentX;
    double m_currentY;
    QPoint m_penPosition;
};

/// While it lives, drawing on the surface shows anew only this rectangle of the widget: a step
/// that redraws one part (a button under the pointer) does not make the whole control repaint.
class QUORVEX_AUTOTEST_EXPORT SurfaceChangeLimit
{
public:
    SurfaceChangeLimit(Surface& surface, const QRect& rect);
    ~SurfaceChangeLimit();
    SurfaceChangeLimit(const SurfaceChangeLimit&) = delete;
    SurfaceChangeLimit& operator=(const SurfaceChangeLimit&) = delete;

private:
    Surface& m_surface;
    std::optional<QRect> m_previous;
};

/// The painter of one drawing step: a new one over the back image, or the redirection's, whose
/// state the step may change freely (it is restored when the step ends).
class SurfacePainter
{
public:
    explicit SurfacePainter(Surface& surface);
    ~SurfacePainter();
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    QPainter& operator*() { return m_shared ? *m_shared : m_own; }
    QPainter* operator->() { return &**this; }
    bool redirected() const { return m_redirection != nullptr; }
    /// The font that draws at the size the given one has on the back image.
    QFont deviceFont(const QFont& font) const;

private:
    QPainter* m_redirection;
    /// The redirection's painter or the batch's, saved and restored around the step.
    QPainter* m_shared = nullptr;
    int m_imageDpi = 0;
    QPainter m_own;
};

/// Mouse button and shift-key codes of the mouse and key events.
QUORVEX_AUTOTEST_EXPORT int mouseButtonCode(Qt::MouseButtons buttons);
QUORVEX_AUTOTEST_EXPORT int shiftCode(Qt::KeyboardModifiers modifiers);
/// The classic key code of a Qt key (13 for Enter, 27 for Esc, 65 for A, …).
QUORVEX_AUTOTEST_EXPORT int keyCode(const QKeyEvent* event);
/// The character code a key press types (8 for Backspace, 13 for Enter, 3 for Ctrl+C), 0 when it
/// types none. Ctrl+letter gives its control code whatever text the platform attached.
QUORVEX_AUTOTEST_EXPORT int keyAscii(const QKeyEvent* event);

} // namespace quorvex

#endif
