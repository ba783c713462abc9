#ifndef QUORVEX_PICKLIST_H
#define QUORVEX_PICKLIST_H

#include <quorvex/constants.h>
#include <quorvex/picklistcollection.h>
#include <quorvex/usercontrol.h>

namespace quorvex {

class DataObject;
class PickListPrivate;

/// Two list boxes, left (what is available) and right (what was picked), with move buttons
/// between them: ">" and "<" move the highlighted entries, ">>" and "<<" every entry, and a
/// double-click moves one entry. Members that concern one list take a Side (0 left, 1 right); a
/// Side outside 0..1 fails to the caller with "Invalid side was specified. Legal values are 0, 1".
/// Entry indexes are 0-based. A moved entry always arrives last in the other list.
class QUORVEX_EXPORT PickList : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(quorvex::MultiSelectConstants MultiSelect READ MultiSelect WRITE setMultiSelect NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::PickList::OLEDragModeConstants OLEDragMode READ OLEDragMode WRITE setOLEDragMode NOTIFY
                   propertyChanged)
    Q_PROPERTY(quorvex::PickList::OLEDropModeConstants OLEDropMode READ OLEDropMode WRITE setOLEDropMode NOTIFY
                   propertyChanged)
    Q_PROPERTY(bool ShowSelectAll READ ShowSelectAll WRITE setShowSelectAll NOTIFY propertyChanged)

public:
    enum OLEDragModeConstants : int { oleDragManual = 0, oleDragAutomatic = 1 };
    Q_ENUM(OLEDragModeConstants)
    enum OLEDropModeConstants : int { oleDropNone = 0, oleDropManual = 1 };
    Q_ENUM(OLEDropModeConstants)

    explicit PickList(QWidget* parent = nullptr);
    ~PickList() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// 0 none, 1 simple, 2 extended; a change rebuilds both lists (highlights are lost).
    MultiSelectConstants MultiSelect() const;
    void setMultiSelect(int value);
    /// Given to both lists at the next rebuild (Refresh or a MultiSelect change).
    OLEDragModeConstants OLEDragMode() const;
    void setOLEDragMode(int value);
    OLEDropModeConstants OLEDropMode() const;
    void setOLEDropMode(int value);
    bool ShowSelectAll() const;
    void setShowSelectAll(bool value);
    /// `Enabled`: lists and buttons respond only while it is true. The widget follows it.
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;

    Q_INVOKABLE void AboutBox();
    Q_INVOKABLE void AddItem(int Side, const QString& Name);
    Q_INVOKABLE void Clear(int Side);
    /// Removes from the list of Side every entry whose text the other list also holds, letter
    /// case ignored.
    Q_INVOKABLE void GoFilter(int Side);
    Q_INVOKABLE int ItemData(int Side, int Index);
    Q_INVOKABLE void setItemData(int Side, int Index, int value);
    Q_INVOKABLE QString List(int Side, int Index);
    Q_INVOKABLE void setList(int Side, int Index, const QString& value);
    /// The current entry, -1 for none; -1 cannot be set.
    Q_INVOKABLE int ListIndex(int Side);
    Q_INVOKABLE void setListIndex(int Side, int value);
    Q_INVOKABLE int ListCount(int Side);
    Q_INVOKABLE void MoveItem(int Side, int Index);
    Q_INVOKABLE int NewIndex(int Side);
    Q_INVOKABLE void OLEDrag(int Side);
    /// Rebuilds both lists from the items; highlights and current entries are lost.
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void RemoveItem(int Side, int Index);
    Q_INVOKABLE int SelCount(int Side);
    /// Whether an entry is highlighted (not its side).
    Q_INVOKABLE bool Selected(int Side, int Index);
    Q_INVOKABLE void setSelected(int Side, int Index, bool value);

    /// The control has no separate first-time initialisation: it is ready when constructed.
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

Q_SIGNALS:
    void SideChange(qint32 NewSide, qint16 NewIndex);
    void ItemAdd(qint16 Index);
    void ItemRemove(qint16 Index);
    void Click(qint32 Side);
    void DblClick(qint32 Side);
    void KeyDown(qint32 Side, qint16 KeyCode, qint16 Shift);
    void KeyPress(qint32 Side, qint16 KeyAscii);
    void KeyUp(qint32 Side, qint16 KeyCode, qint16 Shift);
    void MouseDown(qint32 Side, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void MouseMove(qint32 Side, qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint32 Side, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void Scroll(qint32 Side);
    void OLECompleteDrag(qint32 Side, qint32& Effect);
    void OLEDragDrop(qint32 Side, quorvex::DataObject*& Data, qint32& Effect, qint16& Button, qint16& Shift, float& X,
                     float& Y);
    void OLEDragOver(qint32 Side, quorvex::DataObject*& Data, qint32& Effect, qint16& Button, qint16& Shift, float& X,
                     float& Y, qint16& State);
    void OLEGiveFeedback(qint32 Side, qint32& Effect, bool& DefaultCursors);
    void OLESetData(qint32 Side, quorvex::DataObject*& Data, qint16& DataFormat);
    void OLEStartDrag(qint32 Side, quorvex::DataObject*& Data, qint32& AllowedEffects);

protected:
    void userControlResize() override;

private:
    QUORVEX_DECLARE_PRIVATE(PickList)
};

} // namespace quorvex

#endif
