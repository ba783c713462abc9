#ifndef QUORVEX_PAGEHELPERS_P_H
#define QUORVEX_PAGEHELPERS_P_H

// What every property page needs: its handlers' error delivery, the control it works on, and a
// text box that gives back what the page put in.

#include <quorvex/errors.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/propertypage.h>

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <utility>

namespace quorvex::pages {

/// The first selected control; error 9 when none is selected, 91 when it is gone, 13 when it is
/// of another class.
template<class Control>
Control* firstSelected(const PropertyPage& page)
{
    const QList<QObject*> controls = page.SelectedControls();
    if (controls.isEmpty())
        raiseError(ErrorCode::SubscriptOutOfRange);
    if (!controls.constFirst())
        raiseError(ErrorCode::ObjectNotSet);
    auto* control = qobject_cast<Control*>(controls.constFirst());
    if (!control)
        raiseError(ErrorCode::TypeMismatch);
    return control;
}

/// The object a control member handed out; error 91 when it gave none (after its own report).
template<typename T>
T& required(const std::shared_ptr<T>& object)
{
    if (!object)
        raiseError(ErrorCode::ObjectNotSet);
    return *object;
}

/// Qt cannot carry an exception out of a signal. A page's handlers have no guard of their own:
/// what one lets escape goes to the host's report, under the page's and the handler's names.
template<typename Handler>
void deliver(const PropertyPage* page, const QString& handler, Handler&& body)
{
    guard(page->objectName(), handler, std::forward<Handler>(body));
}

/// A text box whose text reads back exactly as code set it until somebody edits it. Qt's editor
/// turns CR LF into one line break, and a text merely shown must go back unchanged.
class PageTextBox : public TextBox
{
public:
    using TextBox::TextBox;

    void setText(const QString& text)
    {
        m_setText = text;
        m_settingText = true;
        TextBox::setText(text);
        m_settingText = false;
        m_shownText = toPlainText();
    }
    QString Text() const
    {
        const QString shown = toPlainText();
        return m_settingText || shown == m_shownText ? m_setText : shown;
    }

private:
    QString m_setText;
    QString m_shownText;
    bool m_settingText = false;
};

} // namespace quorvex::pages

#endif
