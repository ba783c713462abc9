#ifndef QUORVEX_LISTCOMMON_P_H
#define QUORVEX_LISTCOMMON_P_H

// What the option and check lists share: twip geometry of their children, the caption fitting
// of FormatCaption, and the keys they see before the focused child.

#include <quorvex/quorvex_export.h>

#include <QFontMetrics>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class QKeyEvent;

namespace quorvex::lists {

/// A child's place in twips of its parent. One rounding rule: each edge to the nearest pixel.
struct TwipRect
{
    qint64 left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};
QUORVEX_EXPORT QRect toPixels(const TwipRect& r);
QUORVEX_EXPORT TwipRect twipGeometry(const QWidget* widget);
/// Moves a widget to a twip rectangle (negative sizes become 0); a no-op when it is there.
QUORVEX_EXPORT void moveTwips(QWidget* widget, const TwipRect& r);

/// The caption as it fits a column `w` twips wide: unchanged when its width is below w − 660,
/// else cut to whole characters (never half a surrogate pair) so that it and "..." fit.
/// The cut is found by halving, so long captions cost log n measurements.
QUORVEX_EXPORT QString formatCaption(const QFontMetrics& metrics, const QString& text, double w);

/// Sees the key events of a control's children before they do (key preview). The handlers are
/// the control's; `down` may swallow a key by returning true.
class QUORVEX_EXPORT KeyPreview : public QObject
{
public:
    struct Handlers
    {
        std::function<bool(QKeyEvent*)> down;
        std::function<bool(QKeyEvent*)> up;
    };
    KeyPreview(QObject* parent, Handlers handlers);
    /// Watches a child; call for every child that can take the focus.
    void watch(QWidget* child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers m_handlers;
};

} // namespace quorvex::lists

#endif
