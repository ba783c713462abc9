// The button collection and its entries: adding and removing, keys, widths, and the private
// copies of the picture files each entry keeps and saves with the form.
#include <quorvex/buttoncollection.h>

#include <quorvex/errors.h>
#include <quorvex/private/fileops_p.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/private/worksurface_p.h>

#include <algorithm>
#include <limits>
#include <utility>

#include <unistd.h>

namespace quorvex {

namespace {

const QString elementModule = QStringLiteral("CTBButtonEl");
const QString collectionModule = QStringLiteral("CTBButtonCol");

/// 0x80040039: a picture file that cannot be loaded.
constexpr qint32 invalidPictureFormat = ErrorCode::UserBase + 57;

// Icons are loaded at the platform's icon sizes, asking for 16 colours.
constexpr QSize largeIconSize(32, 32);
constexpr QSize smallIconSize(16, 16);
constexpr int sixteenColourDepth = 4;

Picture disabledTwin(const Picture& picture)
{
    if (picture.isEmpty())
        return Picture();
    Surface& work = workSurface();
    work.setPicture(picture);
    return GetDisabledPicture(work);
}

// A private copy of the bytes in a new temporary file; its path.
QString copyToTempFile(const QByteArray& bytes)
{
    const NewTempFile file = createTempFileDescriptor();
    const bool written = writeFully(file.fd, bytes);
    ::close(file.fd);
    if (!written) {
        KillFile(file.path);
        raiseError(ErrorCode::DeviceIoError);
    }
    return file.path;
}

} // namespace

// ---- CTBButtonEl ----

CTBButtonEl::CTBButtonEl() = default;

CTBButtonEl::~CTBButtonEl()
{
    if (!m_art)
        return;
    tolerate([&] {
        if (!m_art->hilitePictureFile.isEmpty())
            CreateTempFile(m_art->hilitePictureFile);
    });
    tolerate([&] {
        if (!m_art->pictureFile.isEmpty())
            CreateTempFile(m_art->pictureFile);
    });
}

const CTBButtonEl::Artwork& CTBButtonEl::art() const
{
    static const Artwork none;
    return m_art ? *m_art : none;
}

CTBButtonEl::Artwork& CTBButtonEl::makeArt()
{
    m_art = std::make_unique<Artwork>();
    return *m_art;
}

void CTBButtonEl::notify(const char* procedure)
{
    // An entry outside any collection has nobody to tell: the value is simply kept.
    Q_UNUSED(procedure);
    if (m_parent) {
        m_parent->changedFrom(1);
        m_parent->Refresh();
    }
}

void CTBButtonEl::setCaption(const QString& caption)
{
    guard(elementModule, QStringLiteral("Caption"), [&] {
        m_caption = narrowed<QString>(caption);
        notify("Caption");
    });
}

void CTBButtonEl::setEnabled(bool enabled)
{
    guard(elementModule, QStringLiteral("Enabled"), [&] {
        m_enabled = enabled;
        notify("Enabled");
    });
}

void CTBButtonEl::setDropDown(bool dropDown)
{
    guard(elementModule, QStringLiteral("DropDown"), [&] {
        m_dropDown = dropDown;
        notify("DropDown");
    });
}

void CTBButtonEl::setIsSeparator(bool isSeparator)
{
    guard(elementModule, QStringLiteral("IsSeparator"), [&] {
        m_isSeparator = isSeparator;
        notify("IsSeparator");
    });
}

qint32 CTBButtonEl::Width() const
{
    if (m_parent)
        m_parent->settle(0);
    return m_width;
}

qint32 CTBButtonEl::Left() const
{
    if (m_parent)
        m_parent->settle(0);
    return m_left;
}

void CTBButtonEl::setWidth(qint32 width)
{
    guard(elementModule, QStringLiteral("Width"), [&] {
        // A layout still owed would overwrite the value written now.
        if (m_parent)
            m_parent->settle(0);
        m_width = width;
        notify("Width");
    });
}

bool CTBButtonEl::smallIcons() const { return m_parent && m_parent->SmallIcons(); }

Picture CTBButtonEl::Picture() const
{
    if (smallIcons())
        return m_enabled ? PictureSmallEnabled() : PictureSmallDisabled();
    return m_enabled ? PictureEnabled() : PictureDisabled();
}

Picture CTBButtonEl::PictureHilite() const { return smallIcons() ? PictureSmallHilite() : PictureLargeHilite(); }

void CTBButtonEl::setPictureEnabled(const quorvex::Picture& picture)
{
    guard(elementModule, QStringLiteral("PictureEnabled"), [&] {
        store(&Artwork::enabled, picture);
        // Until the first bar has read its properties there is no work surface to grey on.
        if (!workSurfaceAvailable())
            return;
        store(&Artwork::disabled, disabledTwin(visible(picture)));
    });
}

void CTBButtonEl::setPictureSmallEnabled(const quorvex::Picture& picture)
{
    guard(elementModule, QStringLiteral("PictureSmallEnabled [Set]"), [&] {
        store(&Artwork::smallEnabled, picture);
        if (!workSurfaceAvailable())
            return;
        store(&Artwork::smallDisabled, disabledTwin(visible(picture)));
    });
}

void CTBButtonEl::LoadPictureFile(const QString& path) { loadInto(path, {false}); }

void CTBButtonEl::LoadHilitePictureFile(const QString& path) { loadInto(path, {true}); }

void CTBButtonEl::loadInto(const QString& path, std::initializer_list<bool> hilites)
{
    try {
        const bool exists = FileExists(path);
        QByteArray bytes;
        quorvex::Picture large, small;
        if (exists) {
            bytes = readRegularFile(path, QStringLiteral("picture file"), maximumStoredFileSize);
            // One decoding serves both sizes, no larger than the large picture is drawn.
            const QList<quorvex::Picture> pictures = decodePictureForSizes(bytes, {largeIconSize, smallIconSize},
                                                                           sixteenColourDepth);
            large = pictures.at(0);
            small = pictures.at(1);
        }
        for (const bool hilite : hilites) {
            if (hilite) {
                setPictureLargeHilite(large);
                setPictureSmallHilite(small);
            } else {
                setPictureEnabled(large);
                if (small == large && !large.isEmpty() && workSurfaceAvailable()) {
                    // One picture for both sizes has one disabled twin.
                    store(&Artwork::smallEnabled, small);
                    store(&Artwork::smallDisabled, art().disabled);
                } else {
                    setPictureSmallEnabled(small);
                }
            }
            if (!exists)
                continue;
            // The old copy goes before the new one is made, so one entry never holds two.
            dropPictureFile(hilite);
            const QString copy = copyToTempFile(bytes);
            Artwork& art = m_art ? *m_art : makeArt();
            (hilite ? art.hilitePictureFile : art.pictureFile) = copy;
        }
    } catch (const PictureOverBudget&) {
        // A good picture the budget cannot pay for: the caller decides what becomes of it.
        throw;
    } catch (...) {
        throw Error(invalidPictureFormat, QStringLiteral("Invalid Picture Format!"));
    }
}

QByteArray CTBButtonEl::GetByteArray(bool hilite) const
{
    const QString& copy = hilite ? art().hilitePictureFile : art().pictureFile;
    if (FileExists(copy)) {
        try {
            return readRegularFile(copy, QStringLiteral("picture file"), maximumStoredFileSize);
        } catch (const Error&) {
        }
    }
    return QByteArray(1, '\0');
}

void CTBButtonEl::dropPictureFile(bool hilite)
{
    if (!m_art)
        return;
    QString& copy = hilite ? m_art->hilitePictureFile : m_art->pictureFile;
    if (!copy.isEmpty())
        CreateTempFile(copy);
    copy.clear();
}

// ---- CTBButtonCol ----

CTBButtonCol::CTBButtonCol() = default;

CTBButtonCol::~CTBButtonCol()
{
    // Nobody is told of a dying collection's removals.
    m_skipUpdate = true;
    tolerate([&] { Clear(); });
}

std::shared_ptr<CTBButtonEl> CTBButtonCol::add(const QString& sCaption, const QString& sPicture)
{
    return guarded(collectionModule, QStringLiteral("Add"), [&] {
        // A GoRefresh handler may drop the last other reference to this collection.
        const auto keep = weak_from_this().lock();
        // A caption the entry would refuse refuses the whole entry, before anything is told.
        const QString caption = narrowed<QString>(sCaption);
        auto entry = std::make_shared<CTBButtonEl>();
        entry->setParentCollection(this);
        entry->setCaption(caption);
        // The normal and the highlighted pictures come from the same file: read and decoded once.
        entry->loadInto(sPicture, {false, true});
        entry->setEnabled(true);
        m_items.append(entry);
        changedFrom(Count());
        Refresh();
        return entry;
    });
}

std::shared_ptr<CTBButtonEl> CTBButtonCol::at(int Index) const
{
    return guarded(collectionModule, QStringLiteral("Item [Get]"), [&]() -> std::shared_ptr<CTBButtonEl> {
        const qint16 index = narrowed<qint16>(Index);
        if (SubScriptError(index))
            return nullptr;
        return m_items.at(index);
    });
}

qint32 CTBButtonCol::Count() const { return m_items.count(); }

void CTBButtonCol::Remove(int Index)
{
    guard(collectionModule, QStringLiteral("Remove"), [&] {
        const qint16 index = narrowed<qint16>(Index);
        if (SubScriptError(index))
            return;
        const auto keep = weak_from_this().lock();
        // The entry leaves with the place a layout at every notice would have given it.
        settle(index);
        const auto entry = m_items.at(index);
        entry->setPictureEnabled(quorvex::Picture());
        entry->setPictureLargeHilite(quorvex::Picture());
        entry->setPictureSmallEnabled(quorvex::Picture());
        entry->setPictureSmallHilite(quorvex::Picture());
        entry->setParentCollection(nullptr);
        m_items.take(index);
        changedFrom(index);
        Refresh();
    });
}

void CTBButtonCol::Clear()
{
    guard(collectionModule, QStringLiteral("Clear"), [&] {
        const auto keep = weak_from_this().lock();
        // A handler told of one removal may empty the list itself: stop when nothing is left.
        const qint32 times = Count();
        for (qint32 i = 0; i < times && Count() > 0; ++i)
            Remove(1);
    });
}

qint32 CTBButtonCol::TotalWidth() const
{
    settle(0);
    qint32 total = 0;
    for (const auto& entry : m_items)
        total += entry->Width();
    return total;
}

bool CTBButtonCol::SubScriptError(qint16 index) const
{
    if (InRange(index))
        return false;
    ReportError(ErrorCode::SubscriptOutOfRange, platformErrorDescription(ErrorCode::SubscriptOutOfRange),
                collectionModule, QStringLiteral("SubScriptError"));
    return true;
}

void CTBButtonCol::Refresh()
{
    if (!m_skipUpdate)
        Q_EMIT GoRefresh();
}

void CTBButtonCol::addSettler(const QObject* owner, Settler settler)
{
    removeSettler(owner);
    m_settlers.push_back({owner, std::move(settler)});
}

void CTBButtonCol::removeSettler(const QObject* owner)
{
    std::erase_if(m_settlers, [owner](const auto& s) { return s.owner == owner; });
}

void CTBButtonCol::settle(qint32 upTo) const
{
    for (const auto& s : m_settlers)
        s.settle(upTo);
}

void CTBButtonCol::changedFrom(qint32 position)
{
    for (auto& s : m_settlers)
        s.firstChanged = std::min(s.firstChanged, std::max<qint32>(1, position));
}

qint32 CTBButtonCol::takeFirstChanged(const QObject* owner)
{
    for (auto& s : m_settlers)
        if (s.owner == owner)
            return std::exchange(s.firstChanged, std::numeric_limits<qint32>::max());
    return 1;
}

void CTBButtonCol::append(std::shared_ptr<CTBButtonEl> entry)
{
    entry->setParentCollection(this);
    m_items.append(std::move(entry));
    changedFrom(Count());
}

} // namespace quorvex
