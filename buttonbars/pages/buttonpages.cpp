// The "Toolbar" and "Ribbonbar" property pages: a working copy of the buttons, edited and
// written back when applied.
#include "buttonpages_p.h"

#include <quorvex/errors.h>
#include <quorvex/itemlist.h>
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/private/pagehelpers_p.h>

#include <QSignalBlocker>
#include <QVariant>

#include <algorithm>

namespace quorvex {

namespace {

// Runs during static initialisation, so both controls' page factories are registered before any
// page is asked for.
const bool registered = [] {
    registerPropertyPages(QStringLiteral("Quorvex.ToolBar"), {[] { return new pagToolBar; }});
    registerPropertyPages(QStringLiteral("Quorvex.RibbonBar"), {[] { return new pagRibbonBar; }});
    return true;
}();

// Used to build the browse buttons' captions: three dots on the larger tool page button, two on
// the smaller ribbon one.
const QChar middleDot(0xB7);
constexpr int yesNoQuestion = MsgBox::YesNo + MsgBox::Question;

// Names a widget and places it in twips, returning the same pointer so the creation and placement
// fit in one expression.
template<class W>
W* placed(W* widget, const QString& name, double left, double top, double width, double height)
{
    widget->setObjectName(name);
    moveTwips(widget, left, top, width, height);
    return widget;
}

Label* label(QWidget* page, const QString& caption, double left, double top, double width, double height)
{
    auto* l = placed(new Label(page), QStringLiteral("lbl1"), left, top, width, height);
    l->setCaption(caption);
    return l;
}

Image* pictureView(QWidget* page, const QString& name, double left, double top, double side)
{
    auto* view = new Image(page);
    view->setStretch(true);
    view->setBorderStyle(1);
    return placed(view, name, left, top, side, side);
}

CommandButton* button(QWidget* page, const QString& name, const QString& caption, double left, double top, double width,
                      double height)
{
    return placed(new CommandButton(caption, page), name, left, top, width, height);
}

CheckBox* checkBox(QWidget* page, const QString& name, const QString& caption, double top)
{
    auto* box = placed(new CheckBox(page), name, 4200, top, 1335, 255);
    box->setCaption(caption);
    return box;
}

} // namespace

// hilite chooses the tool page: large, small and highlighted picture views and a taller page;
// without it only the two small pictures are shown. Every editing control starts disabled until
// LoadItems finds buttons.
ButtonPage::ButtonPage(const QString& name, const QString& caption, bool hilite, QWidget* parent)
    : PropertyPage(caption, parent)
    , m_hilite(hilite)
    , m_working(std::make_shared<CTBButtonCol>())
{
    setObjectName(name);
    lbl1[0] = label(this, QStringLiteral("Index"), 240, 240, 855, 300);
    lbl1[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtIndex = placed(new Label(this), QStringLiteral("txtIndex"), 1200, 240, 615, 300);
    txtIndex->setBorderStyle(1);
    txtIndex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtIndex->setCaption(QStringLiteral("0"));
    HScroll = placed(new HScrollBar(this), QStringLiteral("HScroll"), 1800, 240, 375, 300);
    HScroll->setMax(0);
    HScroll->setEnabled(false);
    cmdAdd = button(this, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 3120, 240, 855, 375);
    cmdRemove = button(this, QStringLiteral("cmdRemove"), QStringLiteral("Remove"), 3120, 720, 855, 375);
    cmdRemove->setEnabled(false);
    lbl1[1] = label(this, QStringLiteral("Caption"), 240, 600, 855, 300);
    txtCaption = placed(new LineTextBox(this), QStringLiteral("txtCaption"), 1200, 600, 1695, 300);
    lbl1[2] = label(this, QStringLiteral("ToolTipText"), 240, 960, 855, 300);
    txtToolTip = placed(new LineTextBox(this), QStringLiteral("txtToolTip"), 1200, 960, 1695, 300);
    if (hilite) {
        lbl1[3] = label(this, QStringLiteral("Picture"), 240, 1320, 855, 225);
        picIcon[0] = pictureView(this, QStringLiteral("picIcon"), 1200, 1320, 540);
        // Both views share one object name; the array index, not the name, tells them apart.
        picIcon[1] = pictureView(this, QStringLiteral("picIcon"), 1800, 1320, 540);
        Image1[0] = pictureView(this, QStringLiteral("Image1"), 2400, 1560, 300);
        Image1[1] = pictureView(this, QStringLiteral("Image1"), 2760, 1560, 300);
        cmdChangePicture[0] = button(this, QStringLiteral("cmdChangePicture"), QString(3, middleDot), 3120, 1560, 300,
                                     300);
        cmdChangePicture[1] = button(this, QStringLiteral("cmdChangePicture"), QStringLiteral("X"), 3480, 1560, 300,
                                     300);
        lbl1[4] = label(this, QStringLiteral("Picture Hilite"), 240, 1920, 855, 540);
        lbl1[4]->setWordWrap(true);
        picIcon[2] = pictureView(this, QStringLiteral("picIcon"), 1200, 1920, 540);
        Image2 = pictureView(this, QStringLiteral("Image2"), 1800, 2160, 300);
        cmdChangePictureHilite[0] = button(this, QStringLiteral("cmdChangePictureHilite"), QString(3, middleDot), 2280,
                                           2160, 300, 300);
        cmdChangePictureHilite[1] = button(this, QStringLiteral("cmdChangePictureHilite"), QStringLiteral("X"), 2640,
                                           2160, 300, 300);
        chkEnabled = checkBox(this, QStringLiteral("chkEnabled"), QStringLiteral("Enabled"), 1320);
        chkDropDown = checkBox(this, QStringLiteral("chkDropDown"), QStringLiteral("DropDown"), 1680);
        chkSeparator = checkBox(this, QStringLiteral("chkSeparator"), QStringLiteral("IsSeparator"), 2040);
        resize(twipsToPixelRect(0, 0, 5700, 2700).size());
    } else {
        lbl1[3] = label(this, QStringLiteral("Picture"), 240, 1440, 855, 225);
        picIcon[0] = pictureView(this, QStringLiteral("picIcon"), 1200, 1440, 300);
        picIcon[1] = pictureView(this, QStringLiteral("picIcon"), 1560, 1440, 300);
        cmdChangePicture[0] = button(this, QStringLiteral("cmdChangePicture"), QString(2, middleDot), 1920, 1440, 240,
                                     240);
        cmdChangePicture[1] = button(this, QStringLiteral("cmdChangePicture"), QStringLiteral("X"), 2280, 1440, 240,
                                     240);
        chkEnabled = checkBox(this, QStringLiteral("chkEnabled"), QStringLiteral("Enabled"), 840);
        chkDropDown = checkBox(this, QStringLiteral("chkDropDown"), QStringLiteral("DropDown"), 1200);
        chkSeparator = checkBox(this, QStringLiteral("chkSeparator"), QStringLiteral("IsSeparator"), 1560);
        resize(twipsToPixelRect(0, 0, 5700, 2100).size());
    }
    // The hilite-only widgets are null on the ribbon page, so they are disabled separately below
    // behind null checks.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtCaption, txtToolTip, chkEnabled, chkDropDown, chkSeparator,
                                         cmdChangePicture[0], cmdChangePicture[1], lbl1[1], lbl1[2], lbl1[3]})
        w->setEnabled(false);
    for (CommandButton* b : cmdChangePictureHilite)
        if (b)
            b->setEnabled(false);
    if (lbl1[4])
        lbl1[4]->setEnabled(false);

