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
/// in each, captioned prefix 1, prefix 2… False when a collection is missing or cannot be called.
bool fillCollections(QObject* control, const QString& prefix, int count);

/// Fills the collections, and puts `entriesPerSide` entries on each side of a pick list
/// (prefix 1… on the left, numbered on across the right).
bool fillControl(QObject* control, const QString& prefix, int count, int entriesPerSide);

} // namespace quorvex::test

#endif
