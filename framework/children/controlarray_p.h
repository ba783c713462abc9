#ifndef QUORVEX_CONTROLARRAY_P_H
#define QUORVEX_CONTROLARRAY_P_H

#include <quorvex/errors.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace quorvex {

/// Child controls of one kind that share a name and their handlers, told apart by an index.
///
/// Element 0 is a hidden template. Element n (1..32,767, in any order and with gaps) is made from
/// it: same geometry, font, colours, enabled state, tooltip and caption, hidden until the owner
/// shows it, and later in the tab order than every element made before it. Handlers connected
/// with connectEach hear every element, also those loaded later, with the element's index first.
/// Elements belong to the template's parent, so they die with it.
template<class T>
class ControlArray
{
public:
    static constexpr int maximumIndex = 32767;

    /// name: what error reports call the array ("optItem" gives "optItem_Click").
    ControlArray(QString name, QWidget* parent)
        : m_name(std::move(name))
        , m_template(new T(parent))
    {
        m_template->hide();
        m_template->setObjectName(m_name);
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    QString name() const { return m_name; }
    /// "<name>_<event>": the procedure name error reports give a handler of the array.
    QString procedure(const QString& event) const { return m_name + QLatin1Char('_') + event; }

    /// Element 0, the hidden template that later elements copy.
    T* templateElement() const { return m_template; }
    /// The loaded element n, the template for 0; null when none is loaded at n.
    T* element(int index) const
    {
        if (index == 0)
            return m_template;
        return m_elements.value(index);
    }
    bool contains(int index) const { return element(index) != nullptr; }
    /// The loaded elements, not counting the template.
    int count() const
    {
        return int(
            std::count_if(m_elements.cbegin(), m_elements.cend(), [](const QPointer<T>& e) { return !e.isNull(); }));
    }
    /// The indexes of the loaded elements, ascending.
    QList<int> indexes() const
    {
        QList<int> result;
        for (auto it = m_elements.cbegin(); it != m_elements.cend(); ++it)
            if (it.value())
                result.append(it.key());
        std::sort(result.begin(), result.end());
        return result;
    }

    /// Makes element n from the template. Error 340 for an index outside 1..32,767, 360 when
    /// element n is already loaded.
    T* load(int index)
    {
        if (index < 1 || index > maximumIndex)
            raiseError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        if (contains(index))
            raiseError(360, QStringLiteral("Object already loaded"));
        auto* made = new T(m_template->parentWidget());
        copyLook(*m_template, *made);
        made->setObjectName(m_name);
        made->hide();
        m_elements.insert(index, made);
        for (const auto& connector : m_connectors)
            connector(made, index);
        return made;
    }

    /// Destroys element n. Error 340 when none is loaded at n; the template stays (error 362).
    void unload(int index)
    {
        if (index == 0)
            raiseError(362, QStringLiteral("Can't unload controls created at design time"));
        T* doomed = element(index);
        if (!doomed)
            raiseError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        m_elements.remove(index);
        // A handler of the element may be on the stack: let it finish first.
        doomed->hide();
        doomed->deleteLater();
    }

    /// Destroys every loaded element; the template stays.
    void unloadAll()
    {
        for (const int index : indexes())
            unload(index);
    }

    /// Connects signal of every element, present and future, to handler(index, signal's arguments...).
    template<typename Signal, typename Handler>
    void connectEach(Signal signal, Handler handler)
    {
        auto connector = [signal, handler](T* e, int index) {
            QObject::connect(e, signal, e, [handler, index](auto&&... args) { handler(index, args...); });
        };
        if (m_template)
            connector(m_template, 0);
        for (auto it = m_elements.cbegin(); it != m_elements.cend(); ++it)
            if (it.value())
                connector(it.value(), it.key());
        m_connectors.push_back(std::move(connector));
    }

private:
    static void copyLook(const T& from, T& to)
    {
        to.setGeometry(from.geometry());
        to.setFont(from.font());
        to.setPalette(from.palette());
        to.setAutoFillBackground(from.autoFillBackground());
        to.setEnabled(from.isEnabled());
        to.setToolTip(from.toolTip());
        to.setFocusPolicy(from.focusPolicy());
        if constexpr (requires(T & t) { t.setText(t.text()); })
            to.setText(from.text());
    }

    QString m_name;
    QPointer<T> m_template;
    QHash<int, QPointer<T>> m_elements;
    std::vector<std::function<void(T*, int)>> m_connectors;
};

} // namespace quorvex

#endif
