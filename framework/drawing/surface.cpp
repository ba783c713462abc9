#include <quorvex/private/surface_p.h>

#include <quorvex/private/gdi_p.h>
#include <quorvex/private/text_p.h>
#include <quorvex/units.h>

#include <QChildEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <cstring>

namespace quorvex {

int mouseButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

int keyAscii(const QKeyEvent* event)
{
    // Platforms differ on Ctrl+letter: no text, the control character, or the letter itself.
    const int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    return event->text().isEmpty() ? 0 : event->text().at(0).unicode();
}

int keyCode(const QKeyEvent* event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Space: return 32;
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    return key < 256 ? key : 0;
}

Surface::Surface(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_image = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    m_image.fill(color(m_backColor));
}

void Surface::setPicture(const Picture& picture)
{
    m_picture = picture;
    if (m_autoSize && !picture.isEmpty())
        resize(picture.size());
    Cls();
}

void Surface::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_picture.isEmpty())
        resize(m_picture.size());
}

void Surface::drawPictureUnderneath()
{
    if (m_picture.isEmpty())
        return;
    SurfacePainter painter(*this);
    painter->drawImage(0, 0, m_picture.image());
}

void Surface::Cls()
{
    // A whole new drawing begins: the ready pictures the last one did not draw go.
    for (auto it = m_ready.begin(); it != m_ready.end();) {
        if (it->used != m_readyGeneration)
            it = m_ready.erase(it);
        else
            ++it;
    }
    ++m_readyGeneration;
    if (m_redirection)
        m_redirection->fillRect(QRect(QPoint(0, 0), imageSize()), color(m_backColor));
    else
        image().fill(color(m_backColor));
    drawPictureUnderneath();
    m_currentX = 0;
    m_currentY = 0;
}

void Surface::Refresh()
{
    // The screen takes the finished image when control returns to the event loop; several
    // refreshes inside one handler (a month write repaints more than once) cost one blit.
    m_updatePending = true;
    m_pendingRegion = QRegion();
    update();
}

void Surface::markChanged()
{
    if (m_updatePending)
        return;
    if (!m_changeLimit) {
        Refresh();
        return;
    }
    const QRect limit = *m_changeLimit & rect();
    if (limit.isEmpty() || QRegion(limit).subtracted(m_pendingRegion).isEmpty())
        return;
    m_pendingRegion += limit;
    update(limit);
}

void Surface::oweDrawing()
{
    m_drawingOwed = true;
    if (m_settlePosted)
        return;
    m_settlePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settlePosted = false;
            settle();
        },
        Qt::QueuedConnection);
}

void Surface::settle() const
{
    if (!m_drawingOwed || !m_owedDrawing)
        return;
    // Cleared first: the drawing itself reads and draws on the image.
    m_drawingOwed = false;
    m_owedDrawing();
}

