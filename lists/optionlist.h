#ifndef QUORVEX_OPTIONLIST_H
#define QUORVEX_OPTIONLIST_H

#include <quorvex/constants.h>
#include <quorvex/listcollections.h>
#include <quorvex/olecolor.h>
#include <quorvex/usercontrol.h>

#include <memory>

namespace quorvex {

class OptionListPrivate;

/// Option buttons, one per item of a CLSOptionCol, in newspaper columns inside an optional
/// captioned frame; at most one is chosen. A vertical scroll bar scrolls all columns together
/// by whole rows when the items do not fit. Sizes are twips.
class QUORVEX_EXPORT OptionList : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(quorvex::CLSOptionCol* ListItems READ listItemsObject WRITE setListItemsObject DESIGNABLE false)
    Q_PROPERTY(QObject* SelectedItem READ selectedItemObject WRITE setSelectedItemObject DESIGNABLE false)
    Q_PROPERTY(quorvex::BorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY propertyChanged)
    Q_PROPERTY(int ItemsPerCol READ ItemsPerCol DESIGNABLE false)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY propertyChanged)
    Q_PROPERTY(int TopRow READ TopRow WRITE setTopRow DESIGNABLE false)
    Q_PROPERTY(int VisibleRows READ VisibleRows DESIGNABLE false)
    Q_PROPERTY(
        quorvex::MousePointerConstants MousePointer READ MousePointer WRITE setMousePointer NOTIFY propertyChanged)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing NOTIFY propertyChanged)
    Q_PROPERTY(QFont Font READ controlFont WRITE setControlFont NOTIFY propertyChanged)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY propertyChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY propertyChanged)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns NOTIFY propertyChanged)
    Q_PROPERTY(bool ScrollBars READ ScrollBars WRITE setScrollBars NOTIFY propertyChanged)

public:
    explicit OptionList(QWidget* parent = nullptr);
    ~OptionList() override;

    std::shared_ptr<CLSOptionCol> ListItems();
    /// Listens to another collection; null is refused with error 91.
    void setListItems(std::shared_ptr<CLSOptionCol> items);
    std::shared_ptr<CLSOptionItem> SelectedItem();
    void setSelectedItem(const std::shared_ptr<CLSOptionItem>& item);
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    qint16 ItemsPerCol() const;
    QString Caption() const;
    void setCaption(const QString& value);
    qint16 TopRow() const;
    void setTopRow(int value);
    qint16 VisibleRows() const;
    MousePointerConstants MousePointer() const;
    void setMousePointer(int value);
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    qint32 Spacing() const;
    void setSpacing(int value);
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    qint16 Columns() const;
    void setColumns(int value);
    bool ScrollBars() const;
    void setScrollBars(bool value);

    CLSOptionCol* listItemsObject() { return ListItems().get(); }
    void setListItemsObject(CLSOptionCol* items);
    QObject* selectedItemObject() { return SelectedItem().get(); }
    void setSelectedItemObject(QObject* item);

    /// The layout.
    Q_INVOKABLE void Refresh();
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
    void Click();
    void Resize();
    void Cleared();
    void ScrollChange();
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
    QUORVEX_DECLARE_PRIVATE(OptionList)
};

} // namespace quorvex

#endif
