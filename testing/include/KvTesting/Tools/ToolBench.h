#pragma once

// A bench for the annotation tools: an in-memory document with pages of a
// chosen size and rotation, its data editor, offscreen pages at a chosen
// scale that show the tools' layers, and pointer scripts delivered as the
// tools' input with the event loop run between steps.

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"
#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/IPage.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainterPath>
#include <QQuickPaintedItem>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <cstdint>
#include <vector>

namespace Kestrova::Testing::Tools {

using Controls::ElementPtr;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using PointerType = Shared::Canvas::Model::UI::Pointer::PointerType;

class ToolBench;
class BenchPage;

// Draws vector elements given in page units onto a painter whose
// transform maps page space (y up) to pixels.
void PaintElements(QPainter& painter, const QList<ElementPtr>& elements, bool blendModeOverride = false);

// The same drawing with the paths converted once, for the repaints of many
// regions between two updates, as the viewer's vector layer keeps them.
class ElementPainter
{
public:
    explicit ElementPainter(const QList<ElementPtr>& elements);
    // cleared: the painted area holds nothing yet (a repainted region).
    void Paint(QPainter& painter, bool blendModeOverride = false, bool cleared = false) const;

private:
    QList<ElementPtr> _elements;
    std::vector<std::optional<Shared::Canvas::Extensions::RegionPath>> _paths;
};

// The preview layer of one gesture: an item over its page that paints the
// elements, plus what the tests read of it.
class BenchLayer final : public Controls::IShapePreviewLayer
{
public:
    explicit BenchLayer(BenchPage& page);
    ~BenchLayer() override;

    void Update(const QList<ElementPtr>& elements, const Rectangle2D& bounds) override;
    void Invalidate() override;
    void InvalidateRegion(const Rectangle2D& region) override;
    void ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>& lines,
                            double pageScale) override;
    void ShowMeasurementLabels(const Shared::Types::Geometry::Line2D& line, Controls::PreviewTool tool,
                               double pageScale,
                               double pageRotation,
                               const std::optional<Shared::Document::Data::DataMeasure>& measure) override;
    void SetBlendModeOverride(bool value) override { blendModeOverride = value; }
    std::shared_ptr<Controls::IVertexHandle> AddVertexHandle(Point2D center,
                                                            const Controls::VertexHandleStyle& style) override;
    void Merge() override;
    void Finish() override;

    // The layer painted alone, as the window would show it.
    QImage Render() const;
    QQuickItem* Item() const;

    QList<ElementPtr> elements;
    Rectangle2D bounds;
    int updates = 0;
    int invalidations = 0;
    // The region of the last invalidation; none for the whole layer.
    std::optional<Rectangle2D> invalidatedRegion;
    // The regions invalidated since the last update; empty after a whole
    // invalidation.
    std::vector<Rectangle2D> invalidatedRegions;
    int merges = 0;
    bool finished = false;
    bool blendModeOverride = false;
    int alignmentLineCalls = 0;
    int measurementLabelCalls = 0;
    // Whether the last labels were a length (or a width and height).
    std::optional<bool> labelsShowLength;
    std::vector<std::shared_ptr<Controls::IVertexHandle>> handles;

private:
    BenchPage& _page;
    QPointer<QQuickPaintedItem> _item;
};

// The rubber band's bitmap of one drag, as the viewer's resizable layer
// places it: the rectangle the two points span on the page's item.
class BenchBandLayer final : public Controls::IShapeBandLayer
{
public:
    explicit BenchBandLayer(BenchPage& page) : _page(page) {}

    void Paint(Point2D start, Point2D end, const PaintFunc& paint) override;
    void Finish() override { finished = true; }

    // What the band shows, unpremultiplied: its outline on the top edge's
    // first dash, its fill at the centre.
    QColor Outline() const { return bitmap.isNull() ? QColor() : bitmap.pixelColor(2, 0); }
    QColor Fill() const { return bitmap.isNull() ? QColor() : bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2); }
    // The pixels with any ink; those whose colour is near rgb.
    int LitPixels() const;
    int PixelsNear(std::uint32_t rgb, int tolerance = 24) const;
    // The lengths of the runs of opaque pixels along row y, without the two
    // cut at the corners.
    std::vector<int> Dashes(int y = 0) const;

    // The bitmap of the last paint, and where it lies on the page's item.
    QImage bitmap;
    QRectF placed;
    int paints = 0;
    bool finished = false;

