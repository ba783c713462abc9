#ifndef QUORVEX_NOTEBOOKTABS_H
#define QUORVEX_NOTEBOOKTABS_H

// The tab collection of a notebook and its tab element, as a host sees them.

#include <quorvex/keyedlist.h>
#include <quorvex/quorvex_export.h>
#include <quorvex/units.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace quorvex {

/// One tab of a notebook: the caption drawn on it and its tooltip. Plain fields: assigning them
/// raises nothing and repaints nothing, and assigning `Name` leaves the tab's key as it was.
class QUORVEX_EXPORT CNBTabEl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)

public:
    /// `Name`: the caption drawn on the tab.
    ///@{
    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = narrowed<QString>(name); }
    ///@}
    /// `ToolTipText`: the tooltip shown over the tab.
    ///@{
    QString ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text) { m_toolTipText = narrowed<QString>(text); }
    ///@}

private:
    QString m_name;
    QString m_toolTipText;
};

/// The ordered tabs of a notebook, keyed by name without regard to letter case. Members that
/// take a variant treat a number, or a text that reads as one, as a 1-based position and any
/// other text as a name. Failures are reported (module "CNBTabCol") and the member returns its
/// empty result. `Changed` follows every change of membership or order.
class QUORVEX_EXPORT CNBTabCol : public QObject, public std::enable_shared_from_this<CNBTabCol>
{
    Q_OBJECT

public:
    /// An empty collection.
    CNBTabCol();
    ~CNBTabCol() override;

    /// Appends a tab under the key `Name`; null after a duplicate name (reported).
    std::shared_ptr<CNBTabEl> add(const QString& Name, const QString& ToolTipText = QString());
    /// The tab at a position or with a name; null after a report.
    std::shared_ptr<CNBTabEl> at(const QVariant& Index) const;

    /// `Add`: appends a tab named Name with a tooltip and returns it; null after a duplicate name.
    Q_INVOKABLE QObject* Add(const QString& Name, const QString& ToolTipText = QString())
    {
        return add(Name, ToolTipText).get();
    }
    /// `Item`: the tab at a position (from 1) or with a name; null after a report.
    Q_INVOKABLE QObject* Item(const QVariant& Index) const { return at(Index).get(); }
    /// Gives a tab a new name and key in place. A name no tab has ends the call silently; the
    /// same name in other letter case changes the caption only.
    Q_INVOKABLE void Rename(const QVariant& Key, const QString& NewName);
    /// `Clear`: removes every tab.
    Q_INVOKABLE void Clear();
    /// `Count`: the number of tabs.
    Q_INVOKABLE int Count() const;
    /// `Exists`: true when a tab has the name, letter case ignored.
    Q_INVOKABLE bool Exists(const QString& Key) const;
    /// A numeric key as it is; a name's position, 0 when no tab has it.
    Q_INVOKABLE int Index(const QVariant& Key) const;
    /// Moves a tab to a new position, the others keeping their order; `Changed` comes twice.
    Q_INVOKABLE void setIndex(const QVariant& Key, int position);
    /// `Remove`: removes the tab at a position or with a name.
    Q_INVOKABLE void Remove(const QVariant& Index);

Q_SIGNALS:
    /// The tabs changed in membership or order; the notebook draws itself anew.
    void Changed();

private:
    // The library's own, reached through CNBInternal.
    friend class CNBInternal;

    /// Inserts an existing tab again under its current `Name`: at the end, before or after a
    /// position (0 = not given). Raises no `Changed`.
    void AddElement(std::shared_ptr<CNBTabEl> element, int before = 0, int after = 0);

    /// As `add`, except that a name another tab already has is no failure: the tab keeps it as
    /// its caption under a key of its own. Raises `Changed`.
    std::shared_ptr<CNBTabEl> addKeepingName(const QString& Name, const QString& ToolTipText);

    qint32 positionOf(const QVariant& key) const;

    KeyedList<CNBTabEl> m_tabs;
    /// For each caption (case folded) that tabs share, the last suffix given to one's key.
    QHash<QString, int> m_lastSuffix;
};

} // namespace quorvex

#endif
