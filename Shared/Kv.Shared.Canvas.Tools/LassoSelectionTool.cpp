/*
 * Collects a pointer stroke as a closed loop and turns it into a selection of annotations. Start
 * opens a layer and the first point, Apply extends the loop and repaints it, and End searches the
 * page and updates the selection. The loop is kept twice, in page space for the search and in
 * viewer space for drawing. End and Reset both clear this state and then run StrokeFinished, which
 * is how the handler learns that it may release the reference it holds to itself.
 */
#include "Kv.Shared.Canvas.Tools/LassoSelectionTool.h"

#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerWithPageClippingOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Framework/Held.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QGuiApplication>
#include <QPainter>

namespace Kestrova::Shared::Canvas::Tools {

using Types::Geometry::Point2D;

namespace {

// The loop over the page-clipped viewer bitmap.
class ClippedLassoLayer final : public ILassoLayer
{
public:
    using Manager = KestrovaCanvas::VisualLayerSystem::Managers::BitmapLayerWithPageClippingOnDocumentViewerManager;
    explicit ClippedLassoLayer(std::shared_ptr<Manager> manager) : _manager(std::move(manager)) {}

    // Wipes the bitmap first, because each call brings the whole loop; otherwise the closing edges
    // of earlier, shorter loops would stay visible.
    void Draw(const QPainterPath& viewerPath, const QPen& pen) override
    {
        const auto& target = _manager->GetCanvasRenderTarget();
        if (_finished || !target)
            return;
        target->Image().fill(Qt::transparent);
        {
            // The inner block ends the painter before the manager redraws from the image it was
            // painting on.
            QPainter painter(&target->Image());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(viewerPath);
        }
        _manager->Redraw();
    }
    void Finish() override
    {
        // A repeated call does nothing, so the manager is finished once, and later Draw calls are
        // ignored.
        if (_finished)
            return;
        _finished = true;
        _manager->Finish();
    }

private:
    std::shared_ptr<Manager> _manager;
    bool _finished = false;
};

// Closes the path, so the user sees the edge from the last point back to the first that the
// selection will use too.
QPainterPath ToPath(const std::vector<Point2D>& points)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front().X(), points.front().Y());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].X(), points[i].Y());
    path.closeSubpath();
    return path;
}

} // namespace

LassoSelectionTool::LassoSelectionTool(
    std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService,
    std::shared_ptr<KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService> layerService,
    std::shared_ptr<Canvas::Services::Geometry::Win2dGeometryService> geometryService,
    std::shared_ptr<Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Services::IEraserSettings> eraserSettings,
    std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
    std::shared_ptr<Canvas::Model::ICanvasModelFeatureFlags> featureFlags, EraserFactory eraserFactory)
    : ToolPathBase(std::move(toolIconService), std::move(eraserSettings), std::move(inputTransformer),
                   std::move(eraserFactory)),
      _tiService(std::move(tiService)), _layerService(std::move(layerService)),
      _geometryService(std::move(geometryService)), _canvasModelUI(std::move(canvasModelUI)),
      _featureFlags(std::move(featureFlags))
{
    using Diagnostics::ArgumentNullException;
    // The parameters have been moved from by now, so the checks have to look at the members.
    if (!_tiService)
        throw ArgumentNullException(QStringLiteral("tiService"));
    if (!_layerService)
        throw ArgumentNullException(QStringLiteral("layerService"));
    if (!_geometryService)
        throw ArgumentNullException(QStringLiteral("geometryService"));
    if (!_canvasModelUI)
        throw ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!_featureFlags)
        throw ArgumentNullException(QStringLiteral("featureFlags"));
    SetIsPrecise(true);
    SetEnableEraser(false);
    _strokeStyle = QPen(_color, StrokeThickness, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    // These defaults capture this and use the services held by the tool, so a copy of one must not
    // outlive the tool.
    CreateLayer = [this]() -> std::shared_ptr<ILassoLayer> {
        auto manager = _layerService->CreateBitmapLayerWithPageClippingOnDocumentViewer();
        return manager ? std::make_shared<ClippedLassoLayer>(std::move(manager)) : nullptr;
    };
    DoesIntersect = [this](const Document::Annotations::IDocumentAnnotation& annotation,
                           const Types::Geometry::PathGeometry2D& polygon) {
        return _geometryService->DoesIntersect(annotation, polygon);
    };
    KeyState = [] { return QGuiApplication::keyboardModifiers(); };
}

