#ifndef QUORVEX_BUTTONBAR_H
#define QUORVEX_BUTTONBAR_H

#include <quorvex/buttoncollection.h>
#include <quorvex/constants.h>
#include <quorvex/selfdrawncontrol.h>

#include <memory>

namespace quorvex {

class ButtonBarPrivate;

/// What the ToolBar and the RibbonBar share: one row of self-drawn buttons from a
/// `CTBButtonCol`, the mouse events passed on to the host, `Click` for a pressed button and the
/// persisted font, pointer and drop mode.
class QUORVEX_EXPORT ButtonBar : public SelfDrawnControl
{
    Q_OBJECT
    Q_PROPERTY(quorvex::CTBButtonCol* Buttons READ buttonsObject WRITE setButtonsObject DESIGNABLE false)
    Q_PROPERTY(int SelButton READ SelButton WRITE setSelButton DESIGNABLE false)
    Q_PROPERTY(QFont Font READ controlFont WRITE setControlFont NOTIFY propertyChanged)
    Q_PROPERTY(
        quorvex::MousePointerConstants MousePointer READ MousePointer WRITE setMousePointer NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::Picture MouseIcon READ MouseIcon WRITE setMouseIcon NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::ButtonBar::tbrOLEDropConstants OLEDropMode READ OLEDropMode WRITE setOLEDropMode NOTIFY
                   propertyChanged)

public:
    /// How an entry is drawn: raised (under the pointer), sunken (pressed) or flat.
    enum ButtonStates { stateUp = 1, stateDown = 2, stateFlat = 3 };
    Q_ENUM(ButtonStates)
    /// `OLEDropMode` values: no drops, or drops the host handles itself.
    enum tbrOLEDropConstants : int { None = 0, Manual = 1 };
    Q_ENUM(tbrOLEDropConstants)

    ~ButtonBar() override;

    /// `Buttons`: the bar's entries, in order; the collection the bar shares with the host.
    std::shared_ptr<CTBButtonCol> Buttons() const;
    /// Replaces the buttons; null leaves the bar without any.
    void setButtons(std::shared_ptr<CTBButtonCol> buttons);
    /// `Buttons` as a QObject, for access by name.
    ///@{
    CTBButtonCol* buttonsObject() const { return Buttons().get(); }
    void setButtonsObject(CTBButtonCol* buttons);
    ///@}

    /// `SelButton`: the selected entry of a toggle group (ToolBar::Toggle), 0 for none or when the
    /// bar is no toggle group. Setting an entry in 1 to Count raises Click(value, false, 0, 0).
    ///@{
    qint16 SelButton() const;
    void setSelButton(int value);
    ///@}

    ///@{
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    ///@}
    /// `Font`: the captions' font.
    ///@{
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    ///@}
    /// `MousePointer`: the pointer shown over the bar; 99 (custom) shows MouseIcon.
    ///@{
    MousePointerConstants MousePointer() const;
    void setMousePointer(int value);
    ///@}
    /// `MouseIcon`: the custom pointer's picture.
    ///@{
    quorvex::Picture MouseIcon() const;
    void setMouseIcon(const quorvex::Picture& icon);
    ///@}
    /// `OLEDropMode` (default None): whether the bar accepts drops.
    ///@{
    tbrOLEDropConstants OLEDropMode() const;
    void setOLEDropMode(int value);
    ///@}

    /// Draws the whole bar anew.
    Q_INVOKABLE void Refresh();
    /// Shows the About box modally.
    Q_INVOKABLE void AboutBox();

    ///@{
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;
    ///@}

Q_SIGNALS:
    /// A mouse button went down, the pointer moved, a button came up over the bar. Button is the
    /// button (1 left, 2 right, 4 middle), Shift the keys held (1 Shift, 2 Ctrl, 4 Alt), X and Y the
    /// position in pixels. The bar goes on with the values as the handler leaves them.
    ///@{
    void MouseDown(int& Button, int& Shift, double& X, double& Y);
    void MouseMove(int& Button, int& Shift, double& X, double& Y);
    void MouseUp(int& Button, int& Shift, double& X, double& Y);
    ///@}
    /// Entry iButtonIndex (from 1) was clicked: pressed and released over it, or selected in a toggle
    /// group (then XCor and YCor are 0). DropDownPressed is true when the click was on the entry's
    /// drop-down arrow; XCor and YCor are the point just left of the entry at the bottom of the bar,
    /// in pixels, where a host opens a drop-down menu.
    void Click(int& iButtonIndex, bool& DropDownPressed, int& XCor, int& YCor);

protected:
    /// For the two bars: the container's font follows into the bar; the bar takes its private part.
    ///@{
    void ambientChanged(const QString& name) override;
    ButtonBar(std::unique_ptr<ButtonBarPrivate> d, QWidget* parent);
    ///@}

private:
    QUORVEX_DECLARE_PRIVATE(ButtonBar)
};

} // namespace quorvex

#endif
