// Where the buttons of a bar sit: widths from the bar's kind, the row's alignment, the parts of
// each button that painting and hit tests share.
#include "buttonlayout_p.h"

#include <quorvex/units.h>

namespace quorvex {

namespace {

constexpr qint32 separatorWidth = 6;
// Added to a button's width when it has a drop-down part, and also fixes dropX as this many pixels
// in from the right end.
constexpr qint32 dropPartWidth = 13;

qint32 entryWidth(const ButtonLayoutInput& input, const ButtonLayoutEntry& e)
{
    // A separator is this wide on either kind of bar, with or without a drop-down part.
    if (e.separator)
        return separatorWidth;
    const qint32 drop = e.dropDown ? dropPartWidth : 0;
    // Tool bar: a button is 26 pixels with small pictures or 50 with large ones, plus 13 for a
    // drop-down part, so 39 or 63 in that case.
    if (input.style == ButtonLayoutInput::Tool)
        return (input.smallPictures ? 26 : 50) + drop;
    // Ribbon bar: caption width plus 4 padding plus 20 with a picture or 16 without, plus the drop
    // part, rounded by nearest.
    return nearest(e.captionWidth + 4 + (e.hasPicture ? 20 : 16) + drop);
}

} // namespace

qint16 ButtonLayout::buttonAt(qint32 x) const
{
    int index = 0;
    // Walks in order, so where two neighbours share an edge the left one is found first; the
    // returned position is 1-based.
    for (const ButtonRect& r : buttons) {
        ++index;
        if (r.containsX(x))
            return qint16(index);
    }
    return 0;
}

ButtonLayout layoutButtons(const ButtonLayoutInput& input)
{
    ButtonLayout layout;
    layout.buttonHeight = input.buttonHeight;
    layout.buttons.reserve(input.entries.size());
    // x accumulates the widths, so each entry's left is the sum of the widths before it; the row
    // offset is added in the second pass.
    qint32 x = 0;
    for (const ButtonLayoutEntry& e : input.entries) {
        ButtonRect r;
        r.left = x;
        r.width = entryWidth(input, e);
        r.separator = e.separator;
        r.dropDown = e.dropDown;
        x += r.width;
        layout.buttons.push_back(r);
    }
    layout.totalWidth = x;

    const bool ribbon = input.style == ButtonLayoutInput::Ribbon;
    layout.offset = 0;
    if (ribbon) {
        // Any other alignment value leaves the row where it was.
        layout.offset = input.previousOffset;
        if (input.alignment == 0)
            layout.offset = 0;
        else if (input.alignment == 1)
            layout.offset = input.barWidth - layout.totalWidth;
        else if (input.alignment == 2)
            layout.offset = intDiv(input.barWidth - layout.totalWidth, 2);
    }

    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        ButtonRect& r = layout.buttons[i];
        const qint32 drop = r.dropDown ? dropPartWidth : 0;
        r.x = layout.offset + r.left;
        r.mainWidth = r.width - drop;
        // Computed for every entry, with or without a drop-down part; without one it simply lies
        // inside the button.
        r.dropX = r.x + r.width - dropPartWidth;
        if (ribbon) {
            r.separatorX = r.x + 2;
            if (r.separator)
                continue;
            // The caption box starts after a 20-pixel picture slot only when the entry has a
            // picture, and keeps one pixel clear at each side.
            const qint32 picture = input.entries[i].hasPicture ? 20 : 0;
            r.captionX = r.x + picture + 1;
            r.captionWidth = r.width - drop - picture - 2;
        } else {
            r.separatorX = r.x;
            // Centres the picture across the width left over by the icon and any drop-down part.
            r.pictureX = r.x + intDiv(r.width - input.iconSize - drop, 2);
            r.pictureY = input.iconSize == 16 ? 4 : 5;
        }
    }
    return layout;
}

} // namespace quorvex
