// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ITextInputUIContainer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/QuickWindow.h"

#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace visual_layer_benchmark {

// A pen's live layer: one pointer batch (8 samples) painted into the
// render target and its dirty tiles uploaded, 200, 2,000 and 10,000 samples
// into a stroke, beside painting the whole stroke again and uploading the
// whole layer. Goal: the batch stays flat in the stroke's length and far
// below the whole layer. Also a page-overlay bitmap layer merged into 2 × 2
// and 8 × 8 tiles of 256 pixels.
namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Testing::QuickWindow;

constexpr int Width = 1600;
constexpr int Height = 1200;

// Depends on the index alone, so any stretch of the stroke can be recomputed without storing it.
// Sample(0) is the center (800, 600). Dividing by 2.2 rather than 2 keeps x between about 73 and
// 1527 and y between about 55 and 1145, clear of the layer's edges.
QPointF Sample(int i)
{
    // A scribble that crosses the whole layer.
    const double t = i * 0.01;
    return {Width / 2.0 + std::sin(t * 1.3) * (Width / 2.2), Height / 2.0 + std::sin(t * 1.7) * (Height / 2.2)};
}

// Both ends are included. Stroke(0, 200) followed by Stroke(200, 208) shares sample 200, so the
// pieces join without a gap.
void Stroke(QPainter& painter, int from, int to)
{
    QPainterPath path(Sample(from));
    for (int i = from + 1; i <= to; ++i)
        path.lineTo(Sample(i));
    painter.strokePath(path, QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A window with one canvas control and the render target it shows, both of the same size. The
// window member is initialized before the constructor body runs, which the body relies on when it
// calls window.Root(). The first frame is drawn here, before any timing.
struct Surface
{
    Surface()
    {
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        control = new CanvasControl(window.Root());
        control->setSize(QSizeF(Width, Height));
        target = std::make_shared<CanvasRenderTarget>(static_cast<float>(Width), static_cast<float>(Height), 96.0F);
        control->SetSource(target);
        Frame();
    }
    // Grabbing the window renders it at once, so the caller's timing includes the upload and the
    // draw.
    void Frame() const { benchmark::DoNotOptimize(window.Window->grabWindow()); }

    QuickWindow window{Width, Height};
    CanvasControl* control = nullptr;
    std::shared_ptr<CanvasRenderTarget> target;
};

void PointerBatch(benchmark::State& state)
{
    Surface surface;
    const int length = static_cast<int>(state.range(0));
    {
        // The inner scope ends the painter before the control is told to read the image; the batch
        // below does the same.
        QPainter painter(&surface.target->Image());
        painter.setRenderHint(QPainter::Antialiasing);
        Stroke(painter, 0, length);
    }
    // Shows the whole prepared stroke before the tile counter is read, so those uploads do not
    // count towards tiles_per_batch.
    surface.control->Invalidate();
    surface.Frame();
    int at = length;
    const auto before = surface.control->UploadedTiles();
    for (auto _ : state) {
        QRectF dirty;
        {
            QPainter painter(&surface.target->Image());
            painter.setRenderHint(QPainter::Antialiasing);
            Stroke(painter, at, at + 8);
        }
        // Each sample gets a 1 x 1 rectangle because united() ignores a null rectangle, and one of
        // zero width and height would be null. The initially null dirty area drops out the same
        // way.
        for (int i = at; i <= at + 8; ++i)
            dirty = dirty.united(QRectF(Sample(i), QSizeF(1, 1)));
        // The pen is 3 wide and reaches 1.5 past the line; the margin of 3 also covers antialiased
        // edges. Too small a margin would leave stale pixels in neighboring tiles.
        surface.control->Invalidate(dirty.adjusted(-3, -3, 3, 3));
        surface.Frame();
        // The next batch starts at the sample where this one stopped, so from 200 the batches run
        // 200 to 208, then 208 to 216.
        at += 8;
    }
    state.counters["tiles_per_batch"] = benchmark::Counter(
        static_cast<double>(surface.control->UploadedTiles() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(PointerBatch)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void WholeLayer(benchmark::State& state)
{
    Surface surface;
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        {
            QPainter painter(&surface.target->Image());
            // Source mode makes the transparent fill replace the old pixels; under SourceOver it
            // would change nothing and strokes would pile up. SourceOver is then restored so that
            // antialiased edges blend.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(0, 0, Width, Height), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setRenderHint(QPainter::Antialiasing);
            Stroke(painter, 0, length);
        }
        surface.control->Invalidate();
        surface.Frame();
    }
}
BENCHMARK(WholeLayer)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Overrides nothing, so the interface's own defaults apply.
class NoFlags final : public Kestrova::Shared::Canvas::Model::ICanvasModelFeatureFlags
{
};

class NoTextInput final : public Kestrova::Shared::Canvas::Model::ITextInputUIContainer
{
public:
    QString DefaultFontFamily() const override { return {}; }
};

// One iteration merges the full grid, so the reported time covers 4 tiles for side 2 and 64 for
// side 8. Divide by these to compare the cost per tile.
void MergeIntoTiles(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const double extent = side * 256.0;
    auto orchestrator = VisualLayerOrchestrator::Create(std::make_shared<NoFlags>(), std::make_shared<NoTextInput>());
    auto layer = std::make_shared<Managers::BitmapLayerOnPageOverlayManager>(
        std::make_shared<Kestrova::Shared::Canvas::Services::ToolInteraction::ToolInteractionService>(), orchestrator);
    layer->CreateBitmapLayer(nullptr, Rectangle2D(0, 0, extent, extent), Kestrova::Shared::Types::Numerics::ProportionF(1.0F),
                             false);
    {
        QPainter painter(&layer->GetCanvasRenderTarget()->Image());
        // Half-transparent red covers the whole layer, so every tile has real blending to do on
        // its opaque white background.
        painter.fillRect(QRectF(0, 0, extent, extent), QColor(255, 0, 0, 128));
    }
    QImage tile(256, 256, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::white);
    for (auto _ : state) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // As a tile merges: its image copied, the layer drawn on it.
                QImage merged = tile.copy();
                QPainter painter(&merged);
                // The rectangle is the tile's place on the page: x = 1, y = 0 covers (256, 0) to
                // (512, 256).
                layer->DrawToPage(painter, &tile, Rectangle2D(x * 256.0, y * 256.0, (x + 1) * 256.0, (y + 1) * 256.0),
                                  1.0);
                // Ends painting before the finished pixels are read.
                painter.end();
                benchmark::DoNotOptimize(merged.constBits());
            }
        }
    }
    layer->Finish();
}
BENCHMARK(MergeIntoTiles)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace visual_layer_benchmark
