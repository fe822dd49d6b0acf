// A pen sample's latency: a synthetic tablet event sent to a window until
// the live layer's scene-graph node holds the new piece, late in a long
// stroke on a page of 500 ink annotations; beside painting the same piece
// into an image alone, and the union that finishes a 500-sample stroke.

#include "Kv.Shared.Canvas.Tools/Inking/BlobInk.h"
#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Canvas.Tools/ToolInput.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRendererInterface>
#include <QSGSimpleTextureNode>
#include <QTabletEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace pen_latency_benchmark {

namespace {

namespace Tools = Kestrova::Shared::Canvas::Tools;
using Kestrova::Shared::Canvas::Model::UI::Pointer::PointerInput;
using Kestrova::Shared::Canvas::Model::UI::Pointer::PointerType;
using Kestrova::Shared::Types::Geometry::Point2D;

constexpr int PageWidth = 1000;
constexpr int PageHeight = 800;
constexpr int TileSide = 128;
// Samples 0 to 1998 are sent before timing starts, so the first timed sample is number 1999, late
// in the stroke.
constexpr int WarmSamples = 1999;

// The page with its rendered annotations, drawn once.
class PageItem final : public QQuickItem
{
public:
    // Without ItemHasContents the scene graph would not call updatePaintNode and the item would
    // stay blank.
    explicit PageItem(QImage image) : _image(std::move(image)) { setFlag(ItemHasContents); }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGImageNode*>(old);
        // The image never changes, so the texture is uploaded once and later calls hand the same
        // node back. The node owns the texture and frees it when it is destroyed itself.
        if (!node) {
            node = window()->createImageNode();
            node->setTexture(window()->createTextureFromImage(_image));
            node->setOwnsTexture(true);
            node->setRect(0, 0, _image.width(), _image.height());
        }
        return node;
    }

private:
    QImage _image;
};

// The live layer: tiles of the page overlay, of which a piece repaints and
// re-uploads only those it touches.
class LiveInkItem final : public QQuickItem, public Tools::IInkLiveLayer
{
public:
    LiveInkItem() { setFlag(ItemHasContents); }

    int NodeUpdates() const { return _nodeUpdates; }

    void Clear() override
    {
        // Tiles are blanked but kept, with their nodes, so the next stroke reuses them. Each one
        // is marked dirty because its texture still shows the old ink until it is uploaded again.
        for (auto& [key, tile] : _tiles) {
            tile.image.fill(Qt::transparent);
            tile.dirty = true;
        }
        update();
    }
    void Fill(const QPainterPath& piece, QColor color) override
    {
        Paint(piece.boundingRect(), [&](QPainter& p) { p.fillPath(piece, color); });
    }
    void Stroke(const QPainterPath& path, QColor color, double width) override
    {
        // The box grows by the full width although the round pen reaches only half of it past the
        // path, which leaves room for antialiased edges. At width 4 the ink reaches 2 out and the
        // box 4.
        const QRectF area = path.boundingRect().adjusted(-width, -width, width, width);
        Paint(area, [&](QPainter& p) {
            p.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        });
    }
    void SetBounds(const Kestrova::Shared::Types::Geometry::Rectangle2D&) override {}
    void Merge() override {}
    void Finish() override { Clear(); }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* root = old;
        if (!root) {
            // A new tree: the old one went with its tile nodes.
            root = new QSGNode;
            for (auto& [key, tile] : _tiles) {
                // The tiles outlive the tree, so their node pointers would dangle here. Clearing
                // them makes the loop below create new nodes, and the dirty mark makes it upload
                // images that have not changed since.
                tile.node = nullptr;
                tile.dirty = true;
            }
        }
        for (auto& [key, tile] : _tiles) {
            if (!tile.dirty)
                continue;
            tile.dirty = false;
            QSGTexture* texture = window()->createTextureFromImage(tile.image);
            if (!tile.node) {
                tile.node = new QSGSimpleTextureNode;
                // Ownership is set before the first texture is given, so the textures made for
                // this tile are freed by its node.
                tile.node->setOwnsTexture(true);
                tile.node->setRect(tile.origin.x(), tile.origin.y(), TileSide, TileSide);
                tile.node->setTexture(texture);
                root->appendChildNode(tile.node);
            } else {
                // An owning node frees the texture it replaces.
                tile.node->setTexture(texture);
            }
        }
        // Counts every call, even one that found no dirty tile. PenLatency watches this number to
        // learn that a frame has picked up the painted tiles.
        ++_nodeUpdates;
        return root;
    }

