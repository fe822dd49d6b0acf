// The sound recorder. StartToRecording: Start pressed until the recorder
// records, against a sound server of its own (skipped where the server is
// not installed). Two inputs: one whose latency follows what its readers ask
// for, as a microphone's does (goal: median under 500 ms), and a sine whose
// latency is fixed at 2 s: it hands its sound over in 2 s blocks, so its
// first sound, which the start waits for, comes about 2 s late whatever the
// recorder does. The sine runs first: the media backend's level input
// stays with the first server a process has used. LevelUpdate: one input-level reading's work on the UI thread,
// the posted bar height reaching the recorder's view (goal: under 1 ms);
// the metering itself runs on the capture's thread and is not counted.
#include "Views/Sound/PrivateSoundServer.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"
#include "Kv.App/ViewModels/Sound/SoundViewModels.h"
#include "Kv.App/Views/Sound/SoundViewFactories.h"
#include "ViewModels/Sound/SoundNoteFakes.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sound_recorder_benchmark {

namespace {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using ViewModels::Sound::SoundRecordViewModel;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::shared_ptr<SoundRecordViewModel> MakeRecorder(std::shared_ptr<Services::IUIThreadService> ui,
                                                   std::shared_ptr<ViewModels::Sound::IAudioCaptureDevices> devices)
{
    return std::make_shared<SoundRecordViewModel>(
        [] {}, [] {}, [] {}, [](QByteArray) -> Shared::Types::Async::SharedTask<void> { co_return; }, nullptr,
        std::make_shared<Kestrova::Sound::Testing::RecordingDialogs>(), nullptr, std::move(ui), std::move(devices));
}

void StartToRecording(benchmark::State& state, const char* inputModule)
{
    Kestrova::Sound::Testing::SoundServer server;
    if (!server.Start({QStringLiteral("module-null-sink sink_name=null"),
                       QString::fromLatin1(inputModule) + QStringLiteral(" source_name=input")})) {
        state.SkipWithError("no sound server");
        for (auto _ : state) {
        }
        return;
    }
    QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), QStringLiteral("input")});
    QObject context;
    auto ui = std::make_shared<Services::UIThreadService>(&context);
    auto devices = std::make_shared<ViewModels::Sound::MediaAudioCaptureDevices>();
    std::vector<double> times;
    for (auto _ : state) {
        auto recorder = MakeRecorder(ui, devices);
        QElapsedTimer clock;
        clock.start();
        recorder->StartCommand.Execute(QVariant());
        const bool recording = QuickWindow::WaitUntil([&] { return recorder->IsRecording(); }, 20000);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        if (!recording) {
            state.SkipWithError("the recorder did not start");
            break;
        }
        times.push_back(ms);
        recorder->Dispose();
        QuickWindow::ProcessEvents();
    }
    state.counters["median_ms"] = Median(times);
    state.counters["max_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}
BENCHMARK_CAPTURE(StartToRecording, SineInFixedTwoSecondBlocks, "module-sine-source frequency=440")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(StartToRecording, MicrophoneLikeInput, "module-null-source")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Keeps what is posted to the UI thread until the benchmark runs it.
class HeldUIThread final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override
    {
        return _unhandled;
    }
    void Invoke(Action action, bool) override
    {
        if (action)
            action();
    }
    Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool) override
    {
        held.push_back(std::move(action));
        co_return;
    }
    Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction action, bool) override
    {
        auto running = action();
        co_await std::move(running);
    }
    // Runs what was posted, in order.
    void RunHeld()
    {
        for (auto& action : std::exchange(held, {}))
            action();
    }
    std::vector<Action> held;

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

void LevelUpdate(benchmark::State& state)
{
    QuickWindow window(520, 100);
    auto ui = std::make_shared<HeldUIThread>();
    auto recorder = MakeRecorder(ui, std::make_shared<Kestrova::Sound::Testing::ScriptedDevices>());
    auto view = Views::Sound::SoundViewFactories::RecorderView(window.Engine)(recorder);
    view->Item()->setParentItem(window.Root());
    auto* bar = view->Item()->findChild<QQuickItem*>(QStringLiteral("InputLevelBar"));
    // Quietest and loudest first, then readings that move the bar each time.
    recorder->Buffer_AmplitudeReading(5);
    recorder->Buffer_AmplitudeReading(55);
    ui->RunHeld();
    const double readings[] = {30, 45, 10, 55, 20};
    std::vector<double> times;
    std::size_t at = 0;
    for (auto _ : state) {
        // Metered as on the capture's thread, outside the clock.
        recorder->Buffer_AmplitudeReading(readings[at++ % std::size(readings)]);
        QElapsedTimer clock;
        clock.start();
        ui->RunHeld();
        benchmark::DoNotOptimize(bar ? bar->height() : 0);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = Median(times);
    state.counters["max_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    recorder->Dispose();
}
BENCHMARK(LevelUpdate)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace sound_recorder_benchmark