bool Surface::event(QEvent* event)
{
    // Input acts on what is drawn: owed drawing (and the layout it brings) comes first.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ToolTip: settle(); break;
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        // On a screen of another ratio the back image is made again and drawn anew.
        m_batchRatio.reset();
        if (!qFuzzyCompare(wantedRatio(), m_image.devicePixelRatio())) {
            syncImageSize();
            if (m_owedDrawing)
                oweDrawing();
            Refresh();
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

SurfaceChangeLimit::SurfaceChangeLimit(Surface& surface, const QRect& rect)
    : m_surface(surface)
    , m_previous(surface.m_changeLimit)
{
    // Owed drawing changes the whole image: it runs before the limit applies.
    surface.settle();
    surface.m_changeLimit = rect;
}

SurfaceChangeLimit::~SurfaceChangeLimit() { m_surface.m_changeLimit = m_previous; }

double Surface::TextWidth(const QString& text) const
{
    // Measured texts are mostly drawn too (a caption centred by its width): the width is kept
    // with the text and font, so measuring again shapes nothing.
    const QFont font = drawingFont();
    // Most texts are one line: measured without splitting them into a list first.
    if (detail::isOneLine(text))
        return fromPixels(detail::lineAdvance(font, text));
    int widest = 0;
    for (const QString& line : detail::textLines(text))
        widest = std::max(widest, detail::lineAdvance(font, line));
    return fromPixels(widest);
}

double Surface::TextHeight(const QString& text) const
{
    const QFontMetrics metrics(drawingFont());
    // Most texts are one line: counted without splitting them into a list first.
    if (detail::isOneLine(text))
        return fromPixels(metrics.height());
    return fromPixels(metrics.height() * detail::textLines(text).size());
}

void Surface::Print(const QString& text)
{
    const QFont font = drawingFont();
    const QFontMetrics metrics(font);
    const QPointF at(toPixels(m_currentX), toPixels(m_currentY));
    if (!m_redirection && m_selectedEscapement == 0 && at == at.toPoint()) {
        // A caption on a plain background is copied from the tile it was drawn on once.
        const QStringList lines = detail::textLines(text);
        const int h = metrics.height();
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, detail::lineAdvance(font, line));
        const QRgb pen = color(m_foreColor).rgb();
        const QRect reach(-h, -h, widest + 2 * h, h * int(lines.size()) + 2 * h);
        const bool drawn = detail::drawInkOnPlainArea(
            image(), at.toPoint(), reach, font, {text, -1, QPoint(), pen, QSize(), 0},
            [&](QPainter& painter, const QColor& colour) {
                painter.setFont(font);
                painter.setPen(colour);
                for (int i = 0; i < lines.size(); ++i)
                    painter.drawStaticText(QPointF(0, i * h), detail::shapedLine(font, lines[i]).text);
            });
        if (drawn) {
            m_currentX = 0;
            m_currentY += fromPixels(h * lines.size());
            return;
        }
    }
    SurfacePainter painter(*this);
    painter->setFont(painter.deviceFont(font));
    painter->setPen(color(m_foreColor));
    const QPointF origin(toPixels(m_currentX), toPixels(m_currentY));
    painter->translate(origin);
    // A rotated font turns the whole line about its starting point, counter-clockwise.
    painter->rotate(-m_selectedEscapement / 10.0);
    const QStringList lines = detail::textLines(text);
    if (!painter.redirected()) {
        // Captions repeat on every repaint: shaped once, drawn from the cache.
        for (int i = 0; i < lines.size(); ++i)
            painter->drawStaticText(QPointF(0, i * metrics.height()), detail::shapedLine(font, lines[i]).text);
    } else {
        for (int i = 0; i < lines.size(); ++i)
            painter->drawText(QPointF(0, i * metrics.height() + metrics.ascent()), lines[i]);
    }
    m_currentX = 0;
    m_currentY += fromPixels(metrics.height() * lines.size());
}

void Surface::Line(double x1, double y1, double x2, double y2, std::optional<OleColor> c, DrawModes mode)
{
    const QColor pen = color(c.value_or(m_foreColor));
    const int left = nearest(toPixels(std::min(x1, x2)));
    const int right = nearest(toPixels(std::max(x1, x2)));
    const int top = nearest(toPixels(std::min(y1, y2)));
    const int bottom = nearest(toPixels(std::max(y1, y2)));
    SurfacePainter painter(*this);
    if (mode == FilledBox) {
        painter->fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), pen);
    } else if (mode == Box) {
        // Both corners belong to the box.
        painter->fillRect(QRect(QPoint(left, top), QPoint(right, top)), pen);
        painter->fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), pen);
        painter->fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), pen);
        painter->fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), pen);
    } else {
        // The GDI line rule: the end point stays undrawn, so outlines meet without overlap.
        const OleColor fore = m_foreColor;
        const QPoint pen = m_penPosition;
        m_foreColor = c.value_or(m_foreColor);
        gdi::MoveToEx(*this, nearest(toPixels(x1)), nearest(toPixels(y1)));
        gdi::LineTo(*this, nearest(toPixels(x2)), nearest(toPixels(y2)));
        m_foreColor = fore;
        m_penPosition = pen;
    }
    m_currentX = x2;
    m_currentY = y2;
}

