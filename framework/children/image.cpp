/*
 * Shows a Picture either at its natural size, clipped inside an optional one-pixel border, or
 * stretched to fill that area. Unless it is stretched, the widget resizes itself to the picture
 * plus border whenever the picture, stretch or border changes. A left press followed by a left
 * release inside the widget emits Click; a left double click emits DblClick.
 */
#include <quorvex/errors.h>
#include <quorvex/private/image_p.h>

#include <QMouseEvent>
#include <QPainter>

namespace quorvex {

Image::Image(QWidget* parent)
    : QWidget(parent)
{
}

void Image::setPicture(const Picture& picture)
{
    m_picture = picture;
    fitToPicture();
    update();
}

void Image::setStretch(bool stretch)
{
    if (m_stretch == stretch)
        return;
    m_stretch = stretch;
    fitToPicture();
    update();
}

void Image::setBorderStyle(int style)
{
    if (style != 0 && style != 1)
        raiseError(ErrorCode::InvalidPropertyValue);
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    fitToPicture();
    update();
}

QSize Image::sizeHint() const
{
    // The border adds one pixel on each side: a 100×50 picture gives 102×52, and an empty picture
    // gives 32×32.
    const int border = m_borderStyle == 1 ? 2 : 0;
    return m_picture.isEmpty() ? QSize(32, 32) : m_picture.size() + QSize(border, border);
}

void Image::fitToPicture()
{
    // An empty picture leaves the current size alone, and a stretched one keeps whatever size it
    // was given.
    if (!m_stretch && !m_picture.isEmpty())
        resize(sizeHint());
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect area = rect();
    if (m_borderStyle == 1) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    if (m_picture.isEmpty())
        return;
    const QImage image = m_picture.image();
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, image);
    } else {
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), image);
    }
}

void Image::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the widget cancels the click, and the pressed flag resets either way.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT Click();
}

void Image::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT DblClick();
}

} // namespace quorvex
