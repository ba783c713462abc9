// Repaint and page-switch cost of the NoteBook against two facing QTabWidgets at the same sizes,
// and how the repaint and the bag read grow with the number of tabs.
#include "benchratio.h"

#include <quorvex/notebook.h>
#include <quorvex/propertybag.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTabs[] = {8, 40};
constexpr int kSizes[][2] = {{320, 240}, {1200, 800}};

void addTabsAndSizes(benchmark::internal::Benchmark* b)
{
    for (const int tabs : kTabs)
        for (const auto& size : kSizes)
            b->Args({tabs, size[0], size[1]});
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

QString tabName(int i) { return QStringLiteral("Section %1").arg(i); }

std::unique_ptr<quorvex::NoteBook> shownNoteBook(int tabs, int width, int height)
{
    auto notebook = std::make_unique<quorvex::NoteBook>();
    notebook->InitProperties();
    for (int i = 1; i <= tabs; ++i)
        notebook->Tabs()->add(tabName(i));
    notebook->setSelTab(tabs / 2);
    notebook->resize(width, height);
    notebook->show();
    QApplication::processEvents();
    return notebook;
}

// Refresh draws the whole back image: border, pages, rings, every tab and the arrows.
void NoteBook_Refresh(benchmark::State& state)
{
    const auto notebook = shownNoteBook(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    for (auto _ : state)
        notebook->Refresh();
}
BENCHMARK(NoteBook_Refresh)->Apply(addTabsAndSizes);

// The peer: half the tabs on a West tab widget, half on an East one, side by side.
struct TabWidgetPair
{
    TabWidgetPair(int tabs, int width, int height)
    {
        auto* layout = new QHBoxLayout(&host);
        for (auto [side, first] : {std::pair{QTabWidget::West, 1}, std::pair{QTabWidget::East, tabs / 2 + 1}}) {
            auto* widget = new QTabWidget;
            widget->setTabPosition(side);
            for (int i = first; i < first + tabs / 2; ++i)
                widget->addTab(new QWidget, tabName(i));
            layout->addWidget(widget);
            widgets.push_back(widget);
        }
        host.resize(width, height);
        host.show();
        QApplication::processEvents();
    }
    QWidget host;
    std::vector<QTabWidget*> widgets;
};

void QTabWidgetPair_Render(benchmark::State& state)
{
    TabWidgetPair peer(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    QImage image(peer.host.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        peer.host.render(&image);
}
BENCHMARK(QTabWidgetPair_Render)->Apply(addTabsAndSizes);

// A page switch as a host does it: select the tab, show its page's widgets, hide the other's.
void NoteBook_PageSwitch(benchmark::State& state)
{
    const auto notebook = shownNoteBook(8, 320, 240);
    std::vector<QLabel*> groups[2];
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 5; ++i) {
            auto* label = new QLabel(QStringLiteral("Field %1").arg(i), notebook.get());
            label->move(40 + 20 * g, 20 + 20 * i);
            groups[g].push_back(label);
        }
    QObject::connect(notebook.get(), &quorvex::NoteBook::TabClick, notebook.get(), [&](qint16 tab) {
        for (int g = 0; g < 2; ++g)
            for (QLabel* label : groups[g])
                label->setVisible(g == tab % 2);
    });
    QImage image(notebook->size(), QImage::Format_ARGB32_Premultiplied);
    int tab = 1;
    for (auto _ : state) {
        tab = tab == 1 ? 2 : 1;
        notebook->setSelTab(tab);
        notebook->render(&image);
    }
}
BENCHMARK(NoteBook_PageSwitch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void QTabWidget_PageSwitch(benchmark::State& state)
{
    QTabWidget peer;
    for (int t = 0; t < 8; ++t) {
        auto* page = new QWidget;
        for (int i = 0; i < 5; ++i)
            (new QLabel(QStringLiteral("Field %1").arg(i), page))->move(20, 20 + 20 * i);
        peer.addTab(page, tabName(t + 1));
    }
    peer.resize(320, 240);
    peer.show();
    QApplication::processEvents();
    QImage image(peer.size(), QImage::Format_ARGB32_Premultiplied);
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        peer.setCurrentIndex(index);
        peer.render(&image);
    }
}
BENCHMARK(QTabWidget_PageSwitch)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reading a saved notebook: every tab comes in, then one repaint.
void NoteBook_ReadBag(benchmark::State& state)
{
    const int tabs = int(state.range(0));
    quorvex::PropertyBag bag;
    bag.writeInt16(QStringLiteral("TabCount"), qint16(tabs));
    for (int i = 1; i <= tabs; ++i)
        bag.writeText(QStringLiteral("TabName(%1)").arg(i), tabName(i));
    const auto notebook = shownNoteBook(0, 320, 240);
    for (auto _ : state)
        notebook->ReadProperties(bag);
}
BENCHMARK(NoteBook_ReadBag)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Adding n tabs by code to a shown notebook, and clearing them; the notebook is shown again
// after each.
void NoteBook_AddTabs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto notebook = shownNoteBook(0, 320, 240);
        state.ResumeTiming();
        for (int i = 1; i <= state.range(0); ++i)
            notebook->Tabs()->add(tabName(i));
        QApplication::processEvents();
        state.PauseTiming();
        notebook.reset();
        state.ResumeTiming();
    }
}
const bool addTabs = bench::registerGrowth("NoteBook_AddTabs", NoteBook_AddTabs, 1000, 10);

void NoteBook_ClearTabs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto notebook = shownNoteBook(int(state.range(0)), 320, 240);
        state.ResumeTiming();
        notebook->Tabs()->Clear();
        QApplication::processEvents();
        state.PauseTiming();
        notebook.reset();
        state.ResumeTiming();
    }
}
const bool clearTabs = bench::registerGrowth("NoteBook_ClearTabs", NoteBook_ClearTabs, 1000, 10);

} // namespace

