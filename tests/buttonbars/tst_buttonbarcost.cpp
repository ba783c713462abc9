// What a burst of button changes costs, and what one button's change shows anew.
#include "buttonbarfixture.h"

#include <quorvex/private/buttoncollection_p.h>
#include <quorvex/private/mousecapture_p.h>
#include <quorvex/private/text_p.h>
#include <quorvex/private/worksurface_p.h>
#include <quorvex/ribbonbar.h>
#include <quorvex/toolbar.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace quorvex;
using namespace quorvex::test;

namespace {

std::unique_ptr<ButtonBar> newBar(bool ribbon)
{
    std::unique_ptr<ButtonBar> bar;
    if (ribbon)
        bar = std::make_unique<RibbonBar>();
    else
        bar = std::make_unique<ToolBar>();
    bar->InitProperties();
    bar->resize(400, 10);
    return bar;
}

ButtonBarPrivate* priv(ButtonBar& bar) { return ButtonBarPrivate::get(&bar); }

// An icon whose pictures have a transparent border: drawn over what lies under them.
QByteArray borderedIcon(QColor colour) { return iconBytes({{32, 32, colour, true}, {16, 32, colour, true}}); }

enum class Kind { Tool, SmallTool, Ribbon };

// A bar of a dozen buttons with pictures: one with a drop-down part, one disabled, a separator.
std::unique_ptr<ButtonBar> barWithPictures(Kind kind, const QString& icon)
{
    std::unique_ptr<ButtonBar> bar;
    if (kind == Kind::Ribbon) {
        bar = std::make_unique<RibbonBar>();
    } else {
        auto tool = std::make_unique<ToolBar>();
        tool->setSmallIcons(kind == Kind::SmallTool);
        bar = std::move(tool);
    }
    bar->InitProperties();
    bar->resize(900, 10);
    auto buttons = bar->Buttons();
    for (int i = 0; i < 12; ++i) {
        const auto e = buttons->add(QStringLiteral("Button %1").arg(i + 1), icon);
        e->setDropDown(i == 2);
        e->setEnabled(i != 4);
        e->setIsSeparator(i == 6);
    }
    return bar;
}

QImage backImage(ButtonBar& bar) { return priv(bar)->surface->image().copy(); }

} // namespace

class TestButtonBarCost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { workSurface(); }
    void init() { MouseCapture::release(); }

    void burstOfButtonsIsLaidOutOnce_data();
    void burstOfButtonsIsLaidOutOnce();
    void removingFromTheEndLaysOutOnce_data();
    void removingFromTheEndLaysOutOnce();
    void hoverShowsOneButtonAnew_data();
    void hoverShowsOneButtonAnew();
    void secondRefreshShapesAndConvertsNothing_data();
    void secondRefreshShapesAndConvertsNothing();
    void changeShowsAsOnANewBar_data();
    void changeShowsAsOnANewBar();

private:
    PictureFiles m_files;
};

void TestButtonBarCost::burstOfButtonsIsLaidOutOnce_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("skipUpdate");
    QTest::newRow("tool bar") << false << false;
    QTest::newRow("tool bar, skipping updates") << false << true;
    QTest::newRow("ribbon bar") << true << false;
    QTest::newRow("ribbon bar, skipping updates") << true << true;
}

