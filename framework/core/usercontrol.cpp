#include <quorvex/errors.h>
#include <quorvex/propertybag.h>
#include <quorvex/usercontrol.h>

#include <QApplication>
#include <QShowEvent>

namespace quorvex {

UserControl::UserControl(QWidget* parent)
    : QWidget(parent)
{
}

UserControl::~UserControl() = default;

QString UserControl::classId() const
{
    QString name = QString::fromLatin1(metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    return QStringLiteral("Quorvex.") + name;
}

void UserControl::setUserMode(bool userMode)
{
    if (m_userMode == userMode)
        return;
    m_userMode = userMode;
    ambientChanged(QStringLiteral("UserMode"));
}

QFont UserControl::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

bool UserControl::isControlEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void UserControl::setControlEnabled(bool enabled)
{
    followControlEnabled(enabled);
    PropertyChanged(QStringLiteral("Enabled"));
}

void UserControl::followControlEnabled(bool enabled)
{
    if (testAttribute(Qt::WA_ForceDisabled) != enabled)
        return;
    m_followingEnabled = true;
    QWidget::setEnabled(enabled);
    m_followingEnabled = false;
}

bool UserControl::event(QEvent* event)
{
    if (event->type() != QEvent::MetaCall)
        return QWidget::event(event);
    // A member called through a queued connection has no caller to fail to: its failure is
    // reported like a guarded procedure's, and never reaches the event loop.
    try {
        return QWidget::event(event);
    } catch (...) {
        ErrorReport report = detail::reportFromCurrentException(m_errorModule, QString());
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
    if (event->type() != QEvent::EnabledChange || m_followingEnabled)
        return;
    const bool widgetEnabled = !testAttribute(Qt::WA_ForceDisabled);
    if (widgetEnabled != isControlEnabled())
        setControlEnabled(widgetEnabled);
}

void UserControl::ReadProperties(const PropertyBag&) { }

void UserControl::WriteProperties(PropertyBag&) { }

void UserControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    userControlResize();
}

void UserControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        userControlShow();
}

} // namespace quorvex
