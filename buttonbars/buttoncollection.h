#ifndef QUORVEX_BUTTONCOLLECTION_H
#define QUORVEX_BUTTONCOLLECTION_H

#include <quorvex/itemlist.h>
#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>
#include <quorvex/units.h>

#include <QByteArray>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace quorvex {

class CTBButtonCol;
class CTBInternal;

/// One entry of a button bar: a button or a separator. It keeps private copies of the picture
/// files it was loaded from and deletes them when it dies.
///
/// The caption write, the layout position, the pictures and the files belong to the library:
/// the bars and their property pages reach them through CTBInternal.
class QUORVEX_EXPORT CTBButtonEl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool DropDown READ DropDown WRITE setDropDown)
    Q_PROPERTY(bool IsSeparator READ IsSeparator WRITE setIsSeparator)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(quorvex::Picture Picture READ Picture)
    Q_PROPERTY(QMenu* Menu READ menu WRITE setMenu)

public:
    /// A button with no caption, enabled.
    CTBButtonEl();
    ~CTBButtonEl() override;

    /// `Caption`: the text under (tool bar) or beside (ribbon bar) the picture; set by Add.
    QString Caption() const { return m_caption; }
    /// `ToolTipText`: the tooltip shown over the entry.
    ///@{
    QString ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text) { m_toolTipText = narrowed<QString>(text); }
    ///@}
    /// `Tag`: any text the host keeps with the entry.
    ///@{
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = narrowed<QString>(tag); }
    ///@}
    /// `Enabled`: a disabled entry draws its disabled picture and raises no Click.
    ///@{
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    ///@}
    /// False for a separator, whatever was written; the written value is kept.
    ///@{
    bool DropDown() const { return !m_isSeparator && m_dropDown; }
    void setDropDown(bool dropDown);
    ///@}
    /// `IsSeparator`: the entry is a gap between groups of buttons instead of a button.
    ///@{
    bool IsSeparator() const { return m_isSeparator; }
    void setIsSeparator(bool isSeparator);
    ///@}
    /// As the owner's layout gives it, unless written since.
    ///@{
    qint32 Width() const;
    void setWidth(qint32 width);
    ///@}
    /// The picture of the normal state: small or large as the collection says, disabled when
    /// the entry is.
    quorvex::Picture Picture() const;
    /// `Menu` (none by default): the menu a press on the entry's drop-down part opens under the
    /// button, after its Click, as QToolButton::MenuButtonPopup does; Alt+Down or F4 opens it
    /// from the keyboard. It needs `DropDown`: without a drop-down part the entry opens no menu.
    /// The entry does not own the menu; a deleted menu reads as none.
    ///@{
    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu) { m_menu = menu; }
    ///@}

private:
    friend class CTBButtonCol;
    friend class CTBInternal;

    void setCaption(const QString& caption);
    qint32 Left() const;
    void setLeft(qint32 left) { m_left = left; }
    /// The layout's width: stored without a notice (a repaint must not ask for another).
    void setLayoutWidth(qint32 width) { m_width = width; }
    CTBButtonCol* Parent() const { return m_parent; }
    void setParentCollection(CTBButtonCol* parent) { m_parent = parent; }
    quorvex::Picture PictureHilite() const;
    quorvex::Picture PictureEnabled() const { return visible(art().enabled); }
    void setPictureEnabled(const quorvex::Picture& picture);
    quorvex::Picture PictureDisabled() const { return visible(art().disabled); }
    void setPictureDisabled(const quorvex::Picture& picture) { store(&Artwork::disabled, picture); }
    quorvex::Picture PictureLargeHilite() const { return visible(art().largeHilite); }
    void setPictureLargeHilite(const quorvex::Picture& picture) { store(&Artwork::largeHilite, picture); }
    quorvex::Picture PictureSmallEnabled() const { return visible(art().smallEnabled); }
    void setPictureSmallEnabled(const quorvex::Picture& picture);
    quorvex::Picture PictureSmallDisabled() const { return visible(art().smallDisabled); }
    void setPictureSmallDisabled(const quorvex::Picture& picture) { store(&Artwork::smallDisabled, picture); }
    quorvex::Picture PictureSmallHilite() const { return visible(art().smallHilite); }
    void setPictureSmallHilite(const quorvex::Picture& picture) { store(&Artwork::smallHilite, picture); }
    QString PictureFile() const { return art().pictureFile; }
    void setPictureFile(const QString& path) { store(&Artwork::pictureFile, path); }
    QString HilitePictureFile() const { return art().hilitePictureFile; }
    void setHilitePictureFile(const QString& path) { store(&Artwork::hilitePictureFile, path); }
    /// Loads the normal pictures (large and small) from a file and keeps a private copy of it;
    /// a missing file gives none. A picture other than an icon is decoded once, no larger than
    /// 32 × 32, for both sizes. A file that is no picture fails to the caller with 0x80040039
    /// "Invalid Picture Format!"; one that would decode to more pixels than its budget has left
    /// fails with error 481 (PictureOverBudget), and the entry keeps what it had.
    void LoadPictureFile(const QString& path);
    /// The same for the highlighted pictures.
    void LoadHilitePictureFile(const QString& path);
    /// The bytes of the private copy (the highlighted one when asked); one zero byte for none.
    QByteArray GetByteArray(bool hilite) const;
    /// Drops the private copy of the normal (or highlighted) picture file: deleted, path emptied.
    void dropPictureFile(bool hilite);

    static quorvex::Picture visible(const quorvex::Picture& p) { return p.handle() == 0 ? quorvex::Picture() : p; }
    bool smallIcons() const;
    void notify(const char* procedure);
    /// Loads a file's pictures as the normal ones (false), the highlighted ones (true), or both.
    void loadInto(const QString& path, std::initializer_list<bool> hilites);

    QString m_caption;
    QString m_toolTipText;
    QString m_tag;
    bool m_enabled = false;
    bool m_dropDown = false;
    bool m_isSeparator = false;
    qint32 m_width = 0;
    qint32 m_left = 0;
    QPointer<CTBButtonCol> m_parent;
    QPointer<QMenu> m_menu;

    /// The pictures and the private copies of their files. A button without a picture (text
    /// only, or a separator) holds none of them: the block is made by the first one stored.
    struct Artwork
    {
        quorvex::Picture enabled, disabled, largeHilite;
        quorvex::Picture smallEnabled, smallDisabled, smallHilite;
        QString pictureFile, hilitePictureFile;
    };
    const Artwork& art() const;
    template<typename Value>
    void store(Value Artwork::*slot, const Value& value)
    {
        if (m_art || value != Value())
            (m_art ? *m_art : makeArt()).*slot = value;
    }
    Artwork& makeArt();
    std::unique_ptr<Artwork> m_art;
};

