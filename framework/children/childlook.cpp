/*
 * Sets a child's colours and font only when they differ, so unchanged values trigger no palette or
 * font change on the widget.
 */
#include <quorvex/private/childlook_p.h>

namespace quorvex {

void applyChildColors(QWidget* widget, OleColor back, OleColor fore, QPalette::ColorRole backRole,
                      QPalette::ColorRole foreRole)
{
    QPalette palette = widget->palette();
    const QColor backColor = toQColor(back, palette);
    const QColor foreColor = toQColor(fore, palette);
    if (palette.color(backRole) == backColor && palette.color(foreRole) == foreColor)
        return;
    palette.setColor(backRole, backColor);
    palette.setColor(foreRole, foreColor);
    widget->setPalette(palette);
}

void applyChildFont(QWidget* widget, const QFont& font)
{
    // Resolve masks are compared too, so a font equal in value but with different explicitly set
    // attributes is still applied.
    if (widget->font() == font && widget->font().resolveMask() == font.resolveMask())
        return;
    widget->setFont(font);
}

} // namespace quorvex