    // "PropertyPage_Initialize": the file must exist, no read-only box, long names; a cancel is
    // no error.
    Dialog1.flags = 0x81004;
    Dialog1.cancelError = false;

    // Each handler runs through handle under its own name, so errors it raises are delivered under
    // that name.
    connect(HScroll, &HScrollBar::Change, this, [this] { handle("HScroll_Change", [this] { HScroll_Change(); }); });
    connect(txtCaption, &LineTextBox::Change, this,
            [this] { handle("txtCaption_Change", [this] { txtCaption_Change(); }); });
    connect(txtToolTip, &LineTextBox::Change, this,
            [this] { handle("txtToolTip_Change", [this] { txtToolTip_Change(); }); });
    connect(chkEnabled, &CheckBox::Click, this, [this] { handle("chkEnabled_Click", [this] { chkEnabled_Click(); }); });
    connect(chkDropDown, &CheckBox::Click, this,
            [this] { handle("chkDropDown_Click", [this] { chkDropDown_Click(); }); });
    connect(chkSeparator, &CheckBox::Click, this,
            [this] { handle("chkSeparator_Click", [this] { chkSeparator_Click(); }); });
    connect(cmdAdd, &CommandButton::Click, this, [this] { handle("cmdAdd_Click", [this] { cmdAdd_Click(); }); });
    connect(cmdRemove, &CommandButton::Click, this,
            [this] { handle("cmdRemove_Click", [this] { cmdRemove_Click(); }); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdChangePicture[i], &CommandButton::Click, this,
                [this, i] { handle("cmdChangePicture_Click", [this, i] { cmdChangePicture_Click(i); }); });
        if (cmdChangePictureHilite[i])
            connect(cmdChangePictureHilite[i], &CommandButton::Click, this, [this, i] {
                handle("cmdChangePictureHilite_Click", [this, i] { cmdChangePictureHilite_Click(i); });
            });
    }
}

