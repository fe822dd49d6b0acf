// The default calibration applied by itself to a newly opened 2,000-page
// document: from the document reporting ready to every page carrying the
// scale (the scan of the pages and one step of 2,000 viewports; goal: under
// 500 ms), with the longest the UI thread went without serving its event
// queue meanwhile (goal: under 16 ms).
#include "Views/Measurement/CalibrationFakes.h"

#include "KvTesting/SharedTaskWait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace calibration_benchmark {

namespace {

using namespace Kestrova;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::Calibration::CalibrationRig;
using Kestrova::Testing::Tools::BenchPageSize;
using Kestrova::Testing::Tools::ToolBench;

constexpr int Pages = 2000;

double Ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

void AutoApplyToANewDocument(benchmark::State& state)
{
    ToolBench bench(QList<BenchPageSize>(Pages, BenchPageSize{}));
    CalibrationRig rig(bench);
    rig.settings->autoApply = true;
    Cloud::Data::CalibrationDto dto;
    dto.FromUnit = Shared::Types::Numerics::LengthUnit::Millimeters;
    dto.FromValue = 1;
    dto.ToUnit = Shared::Types::Numerics::LengthUnit::Millimeters;
    dto.ToValue = 100;
    dto.Precision = 2;
    dto.DisplayUnit = Shared::Types::Numerics::LengthUnit::Millimeters;
    rig.store->stored = dto;
    const auto form = rig.Make();
    WaitFor(form->Initialised());

    QElapsedTimer clock;
    double last = 0;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = Ms(clock);
        longest = std::max(longest, now - last);
        last = now;
    });
    for (auto _ : state) {
        clock.start();
        last = 0;
        ticker.start();
        rig.workspace->Open(QUuid::createUuid());
        WaitFor(form->LastAutoApply());
        const double elapsed = Ms(clock);
        longest = std::max(longest, elapsed - last);
        ticker.stop();
        state.SetIterationTime(elapsed / 1e3);
        if (bench.ViewportCount(Pages - 1) != 1) {
            state.SkipWithError("the default was not applied");
            return;
        }
        bench.Undo();
    }
    state.counters["ui_stall_ms"] = longest;
}

BENCHMARK(AutoApplyToANewDocument)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace calibration_benchmark
