// Layout and growth of the option and check lists against Qt's own way of showing a widget per
// item: radio buttons in an exclusive button group, or check boxes, in a QGridLayout of a
// QGroupBox (scrolled by a QScrollArea for the options).
#include "benchratio.h"

#include <quorvex/checklist.h>
#include <quorvex/listcollections.h>
#include <quorvex/optionlist.h>
#include <quorvex/propertybag.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>
#include <string>

namespace {

// The resize loops alternate between the two widths. Images are sized to the larger one, so either
// width fits.
constexpr int kWidths[2] = {300, 340};
constexpr int kHeight = 240;

// Gives captions such as "Item 1". The callers start i at 1, so the lists and the peers show the
// same captions.
QString caption(int i) { return QStringLiteral("Item %1").arg(i); }

// The list is shown before its items are added, so every add happens on a visible control. Pending
// events are handled once at the end.
template<typename List>
std::unique_ptr<List> shownList(int items, int columns)
{
    auto list = std::make_unique<List>();
    list->InitProperties();
    list->setColumns(columns);
    list->resize(kWidths[0], kHeight);
    list->show();
    for (int i = 1; i <= items; ++i)
        list->ListItems()->addItem(caption(i));
    QApplication::processEvents();
    return list;
}

/// The peer: a group box with a grid of one widget per item, newspaper columns.
template<typename Button>
struct Peer
{
    // The items are placed down each column, then into the next. perColumn is a ceiling division:
    // 1000 items in 10 columns give 100 per column, and 7 items in 3 columns give 3. Item 4 of
    // those 7 (i = 3) therefore lands in row 0 of column 1.
    Peer(int items, int columns, bool scrolled)
    {
        box = new QGroupBox(QStringLiteral("Caption"));
        grid = new QGridLayout(box);
        const int perColumn = (items + columns - 1) / columns;
        for (int i = 0; i < items; ++i)
            add(i, perColumn);
        // When scrolled, the scroll area takes ownership of the box and becomes the top widget.
        // Otherwise owned holds the box directly. Either way the box and its grid's widgets are
        // destroyed with the Peer.
        if (scrolled) {
            area = std::make_unique<QScrollArea>();
            area->setWidgetResizable(true);
            area->setWidget(box);
            top = area.get();
        } else {
            owned.reset(box);
            top = box;
        }
        // The top widget starts at the narrower width, so the first alternating resize changes it.
        top->resize(kWidths[0], kHeight);
        top->show();
        QApplication::processEvents();
    }
    // The perColumn value is supplied by the caller. The Add benchmarks pass the full item count,
    // which puts every widget in column 0, one per row.
    void add(int i, int perColumn)
    {
        // Made without a parent, as a grid's widgets are: the grid adopts it.
        auto* b = new Button(caption(i + 1));
        if constexpr (std::is_same_v<Button, QRadioButton>)
            group.addButton(b);
        grid->addWidget(b, i % perColumn, i / perColumn);
    }
    QGroupBox* box;
    QGridLayout* grid;
    // Only radio buttons are added to the group; for check boxes it stays empty.
    QButtonGroup group;
    std::unique_ptr<QScrollArea> area;
    std::unique_ptr<QGroupBox> owned;
    // Points to the scroll area or to the box, whichever is outermost. The benchmarks resize and
    // render through it.
    QWidget* top;
};

void layoutArgs(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Every item moves: two widths alternate, then the control is rendered.
template<typename List>
void layoutAndRender(benchmark::State& state, int columns)
{
    const auto list = shownList<List>(int(state.range(0)), columns);
    QImage image(QSize(kWidths[1], kHeight), QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        // Because turn is incremented first, the widths go 340, 300, 340, and so on. Since the
        // list starts at 300, every resize changes the width and moves every item.
        list->resize(kWidths[++turn % 2], kHeight);
        list->render(&image);
    }
}

template<typename Button>
void peerLayoutAndRender(benchmark::State& state, int columns, bool scrolled)
{
    Peer<Button> peer(int(state.range(0)), columns, scrolled);
    QImage image(QSize(kWidths[1], kHeight), QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        peer.top->resize(kWidths[++turn % 2], kHeight);
        peer.top->render(&image);
    }
}

// The option list uses one column and is compared with the scrolled radio-button peer; the check
// list uses ten columns and is compared with an unscrolled grid of check boxes.
void OptionList_LayoutRender(benchmark::State& state) { layoutAndRender<quorvex::OptionList>(state, 1); }
BENCHMARK(OptionList_LayoutRender)->Apply(layoutArgs);
void PeerOptions_LayoutRender(benchmark::State& state) { peerLayoutAndRender<QRadioButton>(state, 1, true); }
BENCHMARK(PeerOptions_LayoutRender)->Apply(layoutArgs);
void CheckList_LayoutRender(benchmark::State& state) { layoutAndRender<quorvex::CheckList>(state, 10); }
BENCHMARK(CheckList_LayoutRender)->Apply(layoutArgs);
void PeerChecks_LayoutRender(benchmark::State& state) { peerLayoutAndRender<QCheckBox>(state, 10, false); }
BENCHMARK(PeerChecks_LayoutRender)->Apply(layoutArgs);

// Both counts with the same iterations: the rows whose cost should not grow with the items, and
// the peer's relayout beside them (the linear rows go through registerGrowth).
void growthArgs(benchmark::internal::Benchmark* b)
{
    // Two fixed iterations per count keep the 10,000-item rows affordable. The summary compares
    // the 1000 and 10,000 rows of each benchmark.
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
}

// Adding one by one to a fresh control (its counter starts at 1 each time).
template<typename List>
void addToFreshList(benchmark::State& state)
{
    // Construction, InitProperties and show happen with timing paused. Only the adds are timed,
    // and the list is destroyed while timing is paused.
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<List>();
        list->InitProperties();
        list->resize(kWidths[0], kHeight);
        list->show();
        const auto items = list->ListItems();
        state.ResumeTiming();
        for (int i = 1; i <= state.range(0); ++i)
            items->addItem(caption(i));
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
void OptionList_Add(benchmark::State& state) { addToFreshList<quorvex::OptionList>(state); }
const bool optionListAdd = bench::registerGrowth("OptionList_Add", OptionList_Add, 1000, 2);

void PeerOptions_Add(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The peer starts empty, with zero items and one column. Each add passes the full count as
        // perColumn, so every button lands in its own row of column 0.
        auto peer = std::make_unique<Peer<QRadioButton>>(0, 1, true);
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i)
            peer->add(i, int(state.range(0)));
        QApplication::processEvents(); // the grid lays out once the event loop runs
        state.PauseTiming();
        peer.reset();
        state.ResumeTiming();
    }
}
// The peer grows faster than linearly (each button shown activates the grid): one round.
void peerGrowthArgs(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}
BENCHMARK(PeerOptions_Add)->Apply(peerGrowthArgs);

void CheckList_Add(benchmark::State& state) { addToFreshList<quorvex::CheckList>(state); }
const bool checkListAdd = bench::registerGrowth("CheckList_Add", CheckList_Add, 1000, 2);

void PeerChecks_Add(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto peer = std::make_unique<Peer<QCheckBox>>(0, 1, false);
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i)
            peer->add(i, int(state.range(0)));
        QApplication::processEvents();
        state.PauseTiming();
        peer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PeerChecks_Add)->Apply(peerGrowthArgs);

