// The button bars against Qt's QToolBar of QToolButtons: a full repaint, a hover, and adding many
// buttons with icon files one by one (each shown) or in bulk (one repaint).
#include "benchratio.h"

#include <quorvex/buttoncollection.h>
#include <quorvex/private/buttonbar_p.h>
#include <quorvex/private/worksurface_p.h>
#include <quorvex/ribbonbar.h>
#include <quorvex/toolbar.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// A 32 × 32 icon file, the same for every button.
const QString& iconFile()
{
    // A function-local static, so the directory and the icon file in it outlive every benchmark.
    // QTemporaryDir removes the directory when it is destroyed at program exit.
    static QTemporaryDir dir;
    // The lambda runs only on the first call. Every later call, from setup or from a timed loop,
    // returns the same path without drawing or saving again.
    static const QString path = [] {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.fillRect(4, 4, 24, 24, QColor(0, 0, 160));
        p.fillRect(10, 10, 12, 12, QColor(255, 220, 0));
        p.end();
        const QString file = dir.filePath(QStringLiteral("button.ico"));
        image.save(file, "ICO");
        return file;
    }();
    return path;
}

// Wide enough that every button is visible.
int barWidth(int count, bool ribbon) { return count * (ribbon ? 80 : 51) + 10; }

// Builds a bar of count buttons, each with the icon file. The adds run with updates skipped, so
// the setup does not pay a repaint per button. The bar is then shown and refreshed, and pending
// events are handled, so a timed loop starts on a painted bar.
template<class Bar>
std::unique_ptr<Bar> shownBar(int count, bool smallIcons = false)
{
    auto bar = std::make_unique<Bar>();
    bar->InitProperties();
    // Compiled only when Bar is the tool bar; for a RibbonBar the smallIcons argument has no
    // effect.
    if constexpr (std::is_same_v<Bar, quorvex::ToolBar>)
        bar->setSmallIcons(smallIcons);
    bar->resize(barWidth(count, std::is_same_v<Bar, quorvex::RibbonBar>), 60);
    auto buttons = bar->Buttons();
    quorvex::CTBInternal::setSkipUpdate(*buttons, true);
    for (int i = 0; i < count; ++i)
        buttons->add(QStringLiteral("Button %1").arg(i + 1), iconFile());
    // Updates are turned back on before show, so the show and the following Refresh draw every
    // added button.
    quorvex::CTBInternal::setSkipUpdate(*buttons, false);
    bar->show();
    bar->Refresh();
    QApplication::processEvents();
    return bar;
}

