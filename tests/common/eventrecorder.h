#ifndef QUORVEX_EVENTRECORDER_H
#define QUORVEX_EVENTRECORDER_H

#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>

namespace quorvex::test {

/// Records every signal an object raises, in order, as "Name(arg1,arg2,...)" ("Name" alone for a
/// signal without parameters): numbers in decimal, booleans as true/false, texts as they are.
/// A by-reference parameter (bool& Cancel) shows its value as it was when the recorder's turn
/// came, which is before any handler connected later than attach() could change it.
///
/// It listens to the signals the object's class and its base classes of ours declare, not to
/// those of Qt's own classes (QWidget, QObject, QPlainTextEdit...), which are the classes whose
/// names start with Q outside any namespace.
class EventRecorder : public QObject
{
public:
    explicit EventRecorder(QObject* parent = nullptr);

    /// Starts recording the signals of sender; it may be called for several objects.
    void attach(QObject* sender);
    /// Signals by these names are no longer recorded (e.g. "propertyChanged").
    void ignore(const QStringList& names);
    /// The events so far, leaving the list empty.
    QStringList take();

    QStringList events;

    // Receives the signals: each connection calls its own method id, past QObject's methods.
    int qt_metacall(QMetaObject::Call call, int id, void** args) override;

private:
    void record(const QMetaMethod& signal, void** args);

    QList<QMetaMethod> m_signals; // by method id, counted from the end of QObject's methods
    QStringList m_ignored;
};

} // namespace quorvex::test

#endif