void Surface::Circle(double x, double y, double radius, std::optional<OleColor> c)
{
    SurfacePainter painter(*this);
    if (painter.redirected())
        painter->translate(0.5, 0.5);
    painter->setPen(QPen(color(c.value_or(m_foreColor)), 1));
    if (m_fillStyle == Solid)
        painter->setBrush(color(m_fillColor));
    const double r = toPixels(radius);
    painter->drawEllipse(QPointF(toPixels(x), toPixels(y)), r, r);
}

void Surface::PSet(double x, double y, std::optional<OleColor> c)
{
    const QPoint p(nearest(toPixels(x)), nearest(toPixels(y)));
    if (m_redirection) {
        m_redirection->fillRect(QRect(p, QSize(1, 1)), color(c.value_or(m_foreColor)));
    } else if (QRect(QPoint(0, 0), imageSize()).contains(p)) {
        // A logical pixel is a square of device pixels.
        QImage& back = image();
        const QRect square = detail::deviceRect(QRect(p, QSize(1, 1)), back.devicePixelRatio()) & back.rect();
        const QColor pen = color(c.value_or(m_foreColor));
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                back.setPixelColor(x, y, pen);
    }
    m_currentX = x;
    m_currentY = y;
}

OleColor Surface::Point(double x, double y) const
{
    const QPoint p(nearest(toPixels(x)), nearest(toPixels(y)));
    if (!QRect(QPoint(0, 0), imageSize()).contains(p))
        return OleColor(-1);
    // The first device pixel of the logical one.
    const qreal ratio = image().devicePixelRatio();
    return fromQColor(image().pixelColor(detail::devicePixelEdge(p.x(), ratio), detail::devicePixelEdge(p.y(), ratio)));
}

void Surface::PaintPicture(const Picture& picture, double x, double y, double width, double height, double sx,
                           double sy, double sw, double sh)
{
    const QImage sharper = m_redirection ? QImage() : picture.imageForRatio(pixelRatio());
    if (sharper.isNull() || sharper.size() == picture.size()) {
        PaintImage(picture.image(), x, y, width, height, sx, sy, sw, sh);
        return;
    }
    // The sharper image stands for the picture: sizes and the part taken stay in its pixels.
    const qreal scale = qreal(sharper.width()) / picture.width();
    const QRectF source(toPixels(sx), toPixels(sy), sw < 0 ? picture.width() : toPixels(sw),
                        sh < 0 ? picture.height() : toPixels(sh));
    const QRectF target(toPixels(x), toPixels(y), width < 0 ? source.width() : toPixels(width),
                        height < 0 ? source.height() : toPixels(height));
    SurfacePainter painter(*this);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, sharper, QRectF(source.topLeft() * scale, source.size() * scale));
}

void Surface::PaintImage(const QImage& image, double x, double y, double width, double height, double sx, double sy,
                         double sw, double sh)
{
    if (image.isNull())
        return;
    // Sizes of the source are in this surface's scale too, as the picture's own size would be.
    const QRectF source(toPixels(sx), toPixels(sy), sw < 0 ? image.width() : toPixels(sw),
                        sh < 0 ? image.height() : toPixels(sh));
    const QRectF target(toPixels(x), toPixels(y), width < 0 ? source.width() : toPixels(width),
                        height < 0 ? source.height() : toPixels(height));
    SurfacePainter painter(*this);
    // Scaled up to a screen's ratio, a picture is smoothed; at ratio 1 and on a printer each
    // pixel stays a square.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !painter.redirected() && pixelRatio() != 1);
    painter->drawImage(target, image, source);
}