// The QToolBar counterpart of shownBar. Small icons mean 16-pixel icons shown alone; otherwise
// 32-pixel icons with text under them. Here one QIcon is shared by every action, and the height
// comes from sizeHint.
std::unique_ptr<QToolBar> peerBar(int count, bool smallIcons)
{
    auto bar = std::make_unique<QToolBar>();
    bar->setIconSize(smallIcons ? QSize(16, 16) : QSize(32, 32));
    bar->setToolButtonStyle(smallIcons ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    const QIcon icon(iconFile());
    for (int i = 0; i < count; ++i)
        bar->addAction(icon, QStringLiteral("Button %1").arg(i + 1));
    bar->resize(count * 80 + 10, bar->sizeHint().height());
    bar->show();
    QApplication::processEvents();
    return bar;
}

// Applied to each paired benchmark, giving rows for 10 and 100 buttons that the summary reads as
// "/10" and "/100". Real time measures wall-clock time, not the CPU time of the benchmark thread.
void counts(benchmark::internal::Benchmark* b) { b->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime(); }

void ToolBar_Refresh(benchmark::State& state)
{
    const auto bar = shownBar<quorvex::ToolBar>(int(state.range(0)));
    for (auto _ : state)
        bar->Refresh();
}
// Registered with the counts, so this yields the rows ToolBar_Refresh/10 and ToolBar_Refresh/100.
BENCHMARK(ToolBar_Refresh)->Apply(counts);

void ToolBarSmall_Refresh(benchmark::State& state)
{
    const auto bar = shownBar<quorvex::ToolBar>(int(state.range(0)), true);
    for (auto _ : state)
        bar->Refresh();
}
BENCHMARK(ToolBarSmall_Refresh)->Apply(counts);

void RibbonBar_Refresh(benchmark::State& state)
{
    const auto bar = shownBar<quorvex::RibbonBar>(int(state.range(0)));
    for (auto _ : state)
        bar->Refresh();
}
BENCHMARK(RibbonBar_Refresh)->Apply(counts);

void QToolBar_Render(benchmark::State& state)
{
    const auto bar = peerBar(int(state.range(0)), false);
    // The QToolBar has no Refresh, so each iteration renders the whole bar into an offscreen
    // image. The image is allocated once, outside the loop, so its allocation is not timed.
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        bar->render(&image);
}
BENCHMARK(QToolBar_Render)->Apply(counts);

void QToolBarSmall_Render(benchmark::State& state)
{
    const auto bar = peerBar(int(state.range(0)), true);
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        bar->render(&image);
}
BENCHMARK(QToolBarSmall_Render)->Apply(counts);

// The pointer goes from one button to the next and back: two redrawn buttons per move.
void ToolBar_Hover(benchmark::State& state)
{
    const auto bar = shownBar<quorvex::ToolBar>(int(state.range(0)));
    // The bar's private surface is reached so that a mouse move can be emitted straight to it,
    // without going through the platform's event queue.
    auto* surface = quorvex::ButtonBarPrivate::get(bar.get())->surface;
    // Flips on every iteration, so the x coordinate alternates between 20 and 70 and each move
    // crosses from one button to the other.
    bool second = false;
    for (auto _ : state) {
        second = !second;
        Q_EMIT surface->MouseMove(0, 0, second ? 70.0 : 20.0, 10.0);
    }
}
BENCHMARK(ToolBar_Hover)->Apply(counts);

// Adding buttons with icon files to a shown bar: each Add repaints (live), or one repaint at
// the end (bulk).
void ToolBar_AddLive(benchmark::State& state)
{
    for (auto _ : state) {
        // The bar's construction and showing run inside the timed loop. Both benchmarks with a
        // built-in loop therefore include building a fresh empty bar, as their QToolBar
        // counterparts do.
        const auto bar = shownBar<quorvex::ToolBar>(0);
        bar->resize(800, 60);
        auto buttons = bar->Buttons();
        // Updates are not skipped here, so each add repaints the shown bar.
        for (int i = 0; i < state.range(0); ++i)
            buttons->add(QStringLiteral("Button"), iconFile());
    }
}
// Iterations is fixed at 2 so that each 1000-button run happens exactly twice.
BENCHMARK(ToolBar_AddLive)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void ToolBar_AddBulk(benchmark::State& state)
{
    for (auto _ : state) {
        const auto bar = shownBar<quorvex::ToolBar>(0);
        bar->resize(800, 60);
        auto buttons = bar->Buttons();
        // With updates skipped, the 1000 adds do no drawing. The single Refresh after re-enabling
        // updates draws them all at once.
        quorvex::CTBInternal::setSkipUpdate(*buttons, true);
        for (int i = 0; i < state.range(0); ++i)
            buttons->add(QStringLiteral("Button"), iconFile());
        quorvex::CTBInternal::setSkipUpdate(*buttons, false);
        bar->Refresh();
    }
}
// The summary reads the rows ToolBar_AddBulk/1000 and ToolBar_AddBulk/10000 that this registration
// produces.
const bool toolBarAddBulk = bench::registerGrowth("ToolBar_AddBulk", ToolBar_AddBulk, 1000, 2);

void QToolBar_AddActionLive(benchmark::State& state)
{
    const QIcon icon(iconFile());
    for (auto _ : state) {
        const auto bar = peerBar(0, false);
        bar->resize(800, 60);
        for (int i = 0; i < state.range(0); ++i) {
            // A new QIcon per file, as each button loads its own.
            bar->addAction(QIcon(iconFile()), QStringLiteral("Button"));
            // Activating the layout after each action makes the QToolBar lay out per add, which
            // matches the tool bar's repaint per add.
            bar->layout()->activate();
        }
    }
}
BENCHMARK(QToolBar_AddActionLive)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void QToolBar_AddActionsBulk(benchmark::State& state)
{
    for (auto _ : state) {
        const auto bar = peerBar(0, false);
        bar->resize(800, 60);
        QList<QAction*> actions;
        for (int i = 0; i < state.range(0); ++i)
            actions << new QAction(QIcon(iconFile()), QStringLiteral("Button"), bar.get());
        // One addActions call followed by one activate is the QToolBar counterpart of a single
        // bulk repaint.
        bar->addActions(actions);
        bar->layout()->activate();
    }
}
BENCHMARK(QToolBar_AddActionsBulk)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Adding n buttons by code to a shown bar and clearing them, each change notifying (skip 0) or
// under SkipUpdate with one Refresh at the end (skip 1); the bar is shown again after each.
template<class Bar>
void fillBar(Bar& bar, int n, bool skip)
{
    auto buttons = bar.Buttons();
    // When skip is false, every add notifies the bar. When it is true, nothing is drawn until the
    // Refresh below. Either way, updates end up re-enabled.
    quorvex::CTBInternal::setSkipUpdate(*buttons, skip);
    for (int i = 0; i < n; ++i)
        buttons->add(QStringLiteral("Button %1").arg(i + 1));
    quorvex::CTBInternal::setSkipUpdate(*buttons, false);
    // A Refresh is needed only after a skipped run, because the live run has already updated on
    // each add.
    if (skip)
        bar.Refresh();
    // Handles the pending paint events, so their cost is counted in both modes.
    QApplication::processEvents();
}

template<class Bar>
void clearBar(Bar& bar, bool skip)
{
    auto buttons = bar.Buttons();
    quorvex::CTBInternal::setSkipUpdate(*buttons, skip);
    buttons->Clear();
    quorvex::CTBInternal::setSkipUpdate(*buttons, false);
    if (skip)
        bar.Refresh();
    QApplication::processEvents();
}

template<class Bar>
void addButtons(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Building and showing the empty bar, and later destroying it, happen with timing paused.
        // Only fillBar, including its processEvents, is timed.
        auto bar = shownBar<Bar>(0);
        bar->resize(800, 60);
        QApplication::processEvents();
        state.ResumeTiming();
        fillBar(*bar, int(state.range(0)), state.range(1) != 0);
        state.PauseTiming();
        bar.reset();
        state.ResumeTiming();
    }
}

