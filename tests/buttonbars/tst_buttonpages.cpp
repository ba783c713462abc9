/*
 * Tests the property pages that edit the buttons of a tool bar and a ribbon bar. Each test opens a
 * page on a fresh bar through Editing, with dialogs scripted by ScriptedDialogs. It then works the
 * page's controls or reads their state. The page edits a working copy of the bar's buttons, and
 * only ApplyChanges (or a confirmed Remove) writes that copy back to the bar. init() and cleanup()
 * compare the temporary-file count, so each picture copy made by the page or the bar must be gone
 * once Editing is destroyed.
 */
#include "buttonbarfixture.h"

#include <quorvex/private/buttonpages_p.h>
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/private/worksurface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/propertypage.h>
#include <quorvex/ribbonbar.h>
#include <quorvex/toolbar.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

/// A bar with a page open on it, dialogs scripted.
template<class Bar, class Page>
struct Editing
{
    // The bar is given its initial properties and a width before any page is opened on it.
    Editing()
    {
        bar->InitProperties();
        bar->resize(400, 10);
    }
    // Opening selects the bar on the page. The page reads the bar's buttons then, so buttons added
    // after open() are not shown.
    void open() { page->setSelectedControls({bar.get()}); }
    // The page is terminated before its members are destroyed. The members then go in reverse
    // order: page, bar, and last the dialogs, which were declared first so scripted answers stay
    // in place while the page shuts down.
    ~Editing() { page->Terminate(); }

    ScriptedDialogs dialogs;
    std::unique_ptr<Bar> bar = std::make_unique<Bar>();
    std::unique_ptr<Page> page = std::make_unique<Page>();
};

using ToolBarEditing = Editing<ToolBar, pagToolBar>;

// The controls a user can work, by name.
QStringList enabledControls(ButtonPage& page)
{
    // Only direct children that are buttons, line edits or scroll bars and are enabled are listed.
    // Control arrays share one object name, so each name is kept once, and the sort makes the
    // comparison independent of child order.
    QStringList names;
    for (QWidget* w : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QScrollBar*>(w))
            && w->isEnabled() && !names.contains(w->objectName()))
            names << w->objectName();
    names.sort();
    return names;
}

} // namespace

class TestButtonPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { workSurface(); }
    void init() { m_tempFiles = temporaryFileCount(); }
    void cleanup() { QCOMPARE(temporaryFileCount(), m_tempFiles); }

    void pagesByClassAndPlacesInTwips();
    void emptyBarLeavesOnlyAdd();
    void addEditApply();
    void applyRenewsNotifiesOnceKeepsTag();
    void applyFailureKeepsTheBar();
    void clearPictureSurvivesSaveAndLoad();
    void separatorTickBlanks();
    void removeAsksAndAppliesAtOnce_data();
    void removeAsksAndAppliesAtOnce();
    void cancelledFileDialogChangesNothing();
    void choosingAPictureShowsIt();
    void hiliteClearAsksWithALoneCR();
    void indexZeroEditsNothing();
    void ribbonPageShowsSmallPictures();

private:
    int m_tempFiles = 0;
};

void TestButtonPages::pagesByClassAndPlacesInTwips()
{
    // Pages are looked up by class name, and the caller owns the returned pages, which are deleted
    // at the end.
    const QList<PropertyPage*> toolbar = createPropertyPages(QStringLiteral("Quorvex.ToolBar"));
    const QList<PropertyPage*> ribbon = createPropertyPages(QStringLiteral("Quorvex.RibbonBar"));
    QCOMPARE(toolbar.size(), 1);
    QCOMPARE(ribbon.size(), 1);
    QCOMPARE(toolbar.constFirst()->Caption(), QStringLiteral("Toolbar"));
    QCOMPARE(ribbon.constFirst()->Caption(), QStringLiteral("Ribbonbar"));
    auto* page = qobject_cast<pagToolBar*>(toolbar.constFirst());
    QVERIFY(page);
    // Geometry is given in twips and compared after conversion to pixels by twipsToPixelRect.
    QCOMPARE(page->cmdAdd->geometry(), twipsToPixelRect(3120, 240, 855, 375));
    QCOMPARE(page->cmdChangePictureHilite[1]->geometry(), twipsToPixelRect(2640, 2160, 300, 300));
    // The tool bar page's change-picture button shows three 0xB7 characters, the ribbon page's
    // two.
    QCOMPARE(page->cmdChangePicture[0]->text(), QString(3, QChar(0xB7)));
    QCOMPARE(page->lbl1[4]->text(), QStringLiteral("Picture Hilite"));
    auto* rpage = qobject_cast<pagRibbonBar*>(ribbon.constFirst());
    QCOMPARE(rpage->cmdChangePicture[0]->text(), QString(2, QChar(0xB7)));
    QCOMPARE(rpage->chkSeparator->geometry(), twipsToPixelRect(4200, 1560, 1335, 255));
    // The ribbon page has no third picture box, while the tool bar page uses picIcon[2] for the
    // hilite picture.
    QCOMPARE(rpage->picIcon[2], nullptr);
    qDeleteAll(toolbar);
    qDeleteAll(ribbon);
}

