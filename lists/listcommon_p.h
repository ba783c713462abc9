#ifndef QUORVEX_LISTCOMMON_P_H
#define QUORVEX_LISTCOMMON_P_H

// What the option and check lists share: twip geometry of their children and the caption
// fitting of FormatCaption.

#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

#include <QFontMetrics>
#include <QRect>
#include <QString>

class QWidget;

namespace quorvex::lists {

/// A child's place in twips of its parent, snapped to pixels by the framework's one rule.
struct TwipRect
{
    qint64 left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};
QUORVEX_AUTOTEST_EXPORT QRect toPixels(const TwipRect& r);
QUORVEX_AUTOTEST_EXPORT TwipRect twipGeometry(const QWidget* widget);
/// Moves a widget to a twip rectangle (negative sizes become 0); a no-op when it is there.
QUORVEX_AUTOTEST_EXPORT void moveTwips(QWidget* widget, const TwipRect& r);

/// The caption as it fits a column `w` twips wide: unchanged when its width is below w − 660,
/// else cut to whole characters (never half a surrogate pair) so that it and "..." fit.
/// The cut is found by halving, so long captions cost log n measurements.
QUORVEX_AUTOTEST_EXPORT QString formatCaption(const QFontMetrics& metrics, const QString& text, double w);

/// The 32 × 32 icons the About box shows: three rows of option buttons, one chosen, or of check
/// boxes, two ticked, each beside a line of text.
Picture optionListIcon();
Picture checkListIcon();

} // namespace quorvex::lists

#endif