private:
    struct Tile
    {
        QPoint origin;
        QImage image;
        QSGSimpleTextureNode* node = nullptr;
        bool dirty = false;
    };

    // Runs draw once for each tile the area touches, with the painter moved so that draw can use
    // item coordinates; what falls outside the tile is clipped by its image. It then asks for a
    // frame, in which updatePaintNode uploads the dirty tiles.
    template <typename Draw>
    void Paint(const QRectF& area, const Draw& draw)
    {
        // An area from x = 120 to 130 gives columns 0 and 1, since 120 / 128 floors to 0 and 130 /
        // 128 to 1. A left edge below zero is raised to column 0. An area wholly left of the item
        // gets x1 = -1, so the loop does not run; truncation would have given 0 near the edge.
        const int x0 = std::max(0, static_cast<int>(std::floor(area.left() / TileSide)));
        const int y0 = std::max(0, static_cast<int>(std::floor(area.top() / TileSide)));
        const int x1 = static_cast<int>(std::floor(area.right() / TileSide));
        const int y1 = static_cast<int>(std::floor(area.bottom() / TileSide));
        for (int ty = y0; ty <= y1; ++ty)
            for (int tx = x0; tx <= x1; ++tx) {
                Tile& tile = _tiles[{tx, ty}];
                // A tile gets its image when ink first touches it, so untouched parts of the page
                // cost no memory and no upload.
                if (tile.image.isNull()) {
                    tile.origin = QPoint(tx * TileSide, ty * TileSide);
                    tile.image = QImage(TileSide, TileSide, QImage::Format_ARGB32_Premultiplied);
                    tile.image.fill(Qt::transparent);
                }
                QPainter painter(&tile.image);
                painter.setRenderHint(QPainter::Antialiasing);
                // Tile (2, 1) starts at (256, 128), so a point at (300, 140) lands on its pixel
                // (44, 12).
                painter.translate(-tile.origin);
                draw(painter);
                tile.dirty = true;
            }
        update();
    }

    std::map<std::pair<int, int>, Tile> _tiles;
    int _nodeUpdates = 0;
};

class NoIcons final : public Tools::Services::ICanvasVisualToolIconService
{
public:
    void SetState(Tools::Services::VisualToolIconState) override {}
};

class Settings final : public Tools::Services::IInkToolSettings
{
public:
    bool EraserErasesAllAnnotations() const override { return false; }
    bool GlobalPartialErase() const override { return true; }
    bool IsGroupInkStrokesEnable() const override { return false; }
    int GroupInkStrokesTime() const override { return 1500; }
    bool IsInkSmoothing() const override { return false; }
};

class NoAnalytics final : public Tools::Services::IToolAnalytics
{
public:
    void TrackPenUsed(Tools::Model::KvPdfToolType, Kestrova::Shared::Types::Color::ColorComponents, float,
                      float) override
    {
    }
};

// Transform hands its input back, so it changes neither the position nor the pressure that ToInput
// took from the event.
class IdentityTransformer final : public Kestrova::Shared::Canvas::Services::Input::IInputTransformerService
{
public:
    bool IsTransformerSet() const override { return false; }
    void SetContext(QObject*, uint32_t, bool) override {}
    void StartInput(const PointerInput&) override {}
    PointerInput Transform(const PointerInput& input) const override { return input; }
    void EndInput() override {}
};

// A page with no document or data editor behind it. Scale 1 and rotation 0 let window positions
// serve as page positions, and CreateLiveLayer returns the one item it was given, whatever opacity
// or mode is asked for.
class BenchPage final : public Tools::IToolPage
{
public:
    explicit BenchPage(LiveInkItem* layer) : _layer(layer) {}

    std::shared_ptr<Kestrova::Shared::Document::IPage> DocumentPage() const override { return nullptr; }
    std::shared_ptr<Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override
    {
        return nullptr;
    }
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    Kestrova::Shared::Types::Geometry::Matrix2D PageToViewer() const override { return {}; }
    std::shared_ptr<Tools::IInkLiveLayer> CreateLiveLayer(float, bool) override
    {
        // The item belongs to the window; the tool only borrows it.
        return std::shared_ptr<Tools::IInkLiveLayer>(std::shared_ptr<void>(), _layer);
    }
    void IgnoreAnnotation(const QString&) override {}
    void UnignoreAnnotation(const QString&) override {}
    void InvalidateRegion(const Kestrova::Shared::Types::Geometry::Rectangle2D&) override {}

private:
    LiveInkItem* _layer;
};