// Removes the layer if the tool goes away while it still holds one.
LassoSelectionTool::~LassoSelectionTool()
{
    if (_layerManager)
        _layerManager->Finish();
}

// Prefers the interaction service's matrix, then the page's own transform; with neither, the point
// stays in page coordinates.
Point2D LassoSelectionTool::ToViewer(Point2D pagePoint) const
{
    const auto matrix = _tiService->MatrixTransformFromPageSpaceToDocumentViewerSpace();
    if (matrix)
        return pagePoint.Transform(*matrix);
    if (const auto& page = Page())
        return pagePoint.Transform(page->PageToViewer());
    return pagePoint;
}

void LassoSelectionTool::Start(const PointerInput& first)
{
    // A layer left from an earlier loop is finished before its pointer is replaced, so two loops
    // never show together.
    if (_layerManager)
        _layerManager->Finish();
    _layerManager = CreateLayer ? CreateLayer() : nullptr;
    // Without a KeyState function Control counts as not pressed, and the selection is cleared.
    if (!(KeyState && KeyState().testFlag(Qt::ControlModifier)))
        _canvasModelUI->SelectedAnnotations().Clear();
    _psPath = {first.Point};
    // Each point is converted when it arrives, so both paths keep the same length and order, but
    // viewer points already stored do not follow a later change of the matrix.
    _dvsPath = {ToViewer(first.Point)};
    _drawing = true;
}

void LassoSelectionTool::Apply(const std::vector<PointerInput>& inputs)
{
    // Moves that arrive without a started loop are dropped.
    if (!_drawing)
        return;
    for (const auto& input : inputs) {
        _psPath.push_back(input.Point);
        _dvsPath.push_back(ToViewer(input.Point));
    }
    Draw();
}

void LassoSelectionTool::Draw()
{
    if (_layerManager && !_dvsPath.empty())
        _layerManager->Draw(ToPath(_dvsPath), _strokeStyle);
}

