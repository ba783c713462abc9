#ifndef QUORVEX_PERSISTED_P_H
#define QUORVEX_PERSISTED_P_H

// A control lists each persisted property once, in the order its bag is written:
//
//     template<typename Visitor>
//     void visitPersisted(Visitor&& v)
//     {
//         v(u"BackColor", backColor, SystemColor::ButtonFace, persist::mirror(&Settings::BackColor));
//         v(u"Font", font, q->ambientFont(), persist::onStore([this] { surface->setFont(font); }));
//     }
//
// Each entry is a key, the field that holds the value, the default and options. The visitors
// below give first-time defaults, read and write a property bag, and find an entry by its field,
// so the full setters take the property's name from the same line.

#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/propertybag.h>

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorvex::persist {

/// A saved value a control refuses while it reads its bag: reported (380 under the control's
/// module and "UserControl_ReadProperties") with what the control does instead; the rest of the
/// bag still loads.
inline void reportRefused(const QString& why, const QString& module)
{
    ReportError(ErrorCode::InvalidPropertyValue, why, module, QStringLiteral("UserControl_ReadProperties"));
}

/// Runs after a value was stored straight into its field (first-time default or bag read):
/// what must follow the field (the surface's font, the widget's enabled state) follows it.
struct OnStore
{
    std::function<void()> apply;
};
inline OnStore onStore(std::function<void()> apply) { return {std::move(apply)}; }

/// The first-time value goes through the property's full setter instead of straight into the
/// field (so the control repaints and sends its notice).
template<typename T>
struct InitBySetter
{
    std::function<void(const T&)> set;
};
template<typename T>
InitBySetter<T> initBySetter(std::function<void(const T&)> set)
{
    return {std::move(set)};
}

/// The bag is read in another order than it is written: this key is read right after the
/// entry of the given field.
struct ReadAfter
{
    const void* field;
};
inline ReadAfter readAfter(const void* field) { return {field}; }

/// A control's own extra for an entry (the calendar's settings mirror, say); the visitors pass
/// it on untouched.
struct MirrorTag
{ };
template<typename Member>
struct Mirror : MirrorTag
{
    Member member;
};
template<typename Member>
Mirror<Member> mirror(Member member)
{
    return {{}, member};
}

namespace detail {

template<typename Option, typename Body, typename... Options>
void withOption(Body&& body, const Options&... options)
{
    [[maybe_unused]] const auto visit = [&](const auto& option) {
        if constexpr (std::is_same_v<std::decay_t<decltype(option)>, Option>)
            body(option);
    };
    (visit(options), ...);
}

template<typename... Options>
void stored(const Options&... options)
{
    withOption<OnStore>([](const OnStore& o) { o.apply(); }, options...);
}

inline qint16 read(const PropertyBag& bag, QStringView key, qint16 def) { return bag.readInt16(key.toString(), def); }
inline qint32 read(const PropertyBag& bag, QStringView key, qint32 def) { return bag.readInt32(key.toString(), def); }
inline quint32 read(const PropertyBag& bag, QStringView key, quint32 def)
{
    return quint32(bag.readInt32(key.toString(), qint32(def)));
}
inline bool read(const PropertyBag& bag, QStringView key, bool def) { return bag.readBool(key.toString(), def); }
inline QString read(const PropertyBag& bag, QStringView key, const QString& def)
{
    return bag.readText(key.toString(), def);
}
/// A double is an OLE date, the one fractional kind a bag holds.
inline double read(const PropertyBag& bag, QStringView key, double def) { return bag.readDate(key.toString(), def); }
inline QFont read(const PropertyBag& bag, QStringView key, const QFont& def)
{
    return bag.readFont(key.toString(), def);
}
inline Picture read(const PropertyBag& bag, QStringView key, const Picture& def)
{
    return bag.readPicture(key.toString(), def);
}

inline void write(PropertyBag& bag, QStringView key, qint16 v, qint16 def) { bag.writeInt16(key.toString(), v, def); }
inline void write(PropertyBag& bag, QStringView key, qint32 v, qint32 def) { bag.writeInt32(key.toString(), v, def); }
inline void write(PropertyBag& bag, QStringView key, quint32 v, quint32 def)
{
    bag.writeInt32(key.toString(), qint32(v), qint32(def));
}
inline void write(PropertyBag& bag, QStringView key, bool v, bool def) { bag.writeBool(key.toString(), v, def); }
inline void write(PropertyBag& bag, QStringView key, const QString& v, const QString& def)
{
    bag.writeText(key.toString(), v, def);
}
inline void write(PropertyBag& bag, QStringView key, double v, double def) { bag.writeDate(key.toString(), v, def); }
inline void write(PropertyBag& bag, QStringView key, const QFont& v, const QFont& def)
{
    bag.writeFont(key.toString(), v, def);
}
inline void write(PropertyBag& bag, QStringView key, const Picture& v, const Picture& def)
{
    bag.writePicture(key.toString(), v, def);
}

} // namespace detail

/// Stores every default straight into its field. With `bySetters`, entries that ask for it take
/// their first-time value through their full setter instead; a setter's notice may reach a
/// handler that deletes the control, and then the walk stops.
class Defaults
{
public:
    explicit Defaults(bool bySetters, QObject* control = nullptr)
        : m_bySetters(bySetters)
        , m_control(control)
        , m_watching(control != nullptr)
    {
    }

    template<typename T, typename... Options>
    void operator()(QStringView, T& field, const std::type_identity_t<T>& def, const Options&... options)
    {
        if (m_watching && !m_control)
            return;
        bool bySetter = false;
        if (m_bySetters)
            detail::withOption<InitBySetter<T>>(
                [&](const InitBySetter<T>& o) {
                    bySetter = true;
                    o.set(def);
                },
                options...);
        if (bySetter)
            return;
        field = def;
        detail::stored(options...);
    }

private:
    bool m_bySetters;
    QPointer<QObject> m_control;
    bool m_watching;
};

/// Reads every entry from a bag, straight into its field, in the list's order except where an
/// entry asks to be read after another. A failure ends the walk where it happens: what was read
/// before stays in force.
class Reader
{
public:
    explicit Reader(const PropertyBag& bag)
        : m_bag(bag)
    {
    }

    template<typename T, typename... Options>
    void operator()(QStringView key, T& field, const std::type_identity_t<T>& def, const Options&... options)
    {
        auto readIt = [this, key, &field, def, options...] {
            field = detail::read(m_bag, key, def);
            detail::stored(options...);
            runWaiting(&field);
        };
        const void* after = nullptr;
        detail::withOption<ReadAfter>([&](const ReadAfter& o) { after = o.field; }, options...);
        if (after)
            m_waiting.push_back({after, std::move(readIt)});
        else
            readIt();
    }

private:
    void runWaiting(const void* field)
    {
        for (std::size_t i = 0; i < m_waiting.size(); ++i) {
            if (m_waiting[i].after != field)
                continue;
            auto read = std::move(m_waiting[i].read);
            m_waiting.erase(m_waiting.begin() + std::ptrdiff_t(i));
            read();
            return;
        }
    }

    struct Waiting
    {
        const void* after;
        std::function<void()> read;
    };
    const PropertyBag& m_bag;
    std::vector<Waiting> m_waiting;
};

/// Writes every entry to a bag, in the list's order.
class Writer
{
public:
    explicit Writer(PropertyBag& bag)
        : m_bag(bag)
    {
    }

    template<typename T, typename... Options>
    void operator()(QStringView key, const T& field, const std::type_identity_t<T>& def, const Options&...)
    {
        detail::write(m_bag, key, field, def);
    }

private:
    PropertyBag& m_bag;
};

/// The key of the entry whose field is the given one (empty when none is).
template<typename Owner>
QString keyOf(Owner& owner, const void* field)
{
    QString key;
    owner.visitPersisted([&](QStringView k, const auto& f, const auto&, const auto&...) {
        if (static_cast<const void*>(&f) == field)
            key = k.toString();
    });
    return key;
}

} // namespace quorvex::persist

#endif
