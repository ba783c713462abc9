#ifndef QUORVEX_TEST_CONTROLFILL_H
#define QUORVEX_TEST_CONTROLFILL_H

#include <QList>
#include <QMetaProperty>
#include <QString>

class QObject;

namespace quorvex::test {

/// The collections a control offers by name: properties typed as an object with Add(QString).
QList<QMetaProperty> collectionProperties(const QObject* control);

/// True for the pick list, which takes its entries by AddItem(side, text).
bool isPickList(const QObject* control);

/// Fills every collection of a control by name, as a host binding it late does: `count` items
/// in each, and `count` entries on each side of a pick list, captioned prefix 1, prefix 2…
/// False when a collection is missing or refuses an item.
bool fillControl(QObject* control, const QString& prefix, int count);

} // namespace quorvex::test

#endif