private:
    BenchPage& _page;
};

// Whether a colour is argb within tolerance on each channel (a fill of low
// alpha loses precision once premultiplied).
bool NearColour(const QColor& colour, std::uint32_t argb, int tolerance = 2);

// Expects a band of that outline and fill, dashed along its top edge: at
// least three dashes, each dashLength long when one is given.
void ExpectDashedBand(const BenchBandLayer& band, std::uint32_t outline, std::uint32_t fill, int dashLength = 0);

// A page of the bench: its document page, an item in the window at the
// bench's scale, and its tiles (what merges drew).
class BenchPage final : public Controls::IShapeToolPage, public std::enable_shared_from_this<BenchPage>
{
public:
    BenchPage(ToolBench& bench, std::shared_ptr<Shared::Document::IPage> page, QQuickItem& parent, double scale);

    std::shared_ptr<Shared::Document::IPage> DocumentPage() const override { return _page; }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override;
    double Scale() const override { return _scale; }
    double RotationDegrees() const override;
    Shared::Types::Geometry::Matrix2D PageToViewer() const override;
    std::shared_ptr<Shared::Canvas::Tools::IInkLiveLayer> CreateLiveLayer(float, bool) override { return nullptr; }
    void IgnoreAnnotation(const QString& id) override;
    void UnignoreAnnotation(const QString& id) override;
    void InvalidateRegion(const Rectangle2D& region) override;
    bool IsRendered() const override { return rendered; }
    std::shared_ptr<Controls::IShapePreviewLayer> CreatePreviewLayer() override;
    std::shared_ptr<Controls::IShapeBandLayer> CreateBandLayer() override;
    std::vector<Shared::Canvas::Services::Snapping::SnapPoint> SnapCandidates() const override { return candidates; }
    double ZoomLevel() const override { return _scale; }

    // Page units (y up) to the item's pixels.
    QTransform PageToItem() const;
    QSizeF PageSize() const;
    QQuickItem* Item() const { return _item; }

    std::vector<QString> Ignored() const;
    std::vector<QString> Unignored() const;
    size_t InvalidatedCount() const;

    bool rendered = true;
    std::vector<Shared::Canvas::Services::Snapping::SnapPoint> candidates;
    std::vector<std::shared_ptr<BenchLayer>> layers;
    std::vector<std::shared_ptr<BenchBandLayer>> bands;
    // What merges painted over the page.
    QImage tiles;

private:
    ToolBench& _bench;
    std::shared_ptr<Shared::Document::IPage> _page;
    double _scale;
    QPointer<QQuickItem> _item;
    mutable std::mutex _mutex;
    std::vector<QString> _ignored;
    std::vector<QString> _unignored;
    size_t _invalidated = 0;
};

// One pointer as a script moves it.
struct PointerSpec
{
    PointerType type = PointerType::Mouse;
    std::uint32_t id = 1;
    Qt::KeyboardModifiers modifiers;
    bool barrelButton = false;
    bool eraserEnd = false;
};

// The input of one event.
class BenchInput final : public Controls::IShapeToolInput
{
public:
    BenchInput(ToolBench& bench, std::shared_ptr<BenchPage> page, Point2D point, PointerSpec pointer);

    PointerType Type() const override { return _pointer.type; }
    bool IsEraser() const override { return _pointer.eraserEnd; }
    bool IsTouchEnabled() const override;
    bool CanHandle(bool touchEnabledOverride) const override;
    std::shared_ptr<Shared::Canvas::Tools::IStrokeCapture> CapturePath() override { return nullptr; }
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() const override { return _page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }

    std::uint32_t PointerId() const override { return _pointer.id; }
    Point2D PagePoint() const override { return _point; }
    Qt::KeyboardModifiers KeyModifiers() const override { return _pointer.modifiers; }
    bool IsBarrelButtonPressed() const override { return _pointer.barrelButton; }
    std::shared_ptr<Controls::IShapeToolPage> ShapePage() const override { return _page; }
    std::shared_ptr<Controls::IPageGesture> CaptureOnPage() override;
    void ReleaseCapture() override;
    std::shared_ptr<Controls::IShapeToolInput> SnapInput(const Controls::IShapeToolInput& next,
                                                         Shared::Types::Numerics::Angle interval,
                                                         bool ifConstrained) const override;
    std::shared_ptr<Controls::IShapeToolInput> Keep() const override;

private:
    ToolBench& _bench;
    std::shared_ptr<BenchPage> _page;
    Point2D _point;
    PointerSpec _pointer;
};