// Takes the loop off the screen, selects what it meets and resets the state. The loop consists of
// the points given to Start and Apply; only the pointer type is read from last.
void LassoSelectionTool::End(const PointerInput& last)
{
    if (_layerManager) {
        _layerManager->Finish();
        _layerManager.reset();
    }
    const auto& page = Page();
    const auto documentPage = page ? page->DocumentPage() : nullptr;
    // Fewer than three points enclose no area, so a plain click searches nothing, though without
    // Control its press has already cleared the selection.
    if (_drawing && documentPage && _psPath.size() >= 3) {
        Document::AnnotationQuery query;
        query.IsAppliedToMarkupAnnotations();
        query.IsExcludesTextReviewAnnotations();
        // The bounding rectangle of the loop only narrows the candidates. An annotation in the
        // inner corner of an L-shaped loop may be found here and is then dropped by DoesIntersect.
        query.DoHitTest(Types::Geometry::Rectangle2D::From(std::span<const Point2D>(_psPath.data(), _psPath.size())));
        // With annotations hidden the loop catches nothing the user cannot see.
        query.SetIncludeAnnotations(page->IncludeAnnotations());
        const auto found = documentPage->SearchAnnotations(query);
        if (!found.isEmpty()) {
            std::vector<Point2D> vertices;
            vertices.reserve(_psPath.size());
            for (const auto& p : _psPath)
                vertices.emplace_back(static_cast<float>(p.X()), static_cast<float>(p.Y()));
            const Types::Geometry::PathGeometry2D polygon(
                Types::Geometry::PathFigure2D::CreatePolygon(Types::Geometry::Polygon2D(vertices), true));
            QList<std::shared_ptr<Document::Elements::IDocumentElement>> hits;
            for (const auto& annotation : found) {
                // Skips empty entries and repeats, so an annotation already caught is not tested
                // again.
                if (!annotation || hits.contains(annotation))
                    continue;
                if (DoesIntersect && DoesIntersect(*annotation, polygon))
                    hits.append(annotation);
            }
            // Group members go into a copy, because appending to hits would change the list being
            // iterated. They need not meet the loop themselves: if A and B are hit in a group of
            // A, B and C, the result is A, B, C, each once.
            auto result = hits;
            for (const auto& hit : hits) {
                auto markup = std::dynamic_pointer_cast<Document::Markup::IDocumentMarkup>(hit);
                if (!markup || !markup->IsInGroup())
                    continue;
                for (const auto& member : documentPage->GetGroupMembers(markup))
                    if (!result.contains(member))
                        result.append(member);
            }
            // Set before the annotations are added, so the mode is already right when the
            // selection changes.
            _canvasModelUI->SetIsSelectionTouchMode(last.Type == PointerType::Touch);
            _canvasModelUI->SelectedAnnotations().AddRangeIfUnique(result);
        }
    }
    // The state is cleared before the callback runs, so the callback sees a tool that is no longer
    // drawing. It also runs when nothing was selected.
    _psPath.clear();
    _dvsPath.clear();
    _drawing = false;
    if (StrokeFinished)
        Types::Framework::Held(StrokeFinished)();
}

// Drops the loop without searching the page, so no annotations are added to the selection.
void LassoSelectionTool::Reset()
{
    _psPath.clear();
    _dvsPath.clear();
    _drawing = false;
    if (StrokeFinished)
        Types::Framework::Held(StrokeFinished)();
}

std::shared_ptr<LassoSelectionHandler> LassoSelectionHandler::Create(std::shared_ptr<LassoSelectionTool> tool)
{
    if (!tool)
        throw Diagnostics::ArgumentNullException(QStringLiteral("tool"));
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<LassoSelectionHandler> handler(new LassoSelectionHandler(std::move(tool)));
    // The handler owns the tool and the tool owns the callback; a strong pointer in the capture
    // would close that cycle and neither would be freed.
    std::weak_ptr<LassoSelectionHandler> weak = handler;
    handler->_tool->StrokeFinished = [weak] {
        auto self = weak.lock();
        // _self is empty if the press did not start a capture, and then there is nothing to
        // release.
        if (!self || !self->_self)
            return;
        // Let go after the tool has returned from its callback.
        Types::Framework::ReleaseLater(std::move(self->_self));
    };
    return handler;
}

// The input handler is built from _tool, not from the moved parameter; this relies on _tool being
// declared before _handler.
LassoSelectionHandler::LassoSelectionHandler(std::shared_ptr<LassoSelectionTool> tool)
    : _tool(std::move(tool)), _handler(std::make_unique<ViewerInput::ToolInputHandler>(_tool))
{
}

LassoSelectionHandler::~LassoSelectionHandler()
{
    // The tool may be shared and live longer, so the callback is removed along with the handler it
    // refers to.
    if (_tool)
        _tool->StrokeFinished = nullptr;
}

bool LassoSelectionHandler::ProcessPointerPressed(const std::shared_ptr<KestrovaCanvas::IDocumentInput>& e)
{
    const bool handled = _handler->ProcessPointerPressed(e);
    // Holds itself only while the tool is capturing. Without a capture no end of a loop would
    // follow to release the reference, and the handler would keep itself alive.
    if (handled && _tool->IsCapturing())
        _self = shared_from_this();
    return handled;
}

} // namespace Kestrova::Shared::Canvas::Tools
