/*
 * Times property setters and an observable's update with Google Benchmark: an equal value, a
 * changed value with and without a subscriber, and an integer observable with one subscriber.
 * Setup stays outside the timed loops.
 */
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Observable.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace notify_benchmark {

namespace {

using namespace Kestrova::Shared::Foundation;

class Model : public NotifyBase2
{
public:
    void SetTitle(const QString& value) { SetValue(_title, value, "Title"); }
    void SetZoom(double value) { SetValue(_zoom, value, "Zoom"); }

private:
    QString _title;
    double _zoom = 1.0;
};

void SetValueUnchanged(benchmark::State& state)
{
    Model model;
    auto connection = model.PropertyChanged.Subscribe([](const QString&) {});
    const QString title = QStringLiteral("Report");
    // The first set happens before the loop, so the timed calls pass a value equal to the stored
    // one.
    model.SetTitle(title);
    for (auto _ : state)
        model.SetTitle(title);
}
BENCHMARK(SetValueUnchanged);

void SetValueChangedWithOneSubscriber(benchmark::State& state)
{
    Model model;
    int raised = 0;
    // The connection has to live in a named local, because dropping it would end the subscription
    // before the loop runs.
    auto connection = model.PropertyChanged.Subscribe([&](const QString&) { ++raised; });
    double zoom = 0;
    for (auto _ : state)
        model.SetZoom(zoom += 1);
    // Using the counter here keeps the compiler from dropping the subscriber's work as unused.
    benchmark::DoNotOptimize(raised);
}
BENCHMARK(SetValueChangedWithOneSubscriber);

void SetValueChangedWithoutSubscribers(benchmark::State& state)
{
    Model model;
    double zoom = 0;
    for (auto _ : state)
        model.SetZoom(zoom += 1);
}
BENCHMARK(SetValueChangedWithoutSubscribers);

void ObservableUpdateWithOneSubscriber(benchmark::State& state)
{
    Observable<int> observable;
    int sum = 0;
    auto connection = observable.Changed.Subscribe([&](const auto& e) { sum += e.NewValue(); });
    int value = 0;
    for (auto _ : state)
        observable.UpdateValue(++value);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(ObservableUpdateWithOneSubscriber);

} // namespace

} // namespace notify_benchmark
