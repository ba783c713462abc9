#include "eventrecorder.h"

#include <QMetaType>
#include <QVariant>

namespace quorvex::test {

namespace {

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

} // namespace

EventRecorder::EventRecorder(QObject* parent)
    : QObject(parent)
{
}

void EventRecorder::attach(QObject* sender)
{
    const int firstOwnMethod = QObject::staticMetaObject.methodCount();
    for (const QMetaObject* meta = sender->metaObject(); meta && !isQtClass(meta); meta = meta->superClass()) {
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod signal = meta->method(i);
            // A default argument makes moc add a shorter clone; emitting raises the full one only.
            if (signal.methodType() != QMetaMethod::Signal || (signal.attributes() & QMetaMethod::Cloned))
                continue;
            const int id = firstOwnMethod + int(m_signals.size());
            if (!QMetaObject::connect(sender, i, this, id, Qt::DirectConnection))
                qFatal("EventRecorder: cannot connect to %s", signal.methodSignature().constData());
            m_signals.append(signal);
        }
    }
}

void EventRecorder::ignore(const QStringList& names) { m_ignored << names; }

QStringList EventRecorder::take()
{
    QStringList out;
    out.swap(events);
    return out;
}

int EventRecorder::qt_metacall(QMetaObject::Call call, int id, void** args)
{
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < m_signals.size())
        record(m_signals.at(id), args);
    return -1;
}

void EventRecorder::record(const QMetaMethod& signal, void** args)
{
    const QString name = QString::fromLatin1(signal.name());
    if (m_ignored.contains(name))
        return;
    if (signal.parameterCount() == 0) {
        events << name;
        return;
    }
    // args[0] is the return value; a by-value and a by-reference parameter alike arrive as the
    // address of the value.
    QStringList values;
    for (int i = 0; i < signal.parameterCount(); ++i)
        values << formatted(parameterType(signal, i), args[i + 1]);
    events << name + QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace quorvex::test
