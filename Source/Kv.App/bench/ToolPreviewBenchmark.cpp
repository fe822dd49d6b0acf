// One hover move over a multi-line tool's shape of many vertices: the
// preview rebuilt and the regions the tool invalidated repainted into the
// layer's 256-pixel tiles as the viewer's vector layer does (each tile's
// part cleared and drawn, blend modes followed), against the finished
// shape's appearance painted once into the same tiles (the peer). Goal: one 120 Hz frame (8.3 ms) and
// at most twice the peer. rebuild_ms is the rebuild's share.
#include "KvTesting/Tools/ToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace tool_preview_benchmark {

namespace {

using namespace Kestrova;
using Controls::CloudToolPolygon;
using Controls::MultiLineShapeTool;
using Controls::PolygonTool;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Point2D;
using Testing::Tools::ToolBench;

// Times a multi-line tool's hover preview against the same outline as finished data, both painted
// into one tiled surface. Scene sets up either side on the UI thread: it feeds a generated star to
// the tool as pointer presses, then builds a finished polygon from the same points and the tool's
// own record. Run drives one Scene per benchmark run, sending each step to the UI thread and
// reporting the milliseconds measured there as manual time. Move and PaintFinished both end in
// TiledSurface::Repaint, so they differ in what is rebuilt and which regions are painted, not in
// how tiles are drawn.
std::vector<Point2D> Star(int vertices)
{
    std::vector<Point2D> points;
    for (int i = 0; i < vertices; ++i) {
        const double a = 2 * std::numbers::pi * i / vertices;
        const double r = i % 2 ? 230 : 250;
        points.emplace_back(306 + r * std::cos(a), 396 + r * std::sin(a));
    }
    return points;
}

// The record that the preview draws with and that Scene reads back for the finished shape, so both
// sides share colours, thickness and opacities. The half opacity makes clearing matter: without
// it, repeated repaints would darken the picture.
std::shared_ptr<KvPdfTool> Record(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(2.0f),
                             ColorComponents(0xFF2040C0u), {}, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             ColorComponents(0xFFF0E000u), Shared::Types::Numerics::ProportionF(0.5f));
}

// Runs work on the UI thread and waits for it.
template <typename F>
void OnUi(F&& work)
{
    // A blocking queued call must come from a thread other than the application's own, or it
    // deadlocks. Because it returns only after the work has run, callers may capture their locals
    // by reference.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(work), Qt::BlockingQueuedConnection);
}

// The layer's surface as the vector layer keeps it: 256-pixel tiles, of
// which a repaint redraws the part of the region in each tile it touches,
// clipped and cleared there first.
class TiledSurface
{
public:
    static constexpr int TileSize = 256;

    // Rounds up so that a partly covered tile still counts: a width of 612 gives (612 + 255) / 256
    // = 3 columns. A size of zero gives no tiles, and Repaint then draws nothing.
    explicit TiledSurface(QSize size)
        : _columns((size.width() + TileSize - 1) / TileSize), _rows((size.height() + TileSize - 1) / TileSize)
    {
        // Tiles are stored row by row, the order in which Repaint indexes them. The fill is needed
        // because a new QImage holds uninitialised pixels.
        for (int i = 0; i < _columns * _rows; ++i) {
            _tiles.emplace_back(TileSize, TileSize, QImage::Format_ARGB32_Premultiplied);
            _tiles.back().fill(Qt::transparent);
        }
    }