template<typename Body>
void ButtonPage::handle(const char* name, Body&& body)
{
    pages::deliver(this, QString::fromLatin1(name), std::forward<Body>(body));
}

// Only the first selected control is edited; its "Buttons" collection becomes the target and is
// copied into the working collection at once.
void ButtonPage::SelectionChanged()
{
    handle("PropertyPage_SelectionChanged", [this] {
        const QList<QObject*> controls = SelectedControls();
        if (controls.isEmpty() || !controls.constFirst())
            raiseError(ErrorCode::ObjectNotSet);
        // The target is whatever the control hands out by the name "Buttons".
        auto* buttons = controls.constFirst()->property("Buttons").value<CTBButtonCol*>();
        if (!buttons)
            raiseError(ErrorCode::ObjectNotSet);
        m_target = sharedCollection(buttons);
        LoadItems();
    });
}

void ButtonPage::ApplyChanges() { Save(); }

// Clears the working copy with notifications suspended so that no GoRefresh is raised, then lets
// go of the target collection.
void ButtonPage::Terminate()
{
    handle("PropertyPage_Terminate", [this] {
        CTBInternal::setSkipUpdate(*m_working, true);
        m_working->Clear();
        CTBInternal::setSkipUpdate(*m_working, false);
        m_target.reset();
    });
}

void ButtonPage::LoadItems()
{
    handle("LoadItems", [this] {
        // Filling the page is no edit of the user's: nothing here marks the page changed.
        m_loading = true;
        txtIndex->setCaption(QStringLiteral("0"));
        chkEnabled->setValue(1);
        // Suspends notifications while the working copy is emptied and refilled, one entry at a
        // time.
        CTBInternal::setSkipUpdate(*m_working, true);
        m_working->Clear();
        if (m_target) {
            for (const auto& source : CTBInternal::entries(*m_target)) {
                const auto copy = m_working->add(QString());
                if (!copy)
                    raiseError(ErrorCode::ObjectNotSet);
                CTBInternal::setCaption(*copy, source->Caption());
                copy->setDropDown(source->DropDown());
                copy->setEnabled(source->Enabled());
                copy->setIsSeparator(source->IsSeparator());
                copy->setTag(source->Tag());
                // The host's menu is no part of the page; it stays with its button.
                copy->setMenu(source->menu());
                copy->setToolTipText(source->ToolTipText());
                copy->setWidth(source->Width());
                // The copy belongs to the working collection, not to the bar it was copied from.
                CTBInternal::setParentCollection(*copy, m_working.get());
                // Own copies of the same files, so the bar's may go without harm.
                CTBInternal::LoadPictureFile(*copy, CTBInternal::PictureFile(*source));
                if (m_hilite)
                    CTBInternal::LoadHilitePictureFile(*copy, CTBInternal::HilitePictureFile(*source));
            }
        }
        CTBInternal::setSkipUpdate(*m_working, false);
        InitControls();
        // LoadButton(0) blanks the fields before the scroll bar moves to the first button, which
        // is then shown.
        if (m_working->Count() != 0) {
            LoadButton(0);
            HScroll->setValue(1);
            LoadButton(1);
        } else {
            txtIndex->setCaption(QStringLiteral("0"));
        }
    });
}

