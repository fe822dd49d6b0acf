// A 500-sample stroke of a 4-point pressure pen finished as the application
// finishes it, beside the ink library finishing the same samples:
//
// AppPenUpToRecord: pen-up on the page's ink surface until the ink record
// is in the kit document (the outline through the library, the bounds, the
// record and its addition on the worker); counter collect_ms, the part on
// the UI thread before the worker takes the record.
// AppOutline: the application's outline step alone (the library through
// the canvas binding, the result read back).
// LibraryPipeline: CreateInk, UpdateInk, Outline and Smooth through the
// library's C interface with the library's tolerances for the same tip.

#include "InkSurface/InkSurfaceRig.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include "Kv.Shared.Canvas/Inking/MicrosoftInk.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <benchmark/benchmark.h>
#include <kestrova-ink-lib.h>
#include <kv_ink_tolerances.h>

#include <QEventLoop>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace stroke_finish_benchmark {

namespace {

using namespace Kestrova::Shared::Canvas::Tools::Testing;
using Clock = std::chrono::steady_clock;

constexpr int Samples = 500;
constexpr float PenSize = 4;

// Handwriting on the page: loops and waves drifting to the right.
QPointF SampleAt(int i)
{
    const double t = i * 0.12;
    return QPointF(100 + 3.0 * t + 6.0 * std::sin(1.7 * t) + 1.5 * std::sin(4.3 * t),
                   400 + 9.0 * std::sin(2.1 * t) + 3.0 * std::cos(5.2 * t) + 0.4 * t);
}

float PressureAt(int i)
{
    return 0.3f + static_cast<float>(i % 7) / 10.0f;
}

// Runs the event loop without sleeping until done() holds or 10 s pass.
template <class Done>
bool Spin(Done done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void AppPenUpToRecord(benchmark::State& state)
{
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    kit_test::ScratchDir scratch;
    const auto path = scratch.file("stroke-finish.pdf");
    kit_test::write_file(path, kit_test::simple_pdf(1));
    auto opened = OpenKitDocument(path);
    if (!opened) {
        state.SkipWithError("the document did not open");
        return;
    }
    InkSurfaceRig rig(opened, PenRecord(PenSize));
    opened.reset();
    if (!rig.TakesThePen()) {
        state.SkipWithError("the surface took no pen");
        return;
    }
    // The kit counts -1 until the page has read its annotations.
    const auto annotations = [&] { return std::max(0, rig.Annotations()); };
    double collectSeconds = 0;
    for (auto _ : state) {
        rig.surface->Press(Input(SampleAt(0).x(), SampleAt(0).y(), PressureAt(0)));
        for (int i = 1; i < Samples; ++i)
            rig.surface->Move({Input(SampleAt(i).x(), SampleAt(i).y(), PressureAt(i))});
        const int before = annotations();
        const auto start = Clock::now();
        rig.surface->Release(Input(SampleAt(Samples - 1).x(), SampleAt(Samples - 1).y(), 0));
        const auto collected = Clock::now();
        if (!Spin([&] { return annotations() == before + 1; })) {
            state.SkipWithError("the record did not reach the document");
            break;
        }
        const auto added = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(added - start).count());
        collectSeconds += std::chrono::duration<double>(collected - start).count();
        // The next stroke starts on a dry surface and an empty page.
        if (!Spin([&] { return !rig.manager->IsDrying(); })) {
            state.SkipWithError("the wet ink stayed");
            break;
        }
        rig.editor->Undo();
        if (!Spin([&] { return annotations() == before; })) {
            state.SkipWithError("undo kept the record");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["collect_ms"] = collectSeconds * 1e3 / static_cast<double>(state.iterations());
    rig.Close();
}
BENCHMARK(AppPenUpToRecord)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void AppOutline(benchmark::State& state)
{
    Kestrova::Shared::Canvas::Inking::InkStroke stroke;
    for (int i = 0; i < Samples; ++i)
        stroke.Positions.push_back(SampleAt(i));
    stroke.PenSize = QSizeF(PenSize, PenSize);
    std::size_t segments = 0;
    for (auto _ : state) {
        const auto outline = Kestrova::Shared::Canvas::Inking::MicrosoftInk::OutlineInk(stroke, false);
        segments = outline ? outline->CubicBezierCount() + outline->LineCount() : 0;
    }
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(AppOutline)->Unit(benchmark::kMillisecond);

void LibraryPipeline(benchmark::State& state)
{
    KvInk* root = GetKvInk();
    KvGeometry* centreLine = KvInkCreateGeometry(root);
    KvPath* path = KvGeometryAddPath(centreLine);
    // Ink creation reads the third coordinate as the tip's radius.
    const auto point = [](int i) { return CKvPoint{SampleAt(i).x(), SampleAt(i).y(), PenSize / 2.0}; };
    KvSegmentAddPoint(KvPathAddSegment(path, kMove), 0, point(0));
    for (int i = 1; i < Samples; ++i) {
        KvSegment* line = KvPathAddSegment(path, kLine);
        KvSegmentAddPoint(line, 0, point(i - 1));
        KvSegmentAddPoint(line, 1, point(i));
    }
    KvInkAttributes* circle = KvInkCreateInkAttributes(root);
    const KvInkTolerances tolerances = KvInkTolerancesForPenTip(PenSize, PenSize);
    int segments = 0;
    for (auto _ : state) {
        KvGeometry* ink = KvGeometryCreateInk(centreLine, circle, 0);
        KvGeometry* updated = ink ? KvGeometryUpdateInk(ink, 0) : nullptr;
        KvGeometry* outline = updated ? KvGeometryOutline(updated, tolerances.outline) : nullptr;
        KvGeometry* smoothed = outline ? KvGeometrySmooth(outline, tolerances.smooth, tolerances.sharpness) : nullptr;
        if (!smoothed) {
            state.SkipWithError("the pipeline returned null");
            break;
        }
        segments = 0;
        for (int p = 0; p < KvGeometryGetNumPaths(smoothed); ++p)
            segments += KvPathGetNumSegments(KvGeometryGetPath(smoothed, p)) - 1;
        for (KvGeometry* geometry : {ink, updated, outline, smoothed})
            KvGeometryDestroy(geometry);
    }
    state.counters["segments"] = segments;
    KvGeometryDestroy(centreLine);
}
BENCHMARK(LibraryPipeline)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace stroke_finish_benchmark

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