template<class Bar>
void clearButtons(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto bar = shownBar<Bar>(0);
        bar->resize(800, 60);
        // The bar is filled under SkipUpdate while timing is paused, so only the Clear in the
        // chosen mode is measured.
        fillBar(*bar, int(state.range(0)), true);
        state.ResumeTiming();
        clearBar(*bar, state.range(1) != 0);
        state.PauseTiming();
        bar.reset();
        state.ResumeTiming();
    }
}

void ToolBar_Add(benchmark::State& state) { addButtons<quorvex::ToolBar>(state); }
// The extra list {0, 1} adds the skip argument to each row. The summary reads rows such as
// ToolBar_Add/1000/0 and ToolBar_Add/10000/1.
const bool toolBarAdd = bench::registerGrowth("ToolBar_Add", ToolBar_Add, 1000, 40, {0, 1});
void ToolBar_Clear(benchmark::State& state) { clearButtons<quorvex::ToolBar>(state); }
const bool toolBarClear = bench::registerGrowth("ToolBar_Clear", ToolBar_Clear, 1000, 40, {0, 1});
void RibbonBar_Add(benchmark::State& state) { addButtons<quorvex::RibbonBar>(state); }
const bool ribbonBarAdd = bench::registerGrowth("RibbonBar_Add", RibbonBar_Add, 1000, 40, {0, 1});
void RibbonBar_Clear(benchmark::State& state) { clearButtons<quorvex::RibbonBar>(state); }
const bool ribbonBarClear = bench::registerGrowth("RibbonBar_Clear", RibbonBar_Clear, 1000, 40, {0, 1});