// Stands in for the pointer capture of one stroke. Points() holds the press sample alone; later
// samples reach the listener only through PointsAdded, and the end of the stroke through Ended.
// After Dispose neither is called.
class BenchCapture final : public Tools::IStrokeCapture
{
public:
    explicit BenchCapture(PointerInput first) { _points.push_back(first); }
    void SetUsePrecision(bool) override {}
    const std::vector<PointerInput>& Points() const override { return _points; }
    void Dispose() override { _disposed = true; }
    void Add(const PointerInput& input)
    {
        // The batch lives only for the length of the call, so a listener must copy the samples it
        // wants to keep.
        std::vector<PointerInput> batch{input};
        if (!_disposed && PointsAdded)
            PointsAdded(&batch);
    }
    void Release(const PointerInput& input)
    {
        if (!_disposed && Ended)
            Ended(input);
    }

private:
    std::vector<PointerInput> _points;
    bool _disposed = false;
};

class BenchInput final : public Tools::IToolInput
{
public:
    BenchInput(std::shared_ptr<BenchPage> page, PointerInput first) : _page(std::move(page)), _first(first) {}
    PointerType Type() const override { return PointerType::Pen; }
    bool IsEraser() const override { return false; }
    bool IsTouchEnabled() const override { return false; }
    bool CanHandle(bool) const override { return true; }
    std::shared_ptr<Tools::IStrokeCapture> CapturePath() override
    {
        // Keeps the capture it hands out, because PenRouter feeds later moves and the release
        // through this member. It is null until the tool asks for a capture.
        Capture = std::make_shared<BenchCapture>(_first);
        return Capture;
    }
    std::shared_ptr<Tools::IToolPage> Page() const override { return _page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }

    std::shared_ptr<BenchCapture> Capture;

private:
    std::shared_ptr<BenchPage> _page;
    PointerInput _first;
};

// Routes the window's tablet events to the pen, as the viewer's pen router does.
class PenRouter final : public QObject
{
public:
    PenRouter(std::shared_ptr<Tools::PenWithPressureTool> tool, std::shared_ptr<BenchPage> page)
        : _tool(std::move(tool)), _page(std::move(page))
    {
    }

protected:
    // Runs before the window sees the event. Returning true for the three tablet events ends their
    // delivery here; everything else, such as expose and update events, must pass through or the
    // window would not draw.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::TabletPress: {
            const auto* tablet = static_cast<QTabletEvent*>(event);
            // The input is stored before the tool is called, since the tool takes its capture from
            // it during the call and the moves that follow look for it here.
            _input = std::make_unique<BenchInput>(_page, ToInput(*tablet));
            _tool->ProcessPointerPressed(*_input);
            return true;
        }
        case QEvent::TabletMove:
            if (_input && _input->Capture)
                _input->Capture->Add(ToInput(*static_cast<QTabletEvent*>(event)));
            return true;
        case QEvent::TabletRelease:
            if (_input && _input->Capture)
                _input->Capture->Release(ToInput(*static_cast<QTabletEvent*>(event)));
            // Moves that come after the release find no input and are dropped until the next
            // press.
            _input.reset();
            return true;
        default:
            return false;
        }
    }

private:
    static PointerInput ToInput(const QTabletEvent& event)
    {
        return PointerInput(1, PointerType::Pen, Point2D(event.position().x(), event.position().y()),
                            Kestrova::Shared::Types::Numerics::ProportionF(static_cast<float>(event.pressure())));
    }

    std::shared_ptr<Tools::PenWithPressureTool> _tool;
    std::shared_ptr<BenchPage> _page;
    std::unique_ptr<BenchInput> _input;
};

QImage PageWithInk(int annotations)
{
    QImage page(PageWidth, PageHeight, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < annotations; ++i) {
        QPainterPath stroke;
        // Spreads the strokes over the page without random numbers, so each run paints the same
        // picture. Stroke 30 starts at x = 1110 % 1000 = 110 and y = 1590 % 800 = 790. Strokes
        // near the right or bottom edge are cut off by the image.
        const double x = (i * 37) % PageWidth, y = (i * 53) % PageHeight;
        stroke.moveTo(x, y);
        for (int k = 1; k <= 20; ++k)
            stroke.lineTo(x + k * 3, y + 8 * std::sin(k / 3.0));
        painter.strokePath(stroke, QPen(QColor(20, 40, 200), 2));
    }
    return page;
}