void ButtonPage::InitControls()
{
    handle("InitControls", [this] {
        // Qt keeps a value inside the range as it changes: that is no choice of the user's, and
        // whoever needs a button shown shows it.
        {
            // Blocking the scroll bar's signals keeps a range change from running HScroll_Change
            // and loading a button.
            const QSignalBlocker quiet(HScroll);
            HScroll->setMin(1);
            HScroll->setMax(m_working->Count());
        }
        EnableControls(m_working->Count() != 0);
    });
}

void ButtonPage::EnableControls(bool b)
{
    // The hilite-only widgets are null on the ribbon page, hence the null test in the loop.
    handle("EnableControls", [this, b] {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lbl1[1], lbl1[2], lbl1[3], lbl1[4], txtCaption, txtToolTip, cmdChangePicture[0], cmdChangePicture[1],
                 cmdChangePictureHilite[0], cmdChangePictureHilite[1], chkEnabled, chkDropDown})
            if (w)
                w->setEnabled(b);
        // The separator box and the scroll bar follow the button count, not b, so they stay usable
        // while a separator greys the other fields.
        const bool any = m_working->Count() != 0;
        chkSeparator->setEnabled(any);
        HScroll->setEnabled(any);
        lbl1[0]->setEnabled(HScroll->isEnabled());
    });
}

// Reads the index back from the index label: the empty caption that LoadButton(0) writes gives 0,
// and "3" gives 3.
qint16 ButtonPage::CurIndex() const
{
    bool ok = false;
    const int value = txtIndex->text().toInt(&ok);
    return ok ? narrowed<qint16>(value) : qint16(0);
}

// Null when no button is shown, so every edit handler that uses it does nothing then.
std::shared_ptr<CTBButtonEl> ButtonPage::current() const
{
    const qint16 index = CurIndex();
    if (index <= 0 || index > m_working->Count())
        return nullptr;
    // The index is 1-based: index 3 is the snapshot's element 2.
    return CTBInternal::entries(*m_working)[std::size_t(index) - 1];
}

// A null button blanks every view. The ribbon page shows the small pictures in its two views; the
// tool page shows all six.
void ButtonPage::showPictures(const CTBButtonEl* b)
{
    const auto show = [](Image* view, const Picture& picture) {
        if (view)
            view->setPicture(picture);
    };
    if (m_hilite) {
        show(picIcon[0], b ? CTBInternal::PictureEnabled(*b) : Picture());
        show(picIcon[1], b ? CTBInternal::PictureDisabled(*b) : Picture());
        show(picIcon[2], b ? CTBInternal::PictureLargeHilite(*b) : Picture());
        show(Image1[0], b ? CTBInternal::PictureSmallEnabled(*b) : Picture());
        show(Image1[1], b ? CTBInternal::PictureSmallDisabled(*b) : Picture());
        show(Image2, b ? CTBInternal::PictureSmallHilite(*b) : Picture());
    } else {
        show(picIcon[0], b ? CTBInternal::PictureSmallEnabled(*b) : Picture());
        show(picIcon[1], b ? CTBInternal::PictureSmallDisabled(*b) : Picture());
    }
}

// Position 0 means no button is shown; positions past Count raise a subscript error.
void ButtonPage::LoadButton(qint16 i)
{
    handle("LoadButton", [this, i] {
        m_loading = true;
        if (i == 0) {
            showPictures(nullptr);
            txtIndex->setCaption(QString());
            txtCaption->setText(QString());
            txtToolTip->setText(QString());
            chkEnabled->setValue(1);
            // Nothing is shown to remove.
            cmdRemove->setEnabled(false);
            return;
        }
        if (i > m_working->Count())
            raiseError(ErrorCode::SubscriptOutOfRange);
        const auto b = CTBInternal::entries(*m_working)[std::size_t(i) - 1];
        txtIndex->setCaption(QString::number(i));
        txtCaption->setText(b->Caption());
        txtToolTip->setText(b->ToolTipText());
        showPictures(b.get());
        chkEnabled->setValue(b->Enabled() ? 1 : 0);
        chkDropDown->setValue(b->DropDown() ? 1 : 0);
        chkSeparator->setValue(b->IsSeparator() ? 1 : 0);
        cmdRemove->setEnabled(m_working->Count() != 0);
        // Cleared only after a button is shown, so changes raised while the fields were being
        // filled are not taken as the user's edits.
        m_loading = false;
    });
}