const QImage& Surface::readyPicture(const Picture& picture, const QRect& target, const QRect& source,
                                    std::optional<QRgb> background)
{
    const qreal ratio = pixelRatio();
    const ReadyKey key{picture.handle(), QRect(QPoint(0, 0), target.size()), source, background.value_or(0), ratio};
    auto it = m_ready.find(key);
    if (it == m_ready.end()) {
        // Nothing else is kept: a bar of many buttons with pictures of their own stays bounded.
        if (m_ready.size() > 4096)
            m_ready.clear();
        ++m_readyPicturesMade;
        // Drawn as PaintImage draws on the back image: over the colour, or over nothing (the
        // premultiplied pixels a later draw blends as the picture's own would blend).
        QImage image(detail::deviceRect(QRect(QPoint(0, 0), target.size()), ratio).size(),
                     background ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(background ? QColor(*background) : QColor(Qt::transparent));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1);
        // On a screen of a higher ratio, the sharper image the picture's file held, if any.
        const QImage drawn = picture.imageForRatio(ratio);
        const qreal scale = qreal(drawn.width()) / picture.width();
        painter.drawImage(
            QRectF(QPointF(0, 0), QSizeF(target.size())), drawn,
            QRectF(source.x() * scale, source.y() * scale, source.width() * scale, source.height() * scale));
        painter.end();
        it = m_ready.insert(key, Ready{picture, image, 0});
    }
    it->used = m_readyGeneration;
    return it->image;
}

void Surface::paintReadyPicture(const Picture& picture, const QRect& target, const QRect& source)
{
    if (picture.isEmpty() || target.isEmpty() || source.isEmpty() || m_redirection || m_scaleMode != Pixels) {
        PaintPicture(picture, fromPixels(target.x()), fromPixels(target.y()), fromPixels(target.width()),
                     fromPixels(target.height()), fromPixels(source.x()), fromPixels(source.y()),
                     fromPixels(source.width()), fromPixels(source.height()));
        return;
    }
    const QImage& ready = readyPicture(picture, target, source, std::nullopt);
    SurfacePainter painter(*this);
    painter->drawImage(target.topLeft(), ready);
}

void Surface::paintPictureOver(const Picture& picture, const QRect& target, OleColor background)
{
    if (picture.isEmpty() || target.isEmpty() || m_redirection || m_scaleMode != Pixels
        || detail::wholeRatio(pixelRatio()) == 0) {
        const OleColor fore = m_foreColor;
        const OleColor fill = m_fillColor;
        const int style = m_fillStyle;
        m_foreColor = m_fillColor = background;
        m_fillStyle = Solid;
        gdi::Rectangle(*this, target.left(), target.top(), target.right() + 1, target.bottom() + 1);
        m_foreColor = fore;
        m_fillColor = fill;
        m_fillStyle = style;
        PaintPicture(picture, fromPixels(target.x()), fromPixels(target.y()), fromPixels(target.width()),
                     fromPixels(target.height()));
        return;
    }
    const QImage& tile = readyPicture(picture, target, QRect(QPoint(0, 0), picture.size()), color(background).rgb());
    // Opaque pixels: rows copied, clipped to the back image.
    QImage& back = image();
    const int ratio = detail::wholeRatio(back.devicePixelRatio());
    const QRect place = detail::deviceRect(target, ratio);
    const QRect shown = place & back.rect();
    if (shown.isEmpty())
        return;
    // The bits are taken once: asking the image for each row would check its sharing every time.
    uchar* bits = back.bits();
    const qsizetype stride = back.bytesPerLine();
    const std::size_t bytes = std::size_t(shown.width()) * 4;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const uchar* from = tile.constScanLine(y - place.top()) + (shown.left() - place.left()) * 4;
        std::memcpy(bits + y * stride + shown.left() * 4, from, bytes);
    }
}

SurfaceRedirect::SurfaceRedirect(Surface& surface, QPainter& painter)
    : m_surface(surface)
    , m_previous(surface.m_redirection)
    , m_backColor(surface.m_backColor)
    , m_foreColor(surface.m_foreColor)
    , m_fillColor(surface.m_fillColor)
    , m_fillStyle(surface.m_fillStyle)
    , m_currentX(surface.m_currentX)
    , m_currentY(surface.m_currentY)
    , m_penPosition(surface.m_penPosition)
{
    painter.save();
    // What falls outside the back image is not drawn there either.
    painter.setClipRect(QRect(QPoint(0, 0), surface.imageSize()), Qt::IntersectClip);
    surface.m_redirection = &painter;
}

