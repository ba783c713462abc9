#ifndef QUORVEX_CALENDARCOLLECTIONS_H
#define QUORVEX_CALENDARCOLLECTIONS_H

#include <quorvex/itemlist.h>
#include <quorvex/olecolor.h>
#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>
#include <quorvex/units.h>

#include <QFont>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quorvex {

/// The caption, picture and tooltip of one day number (1–31) of every month.
class QUORVEX_EXPORT CDTDayEl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quorvex::Picture Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)

public:
    /// `Caption`: the text drawn in the day's cell.
    ///@{
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = narrowed<QString>(caption); }
    ///@}
    /// `Picture`: the picture drawn in the day's cell.
    ///@{
    quorvex::Picture Picture() const { return m_picture; }
    void setPicture(const quorvex::Picture& picture) { m_picture = picture; }
    ///@}
    /// `ToolTipText`: the tooltip shown over the day's cell.
    ///@{
    QString ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text) { m_toolTipText = narrowed<QString>(text); }
    ///@}

private:
    QString m_caption;
    quorvex::Picture m_picture;
    QString m_toolTipText;
};

/// The calendar's settings as last written by the calendar, plus four document texts.
struct CalendarSettings
{
    /// The values of the calendar's properties of the same names.
    ///@{
    QString Title, Subject, Creator, Description;
    bool AllowSelect = false, AllowEdit = false, DisplayPicture = false, GridInset = false, HasFooter = false;
    qint32 Appearance = 0, BorderStyle = 0;
    OleColor BackColor = 0, ForeColor = 0, HiliteBackColor = 0, HiliteForeColor = 0;
    qint32 Month = 0, MinMonth = 0, MaxMonth = 0;
    qint32 Year = 0, MinYear = 0, MaxYear = 0, SelDay = 0;
    std::optional<QFont> Font;
    ///@}
};

/// The 31 day elements of a calendar, with a dirty flag and the settings mirror.
class QUORVEX_EXPORT CDTDayCol : public QObject, public std::enable_shared_from_this<CDTDayCol>
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(bool Dirty READ Dirty WRITE setDirty)

public:
    /// A collection of 31 empty days.
    CDTDayCol();
    ~CDTDayCol() override;

    /// Element idx (1 to 31); reports error 9 and gives null outside that range.
    std::shared_ptr<CDTDayEl> at(int idx) const;
    /// `Item`: element idx (1 to 31) for access by name; error 9 is reported outside that range.
    Q_INVOKABLE QObject* Item(int idx) const { return at(idx).get(); }
    /// `Count`: always 31.
    qint16 Count() const;
    /// `Dirty`: true when a day or a calendar setting changed; a change raises DirtyChanged.
    ///@{
    bool Dirty() const { return m_dirty.value(); }
    void setDirty(bool dirty);
    ///@}

Q_SIGNALS:
    /// Dirty changed to Value.
    void DirtyChanged(bool Value);

private:
    // The settings mirror and removal are the calendar's alone.
    friend class Calendar;
    friend class CalendarPrivate;
    friend class CDTInternal;

    /// The settings mirror; written only by the calendar.
    const CalendarSettings& settings() const { return m_settings; }
    /// Stores one mirror field; any field but Font also marks the collection dirty.
    template<typename T, typename V>
    void setSetting(T CalendarSettings::*field, const V& value)
    {
        m_settings.*field = value;
        if constexpr (!std::is_same_v<T, std::optional<QFont>>)
            setDirty(true);
    }

    /// Takes out the element at a position (1-based).
    void Remove(qint16 position);

    ItemList<CDTDayEl> m_items;
    DirtyFlag m_dirty;
    CalendarSettings m_settings;
};

class CDTPictureCol;

/// The picture of one month (of every year), with its own dirty flag.
class QUORVEX_EXPORT CDTPictureEl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quorvex::Picture Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool Dirty READ Dirty WRITE setDirty)

public:
    /// `Picture`: the month's picture.
    ///@{
    quorvex::Picture Picture() const { return m_picture; }
    void setPicture(const quorvex::Picture& picture) { m_picture = picture; }
    ///@}
    ///@{
    bool Dirty() const { return m_dirty; }
    /// Stores the flag (even unchanged) and has the collection announce its state.
    void setDirty(bool dirty);
    ///@}

private:
    friend class CDTPictureCol;
    friend class CDTInternal;
    /// The owning collection; not owned.
    CDTPictureCol* Parent() const { return m_parent; }
    void setParentCollection(CDTPictureCol* parent) { m_parent = parent; }

    quorvex::Picture m_picture;
    bool m_dirty = false;
    CDTPictureCol* m_parent = nullptr;
};

/// The twelve month pictures of a calendar, January (1) to December (12).
class QUORVEX_EXPORT CDTPictureCol : public QObject, public std::enable_shared_from_this<CDTPictureCol>
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(bool Dirty READ Dirty WRITE setDirty)

public:
    /// Twelve months without pictures.
    CDTPictureCol();
    ~CDTPictureCol() override;

    /// Element idx (1 to 12); reports error 9 and gives null outside that range.
    std::shared_ptr<CDTPictureEl> at(int idx) const;
    /// `Item`: month idx (1 = January to 12) for access by name; error 9 is reported outside that range.
    Q_INVOKABLE QObject* Item(int idx) const { return at(idx).get(); }
    /// `Count`: always 12.
    qint16 Count() const;
    /// True while any month's flag is set.
    ///@{
    bool Dirty() const;
    /// A true value is ignored; false clears every month in order, each announcing the state.
    void setDirty(bool dirty);
    ///@}

Q_SIGNALS:
    /// Dirty changed to Value (raised by each month's flag).
    void DirtyChanged(bool Value);

private:
    // Only construction adds months and only destruction removes them.
    friend class CDTPictureEl;
    friend class CDTInternal;
    void Add(const quorvex::Picture& picture);
    void Remove(qint16 position);
    void Clear();
    /// Raises DirtyChanged with the collection's current state.
    void RaiseDirty();

    ItemList<CDTPictureEl> m_items;
};

} // namespace quorvex

#endif
