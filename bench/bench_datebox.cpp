// The DateBox against Qt's QDateEdit with its calendar popup: repainting after a resize, and
// opening the drop-down.
#include "benchratio.h"

#include <quorvex/datebox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <memory>
#include <string>

namespace {

constexpr int kSizes[][2] = {{227, 59}, {150, 24}};

void addSizes(benchmark::internal::Benchmark* b)
{
    for (const auto& size : kSizes)
        b->Args({size[0], size[1]});
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

std::unique_ptr<quorvex::DateBox> shownDateBox(int width, int height)
{
    auto box = std::make_unique<quorvex::DateBox>();
    box->InitProperties();
    box->setValue(36955);
    box->resize(width, height);
    box->show();
    QApplication::processEvents();
    return box;
}

std::unique_ptr<QDateEdit> shownPeer(int width, int height)
{
    auto peer = std::make_unique<QDateEdit>(QDate(2001, 3, 5));
    // The same text as the date box shows by default: "03/05/2001".
    peer->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    peer->setCalendarPopup(true);
    peer->resize(width, height);
    peer->show();
    QApplication::processEvents();
    return peer;
}

// A resize between two widths, then the whole widget rendered.
template<typename Widget>
void resizeAndRender(benchmark::State& state, Widget& widget)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        widget.resize(narrow ? width - 10 : width, height);
        widget.render(&image);
    }
}

void DateBox_ResizeRender(benchmark::State& state)
{
    const auto box = shownDateBox(int(state.range(0)), int(state.range(1)));
    resizeAndRender(state, *box);
}
BENCHMARK(DateBox_ResizeRender)->Apply(addSizes);

void QDateEdit_ResizeRender(benchmark::State& state)
{
    const auto peer = shownPeer(int(state.range(0)), int(state.range(1)));
    resizeAndRender(state, *peer);
}
BENCHMARK(QDateEdit_ResizeRender)->Apply(addSizes);

void pressAndRelease(QWidget* widget, QPoint at, bool release)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    if (!release)
        return;
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

// A click on the drop button: the picker shows, a timer closes it, the nested loop returns.
void openDateBox(quorvex::DateBox& box)
{
    auto* button = box.findChild<QPushButton*>(QStringLiteral("cmdButton"));
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    pressAndRelease(button, button->rect().center(), true);
}

// A press in the arrow area opens the peer's calendar popup; closed at once.
void openPeer(QDateEdit& peer)
{
    QStyleOptionComboBox option;
    option.initFrom(&peer);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = peer.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &peer);
    pressAndRelease(&peer, arrow.center(), false);
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        qFatal("the peer's calendar popup did not open");
    popup->close();
    QApplication::processEvents();
}

void DateBox_DropDown(benchmark::State& state)
{
    const auto box = shownDateBox(int(state.range(0)), int(state.range(1)));
    openDateBox(*box);
    for (auto _ : state)
        openDateBox(*box);
}
BENCHMARK(DateBox_DropDown)->Apply(addSizes);

void QDateEdit_DropDown(benchmark::State& state)
{
    const auto peer = shownPeer(int(state.range(0)), int(state.range(1)));
    openPeer(*peer);
    for (auto _ : state)
        openPeer(*peer);
}
BENCHMARK(QDateEdit_DropDown)->Apply(addSizes);

// The first drop-down of a new widget, which builds the month view.
void DateBox_FirstDropDown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto box = shownDateBox(int(state.range(0)), int(state.range(1)));
        state.ResumeTiming();
        openDateBox(*box);
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DateBox_FirstDropDown)->Apply(addSizes)->Iterations(20);

void QDateEdit_FirstDropDown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto peer = shownPeer(int(state.range(0)), int(state.range(1)));
        state.ResumeTiming();
        openPeer(*peer);
        state.PauseTiming();
        peer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(QDateEdit_FirstDropDown)->Apply(addSizes)->Iterations(20);

} // namespace

// Goals: a repaint after a resize at most the peer's time; a drop-down at most 1.1 times the
// peer's once the month view exists (the first opening is reported as it is).
const bool summary = bench::addSummary([](const bench::Timings& timings) {
    for (const auto& size : kSizes) {
        const std::string args = "/" + std::to_string(size[0]) + "/" + std::to_string(size[1]);
        const std::string label = " " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
        bench::printRatio(timings, "ResizeRender/QDateEdit" + label, "DateBox_ResizeRender" + args,
                          "QDateEdit_ResizeRender" + args, "<= 1.0");
        bench::printRatio(timings, "DropDown/QDateEdit" + label, "DateBox_DropDown" + args, "QDateEdit_DropDown" + args,
                          "<= 1.1");
        bench::printRatio(timings, "FirstDropDown/QDateEdit" + label, "DateBox_FirstDropDown" + args,
                          "QDateEdit_FirstDropDown" + args, "reported");
    }
});
