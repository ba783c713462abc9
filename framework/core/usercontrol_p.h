#ifndef QUORVEX_USERCONTROL_P_H
#define QUORVEX_USERCONTROL_P_H

#include <quorvex/errors.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/usercontrol.h>

#include <QPointer>
#include <QString>

class QWheelEvent;

namespace quorvex {

/// Gives a control's private class its typed control: `Q_Q(Calendar)` in a member function
/// then names it `q`.
#define QUORVEX_DECLARE_PUBLIC(Class)                                                                                  \
    Class* q_func() { return static_cast<Class*>(q_ptr); }                                                             \
    const Class* q_func() const { return static_cast<const Class*>(q_ptr); }                                           \
    friend class Class;

/// Clears a re-entry flag however the handler that set it ends, unless a handler deleted the
/// control that holds the flag meanwhile.
class ReentryScope
{
public:
    ReentryScope(QObject* owner, bool& flag)
        : m_owner(owner)
        , m_flag(flag)
    {
        m_flag = true;
    }
    ~ReentryScope()
    {
        if (m_owner)
            m_flag = false;
    }
    ReentryScope(const ReentryScope&) = delete;
    ReentryScope& operator=(const ReentryScope&) = delete;

private:
    QPointer<QObject> m_owner;
    bool& m_flag;
};

/// How a full setter differs from the plain one (store, run the control's own steps, send the
/// property-changed notice named after the property).
enum SetterOption : int {
    NoNotice = 1,         ///< no property-changed notice follows
    RestoreOnRefusal = 2, ///< a value the control's steps refuse (a user error) leaves the old one
    Mirror = 4,           ///< the stored value goes to the control's second copy first (`mirrorStored`)
    Repaint = 8,          ///< the control repaints after its own steps (`repaint`)
};

/// The private part of every control: what the control is called in error reports, the host
/// state of the base, and the full setter every property goes through.
class QUORVEX_AUTOTEST_EXPORT UserControlPrivate
{
public:
    /// `module` names the control in error reports ("QvCalendar").
    UserControlPrivate(UserControl* control, const QString& module);
    virtual ~UserControlPrivate();
    UserControlPrivate(const UserControlPrivate&) = delete;
    UserControlPrivate& operator=(const UserControlPrivate&) = delete;

    UserControl* const q_ptr;
    const QString module;

    /// Whether the control still exists: a handler of an event it raised may have deleted it,
    /// and the code after the emit must then stop. Take it before the emit.
    QPointer<UserControl> lifeline() const { return q_ptr; }

    /// Sends the host the property-changed notice.
    void notifyPropertyChanged(const QString& name);
    /// The notices of the properties a bag read took through their setters, in order; stops
    /// when a handler deletes the control, and then gives false.
    bool notifyPropertiesChanged(std::initializer_list<const char*> names);
    /// Makes the widget's enabled state follow the control's `Enabled`.
    void followEnabled(bool enabled);

    /// The full setter: a guarded procedure named `procedure` that narrows and stores the value,
    /// mirrors it when asked, runs the control's own steps (`then`: lay out, raise events),
    /// repaints when asked and sends the notice `notice`. Each step may raise an event whose
    /// handler deletes the control; the setter stops there.
    template<typename T, typename Value, typename Then>
    void setProperty(const QString& procedure, const QString& notice, T& field, const Value& value, int options,
                     Then&& then)
    {
        const auto alive = lifeline();
        guard(module, procedure, [&] {
            const T old = field;
            field = narrowed<T>(value);
            if (options & Mirror) {
                mirrorStored(&field);
                if (!alive)
                    return;
            }
            try {
                then();
            } catch (const Error& e) {
                if ((options & RestoreOnRefusal) && e.number() == ErrorCode::UserBase && alive)
                    field = old;
                throw;
            }
            // Even a call on a deleted control reads its type: the lifeline is asked first.
            if (alive)
                finishSetter(alive, notice, options);
        });
    }

    /// The full setter of a property held by a child rather than a field of the control (the
    /// text box's selection, say): `then` applies the value.
    template<typename Then>
    void setProperty(const QString& procedure, const QString& notice, int options, Then&& then)
    {
        const auto alive = lifeline();
        guard(module, procedure, [&] {
            then();
            // Even a call on a deleted control reads its type: the lifeline is asked first.
            if (alive)
                finishSetter(alive, notice, options);
        });
    }

    /// The full setter of a property the control lists with `visitPersisted`: the procedure and
    /// the notice carry the property's key.
    template<typename T, typename Value, typename Then>
    void setListed(T& field, const Value& value, int options, Then&& then)
    {
        const QString key = keyOfField(&field);
        setProperty(key, key, field, value, options, std::forward<Then>(then));
    }
    template<typename T, typename Value>
    void setListed(T& field, const Value& value, int options = 0)
    {
        setListed(field, value, options, [] {});
    }
    /// The setter's `Mirror` step: writes a stored field into the control's second copy of its
    /// settings (the calendar keeps one in its day collection).
    virtual void mirrorStored(const void* /*field*/) { }
    /// The setter's `Repaint` step.
    virtual void repaint() { }
    /// The setter's last steps, on a control that lives: the repaint and the notice.
    void finishSetter(const QPointer<UserControl>& alive, const QString& notice, int options)
    {
        if (options & Repaint) {
            repaint();
            if (!alive)
                return;
        }
        if (!(options & NoNotice))
            notifyPropertyChanged(notice);
    }

    /// The key `visitPersisted` lists for a field: `return persist::keyOf(*this, field);`.
    virtual QString keyOfField(const void* /*field*/) { return QString(); }

    /// Raises the control's `Resize` once Qt has finished the resize at hand. Qt goes on using
    /// the widget after its resize event, so a handler there could not delete the control; a
    /// burst of resizes raises one `Resize`, at the last size.
    void raiseResizeWhenDone();
    /// Emits the control's own `Resize`, for a control that has one.
    virtual void raiseResize() { }
    bool resizeNoticePosted = false;

    /// The wheel turned over the control where no child used it. Returns whether the control
    /// used the turn; one it did not use goes on to the parent, a scroll area say. The default
    /// uses none.
    virtual bool wheelTurned(QWheelEvent* /*event*/) { return false; }
    /// The whole notches of the wheel an event completes, positive away from the user: a fine
    /// wheel's eighths of a degree add up to a notch (120) over several events.
    int wheelNotches(const QWheelEvent* event);
    int wheelRemainder = 0;

    // State of the base class.
    bool userMode = true;
    bool followingEnabled = false;
    bool keyPreview = false;
    /// The last key the preview heard: a key a child ignores reaches its parent as the same event.
    struct PreviewedKey
    {
        const void* event = nullptr;
        int type = 0;
        int key = 0;
        quint64 timestamp = 0;
        bool operator==(const PreviewedKey&) const = default;
    };
    PreviewedKey lastPreviewed;
};

} // namespace quorvex

#endif
