#ifndef QUORVEX_DESIGNER_QUORVEXWIDGETS_H
#define QUORVEX_DESIGNER_QUORVEXWIDGETS_H

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QObject>

namespace quorvex::designer {

/// The plugin Designer and QUiLoader load: every control of the library in one collection.
class QuorvexWidgets : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit QuorvexWidgets(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return m_widgets; }

private:
    QList<QDesignerCustomWidgetInterface*> m_widgets;
};

} // namespace quorvex::designer

#endif
