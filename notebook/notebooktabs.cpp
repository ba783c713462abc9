// The tabs of a notebook: the keyed, ordered collection and the tab element.
#include <quorvex/errors.h>
#include <quorvex/notebooktabs.h>

#include <QPointer>

namespace quorvex {

namespace {
const QString tabColModule = QStringLiteral("CNBTabCol");

QString nameOf(const CNBTabEl& tab) { return tab.Name(); }
} // namespace

CNBTabCol::CNBTabCol() = default;

CNBTabCol::~CNBTabCol()
{
    // The last holder lets the tabs go as Clear would, announcing it once.
    guard(tabColModule, QStringLiteral("Class_Terminate"), [&] { Clear(); });
}

qint32 CNBTabCol::positionOf(const QVariant& key) const { return m_tabs.resolve(key, nameOf); }

std::shared_ptr<CNBTabEl> CNBTabCol::add(const QString& Name, const QString& ToolTipText)
{
    return guarded(tabColModule, QStringLiteral("Add"), [&] {
        auto tab = std::make_shared<CNBTabEl>();
        tab->setName(Name);
        tab->setToolTipText(ToolTipText);
        m_tabs.add(Name, tab);
        Q_EMIT Changed();
        return tab;
    });
}

std::shared_ptr<CNBTabEl> CNBTabCol::addKeepingName(const QString& Name, const QString& ToolTipText)
{
    return guarded(tabColModule, QStringLiteral("Add"), [&] {
        auto tab = std::make_shared<CNBTabEl>();
        tab->setName(Name);
        tab->setToolTipText(ToolTipText);
        QString key = Name;
        if (m_tabs.containsKey(key)) {
            // A key no name can take: names are reached through their fields, never their keys.
            // The caption's next suffix is remembered, so n tabs of one caption take n probes.
            int& suffix = m_lastSuffix[Name.toCaseFolded()];
            do
                key = Name + QChar(0) + QString::number(++suffix);
            while (m_tabs.containsKey(key));
        }
        m_tabs.add(key, tab);
        Q_EMIT Changed();
        return tab;
    });
}

std::shared_ptr<CNBTabEl> CNBTabCol::at(const QVariant& Index) const
{
    return guarded(tabColModule, QStringLiteral("Item"), [&] { return m_tabs.at(positionOf(Index)); });
}

void CNBTabCol::Rename(const QVariant& Key, const QString& NewName)
{
    guard(tabColModule, QStringLiteral("Rename"), [&] {
        const ItemKey key(Key);
        const qint32 position = positionOf(Key);
        if (!key.isPosition() && position == 0)
            return;
        const auto tab = m_tabs.at(position);
        const QString oldName = tab->Name();
        if (QString::compare(NewName, oldName, Qt::CaseInsensitive) == 0) {
            tab->setName(NewName);
            return;
        }
        // Checked before anything changes, so a refused name leaves the tab as it was.
        m_tabs.rekey(position, NewName);
        tab->setName(NewName);
        Q_EMIT Changed();
    });
}

void CNBTabCol::Clear()
{
    guard(tabColModule, QStringLiteral("Clear"), [&] {
        m_tabs.clear();
        m_lastSuffix.clear();
        Q_EMIT Changed();
    });
}

int CNBTabCol::Count() const
{
    return guarded(tabColModule, QStringLiteral("Count"), [&] { return int(m_tabs.count()); });
}

bool CNBTabCol::Exists(const QString& Key) const
{
    return guarded(tabColModule, QStringLiteral("Exists"), [&] {
        for (const auto& entry : m_tabs) {
            if (QString::compare(entry.item->Name(), Key, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    });
}

int CNBTabCol::Index(const QVariant& Key) const
{
    return guarded(tabColModule, QStringLiteral("Index"), [&] { return int(toInt16(positionOf(Key))); });
}

void CNBTabCol::setIndex(const QVariant& Key, int position)
{
    guard(tabColModule, QStringLiteral("Index"), [&] {
        const ItemKey key(Key);
        const qint32 from = positionOf(Key);
        if (!key.isPosition() && from == 0)
            return;
        const qint16 target = toInt16(position);
        // Both positions are checked before the tab moves.
        m_tabs.at(from);
        m_tabs.at(target);
        m_tabs.move(from, target);
        // Hosts count on two announcements of a move.
        const QPointer<CNBTabCol> alive(this);
        Q_EMIT Changed();
        if (alive)
            Q_EMIT Changed();
    });
}

void CNBTabCol::Remove(const QVariant& Index)
{
    guard(tabColModule, QStringLiteral("Remove"), [&] {
        m_tabs.removeAt(positionOf(Index));
        Q_EMIT Changed();
    });
}

void CNBTabCol::AddElement(std::shared_ptr<CNBTabEl> element, int before, int after)
{
    guard(tabColModule, QStringLiteral("AddElement"), [&] {
        if (!element)
            raiseError(ErrorCode::ObjectNotSet);
        const QString key = element->Name();
        m_tabs.add(key, std::move(element), before, after);
    });
}

} // namespace quorvex