// The sample path: a slow spiral that stays on the page.
QPointF SampleAt(int i)
{
    const double t = i * 0.01;
    // The radius runs from 100 to just under 350, so around the centre (500, 400) y stays between
    // 50 and 750. It drops back to 100 at sample 5000, beyond the last sample used here.
    const double r = 100 + std::fmod(i * 0.05, 250);
    return {PageWidth / 2.0 + r * std::cos(t), PageHeight / 2.0 + r * std::sin(t)};
}

const QPointingDevice* Pen()
{
    // Made on first use and kept until the process ends, because each event refers to the device
    // and all of them should name the same one.
    static const auto* device = new QPointingDevice(
        QStringLiteral("bench pen"), 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    return device;
}

void Send(QQuickWindow& window, QEvent::Type type, QPointF position, double pressure)
{
    // On release no button is held any more, though the left one is still named as the button that
    // changed. sendEvent delivers at once and does not take ownership, so the event can live on
    // the stack and the pen tool has handled it when Send returns.
    QTabletEvent event(type, Pen(), position, window.mapToGlobal(position), pressure, 0, 0, 0, 0, 0,
                       Qt::NoModifier, Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(&window, &event);
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: of 500 sorted values, p = 0.50 gives ceil(250) - 1 = index 249. The upper
    // limit keeps the index inside the vector.
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * values.size())) - 1);
    return values[index];
}

std::shared_ptr<Tools::Model::KvPdfTool> PenRecord()
{
    using Tools::Model::KvPdfTool;
    return KvPdfTool::Create(Tools::Model::KvPdfToolType::Pen1, Kestrova::Shared::Types::Numerics::ProportionF(1.0f),
                             Kestrova::Shared::Types::Numerics::UFloat(4.0f),
                             Kestrova::Shared::Types::Color::ColorComponents(0xFF2040C0u), {},
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Kestrova::Shared::Types::Color::ColorComponents(0u),
                             Kestrova::Shared::Types::Numerics::ProportionF(1.0f), false, {},
                             KvPdfTool::LinkAnnotationBorderStyle::Solid, Tools::Model::LinkBorderThickness::Thin,
                             true, false, false, Tools::Model::PenType::Pressure);
}