// With no buttons, the index reads 0 and Add is the only control enabled. Merely opening the page
// does not mark it changed.
void TestButtonPages::emptyBarLeavesOnlyAdd()
{
    ToolBarEditing e;
    e.open();
    QCOMPARE(e.page->txtIndex->text(), QStringLiteral("0"));
    QCOMPARE(enabledControls(*e.page), QStringList{QStringLiteral("cmdAdd")});
    QVERIFY(!e.page->Changed());
}

void TestButtonPages::addEditApply()
{
    ErrorRecorder errors;
    ToolBarEditing e;
    e.open();
    // Add works on the working copy. It marks the page changed and selects the new button (index
    // 1), while the bar itself stays empty until ApplyChanges.
    e.page->cmdAdd->click();
    QVERIFY(e.page->Changed());
    QCOMPARE(e.page->txtIndex->text(), QStringLiteral("1"));
    e.page->txtCaption->setText(QStringLiteral("Print"));
    e.page->txtToolTip->setText(QStringLiteral("Prints"));
    QCOMPARE(e.bar->Buttons()->Count(), 0);
    e.page->ApplyChanges();
    const auto buttons = e.bar->Buttons();
    QCOMPARE(buttons->Count(), 1);
    QCOMPARE(buttons->at(1)->Caption(), QStringLiteral("Print"));
    QCOMPARE(buttons->at(1)->ToolTipText(), QStringLiteral("Prints"));
    QVERIFY(buttons->at(1)->Enabled());
    QVERIFY(buttons->at(1)->Picture().isEmpty());
    // Editing goes on after applying.
    e.page->txtCaption->setText(QStringLiteral("Print all"));
    e.page->ApplyChanges();
    QCOMPARE(e.bar->Buttons()->at(1)->Caption(), QStringLiteral("Print all"));
    QVERIFY(errors.reports.isEmpty());
}

// Applying replaces the bar's entries with new objects. The tag set directly on the entry is
// carried over, the picture gets a new private copy holding the same bytes, and the bar announces
// the change once.
void TestButtonPages::applyRenewsNotifiesOnceKeepsTag()
{
    PictureFiles files;
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"), files.icon())->setTag(QStringLiteral("kept"));
    e.bar->Buttons()->add(QStringLiteral("b"));
    e.open();
    const auto oldFirst = e.bar->Buttons()->at(1);
    QSignalSpy notices(e.bar.get(), &ButtonBar::propertyChanged);
    e.page->ApplyChanges();
    QCOMPARE(notices.count(), 1);
    const auto first = e.bar->Buttons()->at(1);
    QVERIFY(first != oldFirst);
    QCOMPARE(first->Tag(), QStringLiteral("kept"));
    QVERIFY(CTBInternal::PictureFile(*first) != CTBInternal::PictureFile(*oldFirst));
    QCOMPARE(CTBInternal::GetByteArray(*first, false), twoSizeIcon());
    QCOMPARE(e.bar->Buttons()->Count(), 2);
}

void TestButtonPages::applyFailureKeepsTheBar()
{
    PictureFiles files;
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"));
    e.bar->Buttons()->add(QStringLiteral("b"));
    e.open();
    // The user gives the second button a picture; its private copy then turns into something
    // that is no picture.
    e.page->HScroll->setValue(2);
    e.dialogs.filesToOpen.enqueue(files.icon());
    e.page->cmdChangePicture[0]->click();
    QFile copy(CTBInternal::PictureFile(*e.page->workingCopy()->at(2)));
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(QByteArray("\0\0\1\0", 4) + QByteArray(" no icon here"));
    copy.close();
    ErrorRecorder errors;
    QSignalSpy notices(e.bar.get(), &ButtonBar::propertyChanged);
    e.page->ApplyChanges();
    // The save fails with the invalid-picture number, reported under pagToolBar.Save. The bar
    // keeps both original buttons, still notifies once, and is not left with updates skipped.
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("pagToolBar.Save:-2147221447")});
    QCOMPARE(e.bar->Buttons()->Count(), 2);
    QCOMPARE(e.bar->Buttons()->at(2)->Caption(), QStringLiteral("b"));
    QCOMPARE(notices.count(), 1);
    QVERIFY(!CTBInternal::SkipUpdate(*e.bar->Buttons()));
}