// A click on a box in view: the box, its item and the layout it orders.
void CheckList_Click(benchmark::State& state)
{
    // Finds the first item's check box among the children named "chkItem" by its "Index" property.
    // Each click toggles that box, so the iterations alternate between checked and unchecked.
    const auto list = shownList<quorvex::CheckList>(int(state.range(0)), 1);
    QCheckBox* first = nullptr;
    for (QCheckBox* box : list->findChildren<QCheckBox*>(QStringLiteral("chkItem")))
        if (box->property("Index").toInt() == 1)
            first = box;
    for (auto _ : state)
        first->click();
}
// 16,000 items against 1000 checks whether a click's cost depends on the items that are out of
// view.
BENCHMARK(CheckList_Click)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A repaint of a long option list: laid out, then drawn.
void OptionList_Repaint(benchmark::State& state)
{
    const auto list = shownList<quorvex::OptionList>(int(state.range(0)), 1);
    QImage image(list->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Refresh lays the list out, and render then draws it into an image the size of the list.
        list->Refresh();
        list->render(&image);
    }
}
// 32,767 is the largest count used here. The summary expects its repaint to cost at most 1.5 times
// that of 1000 items.
BENCHMARK(OptionList_Repaint)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Dragging a window edge: each resize lays out.
void OptionList_Resize(benchmark::State& state)
{
    // Three columns, with resizing only and no render, so each iteration measures the layout a
    // resize triggers.
    const auto list = shownList<quorvex::OptionList>(int(state.range(0)), 3);
    int turn = 0;
    for (auto _ : state)
        list->resize(kWidths[++turn % 2], kHeight);
}
BENCHMARK(OptionList_Resize)->Apply(growthArgs);