// Memory per button of a tool bar of n buttons, against a QToolBar of n actions built alike.
void ToolBar_Memory(benchmark::State& state)
{
    bench::measureBytesPerItem(state, [](int n) {
        // Unlike shownBar, this bar is never shown and gets no InitProperties call. It is only
        // resized and filled under SkipUpdate with one Refresh.
        auto bar = std::make_unique<quorvex::ToolBar>();
        bar->resize(800, 60);
        fillBar(*bar, n, true);
        return bar;
    });
}
BENCHMARK(ToolBar_Memory)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void QToolBar_Memory(benchmark::State& state)
{
    bench::measureBytesPerItem(state, [](int n) {
        auto peer = std::make_unique<QToolBar>();
        // The peer is given text-only actions, to match the icon-less buttons that fillBar adds.
        peer->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        for (int i = 0; i < n; ++i)
            peer->addAction(QStringLiteral("Button %1").arg(i + 1));
        peer->resize(800, 60);
        // Activating the layout makes the toolbar lay out its n actions before measurement, much
        // as the Refresh in fillBar does for the tool bar.
        peer->layout()->activate();
        return peer;
    });
}
BENCHMARK(QToolBar_Memory)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

// The summary receives the timings keyed by row name. Each printRatio call takes a label, the
// numerator row, the denominator row and a goal, which is passed as text.
const bool buttonBarSummary = bench::addSummary([](const bench::Timings& timings) {
    for (const char* n : {"10", "100"}) {
        const std::string count = n;
        // For example, with count "10" this compares ToolBar_Refresh/10 with QToolBar_Render/10
        // against a goal of at most a third.
        bench::printRatio(timings, "ToolBar Refresh/QToolBar " + count, "ToolBar_Refresh/" + count,
                          "QToolBar_Render/" + count, "<= 0.33");
        bench::printRatio(timings, "ToolBar small Refresh/QToolBar icon-only " + count, "ToolBarSmall_Refresh/" + count,
                          "QToolBarSmall_Render/" + count, "<= 0.33");
        bench::printRatio(timings, "RibbonBar Refresh/QToolBar " + count, "RibbonBar_Refresh/" + count,
                          "QToolBar_Render/" + count, "<= 0.33");
    }
    // Hover should barely depend on the button count: 100 buttons may cost at most 1.2 times as
    // much as 10.
    bench::printRatio(timings, "ToolBar hover 100/10", "ToolBar_Hover/100", "ToolBar_Hover/10", "<= 1.2");
    bench::printRatio(timings, "Add 1000 live/addAction with layout", "ToolBar_AddLive/1000",
                      "QToolBar_AddActionLive/1000", "<= 2");
    bench::printRatio(timings, "Add 1000 bulk/addActions", "ToolBar_AddBulk/1000", "QToolBar_AddActionsBulk/1000",
                      "<= 1");
    // Ten times the buttons at no more than ten times the time means the bulk add grows linearly.
    bench::printRatio(timings, "Add bulk 10000/1000", "ToolBar_AddBulk/10000", "ToolBar_AddBulk/1000",
                      "<= 10 (linear)");
    for (const char* bar : {"ToolBar", "RibbonBar"}) {
        for (const char* op : {"Add", "Clear"}) {
            for (const char* skip : {"0", "1"}) {
                const std::string name = std::string(bar) + "_" + op;
                // For example, bar "ToolBar", op "Clear" and skip "1" give the label "ToolBar
                // Clear under SkipUpdate 10000/1000", which compares ToolBar_Clear/10000/1 with
                // ToolBar_Clear/1000/1.
                const std::string mode = std::string(skip) == "1" ? " under SkipUpdate" : " live";
                bench::printRatio(timings, std::string(bar) + " " + op + mode + " 10000/1000", name + "/10000/" + skip,
                                  name + "/1000/" + skip, "<= 12 (linear)");
            }
        }
    }
    // The memory comparison has no goal; "reported" is passed in its place.
    bench::printMemory(timings, "ToolBar memory/QToolBar 10,000", "ToolBar_Memory/10000", "QToolBar_Memory/10000",
                       "reported");
});