/// The ordered buttons of a ToolBar or RibbonBar, positions 1 to Count. Entries are shared: a
/// host that keeps one keeps it alive. `GoRefresh` tells the owner of every change that alters
/// layout or look, unless `SkipUpdate` suspends it.
class QUORVEX_EXPORT CTBButtonCol : public QObject, public std::enable_shared_from_this<CTBButtonCol>
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)

public:
    /// An empty collection.
    CTBButtonCol();
    ~CTBButtonCol() override;

    /// Appends a button with a caption and the pictures of a file (none when the file is missing);
    /// null after a reported failure.
    ///@{
    std::shared_ptr<CTBButtonEl> add(const QString& sCaption, const QString& sPicture = QString());
    Q_INVOKABLE QObject* Add(const QString& sCaption, const QString& sPicture = QString())
    {
        return add(sCaption, sPicture).get();
    }
    ///@}
    /// The entry at a position; the subscript error report and null outside 1 to Count.
    std::shared_ptr<CTBButtonEl> at(int Index) const;
    /// `Item`: the entry at a position, for access by name; null after the report outside 1 to Count.
    Q_INVOKABLE QObject* Item(int Index) const { return at(Index).get(); }
    /// `Count`: the number of entries.
    qint32 Count() const;
    /// `Remove`: takes out the entry at a position (1 to Count); error 9 is reported outside.
    Q_INVOKABLE void Remove(int Index);
    /// `Clear`: takes out every entry.
    Q_INVOKABLE void Clear();

Q_SIGNALS:
    /// The entries changed in a way that alters the bar's layout or look; the bar draws itself anew.
    void GoRefresh();

private:
    friend class CTBButtonEl;
    friend class CTBInternal;

    bool SkipUpdate() const { return m_skipUpdate; }
    void setSkipUpdate(bool skip) { m_skipUpdate = skip; }
    bool SmallIcons() const { return m_smallIcons; }
    void setSmallIcons(bool small) { m_smallIcons = small; }
    qint32 TotalWidth() const;
    bool InRange(qint16 index) const { return index > 0 && index <= Count(); }
    /// False inside the range; outside it reports error 9 itself and gives true.
    bool SubScriptError(qint16 index) const;
    /// Raises GoRefresh unless notifications are suspended.
    void Refresh();
    /// Appends an entry made elsewhere (a property page's copy) without a notice.
    void append(std::shared_ptr<CTBButtonEl> entry);
    /// The entry at a position, null outside 1 to Count; no report (the bars' own lookups).
    std::shared_ptr<CTBButtonEl> entryAt(qint32 index) const
    {
        return index >= 1 && index <= Count() ? m_items.at(index) : nullptr;
    }
    /// The entries in order, for a walk during which handlers may change the list.
    std::vector<std::shared_ptr<CTBButtonEl>> entries() const { return m_items.snapshot(); }

    /// An owner that lays the entries out when asked rather than at every notice: it gives the
    /// entries at positions 1 to `upTo` (0: all) their laid-out `Left` and `Width`, so what is
    /// read is what a layout at every notice would have written.
    using Settler = std::function<void(qint32 upTo)>;
    void addSettler(const QObject* owner, Settler settler);
    void removeSettler(const QObject* owner);
    void settle(qint32 upTo) const;
    /// The entries from `position` on may have moved: those before it keep their places (an
    /// entry's place depends only on the entries before it).
    void changedFrom(qint32 position);
    /// The first position an owner's entries may have moved from since it last asked.
    qint32 takeFirstChanged(const QObject* owner);

    struct SettlingOwner
    {
        const QObject* owner;
        Settler settle;
        qint32 firstChanged = 1;
    };
    ItemList<CTBButtonEl> m_items;
    std::vector<SettlingOwner> m_settlers;
    bool m_skipUpdate = false;
    bool m_smallIcons = false;
};

} // namespace quorvex

#endif
