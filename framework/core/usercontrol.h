#ifndef QUORVEX_USERCONTROL_H
#define QUORVEX_USERCONTROL_H

#include <quorvex/quorvex_export.h>
#include <quorvex/units.h>

#include <QFont>
#include <QWidget>

#include <memory>

/// Gives a control its typed private part: `Q_D(Calendar)` in a member function then names it
/// `d`. Every control holds one private part, made by the most derived class and owned by the
/// base.
#define QUORVEX_DECLARE_PRIVATE(Class)                                                                                 \
    Class##Private* d_func() { return reinterpret_cast<Class##Private*>(d_control.get()); }                            \
    const Class##Private* d_func() const { return reinterpret_cast<const Class##Private*>(d_control.get()); }          \
    friend class Class##Private;

namespace quorvex {

class PropertyBag;
class UserControlPrivate;

/// Base of every control: the host's notifications, the ambient values and the
/// property-changed notice. Sizes of the host are twips (15 per pixel).
///
/// The control's `Enabled` and the widget's enabled state are one: `QWidget::setEnabled` on the
/// control goes through the control's full `Enabled` setter, and the setter disables the widget.
class QUORVEX_EXPORT UserControl : public QWidget
{
    Q_OBJECT
    // A form designer keeps the whole saved state in its form, items and pictures included. It
    // comes first, so that a form sets it before any property it also holds.
    Q_PROPERTY(QString State READ State WRITE setState DESIGNABLE true)
    Q_PROPERTY(bool Enabled READ isControlEnabled WRITE setControlEnabled NOTIFY propertyChanged)

public:
    /// Makes a control with the default private part; the controls of the library use the protected
    /// constructor instead.
    explicit UserControl(QWidget* parent = nullptr);
    ~UserControl() override;

    /// "Quorvex." followed by the class name.
    QString classId() const;

    /// Ambient UserMode: true at run time, false in a designer.
    ///@{
    bool UserMode() const;
    void setUserMode(bool userMode);
    ///@}

    /// Ambient Font: the container's font.
    QFont ambientFont() const;

    /// The control's `Enabled`; by default the widget's own explicit state.
    ///@{
    virtual bool isControlEnabled() const;
    virtual void setControlEnabled(bool enabled);
    ///@}

    /// First-time initialisation of a control newly placed on a form. Each control's constructor
    /// runs it, so a control made by new is whole; called again, it puts the defaults back.
    virtual void InitProperties() { }
    /// Restores the control from a saved bag, as a form file or a designer does when it loads a
    /// form; a value the control cannot take fails with an Error naming the key.
    virtual void ReadProperties(const PropertyBag& bag);
    /// Writes the control's persisted properties into a bag, each under its property name; values
    /// equal to their defaults are left out.
    virtual void WriteProperties(PropertyBag& bag);

    /// Key preview: the control hears each key before the focused child does; any descendant,
    /// also one added later, counts.
    ///@{
    bool KeyPreview() const;
    void setKeyPreview(bool on);
    ///@}

    /// The keys WriteProperties writes, as compact JSON with pictures embedded: what a form
    /// designer stores for the control.
    QString State() const;
    /// Reads a state through ReadProperties. A text that is no state is reported (error 380,
    /// procedure "State") and changes nothing; what the control cannot read it reports itself.
    void setState(const QString& state);

    /// The control's inner size in twips.
    ///@{
    double ScaleWidth() const { return pixelsToTwips(width()); }
    double ScaleHeight() const { return pixelsToTwips(height()); }
    ///@}

Q_SIGNALS:
    /// A persisted property changed; the argument is its name. It is also the NOTIFY signal of
    /// the persisted properties, so a binding to any of them hears every change.
    void propertyChanged(const QString& name = QString());

protected:
    /// Takes the control's private part, whose constructor only records the control.
    UserControl(std::unique_ptr<UserControlPrivate> dd, QWidget* parent);

    /// Raises propertyChanged for the named property.
    void PropertyChanged(const QString& name) { Q_EMIT propertyChanged(name); }

    /// Host notifications; the defaults do nothing.
    ///@{
    virtual void userControlResize() { }
    virtual void userControlShow() { }
    virtual void ambientChanged(const QString& /*name*/) { }
    ///@}

    /// With key preview on, called before the focused descendant sees a key. Setting the code to
    /// 0 keeps the key from the descendant; any other change is not passed on.
    ///@{
    virtual void previewKeyDown(int& /*keyCode*/, int /*shift*/) { }
    virtual void previewKeyPress(int& /*keyAscii*/) { }
    virtual void previewKeyUp(int& /*keyCode*/, int /*shift*/) { }
    ///@}

    /// Makes the widget's enabled state follow the control's, without going back to the setter.
    void followControlEnabled(bool enabled);

    /// The module name error reports give the control ("QvCalendar").
    QString errorModule() const;

    /// Qt's event handlers, which turn Qt's events into the host notifications above and keep the
    /// control's `Enabled` and the widget's enabled state one.
    ///@{
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    ///@}

    /// The control's private part, made by the most derived class.
    const std::unique_ptr<UserControlPrivate> d_control;

private:
    QUORVEX_DECLARE_PRIVATE(UserControl)
};

} // namespace quorvex

#endif