void TestButtonBarCost::burstOfButtonsIsLaidOutOnce()
{
    QFETCH(bool, ribbon);
    QFETCH(bool, skipUpdate);
    constexpr int n = 10000;
    auto bar = newBar(ribbon);
    bar->show();
    QApplication::processEvents();
    auto buttons = bar->Buttons();
    QSignalSpy notices(buttons.get(), &CTBButtonCol::GoRefresh);
    const int before = priv(*bar)->layoutRuns;

    CTBInternal::setSkipUpdate(*buttons, skipUpdate);
    std::vector<std::shared_ptr<CTBButtonEl>> kept;
    for (int i = 0; i < n; ++i)
        kept.push_back(buttons->add(QStringLiteral("Button")));
    CTBInternal::setSkipUpdate(*buttons, false);
    if (skipUpdate)
        bar->Refresh();
    // Every notice is still raised, three for each Add.
    QCOMPARE(notices.count(), skipUpdate ? 0 : 3 * n);
    // What a host reads right after the burst is laid out: the last button sits after all others.
    const int width = kept.front()->Width();
    QVERIFY(width > 0);
    QCOMPARE(kept.back()->Width(), width);
    QCOMPARE(CTBInternal::Left(*kept.back()), (n - 1) * width);
    QApplication::processEvents();
    // One layout for the burst (a refresh at every notice would be 3 n of them, each of n buttons).
    QVERIFY2(priv(*bar)->layoutRuns - before <= 3, qPrintable(QString::number(priv(*bar)->layoutRuns - before)));

    notices.clear();
    const int beforeClear = priv(*bar)->layoutRuns;
    CTBInternal::setSkipUpdate(*buttons, skipUpdate);
    buttons->Clear();
    CTBInternal::setSkipUpdate(*buttons, false);
    if (skipUpdate)
        bar->Refresh();
    QCOMPARE(notices.count(), skipUpdate ? 0 : n);
    QCOMPARE(buttons->Count(), 0);
    QApplication::processEvents();
    QVERIFY2(priv(*bar)->layoutRuns - beforeClear <= 3,
             qPrintable(QString::number(priv(*bar)->layoutRuns - beforeClear)));
    // Each button left from the front of the row, as a layout at each removal placed it; without
    // notices it kept its place.
    QCOMPARE(CTBInternal::Left(*kept.back()), skipUpdate ? (n - 1) * width : 0);
    QCOMPARE(kept.back()->Width(), width);
}

void TestButtonBarCost::removingFromTheEndLaysOutOnce_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("tool bar") << false;
    QTest::newRow("ribbon bar") << true;
}

// Removing the last button again and again, as a host empties a bar from the end, lays the row out
// once: the buttons before the removed one keep their places. Each removed button leaves with the
// place a layout at every removal gives it, also after a change before it moved it.
void TestButtonBarCost::removingFromTheEndLaysOutOnce()
{
    QFETCH(bool, ribbon);
    constexpr int n = 10000;
    auto bar = newBar(ribbon);
    bar->show();
    auto buttons = bar->Buttons();
    std::vector<std::shared_ptr<CTBButtonEl>> kept;
    for (int i = 0; i < n; ++i)
        kept.push_back(buttons->add(QStringLiteral("Button")));
    QApplication::processEvents();
    const int width = kept.front()->Width();
    const int before = priv(*bar)->layoutRuns;
    while (buttons->Count() > 2)
        buttons->Remove(buttons->Count());
    QVERIFY2(priv(*bar)->layoutRuns - before <= 3, qPrintable(QString::number(priv(*bar)->layoutRuns - before)));
    for (const int position : {3, 100, n})
        QCOMPARE(CTBInternal::Left(*kept[std::size_t(position - 1)]), (position - 1) * width);

    kept[0]->setIsSeparator(true);
    buttons->Remove(2);
    QVERIFY(kept[0]->Width() != width);
    QCOMPARE(CTBInternal::Left(*kept[1]), kept[0]->Width());
}

void TestButtonBarCost::hoverShowsOneButtonAnew_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("tool bar") << false;
    QTest::newRow("ribbon bar") << true;
}

void TestButtonBarCost::hoverShowsOneButtonAnew()
{
    QFETCH(bool, ribbon);
    auto bar = newBar(ribbon);
    for (int i = 0; i < 5; ++i)
        bar->Buttons()->add(QStringLiteral("Button %1").arg(i + 1));
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    QApplication::processEvents();
    Surface* surface = priv(*bar)->surface;
    QVERIFY(surface->pendingRegion().isEmpty());

    const ButtonRect second = *priv(*bar)->layout().at(2);
    Q_EMIT surface->MouseMove(0, 0, second.x + 5, 10);
    QCOMPARE(int(priv(*bar)->hoverIndex), 2);
    // The raised button alone is shown anew, not the bar.
    const QRegion pending = surface->pendingRegion();
    QVERIFY(!pending.isEmpty());
    QCOMPARE(pending.boundingRect(), second.rect(priv(*bar)->buttonHeight()));
    QCOMPARE(pixelOf(*bar, second.x, 5), highlight());
}