class BenchGesture final : public Controls::IPageGesture
{
public:
    void Attach(std::function<void(const Controls::PageGestureEvent&)> moved,
                std::function<void(const Controls::PageGestureEvent&)> released,
                std::function<void()> captureLost) override;
    void Detach() override;
    void ReleaseCapture() override { released = true; }

    std::function<void(const Controls::PageGestureEvent&)> onMoved;
    std::function<void(const Controls::PageGestureEvent&)> onReleased;
    std::function<void()> onCaptureLost;
    int attachments = 0;
    bool released = false;
};

class RecordingSnapping final : public Shared::Canvas::Services::Snapping::ISnappingService
{
public:
    Shared::Types::Numerics::Angle SnapRotation(Shared::Types::Numerics::Angle angle,
                                                Qt::KeyboardModifiers) const override
    {
        return angle;
    }
    Point2D SnapPointToAngle(Point2D, Point2D end) const override { return end; }
    Shared::Canvas::Services::Snapping::SnapResult
    SnapToPoint(std::span<const Shared::Canvas::Services::Snapping::SnapPoint> points, Qt::KeyboardModifiers,
                double) const override;
    void RegisterSnapPoint(const Shared::Canvas::Services::Snapping::SnapPoint& point) override
    {
        registered.push_back(point);
    }
    void RegisterSnapPoints(std::span<const Shared::Canvas::Services::Snapping::SnapPoint> points) override
    {
        registered.insert(registered.end(), points.begin(), points.end());
    }
    void RegisterSnapPoints(
        std::span<const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>> annotations,
        std::optional<Shared::Document::Data::DataMeasure>) override
    {
        ClearSnapPoints();
        const auto points = Shared::Canvas::Services::Snapping::SnappingService::CollectSnapPoints(annotations);
        registered.insert(registered.end(), points.begin(), points.end());
    }
    void ClearSnapPoints() override
    {
        registered.clear();
        ++clears;
    }

    // Points within this distance of a registered one land on it.
    double pullDistance = 0;
    std::vector<Shared::Canvas::Services::Snapping::SnapPoint> registered;
    int clears = 0;
};

class RecordingSelection final : public Controls::IShapeSelection
{
public:
    void ClearSelection() override
    {
        selected.clear();
        ++clears;
    }
    void SetIsSelectionTouchMode(bool value) override { touchMode = value; }
    void AddToSelection(const Controls::MarkupPtr& markup) override { selected.push_back(markup); }
    void SetIsMultiLineToolInProgress(bool value) override { multiLineInProgress = value; }

    std::vector<Controls::MarkupPtr> selected;
    int clears = 0;
    std::optional<bool> touchMode;
    bool multiLineInProgress = false;
};

class BenchSettings final : public Controls::IShapeToolSettings,
                            public Shared::Canvas::Tools::Services::IEraserSettings,
                            public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    bool IsMetric() const override { return metric; }
    bool AutoSelectNewShape() const override { return autoSelect; }
    bool EraserErasesAllAnnotations() const override { return eraseAll; }
    bool GlobalPartialErase() const override { return false; }
    QString CurrentAuthor() const override { return QStringLiteral("Bench"); }

    bool metric = true;
    bool autoSelect = true;
    bool eraseAll = false;
};

class BenchIcons final : public Shared::Canvas::Tools::Services::ICanvasVisualToolIconService
{
public:
    void SetState(Shared::Canvas::Tools::Services::VisualToolIconState state) override { states.push_back(state); }
    std::vector<Shared::Canvas::Tools::Services::VisualToolIconState> states;
};

class BenchEraser final : public Shared::Canvas::Tools::ToolBase,
                          public Shared::Canvas::Tools::IEraser,
                          public Controls::IShapeEraser
{
public:
    BenchEraser() : ToolBase(nullptr) {}
    ToolBase& Handler() override { return *this; }
    void SetIsPartialErase(bool) override {}
    void SetTargetType(int value) override { targetType = value; }
    void SetUseRelativeRadius(bool) override {}
    void SetThickness(float) override {}
    Shared::Types::Framework::EventConnection SubscribeEraseComplete(std::function<void()> handler) override
    {
        return eraseComplete.Subscribe(std::move(handler));
    }
    void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> value) override { tool = std::move(value); }
    void SetFilter(std::function<bool(const Shared::Document::Markup::IDocumentMarkup&)> value) override
    {
        filter = std::move(value);
    }
    bool ProcessPointerPressed(Shared::Canvas::Tools::IToolInput&) override
    {
        ++presses;
        return true;
    }

    Shared::Types::Framework::Event<> eraseComplete;
    int targetType = -1;
    int presses = 0;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool;
    std::function<bool(const Shared::Document::Markup::IDocumentMarkup&)> filter;
};

