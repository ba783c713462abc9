#ifndef QUORVEX_EVENTWATCHER_H
#define QUORVEX_EVENTWATCHER_H

#include <quorvex/quorvex_export.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvex {

/// Hears every event of the objects it watches and reports it by name with its arguments as
/// text, without a handler written per event: what a host's status line or event log needs.
///
/// Arguments read as numbers in decimal, flags as true/false and texts as they are; a type
/// without a text form shows its type name. A by-reference argument (bool& Cancel) shows its
/// value at the watcher's turn, so a handler connected after watch() has not changed it yet.
///
/// It hears the signals that the watched object's own classes and their bases of ours declare,
/// not those of Qt's classes (QObject, QWidget, QAbstractButton…), nor the ones a class names,
/// comma-separated, in its class info "quorvex.notifications" (conveniences for Qt programs,
/// such as a calendar's selectedDateChanged).
class QUORVEX_EXPORT EventWatcher : public QObject
{
    Q_OBJECT

public:
    /// A watcher that watches nothing yet.
    explicit EventWatcher(QObject* parent = nullptr);
    ~EventWatcher() override;

    /// Starts hearing the events of sender; watching it again changes nothing. A sender that is
    /// destroyed drops out by itself.
    void watch(QObject* sender);
    /// Events by these names are no longer reported (e.g. "propertyChanged").
    void ignore(const QStringList& names);

    /// "Name(arg1,arg2,…)", or "Name" alone for an event without arguments.
    static QString text(const QString& name, const QStringList& arguments);

Q_SIGNALS:
    /// One event of a watched object, raised while that object's signal is being delivered.
    void eventRaised(QObject* sender, const QString& name, const QStringList& arguments);

private:
    class Receiver;
    friend class Receiver;
    std::unique_ptr<Receiver> m_receiver;
    QStringList m_ignored;
};

} // namespace quorvex

#endif
