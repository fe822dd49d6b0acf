// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/SelectionLayerManager.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ITextInputUIContainer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"

#include "Kv.Shared.Document/IDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

using Extensions::UIExtensions;
using Diagnostics::ArgumentNullException;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

SelectionLayerManager::SelectionLayerManager(
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator,
    std::shared_ptr<Model::ICanvasModelFeatureFlags> featureFlags,
    std::shared_ptr<Model::ITextInputUIContainer> textInputUiContainer)
    : LayerManagerBase(std::move(tiService), layerOrchestrator), _featureFlags(std::move(featureFlags)),
      _textInputUiContainer(std::move(textInputUiContainer))
{
    if (!_featureFlags)
        throw ArgumentNullException(QStringLiteral("featureFlags"));
    if (!_textInputUiContainer)
        throw ArgumentNullException(QStringLiteral("textInputUiContainer"));
}

SelectionLayerManager::~SelectionLayerManager() = default;

QString SelectionLayerManager::GenerateElementName(const QString& containerName) const
{
    return ElementName(_targetPage ? _targetPage->PageNumber() : 0, containerName);
}

bool SelectionLayerManager::IsCloudDocument() const
{
    if (!_targetPage || !_targetPage->Page())
        return false;
    const auto document = _targetPage->Page()->Document();
    return document && document->IsOnline();
}

double SelectionLayerManager::PageScale() const
{
    return _targetPage ? _targetPage->Scale() : 1.0;
}

double SelectionLayerManager::DisplayScale() const
{
    return PageScale() + MagicScaleFactor();
}

void SelectionLayerManager::BuildRenderMatrix(const Rectangle2D& bounds)
{
    const Matrix2D flip(1, 0, 0, -1, 0, bounds.MinY() + bounds.MaxY(), Types::Geometry::TransformationMode::Scale);
    _renderMatrix = Matrix2D::Identity()
                        .Multiply(flip)
                        .Multiply(Matrix2D::CreateTranslation(-bounds.MinX(), -bounds.MinY()))
                        .Multiply(Matrix2D::CreateScale(DisplayScale()));
    if (!_renderMatrix.TryInvert(_renderMatrixInverse))
        _renderMatrixInverse = Matrix2D::Identity();
}

void SelectionLayerManager::CreateSelectionLayer(QQuickItem* target, const std::shared_ptr<DocumentViewerPage>& page,
                                                 const Rectangle2D& bounds)
{
    _target = target;
    _targetPage = page;
    _bounds = bounds;
    const double s = DisplayScale();
    _canvasControl = new CanvasControl();
    _root.reset(_canvasControl);
    _canvasControl->setObjectName(GenerateElementName(CanvasName));
    _canvasControl->setTransformOrigin(QQuickItem::TopLeft);
    _canvasControl->SetDrawHandler(
        [this](QPainter& session, const QRectF& region) { OnRegionsInvalidated(session, region); });
    _canvasControl->setSize(QSizeF(WidthOf(bounds) * s, HeightOf(bounds) * s));
    BuildRenderMatrix(bounds);
}

void SelectionLayerManager::Update(const QList<AnnotationPtr>&, const Rectangle2D&) {}
void SelectionLayerManager::Resize(const Rectangle2D&) {}
void SelectionLayerManager::UpdateVertices(const QList<Point2D>&, int, const Rectangle2D&) {}
SelectionLayerManager::DataPtr SelectionLayerManager::CreateDataAnnotation(const AnnotationPtr&, const Matrix2D&)
{
    return nullptr;
}
void SelectionLayerManager::OnRegionsInvalidated(QPainter&, const QRectF&) {}
void SelectionLayerManager::DrawLayer(QPainter&, const Rectangle2D&, bool, bool) {}
void SelectionLayerManager::DrawPath(QPainter&, const Document::Geometry::Elements::Path2D&, double, bool) {}
void SelectionLayerManager::DrawText(QPainter&, const Document::Geometry::Elements::Text2D&) {}
void SelectionLayerManager::DrawBitmap(QPainter&, const QImage&, Types::Numerics::Proportion,
                                       const Document::Data::DataAnnotationBase&)
{
}

void SelectionLayerManager::Show()
{
    if (_canvasControl)
        _canvasControl->setVisible(true);
}

void SelectionLayerManager::Hide()
{
    if (_canvasControl)
        _canvasControl->setVisible(false);
}

void SelectionLayerManager::ShowAnnotations()
{
    if (_isShowAnnotations)
        return;
    _isShowAnnotations = true;
    if (_canvasControl)
        _canvasControl->Invalidate();
}

void SelectionLayerManager::HideAnnotations()
{
    if (!_isShowAnnotations)
        return;
    _isShowAnnotations = false;
    if (_canvasControl)
        _canvasControl->Invalidate();
}

void SelectionLayerManager::Finish()
{
    if (_canvasControl)
        _canvasControl->SetDrawHandler({});
    _canvasControl = nullptr;
    RemoveLayer();
    _root.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
