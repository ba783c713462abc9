// Moves of the PickList against two QListWidgets configured as its lists, doing the same take
// and append in the same order.
#include "benchratio.h"

#include <quorvex/picklist.h>
#include <quorvex/private/childcontrols_p.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>

#include <memory>
#include <string>
#include <unordered_set>

namespace {

// Entry counts for every picklist benchmark. The growth rows compare the 10000 run with the 1000
// run, so linear work would give a ratio near 10 against the goal of 14.
constexpr int kSizes[] = {1000, 10000};

// Registers one run per size. Each run's name becomes "Name/1000" or "Name/10000", which are the
// keys the summary looks up. All runs are in milliseconds of real time.
void addSizes(benchmark::internal::Benchmark* b)
{
    for (int size : kSizes)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

std::unique_ptr<quorvex::PickList> shownPickList(int entries)
{
    auto list = std::make_unique<quorvex::PickList>();
    list->setMultiSelect(2);
    list->resize(400, 300);
    // Every entry goes into list 0; list 1 starts empty.
    for (int i = 0; i < entries; ++i)
        list->AddItem(0, QStringLiteral("Entry %1").arg(i));
    // The pick list is shown and pending events are handled here, so its first layout and paint
    // happen before any timed loop.
    list->show();
    QApplication::processEvents();
    return list;
}

// Finds a child button by its object name. The benchmarks rely on children named "cmdAll(0)",
// "cmdAll(1)" and "cmdSingle(0)".
QAbstractButton* button(quorvex::PickList& list, const char* name)
{
    return list.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// Side 0 gives "List1"; any other value gives "List2". The result is passed to highlightTenth,
// which takes a QListWidget*, so ListBox must derive from it.
quorvex::ListBox* listBox(quorvex::PickList& list, int side)
{
    return list.findChild<quorvex::ListBox*>(side == 0 ? QStringLiteral("List1") : QStringLiteral("List2"));
}

/// Two lists as the pick list's: extended selection, uniform item sizes, 400 × 300 between them.
struct Peer
{
    QWidget window;
    // Both lists are children of window, which deletes them.
    QListWidget* lists[2];
    explicit Peer(int entries)
    {
        window.resize(400, 300);
        for (int side = 0; side < 2; ++side) {
            lists[side] = new QListWidget(&window);
            lists[side]->setSelectionMode(QAbstractItemView::ExtendedSelection);
            lists[side]->setUniformItemSizes(true);
            // The left list sits at x 0 and the right at x 216, each 183 wide and 300 tall inside
            // the 400 × 300 window.
            lists[side]->setGeometry(side * 216, 0, 183, 300);
        }
        for (int i = 0; i < entries; ++i)
            lists[0]->addItem(QStringLiteral("Entry %1").arg(i));
        window.show();
        QApplication::processEvents();
    }
    // Takes items from the end, so no later rows shift, and appends each taken item to the target.
    // The order therefore reverses: A, B, C arrive as C, B, A.
    void moveAll(int from)
    {
        QListWidget* source = lists[from];
        QListWidget* target = lists[1 - from];
        for (int n = source->count(); n >= 1; --n)
            target->addItem(source->takeItem(n - 1));
    }
    // Walks backwards, so removing row b leaves the indices of the rows still to visit unchanged.
    void moveHighlighted(int from)
    {
        QListWidget* source = lists[from];
        QListWidget* target = lists[1 - from];
        for (int b = source->count() - 1; b >= 0; --b)
            if (source->item(b)->isSelected())
                target->addItem(source->takeItem(b));
    }
};

/// Highlights one range of a tenth of the entries, as Shift+click makes it.
void highlightTenth(QListWidget* list)
{
    const int count = list->count();
    // With 1000 entries, first is 333 and the range is rows 333 to 432, which is 100 items.
    // ClearAndSelect drops any earlier selection.
    const int first = count / 3;
    const QItemSelection range(list->model()->index(first, 0), list->model()->index(first + count / 10 - 1, 0));
    list->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void PickList_MoveAll(benchmark::State& state)
{
    const auto list = shownPickList(int(state.range(0)));
    int from = 0;
    // The two buttons alternate, so every iteration moves the full set of entries back across.
    for (auto _ : state) {
        button(*list, from == 0 ? "cmdAll(0)" : "cmdAll(1)")->click();
        from = 1 - from;
    }
}
BENCHMARK(PickList_MoveAll)->Apply(addSizes);

void Peer_MoveAll(benchmark::State& state)
{
    Peer peer(int(state.range(0)));
    int from = 0;
    for (auto _ : state) {
        peer.moveAll(from);
        from = 1 - from;
    }
}
BENCHMARK(Peer_MoveAll)->Apply(addSizes);

void PickList_MoveHighlighted(benchmark::State& state)
{
    const auto list = shownPickList(int(state.range(0)));
    for (auto _ : state) {
        // The reset is untimed: cmdAll(1) brings everything back to the first list, and a tenth is
        // then highlighted. Only the single move is timed.
        state.PauseTiming();
        button(*list, "cmdAll(1)")->click();
        highlightTenth(listBox(*list, 0));
        state.ResumeTiming();
        button(*list, "cmdSingle(0)")->click();
    }
}
BENCHMARK(PickList_MoveHighlighted)->Apply(addSizes);

void Peer_MoveHighlighted(benchmark::State& state)
{
    Peer peer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Mirrors the pick list's reset: everything returns to list 0 before the highlight.
        peer.moveAll(1);
        highlightTenth(peer.lists[0]);
        state.ResumeTiming();
        peer.moveHighlighted(0);
    }
}
BENCHMARK(Peer_MoveHighlighted)->Apply(addSizes);

// GoFilter on n left entries against n right ones, half of them equal but for letter case.
void PickList_GoFilter(benchmark::State& state)
{
    const int n = int(state.range(0));
    const auto list = shownPickList(0);
    for (auto _ : state) {
        // Both lists are rebuilt on every iteration because the filter removes entries. With n
        // 1000, the right list holds ENTRY 0, 2, … 1998. That matches Entry 0, 2, … 998
        // case-insensitively, which is 500 left entries, half of them.
        state.PauseTiming();
        list->Clear(0);
        list->Clear(1);
        for (int i = 0; i < n; ++i) {
            list->AddItem(0, QStringLiteral("Entry %1").arg(i));
            list->AddItem(1, QStringLiteral("ENTRY %1").arg(2 * i));
        }
        state.ResumeTiming();
        list->GoFilter(0);
    }
}
BENCHMARK(PickList_GoFilter)->Apply(addSizes);

void Peer_GoFilter(benchmark::State& state)
{
    const int n = int(state.range(0));
    Peer peer(0);
    for (auto _ : state) {
        state.PauseTiming();
        peer.lists[0]->clear();
        peer.lists[1]->clear();
        for (int i = 0; i < n; ++i) {
            peer.lists[0]->addItem(QStringLiteral("Entry %1").arg(i));
            peer.lists[1]->addItem(QStringLiteral("ENTRY %1").arg(2 * i));
        }
        state.ResumeTiming();
        // The peer's filter collects the case-folded texts of the right list. It then walks the
        // left list backwards and deletes each entry whose case-folded text is in that set. The
        // delete is needed because takeItem hands the item to the caller.
        std::unordered_set<QString> texts;
        for (int j = 0; j < peer.lists[1]->count(); ++j)
            texts.insert(peer.lists[1]->item(j)->text().toCaseFolded());
        for (int i = peer.lists[0]->count() - 1; i >= 0; --i)
            if (texts.count(peer.lists[0]->item(i)->text().toCaseFolded()))
                delete peer.lists[0]->takeItem(i);
    }
}
BENCHMARK(Peer_GoFilter)->Apply(addSizes);

// Resident memory per entry of a shown pick list and of the two peer lists, built the same way.
void PickList_Memory(benchmark::State& state)
{
    // One iteration builds the list and records the growth of the resident set per entry as the
    // counter "bytes_per_item".
    bench::measureBytesPerItem(state, [](int entries) { return shownPickList(entries); });
}
BENCHMARK(PickList_Memory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void Peer_Memory(benchmark::State& state)
{
    bench::measureBytesPerItem(state, [](int entries) { return std::make_unique<Peer>(entries); });
}
BENCHMARK(Peer_Memory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool pickListSummary = bench::addSummary([](const bench::Timings& timings) {
    for (int size : kSizes) {
        const std::string n = "/" + std::to_string(size);
        bench::printRatio(timings, "PickList >> and <</peer " + std::to_string(size), "PickList_MoveAll" + n,
                          "Peer_MoveAll" + n, "<= 1.0");
        bench::printRatio(timings, "PickList >/peer " + std::to_string(size), "PickList_MoveHighlighted" + n,
                          "Peer_MoveHighlighted" + n, "<= 1.0");
        bench::printRatio(timings, "PickList GoFilter/peer " + std::to_string(size), "PickList_GoFilter" + n,
                          "Peer_GoFilter" + n, "<= 1.0");
    }
    for (const char* name : {"PickList_MoveAll", "PickList_MoveHighlighted", "PickList_GoFilter"})
        bench::printGrowth(timings, name, 1000, 10000, "<= 14");
    // The goal "reported" is not a "<= x" goal, so the met column stays empty for this row.
    bench::printMemory(timings, "PickList memory/two QListWidgets 10,000", "PickList_Memory/10000", "Peer_Memory/10000",
                       "reported");
});

} // namespace
