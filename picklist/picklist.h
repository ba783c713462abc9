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
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name, filled, and an entry moved to the picked side:
/// \snippet snippets.cpp picklist
class QUORVEX_EXPORT PickList : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(quorvex::MultiSelectConstants MultiSelect READ MultiSelect WRITE setMultiSelect NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::PickList::OLEDragModeConstants OLEDragMode READ OLEDragMode WRITE setOLEDragMode NOTIFY
                   propertyChanged)
    Q_PROPERTY(quorvex::PickList::OLEDropModeConstants OLEDropMode READ OLEDropMode WRITE setOLEDropMode NOTIFY
                   propertyChanged)
    Q_PROPERTY(bool ShowSelectAll READ ShowSelectAll WRITE setShowSelectAll NOTIFY propertyChanged)
    Q_PROPERTY(bool ShowOrderButtons READ ShowOrderButtons WRITE setShowOrderButtons NOTIFY propertyChanged)

public:
    /// `OLEDragMode` values: drags start only by OLEDrag, or when the user drags entries.
    enum OLEDragModeConstants : int { oleDragManual = 0, oleDragAutomatic = 1 };
    Q_ENUM(OLEDragModeConstants)
    /// `OLEDropMode` values: no drops, or drops the host handles in OLEDragDrop.
    enum OLEDropModeConstants : int { oleDropNone = 0, oleDropManual = 1 };
    Q_ENUM(OLEDropModeConstants)

    /// An empty pick list allowing one highlighted entry per list.
    explicit PickList(QWidget* parent = nullptr);
    ~PickList() override;

    /// The sizes layouts give the pick list.
    ///@{
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ///@}

    /// 0 none, 1 simple, 2 extended; a change rebuilds both lists (highlights are lost).
    ///@{
    MultiSelectConstants MultiSelect() const;
    void setMultiSelect(int value);
    ///@}
    /// Given to both lists at the next rebuild (Refresh or a MultiSelect change).
    ///@{
    OLEDragModeConstants OLEDragMode() const;
    void setOLEDragMode(int value);
    ///@}
    /// `OLEDropMode` (default none): whether the lists accept drops; given to both lists at the next
    /// rebuild.
    ///@{
    OLEDropModeConstants OLEDropMode() const;
    void setOLEDropMode(int value);
    ///@}
    /// `ShowSelectAll` (default true): whether the ">>" and "<<" buttons are shown.
    ///@{
    bool ShowSelectAll() const;
    void setShowSelectAll(bool value);
    ///@}
    /// `ShowOrderButtons` (default false): whether "Up" and "Down" buttons stand beside the picked
    /// (right) list, on its outer side, to move its current entry one place up or down; Ctrl+Up and
    /// Ctrl+Down in that list do the same while they are shown. The lists make room for them.
    ///@{
    bool ShowOrderButtons() const;
    void setShowOrderButtons(bool value);
    ///@}
    /// `Enabled`: lists and buttons respond only while it is true. The widget follows it.
    ///@{
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    ///@}

    /// Shows the About box modally.
    Q_INVOKABLE void AboutBox();
    /// Adds an entry with the text Name at the end of the list of Side; raises ItemAdd.
    Q_INVOKABLE void AddItem(int Side, const QString& Name);
    /// Removes every entry of the list of Side.
    Q_INVOKABLE void Clear(int Side);
    /// Removes from the list of Side every entry whose text the other list also holds, letter
    /// case ignored.
    Q_INVOKABLE void GoFilter(int Side);
    /// The number the host keeps with entry Index of the list of Side.
    ///@{
    Q_INVOKABLE int ItemData(int Side, int Index);
    Q_INVOKABLE void setItemData(int Side, int Index, int value);
    ///@}
    /// The text of entry Index of the list of Side.
    ///@{
    Q_INVOKABLE QString List(int Side, int Index);
    Q_INVOKABLE void setList(int Side, int Index, const QString& value);
    ///@}
    /// The current entry, -1 for none; -1 cannot be set.
    ///@{
    Q_INVOKABLE int ListIndex(int Side);
    Q_INVOKABLE void setListIndex(int Side, int value);
    ///@}
    /// The number of entries in the list of Side.
    Q_INVOKABLE int ListCount(int Side);
    /// Moves entry Index of the list of Side to the end of the other list; raises SideChange.
    Q_INVOKABLE void MoveItem(int Side, int Index);
    /// Moves entry Index of the list of Side to NewIndex in the same list, keeping its item data,
    /// its highlight and whether it is current; raises OrderChange. Both indexes must name entries
    /// (error 9 otherwise); moving an entry to its own place does nothing.
    Q_INVOKABLE void ReorderItem(int Side, int Index, int NewIndex);
    /// The index of the entry added last to the list of Side.
    Q_INVOKABLE int NewIndex(int Side);
    /// Starts a drag-and-drop operation from the list of Side (OLEStartDrag follows).
    Q_INVOKABLE void OLEDrag(int Side);
    /// Rebuilds both lists from the items; highlights and current entries are lost.
    Q_INVOKABLE void Refresh();
    /// Removes entry Index of the list of Side; raises ItemRemove.
    Q_INVOKABLE void RemoveItem(int Side, int Index);
    /// The number of highlighted entries in the list of Side.
    Q_INVOKABLE int SelCount(int Side);
    /// Whether an entry is highlighted (not its side).
    ///@{
    Q_INVOKABLE bool Selected(int Side, int Index);
    Q_INVOKABLE void setSelected(int Side, int Index, bool value);
    ///@}

    /// The control has no separate first-time initialisation: it is ready when constructed.
    ///@{
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;
    ///@}