SurfaceRedirect::~SurfaceRedirect()
{
    m_surface.m_redirection->restore();
    m_surface.m_redirection = m_previous;
    m_surface.m_backColor = m_backColor;
    m_surface.m_foreColor = m_foreColor;
    m_surface.m_fillColor = m_fillColor;
    m_surface.m_fillStyle = m_fillStyle;
    m_surface.m_currentX = m_currentX;
    m_surface.m_currentY = m_currentY;
    m_surface.m_penPosition = m_penPosition;
}

SurfacePainter::SurfacePainter(Surface& surface)
    : m_redirection(surface.redirection())
{
    if (m_redirection) {
        m_shared = m_redirection;
        m_shared->save();
        m_imageDpi = std::as_const(surface).image().logicalDpiY();
    } else if (surface.m_batches > 0) {
        m_shared = surface.batchPainter();
        m_shared->save();
    } else {
        m_own.begin(&surface.image());
    }
}

SurfacePainter::~SurfacePainter()
{
    if (m_shared)
        m_shared->restore();
}

SurfaceBatch::SurfaceBatch(Surface& surface)
    : m_surface(&surface)
{
    ++surface.m_batches;
}

SurfaceBatch::~SurfaceBatch()
{
    if (!m_surface)
        return;
    if (--m_surface->m_batches == 0) {
        m_surface->endBatchPainter();
        m_surface->m_batchRatio.reset();
    }
}

QPainter* Surface::batchPainter()
{
    // Asking for the image settles owed drawing and follows the size before the painter begins.
    QImage& target = image();
    if (!m_batchPainter)
        m_batchPainter = std::make_unique<QPainter>();
    if (!m_batchPainter->isActive())
        m_batchPainter->begin(&target);
    return m_batchPainter.get();
}

void Surface::endBatchPainter()
{
    if (m_batchPainter && m_batchPainter->isActive())
        m_batchPainter->end();
}

QFont SurfacePainter::deviceFont(const QFont& font) const
{
    return m_redirection ? detail::fontForDevice(font, m_imageDpi, m_redirection->device()) : font;
}

void Surface::setToolTipText(const QString& text)
{
    // A bar sets the tooltip of the button it draws at every repaint: the same text changes nothing.
    if (text == toolTip())
        return;
    setToolTip(text);
}

void Surface::setKeptLowest(bool on)
{
    if (on == m_keptLowest)
        return;
    m_keptLowest = on;
    QWidget* host = parentWidget();
    if (!host)
        return;
    const auto watch = [this, on](QObject* object) {
        if (object == this || !object->isWidgetType())
            return;
        if (on)
            object->installEventFilter(this);
        else
            object->removeEventFilter(this);
    };
    watch(host);
    for (QObject* child : host->children())
        watch(child);
    if (on)
        lower();
}