    // Repaints the regions (page units) with the elements.
    void Repaint(const QTransform& pageToSurface, const QList<Controls::ElementPtr>& elements,
                 const std::vector<Shared::Types::Geometry::Rectangle2D>& pageRegions)
    {
        const Testing::Tools::ElementPainter painter(elements);
        for (const auto& pageRegion : pageRegions) {
            // Rounds outward to whole pixels, then adds one pixel on each side for antialiased
            // edges. At a plain scale of 4, x from 10.3 to 20.6 maps to 41.2 to 82.4, aligns to
            // pixels 41 to 82 and ends as 40 to 83.
            const QRect region = pageToSurface
                                     .mapRect(QRectF(pageRegion.MinX(), pageRegion.MinY(),
                                                     pageRegion.MaxX() - pageRegion.MinX(),
                                                     pageRegion.MaxY() - pageRegion.MinY()))
                                     .toAlignedRect()
                                     .adjusted(-1, -1, 1, 1);
            for (int row = std::max(0, region.top() / TileSize); row < _rows && row * TileSize <= region.bottom();
                 ++row) {
                // Visits just the tiles the region touches; right() and bottom() are inclusive,
                // hence the <=. A region from 300 to 600 starts at column 1 and stops after column
                // 2, since 3 * 256 = 768 lies past it. The clamp to 0 covers regions that begin
                // left of the surface.
                for (int column = std::max(0, region.left() / TileSize);
                     column < _columns && column * TileSize <= region.right(); ++column) {
                    QImage& tile = _tiles[static_cast<size_t>(row * _columns + column)];
                    // The region in the tile's own pixels, cut to the tile: 300 to 600 becomes 44
                    // to 344 in column 1, and then 44 to 255.
                    const QRect local = region.translated(-column * TileSize, -row * TileSize) & tile.rect();
                    if (local.isEmpty())
                        continue;
                    QPainter session(&tile);
                    session.setRenderHint(QPainter::Antialiasing);
                    // Set while the painter still has no transform, so the clip is in tile pixels.
                    // After setTransform the same rectangle would be read as page units.
                    session.setClipRect(local);
                    // Source mode replaces the pixels. Filling with transparent in the default
                    // SourceOver mode would change nothing, and the old picture would stay beneath
                    // the new one.
                    session.setCompositionMode(QPainter::CompositionMode_Source);
                    session.fillRect(local, Qt::transparent);
                    session.setCompositionMode(QPainter::CompositionMode_SourceOver);
                    // The left matrix applies first: page to surface pixels, then back by the
                    // tile's origin. The other order would scale the tile offset too.
                    session.setTransform(pageToSurface
                                         * QTransform::fromTranslate(-column * TileSize, -row * TileSize));
                    painter.Paint(session, false, true);
                }
            }
        }
    }

private:
    int _columns;
    int _rows;
    std::vector<QImage> _tiles;
};

// Must be built, used and destroyed on the UI thread. Run calls either Move or PaintFinished on a
// given Scene, so rebuildMs stays 0 for the peer.
struct Scene
{
    Scene(bool cloud, int vertices, double scale) : bench({Testing::Tools::BenchPageSize{}}, scale)
    {
        const auto type = cloud ? KvPdfToolType::ShapeRectangleCloud : KvPdfToolType::ShapePolygon;
        if (cloud)
            tool = std::make_shared<CloudToolPolygon>(bench.icons, bench.snapping, bench.selection, bench.settings,
                                                      bench.settings, bench.EraserFactory());
        else
            tool = std::make_shared<PolygonTool>(bench.icons, bench.snapping, bench.selection, bench.settings,
                                                 bench.settings, bench.EraserFactory());
        tool->SetTool(Record(type));
        points = Star(vertices);
        // The vertices go in as presses in order and nothing here ends the shape, so Move still
        // finds it being drawn; the destructor cancels it.
        for (const auto& p : points) {
            Testing::Tools::BenchInput input(bench, bench.Page(), p, {});
            tool->ProcessPointerPressed(input);
        }
        // The tiles below stand for the viewer's; the bench window's own
        // picture of the layer would draw the same again.
        if (auto* item = bench.Page()->layers.back()->Item())
            item->setVisible(false);
        // Sized in surface pixels, page size times scale, to match the PageToItem transform that
        // both paint paths use. At scale 4 a 612 by 792 page would need 10 by 13 tiles.
        surface = std::make_unique<TiledSurface>((bench.Page()->PageSize() * scale).toSize());
        const auto& record = *tool->Tool();
        // Takes its style from the tool's record, with the opacities folded into the colours. The
        // paths are gathered below, outside any timing, so the peer's time holds painting alone.
        finished = Shared::Document::Data::DataPolygon::CreateNew(
            bench.Page()->DocumentPage(), Shared::Types::Geometry::Polygon2D(points), record.BorderStyle(),
            record.Thickness(), Controls::WithOpacity(record.Color(), record.Opacity()),
            Controls::WithOpacity(record.FillColor(), record.FillOpacity()), std::nullopt, {}, cloud);
        for (const auto& path : finished->Appearance()->Paths())
            finishedElements.append(path);
    }
    // Runs before the members are destroyed, so the tool can still reach the bench it was built
    // with.
    ~Scene() { tool->Cancel(); }

