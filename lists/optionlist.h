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
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name, filled, and an option chosen:
/// \snippet snippets.cpp optionlist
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
    /// An empty option list with a frame and one column.
    explicit OptionList(QWidget* parent = nullptr);
    ~OptionList() override;

    ///@{
    std::shared_ptr<CLSOptionCol> ListItems();
    /// Listens to another collection; null is refused with error 91.
    void setListItems(std::shared_ptr<CLSOptionCol> items);
    ///@}
    /// `SelectedItem`: the chosen item, or null. Choosing an item of the list raises Click.
    ///@{
    std::shared_ptr<CLSOptionItem> SelectedItem();
    void setSelectedItem(const std::shared_ptr<CLSOptionItem>& item);
    ///@}
    /// `BorderStyle` (default framed): with or without the captioned frame.
    ///@{
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    ///@}
    /// `ItemsPerCol`: rows per column, from the last layout.
    qint16 ItemsPerCol() const;
    /// `Caption`: the frame's caption.
    ///@{
    QString Caption() const;
    void setCaption(const QString& value);
    ///@}
    /// `TopRow`: the first row shown (from 1); setting it scrolls.
    ///@{
    qint16 TopRow() const;
    void setTopRow(int value);
    ///@}
    /// `VisibleRows`: how many whole rows the list shows.
    qint16 VisibleRows() const;
    /// `MousePointer`: stored and returned for the host.
    ///@{
    MousePointerConstants MousePointer() const;
    void setMousePointer(int value);
    ///@}
    ///@{
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    ///@}
    /// `Spacing` (default 300): the distance in twips from the top of one button to the top of the
    /// next below it, and one scroll step.
    ///@{
    qint32 Spacing() const;
    void setSpacing(int value);
    ///@}
    /// `Font`: the font of the frame and every button.
    ///@{
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    ///@}
    /// `BackColor` (default 0x8000000F, the button face): the background, an OLE colour.
    ///@{
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    ///@}
    /// `ForeColor` (default 0x80000012, button text): the colour of the captions.
    ///@{
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    ///@}
    /// `Columns` (default 1): the number of columns the items fill from top to bottom, one after
    /// the other; a value below 1 is refused and reported.
    ///@{
    qint16 Columns() const;
    void setColumns(int value);
    ///@}
    /// `ScrollBars` (default true): whether the scroll bar may appear when the items do not fit.
    ///@{
    bool ScrollBars() const;
    void setScrollBars(bool value);
    ///@}

    /// `ListItems` as a QObject, for access by name.
    ///@{
    CLSOptionCol* listItemsObject() { return ListItems().get(); }
    void setListItemsObject(CLSOptionCol* items);
    ///@}
    /// `SelectedItem` as a QObject, for access by name.
    ///@{
    QObject* selectedItemObject() { return SelectedItem().get(); }
    void setSelectedItemObject(QObject* item);
    ///@}

    /// The layout.
    Q_INVOKABLE void Refresh();
    /// The width and height of a text in the list's font, in twips.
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
    /// An item was added and its button laid out.
    void ItemAdded();
    /// An item was removed and the list laid out again.
    void ItemRemoved();
    /// SelectedItem changed to an item of the list (by the user, the keyboard or the host).
    void Click();
    /// The list changed size and was laid out (raised after the resize, from the event loop).
    void Resize();
    /// The collection was emptied.
    void Cleared();
    /// The list scrolled.
    void ScrollChange();
    /// A key went down, a character was typed, a key came up while the list had the focus (not for
    /// the keys that move the choice). KeyCode is the key's code, KeyAscii the character's, Shift
    /// the keys held (1 Shift, 2 Ctrl, 4 Alt). Setting KeyCode or KeyAscii to 0 swallows the key.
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
    QUORVEX_DECLARE_PRIVATE(OptionList)
};

} // namespace quorvex

#endif
