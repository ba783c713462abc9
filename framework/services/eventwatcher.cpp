#include "eventwatcher.h"

#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QVariant>

namespace quorvex {

namespace {

// Qt's own classes are the ones whose names start with Q outside any namespace.
bool isQtClass(const QMetaObject* meta)
{
    const QByteArray name(meta->className());
    return name.startsWith('Q') && !name.contains("::");
}

QMetaType parameterType(const QMetaMethod& signal, int index)
{
    const QMetaType type = signal.parameterMetaType(index);
    if (type.isValid())
        return type;
    // Qt keeps no type for a non-const reference (bool&), only its name; the value behind it has
    // the plain type.
    QByteArray name = signal.parameterTypeName(index);
    name.replace('&', QByteArray()).replace("const ", QByteArray());
    return QMetaType::fromName(name.trimmed());
}

QString formatted(QMetaType type, const void* value)
{
    if (!type.isValid() || !value)
        return QStringLiteral("?");
    if (type.id() == QMetaType::Bool)
        return *static_cast<const bool*>(value) ? QStringLiteral("true") : QStringLiteral("false");
    const QVariant variant(type, value);
    if (variant.canConvert<QString>())
        return variant.toString();
    return QString::fromLatin1(type.name());
}

// The signals a class declares for Qt programs alone (QDate notifications and the like), named
// in its "quorvex.notifications" class info: they are no events of the control.
QList<QByteArray> notificationsOf(const QMetaObject* meta)
{
    for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i)
        if (qstrcmp(meta->classInfo(i).name(), "quorvex.notifications") == 0)
            return QByteArray(meta->classInfo(i).value()).split(',');
    return {};
}

} // namespace

// Receives the watched signals: each signal of each watched class is connected to a method id of
// its own past QObject's methods, so that qt_metacall knows which signal came and with what.
class EventWatcher::Receiver : public QObject
{
public:
    explicit Receiver(EventWatcher* watcher)
        : m_watcher(watcher)
    {
    }

    void watch(QObject* sender)
    {
        const QMetaObject* meta = sender->metaObject();
        auto known = m_connections.constFind(meta);
        if (known == m_connections.cend())
            known = m_connections.insert(meta, signalsOf(meta));
        for (const auto& [signalIndex, id] : *known)
            QMetaObject::connect(sender, signalIndex, this, QObject::staticMetaObject.methodCount() + id,
                                 Qt::DirectConnection | Qt::UniqueConnection);
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_signals.size())
            report(sender(), m_signals.at(id), args);
        return -1;
    }

private:
    // Every signal a class of ours declares, down to Qt's own classes, each with its method id.
    QList<QPair<int, int>> signalsOf(const QMetaObject* meta)
    {
        QList<QPair<int, int>> out;
        for (; meta && !isQtClass(meta); meta = meta->superClass()) {
            const QList<QByteArray> notifications = notificationsOf(meta);
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                const QMetaMethod signal = meta->method(i);
                // A default argument makes moc add a shorter clone; emitting raises the full one only.
                if (signal.methodType() != QMetaMethod::Signal || (signal.attributes() & QMetaMethod::Cloned)
                    || notifications.contains(signal.name()))
                    continue;
                out.append({i, int(m_signals.size())});
                m_signals.append(signal);
            }
        }
        return out;
    }

    void report(QObject* sender, const QMetaMethod& signal, void** args)
    {
        const QString name = QString::fromLatin1(signal.name());
        if (m_watcher->m_ignored.contains(name))
            return;
        // args[0] is the return value; a by-value and a by-reference parameter alike arrive as
        // the address of the value.
        QStringList arguments;
        for (int i = 0; i < signal.parameterCount(); ++i)
            arguments << formatted(parameterType(signal, i), args[i + 1]);
        // A handler may delete the watcher: nothing of it is touched after this.
        Q_EMIT m_watcher->eventRaised(sender, name, arguments);
    }

    EventWatcher* m_watcher;
    QList<QMetaMethod> m_signals;                                    // by method id
    QHash<const QMetaObject*, QList<QPair<int, int>>> m_connections; // per class: signal index, method id
};

EventWatcher::EventWatcher(QObject* parent)
    : QObject(parent)
    , m_receiver(std::make_unique<Receiver>(this))
{
}

EventWatcher::~EventWatcher() = default;

void EventWatcher::watch(QObject* sender)
{
    if (sender)
        m_receiver->watch(sender);
}

void EventWatcher::ignore(const QStringList& names) { m_ignored << names; }

QString EventWatcher::text(const QString& name, const QStringList& arguments)
{
    if (arguments.isEmpty())
        return name;
    return name + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace quorvex