bool Surface::eventFilter(QObject* watched, QEvent* event)
{
    if (m_keptLowest) {
        if (watched == parentWidget() && event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child != this && child->isWidgetType())
                child->installEventFilter(this);
            lower();
        } else if (watched != parentWidget() && event->type() == QEvent::ZOrderChange) {
            // A sibling lowered below the drawing comes back above it.
            lower();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Surface::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    switch (pointer) {
    case Default: unsetCursor(); break;
    case Arrow: setCursor(Qt::ArrowCursor); break;
    case Cross: setCursor(Qt::CrossCursor); break;
    case IBeam: setCursor(Qt::IBeamCursor); break;
    case Hourglass: setCursor(Qt::WaitCursor); break;
    default: break; // Custom keeps the icon given by setMouseIcon
    }
}

void Surface::setMouseIcon(const QCursor& cursor)
{
    m_mousePointer = Custom;
    setCursor(cursor);
}

void Surface::paintEvent(QPaintEvent*)
{
    m_updatePending = false;
    m_pendingRegion = QRegion();
    QPainter painter(this);
    // The image is at the widget's ratio: its device pixels are the screen's, unscaled.
    painter.drawImage(0, 0, m_image);
    // Past the largest back image the surface shows its back colour.
    const QRect drawn(QPoint(0, 0), imageSize());
    if (width() > drawn.width() || height() > drawn.height()) {
        const QRegion beyond = QRegion(rect()) - QRegion(drawn);
        for (const QRect& r : beyond)
            painter.fillRect(r, color(m_backColor));
    }
}

qreal Surface::wantedRatio() const
{
    if (m_fixedRatio)
        return 1.0;
    // A batch draws one picture at one ratio: the screen is asked once, not at every step.
    if (m_batches > 0) {
        if (!m_batchRatio)
            m_batchRatio = devicePixelRatioF();
        return *m_batchRatio;
    }
    return devicePixelRatioF();
}

QSize Surface::imageSize() const
{
    // Bounded whatever size the widget is given: the image is memory, 4 bytes a pixel.
    return QSize(std::clamp(width(), 1, maximumControlPixels), std::clamp(height(), 1, maximumControlPixels));
}

void Surface::syncImageSize() const
{
    const qreal ratio = wantedRatio();
    const QSize size = detail::deviceRect(QRect(QPoint(0, 0), imageSize()), ratio).size();
    if (size == m_image.size() && ratio == m_image.devicePixelRatio())
        return;
    // A batch's painter must not outlive the image it paints on; the next step begins another.
    const_cast<Surface*>(this)->endBatchPainter();
    QImage grown(size, QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(color(m_backColor));
    QPainter painter(&grown);
    painter.drawImage(0, 0, m_image);
    painter.end();
    m_image = grown;
}

void Surface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncImageSize();
    Q_EMIT Resize();
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    m_buttonDown = true;
    Q_EMIT MouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()), fromPixels(event->position().x()),
                     fromPixels(event->position().y()));
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT MouseMove(mouseButtonCode(event->buttons()), shiftCode(event->modifiers()),
                     fromPixels(event->position().x()), fromPixels(event->position().y()));
}

void Surface::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasDown = m_buttonDown;
    m_buttonDown = false;
    const bool inside = rect().contains(event->position().toPoint());
    // A handler may close the window that holds the surface.
    const QPointer<Surface> alive(this);
    Q_EMIT MouseUp(mouseButtonCode(event->button()), shiftCode(event->modifiers()), fromPixels(event->position().x()),
                   fromPixels(event->position().y()));
    if (alive && wasDown && event->button() == Qt::LeftButton && inside)
        Q_EMIT Click();
}

void Surface::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click arrives as the double-click alone.
    m_buttonDown = true;
    if (event->button() == Qt::LeftButton)
        Q_EMIT DblClick();
}

void Surface::keyPressEvent(QKeyEvent* event)
{
    const int pressed = keyCode(event);
    int code = pressed;
    const QPointer<Surface> alive(this);
    Q_EMIT KeyDown(code, shiftCode(event->modifiers()));
    // A handler that used the key set its code to 0; a character it used, likewise.
    bool used = pressed != 0 && code == 0;
    if (alive && code != 0 && !event->text().isEmpty()) {
        const int typed = event->text().at(0).unicode();
        int ascii = typed;
        Q_EMIT KeyPress(ascii);
        used = typed != 0 && ascii == 0;
    }
    // A key nobody used goes on to the parents (a dialog's Escape and Return); the key of a
    // surface a handler deleted has nowhere to go.
    event->setAccepted(used || !alive);
}

void Surface::keyReleaseEvent(QKeyEvent* event)
{
    int code = keyCode(event);
    Q_EMIT KeyUp(code, shiftCode(event->modifiers()));
}

void Surface::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Q_EMIT GotFocus();
}

void Surface::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Q_EMIT LostFocus();
}

} // namespace quorvex
