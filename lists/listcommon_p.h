#ifndef QUORVEX_LISTCOMMON_P_H
#define QUORVEX_LISTCOMMON_P_H

// What the option and check lists share: twip geometry of their children and the caption
// fitting of FormatCaption.

#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

#include <QFontMetrics>

#include <QRect>
#include <QString>
#include <vector>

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

/// What fitting a caption measured, kept by a list for the caption and font it was measured in,
/// so that fitting it to another width shapes no text again (widths in twips, -1 not measured).
struct CaptionWidths
{
    double whole = -1;
    double ellipsis = -1;
    std::vector<double> prefixes; ///< by cut point, as the search for a cut needs them
};

/// formatCaption, measuring each width at most once into `widths`.
QString formatCaption(const QFontMetrics& metrics, const QString& text, double w, CaptionWidths& widths);

/// The 32 × 32 icons the About box shows: three rows of option buttons, one chosen, or of check
/// boxes, two ticked, each beside a line of text.
Picture optionListIcon();
Picture checkListIcon();

} // namespace quorvex::lists

#endif
