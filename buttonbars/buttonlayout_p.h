#ifndef QUORVEX_BUTTONLAYOUT_P_H
#define QUORVEX_BUTTONLAYOUT_P_H

#include <quorvex/quorvex_export.h>

#include <QRect>
#include <QtGlobal>

#include <vector>

namespace quorvex {

/// What the layout needs to know of one entry of the collection.
struct ButtonLayoutEntry
{
    bool separator = false;
    bool dropDown = false;   ///< as the entry reads it: false for a separator
    bool hasPicture = false; ///< the picture of the normal state is not none (the ribbon's width)
    double captionWidth = 0; ///< the caption in the bold font (the ribbon's width)
    friend bool operator==(const ButtonLayoutEntry&, const ButtonLayoutEntry&) = default;
};

/// What a bar's layout depends on: its kind, its sizes and the entries in order.
struct ButtonLayoutInput
{
    enum Style { Tool, Ribbon };
    Style style = Tool;
    bool smallPictures = false; ///< the collection's small-icons flag: a tool button's width
    qint32 iconSize = 32;       ///< the tool bar's picture size
    qint32 buttonHeight = 0;
    qint32 barWidth = 0;       ///< the control's width: the ribbon's alignment
    qint32 alignment = 0;      ///< 0 left, 1 right, 2 centre
    qint32 previousOffset = 0; ///< kept by any other alignment value
    std::vector<ButtonLayoutEntry> entries;
    friend bool operator==(const ButtonLayoutInput&, const ButtonLayoutInput&) = default;
};

/// Where one entry sits. `left` and `width` are the entry's place in the row (its `Left` and
/// `Width`); the rest are surface pixels, the row offset included.
struct ButtonRect
{
    qint32 left = 0;
    qint32 width = 0;
    qint32 x = 0;          ///< the left edge on the surface
    qint32 mainWidth = 0;  ///< the part left of the drop-down part, the whole width without one
    qint32 dropX = 0;      ///< the drop-down part's left edge (13 pixels from the right end)
    qint32 separatorX = 0; ///< a separator's etched line
    /// The top-left corner of a tool button's picture.
    qint32 pictureX = 0;
    qint32 pictureY = 0;
    /// The ribbon's caption box, right of its picture and left of its drop-down part.
    qint32 captionX = 0;
    qint32 captionWidth = 0;
    bool separator = false;
    bool dropDown = false;

    /// The whole entry on the surface, the full height of the bar.
    QRect rect(qint32 buttonHeight) const { return QRect(x, 0, width, buttonHeight); }
    /// Both ends count: at the shared edge of two neighbours the left one wins.
    bool containsX(qint32 px) const { return x <= px && px <= x + width; }
    friend bool operator==(const ButtonRect&, const ButtonRect&) = default;
};

/// Where every entry of a bar sits. Computed in one place from its input; painting, hit tests,
/// the focus frame and the accessibility interface all read it.
struct QUORVEX_AUTOTEST_EXPORT ButtonLayout
{
    qint32 offset = 0; ///< the row's distance from the surface's left edge
    qint32 totalWidth = 0;
    qint32 buttonHeight = 0;
    std::vector<ButtonRect> buttons;

    qint32 count() const { return qint32(buttons.size()); }
    /// The entry at a position (1-based), null outside the layout.
    const ButtonRect* at(qint32 index) const
    {
        return index >= 1 && index <= count() ? &buttons[std::size_t(index) - 1] : nullptr;
    }
    /// The first entry whose span holds x, 0 for none.
    qint16 buttonAt(qint32 x) const;
    friend bool operator==(const ButtonLayout&, const ButtonLayout&) = default;
};

/// Computes the layout. Pure: the same input gives the same layout.
QUORVEX_AUTOTEST_EXPORT ButtonLayout layoutButtons(const ButtonLayoutInput& input);

} // namespace quorvex

#endif
