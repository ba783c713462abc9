/*
 * Fills a control's collections and pick-list sides through Qt's meta-object system alone, by
 * method signature rather than by class. fillControl runs fillCollections first and stops at the
 * first failure. Only a control with AddItem(int,QString) gets the two-sided pass.
 */
#include "controlfill.h"

#include <QObject>
#include <QVariant>

namespace quorvex::test {

// A property counts only when its type is a QObject pointer with a known meta-object offering
// Add(QString). Value types and pointer types without a meta-object are passed over.
QList<QMetaProperty> collectionProperties(const QObject* control)
{
    QList<QMetaProperty> out;
    const QMetaObject* meta = control->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QMetaObject* type = property.metaType().metaObject();
        if ((property.metaType().flags() & QMetaType::PointerToQObject) && type
            && type->indexOfMethod("Add(QString)") >= 0)
            out << property;
    }
    return out;
}

bool isPickList(const QObject* control) { return control->metaObject()->indexOfMethod("AddItem(int,QString)") >= 0; }

// Stops at the first collection that reads as null or whose Add call fails, so earlier collections
// may already hold their items. Prefix "Item" with count 2 gives "Item1" then "Item2"; a count of
// 0 adds nothing.
bool fillCollections(QObject* control, const QString& prefix, int count)
{
    for (const QMetaProperty& property : collectionProperties(control)) {
        QObject* collection = property.read(control).value<QObject*>();
        if (!collection)
            return false;
        for (int n = 1; n <= count; ++n)
            if (!QMetaObject::invokeMethod(collection, "Add", Q_ARG(QString, prefix + QString::number(n))))
                return false;
    }
    return true;
}

bool fillControl(QObject* control, const QString& prefix, int count, int entriesPerSide)
{
    if (!fillCollections(control, prefix, count))
        return false;
    if (!isPickList(control))
        return true;
    // Side 0 first, then side 1, numbered on across both. With entriesPerSide 3 the left side gets
    // prefix1 to prefix3 and the right side prefix4 to prefix6.
    for (int side = 0; side <= 1; ++side)
        for (int n = 1; n <= entriesPerSide; ++n)
            if (!QMetaObject::invokeMethod(control, "AddItem", Q_ARG(int, side),
                                           Q_ARG(QString, prefix + QString::number(side * entriesPerSide + n))))
                return false;
    return true;
}

} // namespace quorvex::test
