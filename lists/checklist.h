#ifndef QUORVEX_CHECKLIST_H
#define QUORVEX_CHECKLIST_H

#include <quorvex/constants.h>
#include <quorvex/listcollections.h>
#include <quorvex/olecolor.h>
#include <quorvex/usercontrol.h>

#include <memory>

namespace quorvex {

class CheckListPrivate;

/// Check boxes, one per item of a CLSCheckCol, each ticked on its own, in newspaper columns
/// inside a captioned frame. There is no scrolling: what does not fit is clipped. Sizes are twips.
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name, filled, and boxes ticked by name:
/// \snippet snippets.cpp checklist
class QUORVEX_EXPORT CheckList : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(quorvex::CLSCheckCol* ListItems READ listItemsObject WRITE setListItemsObject DESIGNABLE false)
    Q_PROPERTY(int ItemsPerCol READ ItemsPerCol DESIGNABLE false)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY propertyChanged)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns NOTIFY propertyChanged)
    Q_PROPERTY(
        quorvex::MousePointerConstants MousePointer READ MousePointer WRITE setMousePointer NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::BorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY propertyChanged)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY propertyChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY propertyChanged)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing NOTIFY propertyChanged)
    Q_PROPERTY(QFont Font READ controlFont WRITE setControlFont NOTIFY propertyChanged)

public:
    /// An empty check list with a frame and one column.
    explicit CheckList(QWidget* parent = nullptr);
    ~CheckList() override;

    ///@{
    std::shared_ptr<CLSCheckCol> ListItems();
    /// Listens to another collection; null is refused with error 91.
    void setListItems(std::shared_ptr<CLSCheckCol> items);
    ///@}
    /// `ItemsPerCol`: rows per column, from the last layout.
    qint16 ItemsPerCol() const;
    /// `Caption`: the frame's caption.
    ///@{
    QString Caption() const;
    void setCaption(const QString& value);
    ///@}
    /// `Columns` (default 1): the number of columns the items fill from top to bottom, one after
    /// the other; a value below 1 is refused and reported.
    ///@{
    qint16 Columns() const;
    void setColumns(int value);
    ///@}
    /// The application-wide mouse pointer.
    ///@{
    MousePointerConstants MousePointer() const;
    void setMousePointer(int value);
    ///@}
    /// `BorderStyle`: with or without the captioned frame.
    ///@{
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    ///@}
    /// `BackColor`: the background of the list and its boxes, an OLE colour.
    ///@{
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    ///@}
    /// `ForeColor`: the colour of the captions.
    ///@{
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    ///@}
    ///@{
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    ///@}
    /// `Spacing`: the distance in twips from the top of one box to the top of the next below it.
    ///@{
    qint16 Spacing() const;
    void setSpacing(int value);
    ///@}
    /// `Font`: the font of the frame and every box.
    ///@{
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    ///@}

    /// `ListItems` as a QObject, for access by name.
    ///@{
    CLSCheckCol* listItemsObject() { return ListItems().get(); }
    void setListItemsObject(CLSCheckCol* items);
    ///@}

    /// The layout.
    Q_INVOKABLE void Refresh();
    /// Measures in the control's own font, not in Font.
    ///@{
    Q_INVOKABLE double TextWidth(const QString& Str) const;
    Q_INVOKABLE double TextHeight(const QString& Str) const;
    ///@}
    /// Shows the About box modally at design time; does nothing at run time.
    Q_INVOKABLE void AboutBox();

    ///@{
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;
    ///@}

    /// The sizes layouts give the list.
    ///@{
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ///@}

Q_SIGNALS:
    /// An item was added and its box laid out.
    void ItemAdded();
    /// An item was removed and the list laid out again.
    void ItemRemoved();
    /// The user ticked or cleared the box of item Index (from 1).
    void Click(int Index);
    /// The list changed size and was laid out (raised after the resize, from the event loop).
    void Resize();
    /// The collection was emptied.
    void Cleared();
    /// A key went down, a character was typed, a key came up while the list had the focus.
    /// KeyCode is the key's code, KeyAscii the character's, Shift the keys held (1 Shift, 2 Ctrl,
    /// 4 Alt). Setting KeyCode or KeyAscii to 0 swallows the key.
    ///@{
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    ///@}

protected:
    void userControlResize() override;
    void userControlShow() override;
    void previewKeyDown(int& keyCode, int shift) override;
    void previewKeyPress(int& keyAscii) override;
    void previewKeyUp(int& keyCode, int shift) override;

private:
    QUORVEX_DECLARE_PRIVATE(CheckList)
};

} // namespace quorvex

#endif