void TestButtonPages::clearPictureSurvivesSaveAndLoad()
{
    PictureFiles files;
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"), files.icon());
    e.open();
    // The Yes answer confirms clearing the normal picture (cmdChangePicture[1]). The hilite
    // picture in picIcon[2] is left as it was.
    e.dialogs.answers.enqueue(MsgBox::Yes);
    e.page->cmdChangePicture[1]->click();
    QCOMPARE(e.dialogs.messages, QStringList{QStringLiteral("Do you wish to clear this image?")});
    QVERIFY(e.page->picIcon[0]->picture().isEmpty());
    QVERIFY(!e.page->picIcon[2]->picture().isEmpty());
    e.page->ApplyChanges();
    // A write-and-read round trip through a PropertyBag keeps the cleared normal picture as one
    // zero byte and the hilite picture as the icon's bytes.
    PropertyBag bag;
    e.bar->WriteProperties(bag);
    ToolBar copy;
    copy.ReadProperties(bag);
    QVERIFY(CTBInternal::PictureEnabled(*copy.Buttons()->at(1)).isEmpty());
    QCOMPARE(CTBInternal::GetByteArray(*copy.Buttons()->at(1), false), QByteArray(1, '\0'));
    QCOMPARE(CTBInternal::GetByteArray(*copy.Buttons()->at(1), true), twoSizeIcon());
}

void TestButtonPages::separatorTickBlanks()
{
    PictureFiles files;
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"), files.icon())->setToolTipText(QStringLiteral("tip"));
    e.open();
    // Ticking the separator box blanks the caption, tool tip and both pictures. It leaves only the
    // scroll bar, separator, Add and Remove enabled.
    e.page->chkSeparator->click();
    QCOMPARE(e.page->txtCaption->text(), QString());
    QCOMPARE(e.page->txtToolTip->text(), QString());
    QVERIFY(e.page->picIcon[0]->picture().isEmpty());
    QVERIFY(e.page->picIcon[2]->picture().isEmpty());
    QCOMPARE(enabledControls(*e.page),
             (QStringList{QStringLiteral("HScroll"), QStringLiteral("chkSeparator"), QStringLiteral("cmdAdd"),
                          QStringLiteral("cmdRemove")}));
    QVERIFY(e.page->Changed());
    e.page->ApplyChanges();
    const auto b = e.bar->Buttons()->at(1);
    QVERIFY(b->IsSeparator());
    QVERIFY(CTBInternal::PictureEnabled(*b).isEmpty());
    QVERIFY(CTBInternal::PictureFile(*b).isEmpty());
    QCOMPARE(b->Caption(), QString());
    // Unticking gives the editing back.
    e.page->chkSeparator->click();
    QVERIFY(e.page->txtCaption->isEnabled());
}

void TestButtonPages::removeAsksAndAppliesAtOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(MsgBox::Yes);
    QTest::newRow("no") << int(MsgBox::No);
}

// Remove asks first. On Yes, the pending caption edit of button 1 is applied together with the
// removal of button 2, and the index falls back to 1. On No, the bar keeps both buttons and the
// edit is not applied.
void TestButtonPages::removeAsksAndAppliesAtOnce()
{
    QFETCH(int, answer);
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"));
    e.bar->Buttons()->add(QStringLiteral("b"));
    e.open();
    // A pending edit of the first button goes to the bar with the removal of the second.
    e.page->txtCaption->setText(QStringLiteral("edited"));
    e.page->HScroll->setValue(2);
    e.dialogs.answers.enqueue(answer);
    e.page->cmdRemove->click();
    QCOMPARE(e.dialogs.messages, QStringList{QStringLiteral("Do you wish to delete this item?")});
    if (answer == MsgBox::Yes) {
        QCOMPARE(e.bar->Buttons()->Count(), 1);
        QCOMPARE(e.bar->Buttons()->at(1)->Caption(), QStringLiteral("edited"));
        QCOMPARE(e.page->txtIndex->text(), QStringLiteral("1"));
    } else {
        QCOMPARE(e.bar->Buttons()->Count(), 2);
        QCOMPARE(e.bar->Buttons()->at(1)->Caption(), QStringLiteral("a"));
    }
}

void TestButtonPages::cancelledFileDialogChangesNothing()
{
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"));
    e.open();
    // With no file queued, the scripted dialog counts as cancelled. The options it was opened with
    // are still recorded and checked below.
    e.page->cmdChangePicture[0]->click();
    QCOMPARE(e.dialogs.fileDialogs.size(), 1);
    const FileDialogOptions options = e.dialogs.fileDialogs.constFirst();
    QCOMPARE(options.flags, 0x81004);
    QCOMPARE(options.filter, QStringLiteral("Icons (*.ico)|*.ico"));
    QCOMPARE(options.defaultExt, QStringLiteral("ico"));
    QCOMPARE(options.fileName, QStringLiteral("*.ico"));
    QCOMPARE(options.filterIndex, 0);
    // A cancelled dialog does not beep, mark the page changed or give the button a picture file.
    QVERIFY(!e.page->Changed());
    QCOMPARE(e.dialogs.beeps, 0);
    QVERIFY(CTBInternal::PictureFile(*e.page->workingCopy()->at(1)).isEmpty());
}

