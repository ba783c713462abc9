#include <quorvex/usercontrol.h>
#include <quorvex/propertybag.h>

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

QFont UserControl::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void UserControl::ReadProperties(const PropertyBag&) {}

void UserControl::WriteProperties(PropertyBag&) {}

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
