/*
 * Turns each eventRaised from the watcher into its text and appends it to events. take hands over
 * the list and leaves an empty one.
 */
#include "eventrecorder.h"

namespace quorvex::test {

EventRecorder::EventRecorder(QObject* parent)
    : QObject(parent)
{
    QObject::connect(&m_watcher, &EventWatcher::eventRaised, this,
                     [this](QObject*, const QString& name, const QStringList& arguments) {
                         events << EventWatcher::text(name, arguments);
                     });
}

QStringList EventRecorder::take()
{
    QStringList out;
    out.swap(events);
    return out;
}

} // namespace quorvex::test
