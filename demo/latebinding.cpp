/*
 * Reaches QObject properties, invocable methods and signals by name at run time through Qt's
 * meta-object system. get, set and call find members through findProperty or findMethod, which
 * raise ObjectNotSet for a null object and throw error NoSuchMember when the name is absent. call
 * converts each argument to the matching parameter type, packs them as generic arguments and
 * invokes the method on the calling thread. getObject and callObject unwrap a result holding a
 * QObject pointer and raise TypeMismatch for anything else.
 */
#include "latebinding.h"

#include <quorvex/errors.h>

#include <QMetaMethod>
#include <QMetaProperty>

#include <array>

namespace tidewell::late {

namespace {

[[noreturn]] void noSuchMember(const QObject* object, const char* member)
{
    // A null object is reported as "Nothing", which call can reach when it rejects too many
    // arguments before any null check.
    const QString type = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("Nothing");
    throw quorvex::Error(NoSuchMember,
                         QStringLiteral("Object doesn't support this property or method (%1.%2)")
                             .arg(type, QString::fromLatin1(member)));
}

QMetaProperty findProperty(const QObject* object, const char* name)
{
    if (!object)
        quorvex::raiseError(quorvex::ErrorCode::ObjectNotSet);
    // The lookup also covers properties inherited from base classes.
    const int index = object->metaObject()->indexOfProperty(name);
    if (index < 0)
        noSuchMember(object, name);
    return object->metaObject()->property(index);
}

// Several methods may share a name (Qt makes one per defaulted argument); the one taking
// exactly the given number of arguments is the call.
QMetaMethod findMethod(const QObject* object, const char* name, qsizetype argumentCount)
{
    if (!object)
        quorvex::raiseError(quorvex::ErrorCode::ObjectNotSet);
    const QMetaObject* meta = object->metaObject();
    // The first match in index order wins, so a base-class method comes before a same-named method
    // of the subclass. For a slot f(int a, int b = 0), a call with one argument selects the
    // generated f(int).
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal && method.name() == name
            && method.parameterCount() == argumentCount)
            return method;
    }
    noSuchMember(object, name);
}

// An argument as the method's parameter type wants it; a QVariant parameter takes the
// argument itself.
QVariant asParameter(const QVariant& argument, QMetaType type)
{
    // A QVariant parameter skips the conversion step and receives the argument without any type
    // check.
    if (type.id() == QMetaType::QVariant)
        return QVariant::fromValue(argument);
    QVariant converted = argument;
    // An argument already of the parameter's type is passed as it is; otherwise it is converted,
    // e.g. the string "5" becomes int 5, while "x" fails and raises TypeMismatch.
    if (converted.metaType() != type && !converted.convert(type))
        quorvex::raiseError(quorvex::ErrorCode::TypeMismatch);
    return converted;
}

QObject* asObject(const QVariant& value)
{
    if (!(value.metaType().flags() & QMetaType::PointerToQObject))
        quorvex::raiseError(quorvex::ErrorCode::TypeMismatch);
    // The flag check ensures the stored value is a pointer to a QObject subclass before it is read
    // as one; a null pointer comes back as null.
    return *static_cast<QObject* const*>(value.constData());
}

} // namespace

QVariant get(const QObject* object, const char* property) { return findProperty(object, property).read(object); }

void set(QObject* object, const char* property, const QVariant& value)
{
    QMetaProperty meta = findProperty(object, property);
    // A read-only property is rejected before any write is attempted, with its own error number.
    if (!meta.isWritable())
        throw quorvex::Error(383, QStringLiteral("Property is read-only"));
    if (!meta.write(object, value))
        quorvex::raiseError(quorvex::ErrorCode::TypeMismatch);
}

QObject* getObject(const QObject* object, const char* property) { return asObject(get(object, property)); }

QVariant call(QObject* object, const char* method, const QVariantList& arguments)
{
    constexpr qsizetype MaxArguments = 10;
    // invoke accepts at most ten arguments, so a longer list is reported as a missing member.
    if (arguments.size() > MaxArguments)
        noSuchMember(object, method);
    const QMetaMethod meta = findMethod(object, method, arguments.size());

    const QList<QByteArray> typeNames = meta.parameterTypes();
    // The converted values must stay alive until invoke returns, because each QGenericArgument
    // points into them.
    QVariantList values;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        values << asParameter(arguments.at(i), meta.parameterMetaType(int(i)));
    // Slots past the last argument stay default-constructed, which invoke reads as no argument.
    std::array<QGenericArgument, MaxArguments> args{};
    for (qsizetype i = 0; i < values.size(); ++i)
        args[size_t(i)] = QGenericArgument(typeNames.at(i).constData(), values.at(i).constData());

    QVariant result;
    QGenericReturnArgument returnArgument;
    // A non-void method gets a result variant of its return type for invoke to write into; a void
    // method leaves result invalid.
    if (meta.returnMetaType().isValid() && meta.returnMetaType().id() != QMetaType::Void) {
        result = QVariant(meta.returnMetaType());
        returnArgument = QGenericReturnArgument(meta.typeName(), result.data());
    }
    // A direct connection runs the method at once on the calling thread, so result is filled
    // before it is returned.
    if (!meta.invoke(object, Qt::DirectConnection, returnArgument, args[0], args[1], args[2], args[3], args[4], args[5],
                     args[6], args[7], args[8], args[9]))
        noSuchMember(object, method);
    return result;
}

QObject* callObject(QObject* object, const char* method, const QVariantList& arguments)
{
    return asObject(call(object, method, arguments));
}

void connectEvent(QObject* source, const char* signalSignature, QObject* receiver, const char* slotSignature)
{
    if (!source || !receiver)
        quorvex::raiseError(quorvex::ErrorCode::ObjectNotSet);
    const QMetaObject* sourceMeta = source->metaObject();
    const QMetaObject* receiverMeta = receiver->metaObject();
    // Normalizing lets signatures written with extra spaces or const references match the stored
    // ones.
    const int signal = sourceMeta->indexOfSignal(QMetaObject::normalizedSignature(signalSignature).constData());
    if (signal < 0)
        noSuchMember(source, signalSignature);
    const int slot = receiverMeta->indexOfSlot(QMetaObject::normalizedSignature(slotSignature).constData());
    if (slot < 0)
        noSuchMember(receiver, slotSignature);
    // A connection refused here, for example for incompatible argument types, is reported as a
    // missing member of the source.
    if (!QObject::connect(source, sourceMeta->method(signal), receiver, receiverMeta->method(slot),
                          Qt::DirectConnection))
        noSuchMember(source, signalSignature);
}

} // namespace tidewell::late