// Edits raised while the page is filling its fields do not mark the page changed.
void ButtonPage::markChanged()
{
    if (!m_loading)
        setChanged(true);
}

void ButtonPage::HScroll_Change()
{
    // Keeps the value within 0 to Count before it is narrowed for LoadButton.
    const qint32 value = std::clamp<qint32>(HScroll->value(), 0, m_working->Count());
    LoadButton(qint16(value));
}

void ButtonPage::txtCaption_Change()
{
    markChanged();
    if (const auto b = current())
        CTBInternal::setCaption(*b, txtCaption->Text());
}

void ButtonPage::txtToolTip_Change()
{
    markChanged();
    if (const auto b = current())
        b->setToolTipText(txtToolTip->Text());
}

void ButtonPage::chkEnabled_Click()
{
    markChanged();
    if (const auto b = current())
        b->setEnabled(chkEnabled->Value() == 1);
}

void ButtonPage::chkDropDown_Click()
{
    markChanged();
    if (const auto b = current())
        b->setDropDown(chkDropDown->Value() == 1);
}

// Unticking only re-enables the fields. Ticking a box the user clicked strips pictures, files,
// caption, tooltip and drop-down, then reloads the button so the fields show the bare separator.
void ButtonPage::chkSeparator_Click()
{
    markChanged();
    const auto b = current();
    if (!b)
        return;
    const bool ticked = chkSeparator->Value() == 1;
    b->setIsSeparator(ticked);
    if (!ticked) {
        EnableControls(m_working->Count() != 0);
        return;
    }
    // Showing a separator leaves it as it is; ticking the box makes the button a bare separator.
    if (!m_loading) {
        CTBInternal::setPictureEnabled(*b, Picture());
        CTBInternal::setPictureSmallEnabled(*b, Picture());
        if (m_hilite) {
            CTBInternal::setPictureLargeHilite(*b, Picture());
            CTBInternal::setPictureSmallHilite(*b, Picture());
        }
        CTBInternal::dropPictureFile(*b, false);
        CTBInternal::dropPictureFile(*b, true);
        CTBInternal::setCaption(*b, QString());
        b->setToolTipText(QString());
        b->setDropDown(false);
        LoadButton(CurIndex());
    }
    // Greys the editing fields; the separator box stays live so the tick can be undone.
    EnableControls(false);
}

void ButtonPage::cmdAdd_Click()
{
    // Adds to the working copy only; the bar sees the new button when the page is applied.
    if (!m_working->add(QString()))
        raiseError(ErrorCode::ObjectNotSet);
    InitControls();
    // When the bar already sits at the new maximum, the new last button is loaded directly;
    // otherwise moving the bar goes through HScroll_Change, which loads it.
    if (HScroll->value() == HScroll->maximum())
        LoadButton(qint16(HScroll->maximum()));
    else
        HScroll->setValue(HScroll->maximum());
    // Shows a new button as enabled and not a separator in its boxes.
    chkEnabled->setValue(1);
    chkSeparator->setValue(0);
    setChanged(true);
}

// Asks before deleting; an answer other than Yes leaves the buttons and the page unchanged.
void ButtonPage::cmdRemove_Click()
{
    if (dialogs().messageBox(QStringLiteral("Do you wish to delete this item?"), yesNoQuestion,
                             QStringLiteral("Delete?"))
        != MsgBox::Yes)
        return;
    Remove(CurIndex());
    setChanged(true);
}

// Removing writes to the bar at once: the working copy is saved to the target and then reloaded
// from it, without waiting for the page to be applied.
void ButtonPage::Remove(qint16 index)
{
    handle("Remove", [this, index] {
        // With no button shown there is nothing to remove.
        if (index <= 0)
            return;
        m_working->Remove(index);
        LoadButton(0);
        Save();
        LoadItems();
    });
}

// Works on a copy of Dialog1, so the icon settings made here do not change its stored options; an
// empty path means nothing was chosen.
QString ButtonPage::askIconFile()
{
    FileDialogOptions options = Dialog1;
    options.defaultExt = QStringLiteral("ico");
    options.fileName = QStringLiteral("*.ico");
    options.filter = QStringLiteral("Icons (*.ico)|*.ico");
    options.filterIndex = 0;
    return dialogs().openFile(options);
}