Q_SIGNALS:
    /// An entry moved to the list of NewSide (0 left, 1 right), where its index is NewIndex, always
    /// that list's last.
    void SideChange(qint32 NewSide, qint16 NewIndex);
    /// An entry moved within the list of Side (by ReorderItem, "Up", "Down", Ctrl+Up or Ctrl+Down),
    /// from index From to index To; raised after the move.
    void OrderChange(qint32 Side, qint16 From, qint16 To);
    /// An entry was added; Index is the new item's 0-based position among all items.
    void ItemAdd(qint16 Index);
    /// An entry was removed; Index is the 0-based index it had in its list.
    void ItemRemove(qint16 Index);
    /// The list of Side was clicked.
    void Click(qint32 Side);
    /// The list of Side was double-clicked (its current entry moves to the other list).
    void DblClick(qint32 Side);
    /// A key went down, a character was typed, a key came up in the list of Side. KeyCode is the key's
    /// code, KeyAscii the character's, Shift the keys held (1 Shift, 2 Ctrl, 4 Alt).
    ///@{
    void KeyDown(qint32 Side, qint16 KeyCode, qint16 Shift);
    void KeyPress(qint32 Side, qint16 KeyAscii);
    void KeyUp(qint32 Side, qint16 KeyCode, qint16 Shift);
    ///@}
    /// A mouse button went down, the pointer moved, a button came up over the list of Side. Button is
    /// the button (1 left, 2 right, 4 middle), Shift the keys held (1 Shift, 2 Ctrl, 4 Alt), X and Y
    /// the position in twips in that list.
    ///@{
    void MouseDown(qint32 Side, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void MouseMove(qint32 Side, qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint32 Side, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    ///@}
    /// The list of Side scrolled.
    void Scroll(qint32 Side);
    /// The drag-and-drop events of the list of Side, passed on as the list raises them. Data is the
    /// dragged data; Effect and AllowedEffects are drop effects (0 none, 1 copy, 2 move); Button,
    /// Shift, X and Y as in MouseDown; State says whether the pointer entered (0), left (1) or moved
    /// over (2) the list; DefaultCursors keeps the standard pointers; DataFormat is a clipboard format
    /// the target asked for.
    ///@{
    void OLECompleteDrag(qint32 Side, qint32& Effect);
    void OLEDragDrop(qint32 Side, quorvex::DataObject*& Data, qint32& Effect, qint16& Button, qint16& Shift, float& X,
                     float& Y);
    void OLEDragOver(qint32 Side, quorvex::DataObject*& Data, qint32& Effect, qint16& Button, qint16& Shift, float& X,
                     float& Y, qint16& State);
    void OLEGiveFeedback(qint32 Side, qint32& Effect, bool& DefaultCursors);
    void OLESetData(qint32 Side, quorvex::DataObject*& Data, qint16& DataFormat);
    void OLEStartDrag(qint32 Side, quorvex::DataObject*& Data, qint32& AllowedEffects);
    ///@}

protected:
    void userControlResize() override;

private:
    QUORVEX_DECLARE_PRIVATE(PickList)
};

} // namespace quorvex

#endif
