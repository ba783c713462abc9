/*
 * Provides two back-coloured widgets. ClipBox only fills itself with its back colour. Frame also
 * keeps a caption and a border style and paints an etched box with the caption set over a gap in
 * the top line. Each setter returns early on an unchanged value, and the colour setters write the
 * resolved OLE colours into the palette that auto-fill and painting use.
 */
#include <quorvex/private/frame_p.h>

#include <QPainter>

namespace quorvex {

namespace {
void fillWith(QWidget* widget, OleColor back)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(back, p));
    widget->setPalette(p);
}
} // namespace

ClipBox::ClipBox(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    // The member initializer has already set m_back, so the palette starts with the default back
    // colour.
    fillWith(this, m_back);
}

void ClipBox::setBackColor(OleColor color)
{
    if (color == m_back)
        return;
    m_back = color;
    fillWith(this, color);
}

Frame::Frame(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    fillWith(this, m_back);
}

void Frame::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    // Screen readers name the group by its caption.
    setAccessibleName(caption);
    update();
}

void Frame::setBorderStyle(int style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    update();
}

void Frame::setColors(OleColor back, OleColor fore)
{
    if (back == m_back && fore == m_fore)
        return;
    m_back = back;
    m_fore = fore;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(back, p));
    p.setColor(QPalette::WindowText, toQColor(fore, p));
    setPalette(p);
}

void Frame::setFrameFont(const QFont& f)
{
    if (f != font())
        setFont(f);
}

void Frame::paintEvent(QPaintEvent*)
{
    if (m_borderStyle == 0)
        return;
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The border runs through the middle of the caption's line; the caption sits on a gap.
    const int lineY = metrics.height() / 2;
    const QRect box(0, lineY, width() - 2, height() - lineY - 2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box);
    painter.setPen(palette().color(QPalette::Light));
    // The light copy, offset by one pixel, sits below and right of the dark box, giving the etched
    // look; width and height minus 2 keep it inside the widget.
    painter.drawRect(box.translated(1, 1));
    if (m_caption.isEmpty())
        return;
    const int captionLeft = 8;
    // The caption starts 8 pixels in and spans its text width plus 4; filling that area with the
    // window colour erases the border behind it.
    const QRect textRect(captionLeft, 0, metrics.horizontalAdvance(m_caption) + 4, metrics.height());
    painter.fillRect(textRect, palette().color(QPalette::Window));
    // A disabled frame draws its caption in the disabled text colour.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}

} // namespace quorvex
