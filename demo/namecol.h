#ifndef TIDEWELL_NAMECOL_H
#define TIDEWELL_NAMECOL_H

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace tidewell {

/// A file name the program keeps.
class CNameEl
{
public:
    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    /// The length in bytes of the file Name names, or -1 when it cannot be read.
    qint32 FileSize() const;

private:
    QString m_name;
};

/// File names keyed by name (letter case ignored), kept in ascending order of name when
/// added without a position. Failures go to the caller as quorvex::Error.
class CNameCol
{
public:
    /// Adds Name in sorted place, or before / after an entry given by position (a number)
    /// or name (a text). Giving both positions fails with 0x8004000C; a name already
    /// present fails with 457.
    std::shared_ptr<CNameEl> Add(const QString& Name, const QVariant& Before = QVariant(),
                                 const QVariant& After = QVariant());
    void Remove(const QVariant& Index);
    std::shared_ptr<CNameEl> Item(const QVariant& Index) const;
    qint16 Count() const;
    void Clear();
    bool Exists(const QString& Value) const;
    /// Sum of the entries' FileSize; an unreadable file counts as -1.
    qint32 FileSize() const;

private:
    qint16 insertionPoint(const QString& text) const;
    /// 0-based place of an entry given by position or name; fails with 9 or 5.
    size_t indexOf(const QVariant& index) const;
    QString nameAt(qint16 position) const { return m_items[size_t(position - 1)]->Name(); }

    std::vector<std::shared_ptr<CNameEl>> m_items;
};

} // namespace tidewell

#endif