// Memory: the resident set a list of n items adds, per item, against the peer built the same way.
void memoryArgs(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

void OptionList_Memory(benchmark::State& state)
{
    // The lambda returns the list so that it stays alive while measureBytesPerItem samples it. The
    // peers are built by the same constructor the other peer benchmarks use.
    bench::measureBytesPerItem(state, [](int n) { return shownList<quorvex::OptionList>(n, 1); });
}
BENCHMARK(OptionList_Memory)->Apply(memoryArgs);
void PeerOptions_Memory(benchmark::State& state)
{
    bench::measureBytesPerItem(state, [](int n) { return std::make_unique<Peer<QRadioButton>>(n, 1, true); });
}
BENCHMARK(PeerOptions_Memory)->Apply(memoryArgs);
void CheckList_Memory(benchmark::State& state)
{
    bench::measureBytesPerItem(state, [](int n) { return shownList<quorvex::CheckList>(n, 10); });
}
BENCHMARK(CheckList_Memory)->Apply(memoryArgs);
void PeerChecks_Memory(benchmark::State& state)
{
    bench::measureBytesPerItem(state, [](int n) { return std::make_unique<Peer<QCheckBox>>(n, 10, false); });
}
BENCHMARK(PeerChecks_Memory)->Apply(memoryArgs);

void OptionList_BagRead(benchmark::State& state)
{
    // The source list's properties are written to the bag once, outside the loop. Each timed
    // ReadProperties then loads the same n items into a fresh, shown list that had no
    // InitProperties.
    const auto source = shownList<quorvex::OptionList>(int(state.range(0)), 1);
    quorvex::PropertyBag bag;
    source->WriteProperties(bag);
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<quorvex::OptionList>();
        list->resize(kWidths[0], kHeight);
        list->show();
        state.ResumeTiming();
        list->ReadProperties(bag);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
const bool optionListBagRead = bench::registerGrowth("OptionList_BagRead", OptionList_BagRead, 1000, 2);

template<typename List>
void relayout(benchmark::State& state, int columns)
{
    // A Refresh with no size change, so the rows measure a relayout at a fixed width.
    const auto list = shownList<List>(int(state.range(0)), columns);
    for (auto _ : state)
        list->Refresh();
}
void OptionList_Refresh(benchmark::State& state) { relayout<quorvex::OptionList>(state, 3); }
BENCHMARK(OptionList_Refresh)->Apply(growthArgs);
// The check list uses 100 columns here, against 3 for the option list.
void CheckList_Refresh(benchmark::State& state) { relayout<quorvex::CheckList>(state, 100); }
BENCHMARK(CheckList_Refresh)->Apply(growthArgs);

void PeerOptions_Relayout(benchmark::State& state)
{
    // Each resize of the scroll area makes the grid of n radio buttons lay out again at the new
    // width.
    Peer<QRadioButton> peer(int(state.range(0)), 3, true);
    int turn = 0;
    for (auto _ : state)
        peer.top->resize(kWidths[++turn % 2], kHeight);
}
BENCHMARK(PeerOptions_Relayout)->Apply(growthArgs);

void OptionList_TopRowStep(benchmark::State& state)
{
    const auto list = shownList<quorvex::OptionList>(int(state.range(0)), 3);
    QImage image(list->size(), QImage::Format_ARGB32_Premultiplied);
    int row = 1;
    for (auto _ : state) {
        // Alternates between top rows 2 and 1, starting with 2 because row begins at 1, so every
        // iteration scrolls by one row.
        row = row == 1 ? 2 : 1;
        list->setTopRow(row);
        list->render(&image);
    }
}
BENCHMARK(OptionList_TopRowStep)->Apply(growthArgs);

void PeerOptions_ScrollStep(benchmark::State& state)
{
    Peer<QRadioButton> peer(int(state.range(0)), 3, true);
    QImage image(peer.top->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Alternates the vertical scroll position between 20 and 0 pixels, starting at 20.
        step = step == 0 ? 20 : 0;
        peer.area->verticalScrollBar()->setValue(step);
        peer.top->render(&image);
    }
}
BENCHMARK(PeerOptions_ScrollStep)->Apply(growthArgs);

template<typename List>
void clearList(benchmark::State& state, int columns)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The list is built and filled with timing paused, so only Clear is timed.
        auto list = shownList<List>(int(state.range(0)), columns);
        state.ResumeTiming();
        list->ListItems()->Clear();
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
void OptionList_Clear(benchmark::State& state) { clearList<quorvex::OptionList>(state, 3); }
const bool optionListClear = bench::registerGrowth("OptionList_Clear", OptionList_Clear, 1000, 2);
void CheckList_Clear(benchmark::State& state) { clearList<quorvex::CheckList>(state, 100); }
const bool checkListClear = bench::registerGrowth("CheckList_Clear", CheckList_Clear, 1000, 2);

} // namespace

const bool listsSummary = bench::addSummary([](const bench::Timings& timings) {
    for (const char* n : {"100", "1000"}) {
        // The goal tightens with size: at 100 items the list may match the peer, while at 1000 it
        // must take no more than half its time.
        const std::string goal = std::string(n) == "1000" ? "<= 0.5" : "<= 1";
        bench::printRatio(timings, std::string("OptionList layout+render/peer ") + n,
                          std::string("OptionList_LayoutRender/") + n, std::string("PeerOptions_LayoutRender/") + n,
                          goal);
        bench::printRatio(timings, std::string("CheckList layout+render/peer ") + n,
                          std::string("CheckList_LayoutRender/") + n, std::string("PeerChecks_LayoutRender/") + n,
                          goal);
    }
    // Adding one by one is linear, and 10,000 adds cost no more than the peer's fill.
    for (const std::string list : {"OptionList", "CheckList"}) {
        // Maps each list to its peer's row prefix, for example "CheckList" to "PeerChecks".
        const std::string peer = list == "OptionList" ? "PeerOptions" : "PeerChecks";
        // Growth from 1000 to 10,000 items at no more than 12 times allows some overhead above
        // strictly linear growth.
        bench::printGrowth(timings, list + "_Add", 1000, 10000, "<= 12");
        bench::printGrowth(timings, peer + "_Add", 1000, 10000, "reported");
        bench::printRatio(timings, list + " Add 10,000/peer fill", list + "_Add/10000", peer + "_Add/10000", "<= 1");
    }
    // What is out of view costs nothing: a click, a repaint, a resize.
    bench::printGrowth(timings, "CheckList_Click", 1000, 16000, "<= 1.5");
    bench::printGrowth(timings, "OptionList_Repaint", 1000, 32767, "<= 1.5");
    bench::printGrowth(timings, "OptionList_Resize", 1000, 10000, "<= 1.5");
    // At 10,000 items, a resize of the option list should cost no more than the peer's relayout at
    // the same widths.
    bench::printRatio(timings, "OptionList resize/peer 10,000", "OptionList_Resize/10000", "PeerOptions_Relayout/10000",
                      "<= 1");
    bench::printMemory(timings, "OptionList memory/radio buttons 10,000", "OptionList_Memory/10000",
                       "PeerOptions_Memory/10000", "<= 0.5");
    bench::printMemory(timings, "CheckList memory/check boxes 10,000", "CheckList_Memory/10000",
                       "PeerChecks_Memory/10000", "<= 0.5");
    // Each of these rows comes from growthArgs or registerGrowth and must grow no more than
    // tenfold from 1000 to 10,000 items.
    for (const char* name : {"OptionList_BagRead", "OptionList_Refresh", "CheckList_Refresh", "OptionList_TopRowStep",
                             "OptionList_Clear", "CheckList_Clear"})
        bench::printGrowth(timings, name, 1000, 10000, "<= 10");
    // The peer's relayout and scroll rows have no goal; they are printed for comparison only.
    for (const char* name : {"PeerOptions_Relayout", "PeerOptions_ScrollStep"})
        bench::printGrowth(timings, name, 1000, 10000, "reported");
});
