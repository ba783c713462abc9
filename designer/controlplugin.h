#ifndef QUORVEX_DESIGNER_CONTROLPLUGIN_H
#define QUORVEX_DESIGNER_CONTROLPLUGIN_H

#include "controlcatalog.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSize>

namespace quorvex::designer {

/// One control in Designer's widget box.
///
/// Designer calls initialize() with its form editor; a form loader at run time does not. So a
/// control made while that form editor lives is in design mode (UserMode false), and one a
/// loader makes runs as it will in the program.
class ControlPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    ControlPlugin(const ControlEntry& entry, QObject* parent = nullptr);

    QString name() const override { return m_className; }
    QString group() const override { return QStringLiteral("Quorvex"); }
    QString toolTip() const override { return m_entry.toolTip; }
    QString whatsThis() const override { return m_entry.whatsThis; }
    QString includeFile() const override { return m_includeFile; }
    QIcon icon() const override { return m_icon; }
    bool isContainer() const override { return m_entry.container; }
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    ControlEntry m_entry;
    QString m_className;   ///< "quorvex::Calendar"
    QString m_includeFile; ///< "<quorvex/calendar.h>"
    QSize m_defaultSize;
    QIcon m_icon;
    bool m_initialized = false;
    QPointer<QDesignerFormEditorInterface> m_formEditor; ///< design mode while it lives
};

} // namespace quorvex::designer

#endif
