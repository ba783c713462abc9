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
    enum ButtonStates { stateUp = 1, stateDown = 2, stateFlat = 3 };
    Q_ENUM(ButtonStates)
    enum tbrOLEDropConstants : int { None = 0, Manual = 1 };
    Q_ENUM(tbrOLEDropConstants)

    ~ButtonBar() override;

    std::shared_ptr<CTBButtonCol> Buttons() const;
    /// Replaces the buttons; null leaves the bar without any.
    void setButtons(std::shared_ptr<CTBButtonCol> buttons);
    CTBButtonCol* buttonsObject() const { return Buttons().get(); }
    void setButtonsObject(CTBButtonCol* buttons);

    qint16 SelButton() const;
    void setSelButton(int value);

    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    /// `Font`: the captions' font.
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    MousePointerConstants MousePointer() const;
    void setMousePointer(int value);
    quorvex::Picture MouseIcon() const;
    void setMouseIcon(const quorvex::Picture& icon);
    tbrOLEDropConstants OLEDropMode() const;
    void setOLEDropMode(int value);

    /// Draws the whole bar anew.
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void AboutBox();

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

Q_SIGNALS:
    void MouseDown(int& Button, int& Shift, double& X, double& Y);
    void MouseMove(int& Button, int& Shift, double& X, double& Y);
    void MouseUp(int& Button, int& Shift, double& X, double& Y);
    void Click(int& iButtonIndex, bool& DropDownPressed, int& XCor, int& YCor);

protected:
    void ambientChanged(const QString& name) override;
    ButtonBar(std::unique_ptr<ButtonBarPrivate> d, QWidget* parent);

private:
    QUORVEX_DECLARE_PRIVATE(ButtonBar)
};

} // namespace quorvex

#endif
