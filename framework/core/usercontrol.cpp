// The base of every control: its private part, the host's notifications, key preview, the
// property-changed notice and the State a form designer stores.
#include <quorvex/errors.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/private/usercontrol_p.h>
#include <quorvex/propertybag.h>

#include <quorvex/private/guardedchild_p.h>
#include <quorvex/private/surface_p.h>

#include <QApplication>
#include <QChildEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <QWheelEvent>

namespace quorvex {

UserControlPrivate::UserControlPrivate(UserControl* control, const QString& module)
    : q_ptr(control)
    , module(module)
{
}

UserControlPrivate::~UserControlPrivate() = default;

void UserControlPrivate::notifyPropertyChanged(const QString& name) { q_ptr->PropertyChanged(name); }

bool UserControlPrivate::notifyPropertiesChanged(std::initializer_list<const char*> names)
{
    const auto alive = lifeline();
    for (const char* name : names) {
        if (!alive)
            return false;
        notifyPropertyChanged(QString::fromLatin1(name));
    }
    return !alive.isNull();
}

void UserControlPrivate::followEnabled(bool enabled) { q_ptr->followControlEnabled(enabled); }

int UserControlPrivate::wheelNotches(const QWheelEvent* event)
{
    wheelRemainder += event->angleDelta().y();
    const int notches = wheelRemainder / 120;
    wheelRemainder -= notches * 120;
    return notches;
}

namespace {
const QEvent::Type resizeNoticeEvent = QEvent::Type(QEvent::registerEventType());
} // namespace

void UserControlPrivate::raiseResizeWhenDone()
{
    if (resizeNoticePosted)
        return;
    resizeNoticePosted = true;
    QCoreApplication::postEvent(q_ptr, new QEvent(resizeNoticeEvent));
}

UserControl::UserControl(QWidget* parent)
    : UserControl(std::make_unique<UserControlPrivate>(this, QString()), parent)
{
}

UserControl::UserControl(std::unique_ptr<UserControlPrivate> dd, QWidget* parent)
    : QWidget(parent)
    , d_control(std::move(dd))
{
}

UserControl::~UserControl()
{
    // A child whose event the host's handler deleted the control in goes when Qt is done with it.
    releaseBusyChildren(this);
}

QString UserControl::errorModule() const { return d_control->module; }

bool UserControl::UserMode() const { return d_control->userMode; }

bool UserControl::KeyPreview() const { return d_control->keyPreview; }

QString UserControl::classId() const
{
    QString name = QString::fromLatin1(metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    return QStringLiteral("Quorvex.") + name;
}

void UserControl::setUserMode(bool userMode)
{
    Q_D(UserControl);
    if (d->userMode == userMode)
        return;
    d->userMode = userMode;
    ambientChanged(QStringLiteral("UserMode"));
}

QFont UserControl::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

bool UserControl::isControlEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void UserControl::setControlEnabled(bool enabled)
{
    d_func()->setProperty(QStringLiteral("Enabled"), QStringLiteral("Enabled"), 0,
                          [&] { followControlEnabled(enabled); });
}

void UserControl::followControlEnabled(bool enabled)
{
    Q_D(UserControl);
    if (testAttribute(Qt::WA_ForceDisabled) != enabled)
        return;
    d->followingEnabled = true;
    QWidget::setEnabled(enabled);
    d->followingEnabled = false;
}

bool UserControl::event(QEvent* event)
{
    if (event->type() == resizeNoticeEvent) {
        Q_D(UserControl);
        d->resizeNoticePosted = false;
        // The host's resize handler reports nothing.
        tolerate([&] { d->raiseResize(); });
        return true;
    }
    if (event->type() != QEvent::MetaCall)
        return QWidget::event(event);
    // A member called through a queued connection has no caller to fail to: its failure is
    // reported like a guarded procedure's, and never reaches the event loop.
    try {
        return QWidget::event(event);
    } catch (...) {
        ErrorReport report = detail::reportFromCurrentException(errorModule(), QString());
        try {
            throw;
        } catch (const Error& e) {
            report.procedure = e.procedure();
        } catch (...) {
        }
        ReportError(report.number, report.description, report.module, report.procedure);
        return true;
    }
}

void UserControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only the control's own switch counts: a disabled parent greys the widget but leaves the
    // control's Enabled (and what a saved form stores) as it was.
    if (event->type() != QEvent::EnabledChange || d_func()->followingEnabled)
        return;
    const bool widgetEnabled = !testAttribute(Qt::WA_ForceDisabled);
    if (widgetEnabled != isControlEnabled())
        setControlEnabled(widgetEnabled);
}

namespace {
void setFilterOnTree(QObject* root, QObject* filter, bool on)
{
    const auto apply = [filter, on](QObject* object) {
        if (on)
            object->installEventFilter(filter);
        else
            object->removeEventFilter(filter);
    };
    apply(root);
    for (QObject* child : root->findChildren<QObject*>())
        apply(child);
}
} // namespace

void UserControl::setKeyPreview(bool on)
{
    Q_D(UserControl);
    if (d->keyPreview == on)
        return;
    d->keyPreview = on;
    setFilterOnTree(this, this, on);
}

bool UserControl::eventFilter(QObject* watched, QEvent* event)
{
    Q_D(UserControl);
    if (!d->keyPreview)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A child added later, and what it already holds, is previewed too.
        setFilterOnTree(static_cast<QChildEvent*>(event)->child(), this, true);
        break;
    case QEvent::ChildRemoved: setFilterOnTree(static_cast<QChildEvent*>(event)->child(), this, false); break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (watched == this || !watched->isWidgetType())
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        // A key the focused child ignores goes on to its parent, which is watched too: the same
        // event is heard once.
        const UserControlPrivate::PreviewedKey seen{key, key->type(), key->key(), key->timestamp()};
        if (seen == d->lastPreviewed)
            break;
        d->lastPreviewed = seen;
        // A handler may destroy the control, or the child the key is for (clearing the items it
        // shows): the key then goes no further.
        const auto alive = d->lifeline();
        const BusyScope busy(watched);
        const QPointer<QObject> target(watched);
        const auto targetGone = [&] {
            if (!alive || !target)
                return true;
            // A child left to the event loop has no parent; a drop-down window keeps this one.
            for (const QObject* o = target; o; o = o->parent())
                if (o == this)
                    return false;
            return true;
        };
        int code = keyCode(key);
        if (event->type() == QEvent::KeyRelease) {
            previewKeyUp(code, shiftCode(key->modifiers()));
            return targetGone() || code == 0;
        }
        previewKeyDown(code, shiftCode(key->modifiers()));
        if (targetGone() || code == 0)
            return true;
        int ascii = keyAscii(key);
        if (ascii == 0)
            break;
        previewKeyPress(ascii);
        return targetGone() || ascii == 0;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

QString UserControl::State() const
{
    PropertyBag bag;
    // Writing the bag leaves the control as it was; only the interface is not const.
    const_cast<UserControl*>(this)->WriteProperties(bag);
    return QString::fromUtf8(QJsonDocument(bag.toJson()).toJson(QJsonDocument::Compact));
}

void UserControl::setState(const QString& state)
{
    d_func()->setProperty(QStringLiteral("State"), QStringLiteral("State"), NoNotice, [&] {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(state.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isArray())
            raiseError(ErrorCode::InvalidPropertyValue,
                       QStringLiteral("The state is not a JSON array of properties: %1 at offset %2")
                           .arg(parseError.error == QJsonParseError::NoError ? QStringLiteral("not an array")
                                                                             : parseError.errorString())
                           .arg(parseError.offset));
        // The bag and the pictures the control decodes from it pay from one budget.
        PictureBudgetScope pictureBudget;
        QList<ErrorReport> refusedValues;
        const PropertyBag bag = PropertyBag::fromJson(document.array(), &refusedValues);
        for (const ErrorReport& refusal : std::as_const(refusedValues))
            ReportError(refusal.number, refusal.description, errorModule(), QStringLiteral("State"));
        const QString module = errorModule();
        ReadProperties(bag);
        for (const QString& refusal : pictureBudget.takeRefusals())
            ReportError(ErrorCode::InvalidPicture, refusal, module, QStringLiteral("State"));
    });
}

void UserControl::ReadProperties(const PropertyBag&) { }

void UserControl::WriteProperties(PropertyBag&) { }

void UserControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    userControlResize();
}

void UserControl::wheelEvent(QWheelEvent* event)
{
    Q_D(UserControl);
    const auto alive = d->lifeline();
    bool used = false;
    guard(d->module, QStringLiteral("UserControl_MouseWheel"), [&] { used = d->wheelTurned(event); });
    // The turn of a control a handler deleted has nowhere to go.
    event->setAccepted(used || !alive);
}

void UserControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        userControlShow();
}

} // namespace quorvex
