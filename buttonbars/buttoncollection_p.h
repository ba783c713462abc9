/*
 * Exposes the private members of CTBButtonEl and CTBButtonCol through static forwarders on one
 * friend class, so the bars, their property pages and their tests can reach captions, layout
 * places, pictures, private file copies and refresh control without those members joining the
 * public interface. Each forwarder takes the button or collection by reference and calls the
 * private member of the same name, adding no checks of its own. Collection callers that make many
 * changes set SkipUpdate first and clear it before calling Refresh, so the owner hears of the
 * batch once.
 */
#ifndef QUORVEX_BUTTONCOLLECTION_P_H
#define QUORVEX_BUTTONCOLLECTION_P_H

// The button collection's library-internal members, for the bars, their pages and their tests.
#include <quorvex/buttoncollection.h>

namespace quorvex {

// Holds no state and is never instantiated for its data: every member is static and takes the
// object it works on as its first argument.
class CTBInternal
{
public:
    // A button.
    static void setCaption(CTBButtonEl& e, const QString& caption) { e.setCaption(caption); }
    static qint32 Left(const CTBButtonEl& e) { return e.Left(); }
    static void setLeft(CTBButtonEl& e, qint32 left) { e.setLeft(left); }
    // Unlike the public setWidth, this writes the width without raising a notice, so a layout pass
    // can write back its widths without asking for another repaint.
    static void setLayoutWidth(CTBButtonEl& e, qint32 width) { e.setLayoutWidth(width); }
    static CTBButtonCol* Parent(const CTBButtonEl& e) { return e.Parent(); }
    static void setParentCollection(CTBButtonEl& e, CTBButtonCol* parent) { e.setParentCollection(parent); }
    static Picture PictureHilite(const CTBButtonEl& e) { return e.PictureHilite(); }
    static Picture PictureEnabled(const CTBButtonEl& e) { return e.PictureEnabled(); }
    static void setPictureEnabled(CTBButtonEl& e, const Picture& p) { e.setPictureEnabled(p); }
    static Picture PictureDisabled(const CTBButtonEl& e) { return e.PictureDisabled(); }
    static void setPictureDisabled(CTBButtonEl& e, const Picture& p) { e.setPictureDisabled(p); }
    static Picture PictureLargeHilite(const CTBButtonEl& e) { return e.PictureLargeHilite(); }
    static void setPictureLargeHilite(CTBButtonEl& e, const Picture& p) { e.setPictureLargeHilite(p); }
    static Picture PictureSmallEnabled(const CTBButtonEl& e) { return e.PictureSmallEnabled(); }
    static void setPictureSmallEnabled(CTBButtonEl& e, const Picture& p) { e.setPictureSmallEnabled(p); }
    static Picture PictureSmallDisabled(const CTBButtonEl& e) { return e.PictureSmallDisabled(); }
    static void setPictureSmallDisabled(CTBButtonEl& e, const Picture& p) { e.setPictureSmallDisabled(p); }
    static Picture PictureSmallHilite(const CTBButtonEl& e) { return e.PictureSmallHilite(); }
    static void setPictureSmallHilite(CTBButtonEl& e, const Picture& p) { e.setPictureSmallHilite(p); }
    static QString PictureFile(const CTBButtonEl& e) { return e.PictureFile(); }
    static void setPictureFile(CTBButtonEl& e, const QString& path) { e.setPictureFile(path); }
    static QString HilitePictureFile(const CTBButtonEl& e) { return e.HilitePictureFile(); }
    static void setHilitePictureFile(CTBButtonEl& e, const QString& path) { e.setHilitePictureFile(path); }
    // Loading takes the entry's own private copy of the file; the pages pass a source entry's
    // PictureFile here so that each copy owns a separate file and outlives the source's.
    static void LoadPictureFile(CTBButtonEl& e, const QString& path) { e.LoadPictureFile(path); }
    static void LoadHilitePictureFile(CTBButtonEl& e, const QString& path) { e.LoadHilitePictureFile(path); }
    static QByteArray GetByteArray(const CTBButtonEl& e, bool hilite) { return e.GetByteArray(hilite); }
    // Touches only the private copy and its path; the pages clear the pictures themselves with the
    // setters before calling this.
    static void dropPictureFile(CTBButtonEl& e, bool hilite) { e.dropPictureFile(hilite); }

    // The collection.
    static bool SkipUpdate(const CTBButtonCol& c) { return c.SkipUpdate(); }
    // While true, Refresh raises no GoRefresh; a caller that sets it must set it back to false, or
    // the owner stops hearing of changes.
    static void setSkipUpdate(CTBButtonCol& c, bool skip) { c.setSkipUpdate(skip); }
    static bool SmallIcons(const CTBButtonCol& c) { return c.SmallIcons(); }
    static void setSmallIcons(CTBButtonCol& c, bool small) { c.setSmallIcons(small); }
    static qint32 TotalWidth(const CTBButtonCol& c) { return c.TotalWidth(); }
    static bool InRange(const CTBButtonCol& c, qint16 index) { return c.InRange(index); }
    // Reports error 9 on its own when out of range, so callers only test the result.
    static bool SubScriptError(const CTBButtonCol& c, qint16 index) { return c.SubScriptError(index); }
    static void Refresh(CTBButtonCol& c) { c.Refresh(); }
    // Adds no notice; callers pair a batch of appends with one Refresh afterwards.
    static void append(CTBButtonCol& c, std::shared_ptr<CTBButtonEl> entry) { c.append(std::move(entry)); }
    static std::shared_ptr<CTBButtonEl> entryAt(const CTBButtonCol& c, qint32 index) { return c.entryAt(index); }
    // The owner pointer is the key that removeSettler and takeFirstChanged later look the entry up
    // by.
    static void addSettler(CTBButtonCol& c, const QObject* owner, CTBButtonCol::Settler settler)
    {
        c.addSettler(owner, std::move(settler));
    }
    static void removeSettler(CTBButtonCol& c, const QObject* owner) { c.removeSettler(owner); }
    // An owner passes the same pointer it registered with in addSettler.
    static qint32 takeFirstChanged(CTBButtonCol& c, const QObject* owner) { return c.takeFirstChanged(owner); }
    // Returns a vector of shared pointers, so each entry stays alive through the walk even if a
    // handler removes it from the collection.
    static std::vector<std::shared_ptr<CTBButtonEl>> entries(const CTBButtonCol& c) { return c.entries(); }
    /// The entries in order without a copy, for a walk during which no handler runs.
    static const ItemList<CTBButtonEl>& items(const CTBButtonCol& c) { return c.m_items; }
};

} // namespace quorvex

#endif
