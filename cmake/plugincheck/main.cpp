// plugincheck <plugin.so>: prints the class of every control the plugin offers, one a line;
// exits non-zero when the plugin does not load or offers none.
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QApplication>
#include <QPluginLoader>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: plugincheck <plugin.so>" << Qt::endl;
        return 2;
    }
    QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    if (!collection) {
        err << "The plugin did not load: " << loader.errorString() << Qt::endl;
        return 1;
    }
    const QList<QDesignerCustomWidgetInterface*> widgets = collection->customWidgets();
    for (QDesignerCustomWidgetInterface* widget : widgets)
        out << widget->name() << Qt::endl;
    return widgets.isEmpty() ? 1 : 0;
}
