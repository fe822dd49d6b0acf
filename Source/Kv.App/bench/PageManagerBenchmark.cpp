// The page manager's first load of a 1,000-page document, on the UI thread:
// FirstLoad reports the time to the first batch of thumbnails (goal: under
// 30 ms, its 10 ms pause included) and to all of them (counter AllItemsMs);
// Batch adds one batch of 10 thumbnails with its notifications to a list
// the grid's model mirrors (goal: under 8 ms).
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Pages/PageThumbVM.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>

#include <benchmark/benchmark.h>

#include <atomic>

namespace page_manager_benchmark {

namespace {

using namespace Kestrova;
using Views::Parts::Menus::Pages::PageManagerViewModel;
using Views::Parts::Menus::Pages::PageThumbVM;
namespace Fakes = Views::Parts::Menus::Pages::Testing;

// Runs work on the application's thread, which the benchmark treats as
// the UI thread, and waits for it.
template <typename F>
void OnUIThread(F&& work)
{
    // The blocking connection returns only after the work is done, so callers can capture locals
    // by reference and read the results straight afterwards. The caller must be on another thread,
    // or it would wait for itself.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(work), Qt::BlockingQueuedConnection);
}

struct UIThreadRig
{
    UIThreadRig()
    {
        // A QObject belongs to the thread that creates it, so the context is made on the UI thread
        // for its events to be delivered there.
        OnUIThread([this] {
            Shared::Diagnostics::UIThreadRegistry::Register();
            context = std::make_unique<QObject>();
            ui = std::make_shared<Services::UIThreadService>(context.get());
        });
    }
    ~UIThreadRig()
    {
        OnUIThread([this] {
            // The service was given a bare pointer to the context, so it is released first.
            ui.reset();
            context.reset();
        });
    }
    std::unique_ptr<QObject> context;
    std::shared_ptr<Services::UIThreadService> ui;
};

void FirstLoad(benchmark::State& state)
{
    UIThreadRig rig;
    // The view models hold only a pointer to this owner, so it is declared outside the loop and
    // outlives each of them.
    Fakes::FakeOwner owner(1000);
    double allMs = 0;
    for (auto _ : state) {
        std::shared_ptr<PageManagerViewModel> vm;
        Shared::Types::Async::SharedTask<void> loading;
        // The value -1 means that no batch has come yet. It is atomic because the UI thread writes
        // it and the benchmark's thread reads it.
        std::atomic<qint64> firstBatchNs{-1};
        Shared::Types::Framework::EventConnection added;
        QElapsedTimer clock;
        OnUIThread([&] {
            vm = std::make_shared<PageManagerViewModel>(
                &owner, std::make_shared<Fakes::RecordingDialogs>(), std::make_shared<Fakes::InsertingModals>(),
                std::make_shared<Fakes::NoShortcuts>(), rig.ui, std::make_shared<Fakes::FakeDisplay>(),
                std::make_shared<AppData::Window::AppModelWindowRegistrar>());
            // Subscribed before Load so the first batch cannot be missed. The exchange succeeds
            // only while the value is still -1: with batches at 12 ms and 25 ms, 12 ms stays. The
            // expected value is a fresh local, as a failed exchange overwrites it.
            added = vm->Pages()->CollectionChanged.Subscribe([&](const auto&) {
                qint64 none = -1;
                firstBatchNs.compare_exchange_strong(none, clock.nsecsElapsed());
            });
            // Started after the view model is built, so its construction does not count.
            clock.start();
            loading = vm->Load();
        });
        // Waits on the benchmark's thread, which leaves the UI thread free to carry on the load.
        Shared::Types::Async::BlockingWait(loading);
        const double totalNs = static_cast<double>(clock.nsecsElapsed());
        // The iteration's time is that of the first batch alone; the whole load goes into the
        // average behind AllItemsMs.
        state.SetIterationTime(static_cast<double>(firstBatchNs.load()) / 1e9);
        allMs += totalNs / 1e6;
        OnUIThread([&] {
            // The handler refers to locals of this iteration, so it is disconnected before they
            // and the view model go away.
            added.Disconnect();
            vm.reset();
        });
    }
    state.counters["AllItemsMs"] = benchmark::Counter(allMs / static_cast<double>(state.iterations()));
}
BENCHMARK(FirstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void Batch(benchmark::State& state)
{
    UIThreadRig rig;
    auto owner = std::make_shared<Fakes::FakeOwner>(1);
    std::shared_ptr<PageManagerViewModel::PageCollection> pages;
    std::unique_ptr<QObject> model;
    OnUIThread([&] {
        pages = std::make_shared<PageManagerViewModel::PageCollection>();
        // The model observes the collection by reference, so it is also released before the
        // collection at the end.
        model.reset(new Shared::Foundation::Qml::ObservableListModel(*pages, {}, nullptr));
    });
    for (auto _ : state) {
        // The ten thumbnails are built before the clock starts, with an empty delegate, so the
        // time covers only adding them and notifying the model.
        QList<PageManagerViewModel::Item> batch;
        for (int i = 0; i < 10; ++i)
            batch.append(std::make_shared<PageThumbVM>(rig.ui, std::weak_ptr<Views::Parts::Menus::Pages::IPageThumbVmDelegate>()));
        qint64 ns = 0;
        OnUIThread([&] {
            QElapsedTimer clock;
            clock.start();
            pages->AddRange(batch);
            ns = clock.nsecsElapsed();
            // Clearing after the hundredth batch keeps the list between 0 and 990 items when a
            // batch is added, however many iterations run. The time has already been read, so the
            // clearing does not count.
            if (pages->Count() >= 1000)
                pages->Clear();
        });
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
    OnUIThread([&] {
        model.reset();
        pages.reset();
    });
}
BENCHMARK(Batch)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace page_manager_benchmark
