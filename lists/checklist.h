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
    explicit CheckList(QWidget* parent = nullptr);
    ~CheckList() override;

    std::shared_ptr<CLSCheckCol> ListItems();
    /// Listens to another collection; null is refused with error 91.
    void setListItems(std::shared_ptr<CLSCheckCol> items);
    qint16 ItemsPerCol() const;
    QString Caption() const;
    void setCaption(const QString& value);
    qint16 Columns() const;
    void setColumns(int value);
    /// The application-wide mouse pointer.
    MousePointerConstants MousePointer() const;
    void setMousePointer(int value);
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    qint16 Spacing() const;
    void setSpacing(int value);
    QFont controlFont() const;
    void setControlFont(const QFont& font);

    CLSCheckCol* listItemsObject() { return ListItems().get(); }
    void setListItemsObject(CLSCheckCol* items);

    /// The layout.
    Q_INVOKABLE void Refresh();
    /// Measures in the control's own font, not in Font.
    Q_INVOKABLE double TextWidth(const QString& Str) const;
    Q_INVOKABLE double TextHeight(const QString& Str) const;
    Q_INVOKABLE void AboutBox();

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ItemAdded();
    void ItemRemoved();
    void Click(int Index);
    void Resize();
    void Cleared();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);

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