// Index 0 browses for an icon file; index 1 asks before clearing the normal pictures.
void ButtonPage::cmdChangePicture_Click(int index)
{
    const auto b = current();
    if (index == 0) {
        const QString path = askIconFile();
        if (path.isEmpty() || !b)
            return;
        CTBInternal::LoadPictureFile(*b, path);
        showPictures(b.get());
        setChanged(true);
        return;
    }
    // Clears only the enabled large and small pictures and the normal file copy; the page is
    // marked changed whatever the answer.
    if (dialogs().messageBox(QStringLiteral("Do you wish to clear this image?"), yesNoQuestion,
                             QStringLiteral("Clear?"))
            == MsgBox::Yes
        && b) {
        CTBInternal::setPictureEnabled(*b, Picture());
        CTBInternal::setPictureSmallEnabled(*b, Picture());
        CTBInternal::dropPictureFile(*b, false);
        showPictures(b.get());
    }
    setChanged(true);
}

// The same as cmdChangePicture_Click for the highlighted large and small pictures and the
// highlighted file copy.
void ButtonPage::cmdChangePictureHilite_Click(int index)
{
    const auto b = current();
    if (index == 0) {
        const QString path = askIconFile();
        if (path.isEmpty() || !b)
            return;
        CTBInternal::LoadHilitePictureFile(*b, path);
        showPictures(b.get());
        setChanged(true);
        return;
    }
    const QString prompt = QStringLiteral(
                               "The images will be set to the normal picture and small picture above, if they exist.")
        + QChar(13) + QStringLiteral("They pictures will be cleared otherwise. Do you wish to continue?");
    if (dialogs().messageBox(prompt, yesNoQuestion, QStringLiteral("Clear?")) == MsgBox::Yes && b) {
        CTBInternal::setPictureLargeHilite(*b, Picture());
        CTBInternal::setPictureSmallHilite(*b, Picture());
        CTBInternal::dropPictureFile(*b, true);
        showPictures(b.get());
    }
    setChanged(true);
}

// Rebuilds the target's buttons from the working copy. Each new button loads its own copy of the
// picture files, so the working copy can be cleared later without harm to the bar.
void ButtonPage::Save()
{
    // A local copy of the shared pointer keeps the same collection, and keeps it alive, for the
    // closing Refresh after the handler has run.
    const auto target = m_target;
    handle("Save", [this, &target] {
        if (!target)
            raiseError(ErrorCode::ObjectNotSet);
        // The new buttons are made aside: a failure leaves the bar's buttons as they were.
        std::vector<std::shared_ptr<CTBButtonEl>> fresh;
        for (const auto& source : CTBInternal::entries(*m_working)) {
            auto b = std::make_shared<CTBButtonEl>();
            CTBInternal::setCaption(*b, source->Caption());
            CTBInternal::LoadPictureFile(*b, CTBInternal::PictureFile(*source));
            if (m_hilite)
                CTBInternal::LoadHilitePictureFile(*b, CTBInternal::HilitePictureFile(*source));
            b->setToolTipText(source->ToolTipText());
            b->setTag(source->Tag());
            b->setMenu(source->menu());
            b->setEnabled(source->Enabled());
            b->setDropDown(source->DropDown());
            b->setIsSeparator(source->IsSeparator());
            fresh.push_back(std::move(b));
        }
        // Suspends notifications so the clear and the appends raise no GoRefresh of their own.
        CTBInternal::setSkipUpdate(*target, true);
        target->Clear();
        for (auto& b : fresh)
            CTBInternal::append(*target, std::move(b));
    });
    // The bar hears of the apply once, whatever happened.
    if (target) {
        // Runs outside the handler, so notifications are switched back on and the bar refreshes
        // even after a failure inside it.
        CTBInternal::setSkipUpdate(*target, false);
        CTBInternal::Refresh(*target);
    }
}

// The tool bar page shows the highlighted and large pictures as well.
pagToolBar::pagToolBar(QWidget* parent)
    : ButtonPage(QStringLiteral("pagToolBar"), QStringLiteral("Toolbar"), true, parent)
{
}

// The ribbon bar page shows only the normal small pictures.
pagRibbonBar::pagRibbonBar(QWidget* parent)
    : ButtonPage(QStringLiteral("pagRibbonBar"), QStringLiteral("Ribbonbar"), false, parent)
{
}

} // namespace quorvex
