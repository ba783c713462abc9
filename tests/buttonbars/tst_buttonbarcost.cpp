// What a burst of button changes costs, and what one button's change shows anew.
#include "buttonbarfixture.h"

#include <quorvex/private/mousecapture_p.h>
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

} // namespace

class TestButtonBarCost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { workSurface(); }
    void init() { MouseCapture::release(); }

    void burstOfButtonsIsLaidOutOnce_data();
    void burstOfButtonsIsLaidOutOnce();
    void hoverShowsOneButtonAnew_data();
    void hoverShowsOneButtonAnew();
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

QTEST_MAIN(TestButtonBarCost)
#include "tst_buttonbarcost.moc"
