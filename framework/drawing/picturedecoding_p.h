#ifndef QUORVEX_PICTUREDECODING_P_H
#define QUORVEX_PICTUREDECODING_P_H

// How the library decodes pictures: once, no larger than they are drawn where that is known,
// and within a budget of decoded pixels for each form it reads.

#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

#include <QList>
#include <QSize>
#include <QStringList>

namespace quorvex {

struct PictureBudget;

/// The pixels the pictures of one form may decode to, all together: 8192 × 8192, 256 MiB as
/// the 32-bit images they become. A form's own pictures take a small part of it (a scanned page
/// is about 6000 × 6000); a few bytes that declare 16384 × 16384 do not fit. A picture decoded
/// on its own, outside any form, has a budget of this size to itself.
inline constexpr qint64 formPicturePixels = qint64(8192) * 8192;

/// A picture that would decode to more pixels than its budget has left: error 481. The bytes
/// may be a good picture; the form only may not pay for it.
class QUORVEX_AUTOTEST_EXPORT PictureOverBudget : public Error
{
public:
    using Error::Error;
};

/// The decoded-pixel budget of one form read: a form file, a property bag, a control reading
/// its bag. Pictures decoded while a scope lives draw on its budget; a scope opened inside
/// another shares the outer one's, so a form file and every bag and control read for it pay
/// from one budget. The pictures refused on the way are noted for the outermost reader to
/// report, so that a refused picture costs the form that picture and nothing else.
/// User-interface thread only.
class QUORVEX_AUTOTEST_EXPORT PictureBudgetScope
{
public:
    explicit PictureBudgetScope(qint64 pixels = formPicturePixels);
    ~PictureBudgetScope();
    PictureBudgetScope(const PictureBudgetScope&) = delete;
    PictureBudgetScope& operator=(const PictureBudgetScope&) = delete;

    /// Whether this scope opened the budget (and so reports what was refused).
    bool ownsBudget() const { return m_owner; }
    /// Pixels decoded so far under the shared budget.
    qint64 spent() const;
    /// The refusals noted so far, taken out of the budget.
    QStringList takeRefusals();

    /// Notes a refused picture ("Property "BPictures(3)": …; it reads as no picture"), to be
    /// reported as error 481 by the outermost reader; without
    /// an open budget, nothing is noted.
    static void noteRefusal(const QString& description);

private:
    PictureBudget* m_budget;
    bool m_owner;
};

/// Pixels the library's picture readers went through since the process started (what a
/// decoder walks: a raster picture's own size, or less where the format scales while it
/// decodes). Tests compare it before and after.
QUORVEX_AUTOTEST_EXPORT qint64 decodedPicturePixels();

/// The pictures of one picture file for the sizes they are drawn at, largest first (a button's
/// large and small pictures): an icon gives for each size the image closest to it (and, among
/// those, to requestedDepth); any other picture is decoded once, scaled down by the reader to
/// fit the largest size when it is larger (keeping its shape), and that one picture serves every
/// size. Fails as Picture::fromData does, with PictureOverBudget past the budget.
QUORVEX_AUTOTEST_EXPORT QList<Picture> decodePictureForSizes(const QByteArray& data, const QList<QSize>& drawnSizes,
                                                             int requestedDepth = 0);

} // namespace quorvex

#endif