struct BenchPageSize
{
    double width = 612;
    double height = 792;
    Shared::Document::PageRotation rotation = Shared::Document::PageRotation::None;
};

// How the editor the tools see answers an add.
enum class EditorMode {
    Real = 0,
    Fails = 1,
    Throws = 2,
};

class ToolBench
{
public:
    explicit ToolBench(QList<BenchPageSize> pages = {BenchPageSize{}}, double scale = 1.0);
    ~ToolBench();
    ToolBench(const ToolBench&) = delete;
    ToolBench& operator=(const ToolBench&) = delete;

    // Pointer scripts, on page pageIndex (0-based), page units. Each step
    // runs the event loop afterwards.
    bool Press(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0);
    bool Move(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0);
    bool Release(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0);
    bool Tap(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0);
    bool DoubleTap(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0);
    // Press, moves in steps to end, release.
    void Drag(Shared::Canvas::Tools::ToolBase& tool, Point2D start, Point2D end, PointerSpec pointer = {},
              int steps = 4, int pageIndex = 0);
    // The captured pointer loses its capture.
    void LoseCapture(PointerSpec pointer = {});
    // Runs the event loop until done() or ten seconds pass (a loaded machine
    // is slow; a wait that ends early costs nothing).
    bool RunUntil(const std::function<bool()>& done);
    void RunEvents(int milliseconds = 0);

    // Readers.
    std::shared_ptr<Shared::Document::Data::DataMarkupBase> LastRecord() const;
    size_t RecordCount() const;
    Shared::Document::IPage::AnnotationList Annotations(int pageIndex = 0) const;
    qsizetype ViewportCount(int pageIndex = 0) const;
    Shared::Canvas::Model::Data::ContextDoc::DataEditor& Editor() { return *_editor; }
    bool CanUndo() const { return _editor->CanUndo(); }
    void Undo() { _editor->Undo(); }
    bool CanRedo() const { return _editor->CanRedo(); }
    void Redo() { _editor->Redo(); }
    // The window grabbed and saved under the test temp folder.
    QImage Screenshot(const QString& name);

    const std::shared_ptr<BenchPage>& Page(int index = 0) const { return _pages.at(static_cast<size_t>(index)); }
    const std::shared_ptr<Kestrova::Testing::Document::MemoryDocument>& Document() const { return _document; }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> ToolEditor() const { return _toolEditor; }
    std::shared_ptr<BenchGesture> Captured(std::uint32_t pointerId) const;
    void SetCaptured(std::uint32_t pointerId, std::shared_ptr<BenchGesture> gesture);
    void DropCapture(std::uint32_t pointerId);

    EditorMode editorMode = EditorMode::Real;
    bool touchEnabled = false;
    std::shared_ptr<BenchIcons> icons = std::make_shared<BenchIcons>();
    std::shared_ptr<BenchSettings> settings = std::make_shared<BenchSettings>();
    std::shared_ptr<RecordingSnapping> snapping = std::make_shared<RecordingSnapping>();
    std::shared_ptr<RecordingSelection> selection = std::make_shared<RecordingSelection>();
    std::vector<std::shared_ptr<BenchEraser>> erasers;
    Controls::EraserFactory EraserFactory();

private:
    class Delegate;
    Controls::PageGestureEvent Event(Point2D point, const PointerSpec& pointer) const;

    std::unique_ptr<QuickWindow> _window;
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> _document;
    std::unique_ptr<Delegate> _delegate;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::DataEditor> _editor;
    std::shared_ptr<::testing::NiceMock<Shared::Canvas::Testing::FakeDataEditor>> _toolEditor;
    std::vector<std::shared_ptr<BenchPage>> _pages;
    std::vector<std::pair<std::uint32_t, std::shared_ptr<BenchGesture>>> _captures;
    mutable std::mutex _recordsMutex;
    std::vector<std::shared_ptr<Shared::Document::Data::DataMarkupBase>> _records;
};

} // namespace Kestrova::Testing::Tools