// Goals: a repaint at most a third of the peer's, a page switch at most half; repaint and bag
// read grow no worse than the number of tabs (5 times the tabs, 10 times the tabs).
const bool notebookSummary = bench::addSummary([](const bench::Timings& timings) {
    for (const int tabs : kTabs)
        for (const auto& size : kSizes) {
            const std::string args = "/" + std::to_string(tabs) + "/" + std::to_string(size[0]) + "/"
                + std::to_string(size[1]);
            bench::printRatio(timings,
                              "NoteBook Refresh/QTabWidget pair " + std::to_string(tabs) + " tabs "
                                  + std::to_string(size[0]) + "x" + std::to_string(size[1]),
                              "NoteBook_Refresh" + args, "QTabWidgetPair_Render" + args, "<= 0.33");
        }
    bench::printRatio(timings, "NoteBook page switch/QTabWidget", "NoteBook_PageSwitch", "QTabWidget_PageSwitch",
                      "<= 0.5");
    for (const auto& size : kSizes) {
        const std::string s = "/" + std::to_string(size[0]) + "/" + std::to_string(size[1]);
        bench::printRatio(timings,
                          "NoteBook Refresh 40 tabs/8 tabs " + std::to_string(size[0]) + "x" + std::to_string(size[1]),
                          "NoteBook_Refresh/40" + s, "NoteBook_Refresh/8" + s, "<= 5");
    }
    bench::printRatio(timings, "NoteBook bag read 400 tabs/40 tabs", "NoteBook_ReadBag/400", "NoteBook_ReadBag/40",
                      "<= 10");
    bench::printRatio(timings, "NoteBook Add 10000/1000 tabs", "NoteBook_AddTabs/10000", "NoteBook_AddTabs/1000",
                      "<= 12 (linear)");
    bench::printRatio(timings, "NoteBook Clear 10000/1000 tabs", "NoteBook_ClearTabs/10000", "NoteBook_ClearTabs/1000",
                      "<= 12 (linear)");
});