void TestButtonBarCost::secondRefreshShapesAndConvertsNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("tool bar") << Kind::Tool;
    QTest::newRow("tool bar, small pictures") << Kind::SmallTool;
    QTest::newRow("ribbon bar") << Kind::Ribbon;
}

void TestButtonBarCost::secondRefreshShapesAndConvertsNothing()
{
    QFETCH(Kind, kind);
    auto bar = barWithPictures(kind, m_files.write(QStringLiteral("bordered.ico"), borderedIcon(Qt::red)));
    bar->show();
    QApplication::processEvents();
    // The pointer rests on a button: its raised look (bold caption, highlighted picture) too.
    Q_EMIT priv(*bar)->surface->MouseMove(0, 0, priv(*bar)->layout().at(2)->x + 5, 10);
    bar->Refresh();
    const QImage first = backImage(*bar);
    const qint64 shapings = detail::textShapings();
    const qint64 pictures = priv(*bar)->surface->readyPicturesMade();
    QVERIFY(pictures > 0);

    bar->Refresh();
    QApplication::processEvents();
    // Each caption was shaped and each picture made ready once, by the first repaint.
    QCOMPARE(detail::textShapings(), shapings);
    QCOMPARE(priv(*bar)->surface->readyPicturesMade(), pictures);
    QCOMPARE(backImage(*bar), first);
}

void TestButtonBarCost::changeShowsAsOnANewBar_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("change");
    for (const QString& change :
         {QStringLiteral("caption"), QStringLiteral("bold italic font"), QStringLiteral("larger font"),
          QStringLiteral("picture"), QStringLiteral("small pictures")}) {
        QTest::addRow("tool bar, %s", qPrintable(change)) << Kind::Tool << change;
        QTest::addRow("ribbon bar, %s", qPrintable(change)) << Kind::Ribbon << change;
    }
}

void TestButtonBarCost::changeShowsAsOnANewBar()
{
    QFETCH(Kind, kind);
    QFETCH(QString, change);
    const QString icon = m_files.write(QStringLiteral("bordered.ico"), borderedIcon(Qt::red));
    const QString other = m_files.write(QStringLiteral("other.ico"), borderedIcon(Qt::darkGreen));
    const auto apply = [&](ButtonBar& bar) {
        const auto first = bar.Buttons()->at(1);
        QFont font = bar.controlFont();
        if (change == QLatin1String("caption"))
            CTBInternal::setCaption(*first, QStringLiteral("Another caption"));
        if (change == QLatin1String("bold italic font")) {
            // The ribbon measures its captions bold and draws them regular, the raised one bold.
            font.setBold(true);
            font.setItalic(true);
        }
        if (change == QLatin1String("larger font") && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 1.5);
        else if (change == QLatin1String("larger font"))
            font.setPixelSize(font.pixelSize() * 3 / 2);
        bar.setControlFont(font);
        if (change == QLatin1String("picture"))
            CTBInternal::LoadPictureFile(*first, other);
        if (change == QLatin1String("small pictures")) {
            if (auto* tool = qobject_cast<ToolBar*>(&bar))
                tool->setSmallIcons(true);
            else
                CTBInternal::LoadPictureFile(*first, QString());
        }
    };
    // A bar that drew everything once, then changes; and a new bar made as it ends.
    auto changed = barWithPictures(kind, icon);
    changed->show();
    QApplication::processEvents();
    const QImage before = backImage(*changed);
    apply(*changed);
    changed->Refresh();
    QApplication::processEvents();
    auto fresh = barWithPictures(kind, icon);
    apply(*fresh);
    fresh->show();
    fresh->Refresh();
    QApplication::processEvents();
    QVERIFY(backImage(*changed) != before);
    QCOMPARE(backImage(*changed), backImage(*fresh));
}

QTEST_MAIN(TestButtonBarCost)
#include "tst_buttonbarcost.moc"