void TestButtonPages::choosingAPictureShowsIt()
{
    PictureFiles files;
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"));
    e.open();
    e.dialogs.filesToOpen.enqueue(files.icon());
    e.page->cmdChangePicture[0]->click();
    QVERIFY(e.page->Changed());
    // Choosing the icon fills the 32-pixel boxes picIcon[0] and picIcon[1] and the 16-pixel
    // Image1[0].
    QCOMPARE(e.page->picIcon[0]->picture().size(), QSize(32, 32));
    QCOMPARE(e.page->Image1[0]->picture().size(), QSize(16, 16));
    QCOMPARE(e.page->picIcon[1]->picture().size(), QSize(32, 32));
    // A file that is no picture is reported under the handler's name.
    ErrorRecorder errors;
    e.dialogs.filesToOpen.enqueue(
        files.write(QStringLiteral("bad.ico"), QByteArray("\0\0\1\0", 4) + QByteArray(" nothing")));
    e.page->cmdChangePictureHilite[0]->click();
    // The same invalid-picture number is reported here under the name of the hilite click handler.
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("pagToolBar.cmdChangePictureHilite_Click:-2147221447")});
}

void TestButtonPages::hiliteClearAsksWithALoneCR()
{
    PictureFiles files;
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"), files.icon());
    e.open();
    e.dialogs.answers.enqueue(MsgBox::No);
    e.page->cmdChangePictureHilite[1]->click();
    // The question has a lone carriage return, with no line feed, between its two sentences.
    QCOMPARE(
        e.dialogs.messages,
        QStringList{QStringLiteral("The images will be set to the normal picture and small picture above, if "
                                   "they exist.\rThey pictures will be cleared otherwise. Do you wish to continue?")});
    // Even the No answer leaves the page marked changed. The hilite picture is kept until the
    // second click is answered Yes, which clears both the box and the working copy's hilite file.
    QVERIFY(e.page->Changed());
    QVERIFY(!e.page->picIcon[2]->picture().isEmpty());
    e.dialogs.answers.enqueue(MsgBox::Yes);
    e.page->cmdChangePictureHilite[1]->click();
    QVERIFY(e.page->picIcon[2]->picture().isEmpty());
    QVERIFY(CTBInternal::HilitePictureFile(*e.page->workingCopy()->at(1)).isEmpty());
}

void TestButtonPages::indexZeroEditsNothing()
{
    ToolBarEditing e;
    e.bar->Buttons()->add(QStringLiteral("a"));
    e.open();
    e.dialogs.answers.enqueue(MsgBox::Yes);
    // Removing the only button applies at once, so both the bar and the index go to 0.
    e.page->cmdRemove->click();
    QCOMPARE(e.bar->Buttons()->Count(), 0);
    QCOMPARE(e.page->txtIndex->text(), QStringLiteral("0"));
    // Nothing is shown: no edit lands anywhere, and there is nothing to remove.
    ErrorRecorder errors;
    // With index 0, no button is shown, so the typed caption lands nowhere. The working copy stays
    // empty, Remove is disabled, and nothing is reported.
    e.page->txtCaption->setText(QStringLiteral("lost?"));
    QCOMPARE(e.page->workingCopy()->Count(), 0);
    QVERIFY(!e.page->cmdRemove->isEnabled());
    QCOMPARE(enabledControls(*e.page), QStringList{QStringLiteral("cmdAdd")});
    QVERIFY(errors.reports.isEmpty());
}

void TestButtonPages::ribbonPageShowsSmallPictures()
{
    PictureFiles files;
    Editing<RibbonBar, pagRibbonBar> e;
    e.bar->Buttons()->add(QStringLiteral("a"), files.icon());
    e.open();
    // The ribbon page shows the icon's 16-pixel blue image in its first picture box. Its working
    // copy keeps no hilite file, and applying still stores the icon's bytes as the normal picture.
    QCOMPARE(e.page->picIcon[0]->picture().size(), QSize(16, 16));
    QCOMPARE(e.page->picIcon[0]->picture().image().pixelColor(3, 3), QColor(Qt::blue));
    QVERIFY(CTBInternal::HilitePictureFile(*e.page->workingCopy()->at(1)).isEmpty());
    e.page->ApplyChanges();
    QCOMPARE(CTBInternal::GetByteArray(*e.bar->Buttons()->at(1), false), twoSizeIcon());
}

QUORVEX_TEST_MAIN(TestButtonPages)
#include "tst_buttonpages.moc"
