#ifndef QUORVEX_EVENTRECORDER_H
#define QUORVEX_EVENTRECORDER_H

#include <quorvex/eventwatcher.h>

#include <QObject>
#include <QStringList>

namespace quorvex::test {

/// Records every event of the attached objects, in order, as the EventWatcher writes it:
/// "Name(arg1,arg2,...)", or "Name" alone for an event without arguments.
class EventRecorder : public QObject
{
public:
    explicit EventRecorder(QObject* parent = nullptr);

    /// Starts recording the events of sender; it may be called for several objects.
    void attach(QObject* sender) { m_watcher.watch(sender); }
    /// Events by these names are no longer recorded (e.g. "propertyChanged").
    void ignore(const QStringList& names) { m_watcher.ignore(names); }
    /// The events so far, leaving the list empty.
    QStringList take();

    QStringList events;

private:
    EventWatcher m_watcher;
};

} // namespace quorvex::test

#endif
