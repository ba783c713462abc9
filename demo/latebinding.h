#ifndef TIDEWELL_LATEBINDING_H
#define TIDEWELL_LATEBINDING_H

#include <QObject>
#include <QVariant>
#include <QVariantList>

// Tidewell knows its controls only by class name and member names, as any late-bound host
// does; these helpers are its whole binding. A member that is missing or refuses the call
// fails with error 438, as a late-bound call does.
namespace tidewell::late {

/// Error number of a call to a member the object does not have.
constexpr qint32 NoSuchMember = 438;

QVariant get(const QObject* object, const char* property);
void set(QObject* object, const char* property, const QVariant& value);
/// A property whose value is an object (a collection, an item, options).
QObject* getObject(const QObject* object, const char* property);

/// Calls a method by name with as many arguments as given; the arguments are converted to
/// the method's parameter types. Returns the method's result (invalid for none).
QVariant call(QObject* object, const char* method, const QVariantList& arguments = {});
/// A method whose result is an object ("Item").
QObject* callObject(QObject* object, const char* method, const QVariantList& arguments = {});

/// Connects an event of the source, given by its signature, to a slot of the receiver.
void connectEvent(QObject* source, const char* signalSignature, QObject* receiver, const char* slotSignature);

} // namespace tidewell::late

#endif
