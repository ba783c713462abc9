/*
 * Keeps file-name elements, each held by shared pointer, in a vector ordered by name when added
 * without a position, and looks them up by 1-based position or by name with letter case ignored.
 * Add, Remove and Item all turn a position or a name into a vector index through indexOf. Add and
 * Exists find where a name sorts with the binary search in insertionPoint. FileSize opens each
 * named file to read its length and sums those lengths over the collection. Bad arguments reach
 * the caller as quorvex errors, thrown directly or raised through quorvex::raiseError.
 */
#include "namecol.h"

#include <quorvex/errors.h>
#include <quorvex/units.h>

#include <QFile>

#include <limits>

namespace tidewell {

namespace {

constexpr qint32 BothPositions = qint32(0x8004000Cu);
constexpr qint32 DuplicateKey = 457;

// Only a variant that holds a QString counts as a name, so the text "2" is looked up by name while
// the number 2 is a position.
bool isName(const QVariant& index) { return index.metaType().id() == QMetaType::QString; }

} // namespace

qint32 CNameEl::FileSize() const
{
    // Returns -1 when the name is empty, when the file cannot be opened for reading, or when its
    // size does not fit in qint32.
    QFile file(m_name);
    if (m_name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return -1;
    const qint64 size = file.size();
    return size > std::numeric_limits<qint32>::max() ? -1 : qint32(size);
}

std::shared_ptr<CNameEl> CNameCol::Add(const QString& Name, const QVariant& Before, const QVariant& After)
{
    if (Before.isValid() && After.isValid())
        throw quorvex::Error(BothPositions, QStringLiteral("Can not specify both parameters 'Before' and 'After'"));
    auto element = std::make_shared<CNameEl>();
    element->setName(Name);

    // place is a 0-based index into m_items; with no position and an empty collection the element
    // goes at the end, index 0.
    size_t place = m_items.size();
    if (Before.isValid()) {
        // Inserting at Before's index pushes that entry one place on, so the new one lands just
        // before it; After's index plus one lands just after it.
        place = indexOf(Before);
    } else if (After.isValid()) {
        place = indexOf(After) + 1;
    } else if (!m_items.empty()) {
        // insertionPoint gives the 1-based position of the entry the name sorts after, which as a
        // 0-based index is the slot right behind it: with a and c, adding b gives 1, so b goes
        // between them.
        place = size_t(insertionPoint(Name));
    }
    // The duplicate check runs after the place is found but before insertion, so a rejected name
    // leaves the collection unchanged.
    for (const auto& item : m_items)
        if (item->Name().compare(Name, Qt::CaseInsensitive) == 0)
            throw quorvex::Error(DuplicateKey,
                                 QStringLiteral("This key is already associated with an element of this collection"));
    m_items.insert(m_items.begin() + qsizetype(place), element);
    return element;
}

// Index is resolved as in Item, so an unknown name or position raises before anything is erased.
void CNameCol::Remove(const QVariant& Index) { m_items.erase(m_items.begin() + qsizetype(indexOf(Index))); }

std::shared_ptr<CNameEl> CNameCol::Item(const QVariant& Index) const { return m_items[indexOf(Index)]; }

// The size is narrowed to qint16 here; insertionPoint and nameAt work with positions of that type.
qint16 CNameCol::Count() const { return quorvex::toInt16(qint64(m_items.size())); }

void CNameCol::Clear()
{
    // The count is taken once up front, because it drops with each removal; the first entry is
    // removed that many times.
    for (int n = Count(); n > 0; --n)
        Remove(1);
}

bool CNameCol::Exists(const QString& Value) const
{
    // True only when the entry at the position insertionPoint reports matches Value ignoring case;
    // position 0 means Value sorts before every entry.
    const QString lower = Value.toLower();
    const qint16 p = insertionPoint(lower);
    return p != 0 && nameAt(p).compare(lower, Qt::CaseInsensitive) == 0;
}

qint32 CNameCol::FileSize() const
{
    // Summed in qint64, so a total beyond the qint32 range is caught below before narrowing.
    qint64 total = 0;
    for (const auto& item : m_items)
        total += item->FileSize();
    if (total > std::numeric_limits<qint32>::max() || total < std::numeric_limits<qint32>::min())
        quorvex::raiseError(quorvex::ErrorCode::Overflow);
    return qint32(total);
}

// The position of the entry named text, or the one after which text belongs (0: before all).
qint16 CNameCol::insertionPoint(const QString& text) const
{
    if (m_items.empty())
        return 0;
    // lo and hi bound the 1-based positions still in play, and b follows whichever bound moved
    // last.
    qint16 lo = 1;
    qint16 hi = Count();
    qint16 b = 1;
    while (lo < hi) {
        const qint16 mid = qint16((lo + hi) / 2);
        const int order = text.compare(nameAt(mid), Qt::CaseInsensitive);
        if (order < 0) {
            hi = qint16(mid - 1);
            b = hi;
        } else if (order == 0) {
            // An exact match, ignoring case, returns that entry's own position.
            return mid;
        } else {
            lo = qint16(mid + 1);
            b = lo;
        }
    }
    // b reaches 0 when text sorts before the first entry: with c and d, comparing a against c sets
    // hi and b to 0.
    if (b == 0)
        return 0;
    // The last comparison decides between b and the entry before it: with only c present, the loop
    // is skipped, b stays 1, a sorts lower, and 0 comes back.
    return text.toLower() < nameAt(b).toLower() ? qint16(b - 1) : b;
}

size_t CNameCol::indexOf(const QVariant& index) const
{
    // A name is matched by a linear scan ignoring case; an unknown name raises
    // InvalidProcedureCall.
    if (isName(index)) {
        const QString name = index.toString();
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
                return i;
        quorvex::raiseError(quorvex::ErrorCode::InvalidProcedureCall);
    }
    // Anything else must convert to an integer (TypeMismatch otherwise) from 1 to the size
    // (SubscriptOutOfRange otherwise); that integer minus one is the index.
    bool ok = false;
    const qlonglong position = index.toLongLong(&ok);
    if (!ok)
        quorvex::raiseError(quorvex::ErrorCode::TypeMismatch);
    if (position < 1 || position > qlonglong(m_items.size()))
        quorvex::raiseError(quorvex::ErrorCode::SubscriptOutOfRange);
    return size_t(position - 1);
}

} // namespace tidewell
