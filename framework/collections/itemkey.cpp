/*
 * Turns a variant key into one of two things: a rounded 32-bit position, for numbers and numeric
 * strings, or a name matched without regard to case. An invalid variant keeps the members'
 * defaults.
 */
#include <quorvex/errors.h>
#include <quorvex/itemkey.h>
#include <quorvex/units.h>

#include <QMetaType>

#include <cmath>
#include <optional>

namespace quorvex {

namespace {

std::optional<double> numberIn(const QVariant& key)
{
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    // Every integer and floating type counts as a position and is read through double.
    case QMetaType::Double: return key.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        // Surrounding spaces are ignored: " 3 " is position 3, while "3a" becomes a name.
        const double value = key.toString().trimmed().toDouble(&ok);
        // Qt reads "inf" and "nan" as numbers; as keys they are names.
        if (ok && std::isfinite(value))
            return value;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

qint32 positionFrom(double value)
{
    // The bounds keep nearest() inside 32 bits; NaN fails them too.
    if (!(value >= -2147483648.0 && value < 2147483647.5))
        raiseError(ErrorCode::Overflow);
    // 2147483647.4 passes and rounds to 2147483647; 2147483647.5 raises Overflow.
    return nearest(value);
}

} // namespace

ItemKey::ItemKey(const QVariant& key)
{
    if (!key.isValid())
        return;
    if (const std::optional<double> number = numberIn(key)) {
        m_position = positionFrom(*number);
        return;
    }
    m_isPosition = false;
    m_name = key.toString();
}

bool ItemKey::names(const QString& itemName) const
{
    // A position never matches a name; the name "Name" matches "NAME".
    return !m_isPosition && QString::compare(m_name, itemName, Qt::CaseInsensitive) == 0;
}

} // namespace quorvex