void PenLatency(benchmark::State& state)
{
    // The graphics API has to be chosen before the first QQuickWindow is made.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(PageWidth, PageHeight);
    auto* pageItem = new PageItem(PageWithInk(500));
    pageItem->setParentItem(window.contentItem());
    pageItem->setSize(QSizeF(PageWidth, PageHeight));
    // Added after the page item under the same parent, so the live ink is stacked above the page.
    auto* layer = new LiveInkItem;
    layer->setParentItem(window.contentItem());
    layer->setSize(QSizeF(PageWidth, PageHeight));
    window.show();
    QCoreApplication::processEvents();

    auto page = std::make_shared<BenchPage>(layer);
    auto tool = std::make_shared<Tools::PenWithPressureTool>(
        std::make_shared<NoIcons>(), std::make_shared<Settings>(), std::make_shared<IdentityTransformer>(),
        std::make_shared<NoAnalytics>(), PenRecord(), [](auto, bool) { return nullptr; },
        [] { return std::shared_ptr<Tools::IEraser>(); }, false);
    PenRouter router(tool, page);
    window.installEventFilter(&router);

    // Turns the event loop without sleeping until the layer's count moves on from before. The
    // one-second guard ends the wait if no update comes; such a sample goes into the results with
    // about a second of latency.
    const auto waitForNode = [&](int before) {
        QElapsedTimer guard;
        guard.start();
        while (layer->NodeUpdates() == before && guard.elapsed() < 1000)
            QCoreApplication::processEvents();
    };

    int sample = 0;
    Send(window, QEvent::TabletPress, SampleAt(sample++), 0.5);
    for (; sample < WarmSamples; ++sample)
        Send(window, QEvent::TabletMove, SampleAt(sample), 0.3 + 0.5 * ((sample % 10) / 10.0));
    // The warm-up moves were sent without turning the event loop, so their repaint is still
    // pending. Waiting for it here keeps it out of the first timed sample.
    waitForNode(layer->NodeUpdates());

    std::vector<double> latencies;
    for (auto _ : state) {
        // Read before the move is sent, so that an update is noticed however soon it comes.
        const int before = layer->NodeUpdates();
        const auto start = std::chrono::steady_clock::now();
        Send(window, QEvent::TabletMove, SampleAt(sample), 0.3 + 0.5 * ((sample % 10) / 10.0));
        waitForNode(before);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        latencies.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
        ++sample;
    }
    // Ends the stroke while the filter is still installed, so the release reaches the capture.
    Send(window, QEvent::TabletRelease, SampleAt(sample), 0.5);
    window.removeEventFilter(&router);
    state.counters["p50_us"] = Percentile(latencies, 0.50);
    state.counters["p95_us"] = Percentile(latencies, 0.95);
}
// Waiting for a frame is part of the latency, so wall time is reported, not CPU time. The fixed
// count gives the percentiles 500 values and ends the timed moves at sample 2498.
BENCHMARK(PenLatency)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same piece painted into an image, without the window.
void PenLatencyPaintOnly(benchmark::State& state)
{
    Tools::Inking::BlobInk blob;
    blob.SetStrokeThickness(4);
    int sample = 0;
    blob.Start(PointerInput(1, PointerType::Pen, Point2D(SampleAt(0).x(), SampleAt(0).y()),
                            Kestrova::Shared::Types::Numerics::ProportionF(0.5f)));
    // Brings the blob to the length the stroke has in PenLatency when timing starts. The pieces
    // returned here are not painted.
    for (sample = 1; sample < WarmSamples; ++sample)
        blob.Apply({PointerInput(1, PointerType::Pen, Point2D(SampleAt(sample).x(), SampleAt(sample).y()),
                                 Kestrova::Shared::Types::Numerics::ProportionF(0.5f))});
    QImage image(PageWidth, PageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    std::vector<double> latencies;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Apply is timed together with the painting. It may return no piece, and then nothing is
        // filled.
        const auto piece = blob.Apply({PointerInput(1, PointerType::Pen,
                                                    Point2D(SampleAt(sample).x(), SampleAt(sample).y()),
                                                    Kestrova::Shared::Types::Numerics::ProportionF(0.5f))});
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (piece)
            painter.fillPath(piece->ToPainterPath(), QColor(20, 40, 200));
        // Ends the painting before the clock is read, so that all of its work falls inside the
        // measured time.
        painter.end();
        latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++sample;
    }
    state.counters["p50_us"] = Percentile(latencies, 0.50);
    state.counters["p95_us"] = Percentile(latencies, 0.95);
}
BENCHMARK(PenLatencyPaintOnly)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The union that finishes a stroke of 500 samples (on the pool in the app).
void PenFinish500(benchmark::State& state)
{
    for (auto _ : state) {
        // Each pass builds its own blob with the clock stopped, so only End() is timed and it
        // works on an unfinished stroke every time.
        state.PauseTiming();
        Tools::Inking::BlobInk blob;
        blob.SetStrokeThickness(4);
        blob.Start(PointerInput(1, PointerType::Pen, Point2D(SampleAt(0).x(), SampleAt(0).y()),
                                Kestrova::Shared::Types::Numerics::ProportionF(0.5f)));
        // The start and 499 more samples make 500. Taking every fourth spiral point reaches index
        // 1996, about as far along the path as the warm-up of the other two benchmarks. Pressure
        // cycles from 0.3 to 0.9.
        for (int i = 1; i < 500; ++i)
            blob.Apply({PointerInput(1, PointerType::Pen, Point2D(SampleAt(i * 4).x(), SampleAt(i * 4).y()),
                                     Kestrova::Shared::Types::Numerics::ProportionF(0.3f + (i % 7) / 10.0f))});
        state.ResumeTiming();
        benchmark::DoNotOptimize(blob.End());
    }
}
BENCHMARK(PenFinish500)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pen_latency_benchmark

// The environment has to be set before QGuiApplication is constructed, which reads the platform
// name. Values the caller has already set are kept, so the benchmarks can also run on a real
// display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has no vertical sync: without this it holds
    // every frame request back 5 ms, which is not the pen's latency.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
