// Twips and pixels, and the rounding the controls' formulas use.
#include <quorvex/errors.h>
#include <quorvex/units.h>

#include <limits>

namespace quorvex {

qint32 intDiv(qint32 dividend, qint32 divisor)
{
    if (divisor == 0)
        raiseError(ErrorCode::DivisionByZero);
    // The one quotient that does not fit: the smallest number divided by −1.
    if (dividend == std::numeric_limits<qint32>::min() && divisor == -1)
        raiseError(ErrorCode::Overflow);
    return dividend / divisor;
}

void raiseOverflow() { raiseError(ErrorCode::Overflow); }

void raiseTextTooLong(qsizetype length)
{
    raiseError(ErrorCode::InvalidPropertyValue,
               QStringLiteral("%1: a text may hold at most %2 characters; this one has %3")
                   .arg(platformErrorDescription(ErrorCode::InvalidPropertyValue))
                   .arg(maximumTextLength)
                   .arg(length));
}

qint16 toInt16(qint64 value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        raiseError(ErrorCode::Overflow);
    return static_cast<qint16>(value);
}

} // namespace quorvex