    // A hover move and the layer's repaint; milliseconds.
    double Move(int step)
    {
        QElapsedTimer clock;
        clock.start();
        // Circles the star's centre at radius 40, 0.1 radian a step: about 4 units between moves
        // and some 63 moves a round, so no two moves in a row share a point.
        const Point2D at(306 + 40 * std::cos(step * 0.1), 396 + 40 * std::sin(step * 0.1));
        Testing::Tools::BenchInput input(bench, bench.Page(), at, {});
        tool->ProcessPointerMoved(input);
        // Read before the repaint, so this sum covers the input and the tool's handling of it,
        // while the returned time covers both halves.
        rebuildMs += clock.nsecsElapsed() / 1e6;
        const auto& layer = bench.Page()->layers.back();
        // With no regions reported, the layer's whole bounds are repainted instead of nothing.
        surface->Repaint(bench.Page()->PageToItem(), layer->elements,
                         layer->invalidatedRegions.empty() ? std::vector{layer->bounds} : layer->invalidatedRegions);
        return clock.nsecsElapsed() / 1e6;
    }

    // Clears and paints the shape's full bounds as a single region on each call, with no input and
    // no rebuild.
    double PaintFinished()
    {
        QElapsedTimer clock;
        clock.start();
        surface->Repaint(bench.Page()->PageToItem(), finishedElements, {finished->Bounds()});
        return clock.nsecsElapsed() / 1e6;
    }

    // Declared first so that it is built before the tool that takes its services, and destroyed
    // after it.
    ToolBench bench;
    std::shared_ptr<MultiLineShapeTool> tool;
    std::vector<Point2D> points;
    std::unique_ptr<TiledSurface> surface;
    // The rebuild's share of the moves.
    double rebuildMs = 0;
    std::shared_ptr<Shared::Document::Data::DataPolygon> finished;
    QList<Controls::ElementPtr> finishedElements;
};

void Run(benchmark::State& state, bool cloud, bool peer)
{
    const int vertices = static_cast<int>(state.range(0));
    const double scale = static_cast<double>(state.range(1));
    std::unique_ptr<Scene> scene;
    OnUi([&] { scene = std::make_unique<Scene>(cloud, vertices, scale); });
    int step = 0;
    for (auto _ : state) {
        double ms = 0;
        OnUi([&] { ms = peer ? scene->PaintFinished() : scene->Move(step++); });
        // The library wants seconds. The time was taken inside the UI call, so the hop between
        // threads is left out.
        state.SetIterationTime(ms / 1000.0);
    }
    // Each Run has its own Scene, so the sum and the iteration count cover the same moves.
    if (!peer && state.iterations() > 0)
        state.counters["rebuild_ms"] = scene->rebuildMs / static_cast<double>(state.iterations());
    // The Scene owns Qt Quick items, which must be destroyed on the thread they live on.
    OnUi([&] { scene.reset(); });
}

void ToolPreviewPolygon(benchmark::State& state) { Run(state, false, false); }
void ToolPreviewPolygonPeer(benchmark::State& state) { Run(state, false, true); }
void ToolPreviewCloudPolygon(benchmark::State& state) { Run(state, true, false); }
void ToolPreviewCloudPolygonPeer(benchmark::State& state) { Run(state, true, true); }

// Registers 200 vertices at scales 1 and 4. UseManualTime is what makes the library use the time
// Run sets; otherwise it would measure the wait for the UI thread.
#define KV_TOOL_PREVIEW(name)                                                                                          \
    BENCHMARK(name)->ArgNames({"vertices", "scale"})->Args({200, 1})->Args({200, 4})->UseManualTime()->Unit(           \
        benchmark::kMillisecond)

KV_TOOL_PREVIEW(ToolPreviewPolygon);
KV_TOOL_PREVIEW(ToolPreviewPolygonPeer);
KV_TOOL_PREVIEW(ToolPreviewCloudPolygon);
KV_TOOL_PREVIEW(ToolPreviewCloudPolygonPeer);

} // namespace

} // namespace tool_preview_benchmark
