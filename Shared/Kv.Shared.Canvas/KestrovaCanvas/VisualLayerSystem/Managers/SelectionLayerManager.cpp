// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/SelectionLayerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/PageBackdrop.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ITextInputUIContainer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlinePageImages.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Markup/IDocumentSnapshot.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

using Extensions::UIExtensions;
using Diagnostics::ArgumentNullException;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Document::Geometry::Elements::Path2D;
using Document::Geometry::Elements::Text2D;
using Types::Geometry::Enumerations::BlendMode2D;
using Types::Geometry::Enumerations::CapStyle;
using Types::Geometry::Enumerations::LineJoin;

// The base constructor runs first, so a missing orchestrator or tool service is reported before
// missing flags or a missing text container.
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
    // Names come from the page of the selection, not from the page of the current tool input as in
    // the base. The number is 0 until CreateSelectionLayer has stored a page.
    return ElementName(_targetPage ? _targetPage->PageNumber() : 0, containerName);
}

bool SelectionLayerManager::IsCloudDocument() const
{
    // Without a page the selection counts as local, which also decides how images, notes and text
    // are drawn.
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
    // Control units per page unit. The second term is added to the page scale, not multiplied with
    // it.
    return PageScale() + MagicScaleFactor();
}

// Maps page space, where y grows upwards, to the control, where y grows downwards from the top
// left of bounds. With bounds x 10 to 110, y 20 to 70 and a display scale of 2, the page point
// (10, 70) flips to (10, 20), shifts to (0, 0) and stays there; (110, 20) flips to (110, 70),
// shifts to (100, 50) and ends at (200, 100).
void SelectionLayerManager::BuildRenderMatrix(const Rectangle2D& bounds)
{
    const Matrix2D flip(1, 0, 0, -1, 0, bounds.MinY() + bounds.MaxY(), Types::Geometry::TransformationMode::Scale);
    _renderMatrix = Matrix2D::Identity()
                        .Multiply(flip)
                        .Multiply(Matrix2D::CreateTranslation(-bounds.MinX(), -bounds.MinY()))
                        .Multiply(Matrix2D::CreateScale(DisplayScale()));
    // A scale of 0 cannot be inverted; the identity keeps the inverse usable.
    if (!_renderMatrix.TryInvert(_renderMatrixInverse))
        _renderMatrixInverse = Matrix2D::Identity();
}

void SelectionLayerManager::CreateSelectionLayer(QQuickItem* target, const std::shared_ptr<DocumentViewerPage>& page,
                                                 const Rectangle2D& bounds)
{
    _target = target;
    // Stored before anything else is worked out, since the element name, the display scale and the
    // inversion all read the page.
    _targetPage = page;
    _bounds = bounds;
    const double s = DisplayScale();
    _canvasControl = new CanvasControl();
    // _root owns the control; _canvasControl is a shortcut to the same object.
    _root.reset(_canvasControl);
    _canvasControl->setObjectName(GenerateElementName(CanvasName));
    _canvasControl->setTransformOrigin(QQuickItem::TopLeft);
    // The handler captures this without owning it, so Finish clears it before the layer lets go of
    // the control.
    _canvasControl->SetDrawHandler(
        [this](QPainter& session, const QRectF& region) { OnRegionsInvalidated(session, region); });
    _canvasControl->setSize(QSizeF(WidthOf(bounds) * s, HeightOf(bounds) * s));
    BuildRenderMatrix(bounds);
    FollowPageInversion();
}

// Rebuilds the two parallel lists: entry i of _dataAnnotations is the preview record of entry i of
// _documentAnnotations. Annotations that are null or have no appearance are left out, so the lists
// may be shorter than the argument.
void SelectionLayerManager::Update(const QList<AnnotationPtr>& annotations, const Rectangle2D& selectionBounds)
{
    _dataAnnotations.clear();
    _documentAnnotations.clear();
    QList<AnnotationPtr> ordered = annotations;
    // A stable sort keeps the given order among equal z indexes. Null entries count as 0 here and
    // are dropped in the loop below.
    std::stable_sort(ordered.begin(), ordered.end(), [](const AnnotationPtr& a, const AnnotationPtr& b) {
        return (a ? a->ZIndex() : 0.0F) < (b ? b->ZIndex() : 0.0F);
    });
    for (const auto& annotation : ordered) {
        if (!annotation || !annotation->Appearance())
            continue;
        _documentAnnotations.append(annotation);
        // Holds the place so that the indexes stay aligned. Resize fills it, and DrawLayer skips
        // it if no record could be made.
        _dataAnnotations.append(nullptr);
    }
    _imageCache.clear();
    // Must run before the highlight test below, because building the records is what sets
    // _highlightMode.
    Resize(selectionBounds);
    if (_highlightMode && _targetPage && _canvasControl) {
        // A highlighter darkens the page under it: the control shows the
        // darker of its own colours and the page's.
        _canvasControl->SetMinimumBackdrop(PageBackdrop(_targetPage, *_canvasControl), _targetPage->InvertColor());
    }
    // Repeated after the backdrop is set, since its presence changes the answer.
    FollowPageInversion();
}

void SelectionLayerManager::FollowPageInversion()
{
    // Off while a minimum backdrop is in use: Update hands the page's inversion over together with
    // the backdrop, and the control's own inversion would come on top of it.
    if (_canvasControl)
        _canvasControl->SetInvertColors(!_canvasControl->IsMinimumBackdrop() && _targetPage && _targetPage->InvertColor());
}

// Takes bounds in control space and turns them into page space. The records are made afresh from
// the document's annotations with the whole scale relative to _bounds, so the scaling of one call
// is not applied to the result of the last.
void SelectionLayerManager::Resize(const Rectangle2D& newBounds)
{
    if (_documentAnnotations.isEmpty() || !_canvasControl)
        return;
    const Rectangle2D r = newBounds.Transform(_renderMatrixInverse).Bounds();
    // A horizontal or vertical line has no extent across: it keeps it.
    const double bw = WidthOf(_bounds);
    const double bh = HeightOf(_bounds);
    // With _bounds x 10 to 110, y 20 to 70 and a display scale of 2, new bounds of 400 × 100 at
    // the origin become x 10 to 210, y 20 to 70 on the page: sx is 2 and sy is 1.
    const double sx = bw > 0 ? WidthOf(r) / bw : 1.0;
    const double sy = bh > 0 ? HeightOf(r) / bh : 1.0;
    // Scaled about the top left corner in page space, which a render matrix built from _bounds
    // puts at the control's origin. The copies therefore still start there, and a larger control
    // is enough to show them.
    const Matrix2D t = Matrix2D::CreateScale(sx, sy, Point2D(_bounds.MinX(), _bounds.MaxY()));
    const bool local = !IsCloudDocument();
    for (qsizetype i = 0; i < _documentAnnotations.size(); ++i) {
        const auto& annotation = _documentAnnotations[i];
        // If no copy can be made, the entry keeps what it had: null after Update, or the record of
        // an earlier resize.
        if (auto copy = CreateDataAnnotation(annotation, t))
            _dataAnnotations[i] = std::move(copy);
        const auto appearance = annotation->Appearance();
        // Slots are made once per annotation and kept over later resizes until Update clears the
        // cache. Their images are null, which makes DrawBitmap paint a placeholder.
        if (local && appearance && appearance->ImageCount() > 0 && !_imageCache.contains(annotation->Id())) {
            const std::lock_guard lock(_lock);
            if (!_imageCache.contains(annotation->Id())) {
                QList<LocalBitmap> images;
                for (std::uint32_t n = 0; n < appearance->ImageCount(); ++n)
                    images.append(LocalBitmap{QImage(), Types::Numerics::Proportion(1.0)});
                _imageCache.insert(annotation->Id(), images);
            }
        }
    }
    Rectangle2D rect = r;
    // A single line is framed by the bounds of its transformed record instead of the requested
    // rectangle, so the matrix has to be rebuilt to put those bounds at the control's origin.
    if (_dataAnnotations.size() == 1 && _dataAnnotations[0]
        && _dataAnnotations[0]->Type() == Document::Annotations::AnnotationType::Line) {
        rect = _dataAnnotations[0]->Bounds();
        BuildRenderMatrix(rect);
    }
    const double s = DisplayScale();
    _canvasControl->setSize(QSizeF(WidthOf(rect) * s, HeightOf(rect) * s));
    _canvasControl->Invalidate();
}

// Makes a preview record of the annotation, applies the page space transform in the way its kind
// needs and regenerates its appearance. Returns null for a kind that is not previewed or an
// annotation without an appearance.
SelectionLayerManager::DataPtr SelectionLayerManager::CreateDataAnnotation(const AnnotationPtr& annotation,
                                                                           const Matrix2D& transform)
{
    using namespace Document::Data;
    const auto appearance = annotation ? annotation->Appearance() : nullptr;
    if (!appearance)
        return nullptr;
    const bool local = !IsCloudDocument();
    const bool hasImages = appearance->ImageCount() > 0;
    // Local annotations with images and snapshots of either source are created without populating.
    // A cloud annotation with images is populated, and DrawLayer gets its bitmaps from the page.
    const bool populate = !(local && hasImages)
                          && !std::dynamic_pointer_cast<Document::Markup::IDocumentSnapshot>(annotation);
    DataPtr d;
    try {
        d = DataAnnotationBase::CreateFrom(annotation, populate);
    } catch (const std::exception&) {
        // A kind without a record is not previewed.
        return nullptr;
    }
    if (!d)
        return nullptr;

    // fmod keeps the sign of the angle, so a negative one gets a full turn added: -π/2 becomes
    // 3π/2.
    double rho = std::fmod(appearance->Matrix().Rotation().Radians(), 2 * std::numbers::pi);
    if (rho < 0)
        rho += 2 * std::numbers::pi;
    const Rectangle2D oldBounds = appearance->Bounds();
    Matrix2D u;
    if (!Matrix2D::CreateRotation(rho, oldBounds.Center()).TryInvert(u))
        u = Matrix2D::Identity();
    const Rectangle2D nb = oldBounds.Transform(transform).Bounds();
    // Undoes the rotation about the old centre first and then applies the resize, so rectangles,
    // ellipses and free text are scaled along their own sides. The kinds given by points use the
    // plain transform.
    const Matrix2D ut = u.Multiply(transform);
    // Takes the bounds from the new appearance so that the two agree. If none was produced, the
    // record keeps both as they were.
    const auto regenerated = [&](std::shared_ptr<DataAppearance> next) {
        if (!next)
            return;
        d->SetAppearance(next);
        d->SetBounds(next->Bounds());
    };

    // The first cast that succeeds decides, so a kind derived from another has to be tested before
    // its base.
    if (auto rectangle = std::dynamic_pointer_cast<DataRectangle>(d)) {
        // An image has nothing to regenerate from the shape: its appearance is kept, and its
        // matrix alone maps the old bounds to the new.
        if (hasImages && rectangle->Appearance()) {
            rectangle->SetBounds(nb);
            rectangle->Appearance()->SetMatrix(oldBounds.ComputeTransformation(nb));
            return d;
        }
        rectangle->Transform(ut);
        regenerated(DataAppearance::From(*rectangle));
    } else if (auto redaction = std::dynamic_pointer_cast<DataRedactionPreview>(d)) {
        redaction->Transform(transform);
        regenerated(DataAppearance::From(*redaction));
    } else if (auto ellipse = std::dynamic_pointer_cast<DataEllipse>(d)) {
        ellipse->Transform(ut);
        regenerated(DataAppearance::From(*ellipse));
    } else if (auto callout = std::dynamic_pointer_cast<DataFreeTextCallout>(d)) {
        callout->Transform(transform);
        regenerated(DataAppearance::From(*callout));
    } else if (auto freeText = std::dynamic_pointer_cast<DataFreeText>(d)) {
        // A positive _fontSize replaces the annotation's own size and has to be set before the
        // appearance is regenerated; 0 keeps the original.
        if (_fontSize > 0)
            freeText->SetFontSize(Types::Numerics::UFloat(static_cast<float>(_fontSize)));
        freeText->Transform(ut);
        regenerated(DataAppearance::From(*freeText));
    } else if (auto line = std::dynamic_pointer_cast<DataLine>(d)) {
        line->SetLine(line->Line().Transform(transform));
        regenerated(DataAppearance::From(*line));
    } else if (auto polygon = std::dynamic_pointer_cast<DataPolygon>(d)) {
        polygon->SetShape(polygon->Shape().Transform(transform));
        regenerated(DataAppearance::From(*polygon));
    } else if (auto polyLine = std::dynamic_pointer_cast<DataPolyLine>(d)) {
        QList<Point2D> vertices;
        for (const Point2D& p : polyLine->Vertices())
            vertices.append(p.Transform(transform));
        polyLine->SetVertices(std::move(vertices));
        regenerated(DataAppearance::From(*polyLine));
    } else if (auto path = std::dynamic_pointer_cast<DataPath>(d)) {
        // Paths are copied one by one into a new appearance, so the path objects of the old one
        // are not altered.
        auto next = std::make_shared<DataAppearance>();
        if (path->Appearance()) {
            for (const auto& old : path->Appearance()->Paths()) {
                if (!old)
                    continue;
                auto copy = std::make_shared<Path2D>();
                copy->SetFill(old->Fill());
                copy->SetStroke(old->Stroke());
                copy->SetStrokeThickness(old->StrokeThickness());
                copy->SetBlendMode(path->IsHighlightMode() ? BlendMode2D::Multiply : BlendMode2D::Normal);
                // One highlighter path is enough to switch the whole layer: Update then sets the
                // page as backdrop, and DrawLayer stops blending by itself.
                if (path->IsHighlightMode())
                    _highlightMode = true;
                // The old path's own transform is baked into the points together with the resize,
                // and the copy gets no transform of its own. Carrying it over as well would apply
                // it twice.
                if (old->Data())
                    copy->SetData(old->Data()->Clone(old->Transform().Multiply(transform)));
                copy->SetStartCap(CapStyle::Round);
                copy->SetEndCap(CapStyle::Round);
                copy->SetLineJoin(LineJoin::Miter);
                next->Paths().append(copy);
            }
        }
        next->SetBounds(nb);
        regenerated(next);
    } else if (auto note = std::dynamic_pointer_cast<DataNote>(d)) {
        // A note keeps its size and place however the selection is resized.
        auto replaced = DataNote::CreateNew(note->Contents(), note->Bounds().Center(), note->Page(), false,
                                            IsCloudDocument() ? CloudNoteRadius : PdfTronNoteRadius);
        // Ties the new note to the annotation it was made for, as it is built from contents and
        // position rather than from the annotation.
        if (replaced)
            replaced->SetAssociatedAnnotation(annotation);
        return replaced;
    } else if (auto media = std::dynamic_pointer_cast<DataRichMedia>(d)) {
        // Grown about its centre, so the copy stays over the annotation.
        media->SetBounds(media->Bounds().Scale(RichMediaGrowth, media->Bounds().Center()));
    } else {
        return nullptr;
    }
    return d;
}

// Reshapes the first record in place while its points are dragged; the document's annotation is
// not written. Unlike Resize, it takes bounds in page space. A later Resize builds the record from
// the annotation again and so drops the points set here.
void SelectionLayerManager::UpdateVertices(const QList<Point2D>& vertices, int index, const Rectangle2D& bounds)
{
    using namespace Document::Data;
    if (!_canvasControl || _dataAnnotations.isEmpty() || !_dataAnnotations[0])
        return;
    const DataPtr& first = _dataAnnotations[0];
    std::shared_ptr<DataAppearance> next;
    if (auto polygon = std::dynamic_pointer_cast<DataPolygon>(first)) {
        polygon->SetShape(Types::Geometry::Polygon2D(std::vector<Point2D>(vertices.begin(), vertices.end())));
        next = DataAppearance::From(*polygon);
    } else if (auto line = std::dynamic_pointer_cast<DataLine>(first)) {
        // A line needs two points; any further ones are ignored.
        if (vertices.size() < 2)
            return;
        line->SetLine(Types::Geometry::Line2D(vertices[0], vertices[1]));
        next = DataAppearance::From(*line);
    } else if (auto polyLine = std::dynamic_pointer_cast<DataPolyLine>(first)) {
        polyLine->SetVertices(vertices);
        next = DataAppearance::From(*polyLine);
    } else if (auto callout = std::dynamic_pointer_cast<DataFreeTextCallout>(first)) {
        // Vertex 0 is the start of the callout line and 1 its knee; indexes 2 to 5 are the corners
        // of the text box.
        if (vertices.size() < 2)
            return;
        const Rectangle2D c = callout->TextContainer();
        Rectangle2D box = c;
        if (index >= 2 && index <= 5 && index < vertices.size()) {
            // The corner across from the dragged one stays fixed. Going round from the lowest x
            // and y, 2 is bottom left, 3 top left, 4 top right and 5 bottom right. For a box from
            // (0, 0) to (100, 40), dragging corner 4 to (120, 50) keeps (0, 0) and gives a 120 ×
            // 50 box.
            const Point2D opposite = index == 2   ? Point2D(c.MaxX(), c.MaxY())
                                     : index == 3 ? Point2D(c.MaxX(), c.MinY())
                                     : index == 4 ? Point2D(c.MinX(), c.MinY())
                                                  : Point2D(c.MinX(), c.MaxY());
            box = Rectangle2D(vertices[index], opposite);
        }
        // The end of the line is worked out from the knee and the new box, not read from the
        // vertices, so it stays attached when either one moves.
        const Point2D lineEnd = box.GetNearestSidePoint(vertices[1]);
        const auto rotation = callout->Page() ? callout->Page()->Rotation() : Document::PageRotation::None;
        callout->SetTextContainer(box);
        callout->SetLineStart(vertices[0]);
        callout->SetLineKnee(vertices[1]);
        callout->SetLineEnd(lineEnd);
        next = DataAppearance::CreateCallout(callout->Contents(), callout->FontFamily(), callout->FontSize(),
                                             callout->Foreground(), callout->Background(), box, rotation, vertices[0],
                                             vertices[1], lineEnd, callout->VerticalAlignment(),
                                             callout->HorizontalAlignment(), callout->FontWeight(),
                                             callout->FontStyle(), callout->TextDecoration());
    } else {
        // Kinds without editable points leave before the matrix and the size are touched.
        return;
    }
    if (next) {
        first->SetAppearance(next);
        first->SetBounds(next->Bounds());
    }
    // The bounds move with the points, so the matrix must follow before the control is resized and
    // redrawn.
    BuildRenderMatrix(bounds);
    const double s = DisplayScale();
    _canvasControl->setSize(QSizeF(WidthOf(bounds) * s, HeightOf(bounds) * s));
    _canvasControl->Invalidate();
}

void SelectionLayerManager::OnRegionsInvalidated(QPainter& session, const QRectF& region)
{
    // The region arrives in control units; DrawLayer works in page units, hence the inverse here
    // and the render matrix on the painter.
    const Rectangle2D pageRect = UIExtensions::ToPortable(region).Transform(_renderMatrixInverse).Bounds();
    session.setTransform(UIExtensions::ToWin2D(_renderMatrix), true);
    // The outline pass comes first: its widened strokes lie under the normal pass and show as a
    // rim around it. The normal pass also runs when annotations are hidden but an outline or ghost
    // is wanted.
    if (IsShowOutline())
        DrawLayer(session, pageRect, _highlightMode, true);
    if (_isShowAnnotations || IsShowOutline() || _ghostMode)
        DrawLayer(session, pageRect, _highlightMode, false);
}

// Draws the records in list order, lowest z index first, then one frame around each group. Colours
// marked Multiply are painted with Darken unless blendModeOverride is set, in which case the
// control's backdrop does the darkening against the page.
void SelectionLayerManager::DrawLayer(QPainter& ds, const Rectangle2D& bounds, bool blendModeOverride, bool outlineMode)
{
    const QTransform m0 = ds.transform();
    QList<std::shared_ptr<Document::Markup::IDocumentMarkup>> markups;
    const bool local = !IsCloudDocument();
    const double pageScale = PageScale();
    for (qsizetype i = 0; i < _dataAnnotations.size() && i < _documentAnnotations.size(); ++i) {
        const DataPtr& d = _dataAnnotations[i];
        // No record could be made for this annotation, so it has no preview.
        if (!d)
            continue;
        const auto& annotation = _documentAnnotations[i];
        bool outline = outlineMode;
        if (auto markup = std::dynamic_pointer_cast<Document::Markup::IDocumentMarkup>(annotation)) {
            markups.append(markup);
            // Its group gets one frame instead.
            if (markup->IsInGroup())
                outline = false;
        }
        Matrix2D m = Matrix2D::Identity();
        // A local note is scaled against the zoom: at page scale 2 it is drawn at half its page
        // size. A scale of 0 or less leaves it unscaled and avoids the division.
        if (d->Type() == Document::Annotations::AnnotationType::Note && local)
            m = Matrix2D::CreateScale(pageScale > 0 ? 1.0 / pageScale : 1.0)
                    .Multiply(Matrix2D::CreateTranslation(bounds.MinX(), bounds.MinY()));
        if (IsMultiselectMode() && d->Appearance())
            m = m.Multiply(d->Appearance()->Matrix());
        // Combined with the render matrix already on the painter; m0 is put back at the end of the
        // turn so the next annotation does not inherit this transform.
        ds.setTransform(UIExtensions::ToWin2D(m), true);

        const auto composition = ds.compositionMode();
        if (const auto& appearance = d->Appearance()) {
            // Divided by the page scale because the painter scales it up again: at page scale 4 a
            // quarter of the thickness is added in page units, so the rim looks much the same at
            // different zooms.
            const double extra = outline && pageScale > 0 ? OutlineThickness / pageScale : 0.0;
            for (const auto& path : appearance->Paths()) {
                if (!path)
                    continue;
                ds.setCompositionMode(!blendModeOverride && path->BlendMode() == BlendMode2D::Multiply
                                          ? QPainter::CompositionMode_Darken
                                          : QPainter::CompositionMode_SourceOver);
                // The widened thickness matters in outline mode only; otherwise DrawPath uses the
                // path's own.
                DrawPath(ds, *path, static_cast<float>(path->StrokeThickness()) + extra, outline);
            }
            for (const auto& text : appearance->Text()) {
                if (!text)
                    continue;
                ds.setCompositionMode(!blendModeOverride && text->BlendMode() == BlendMode2D::Multiply
                                          ? QPainter::CompositionMode_Darken
                                          : QPainter::CompositionMode_SourceOver);
                DrawText(ds, *text);
            }
        }
        // Put back so that images and the next annotation do not take over the blend of the last
        // path or text.
        ds.setCompositionMode(composition);
        // A cloud page holds the decoded images of its annotations.
        if (!local && d->Appearance()) {
            // Null when the page does not offer online images; DrawBitmap then receives a null
            // image and can show a placeholder.
            const auto* pageImages = _targetPage && _targetPage->Page()
                                         ? dynamic_cast<const Document::Cloud::IOnlinePageImages*>(_targetPage->Page().get())
                                         : nullptr;
            for (const auto& image : d->Appearance()->Images()) {
                if (image)
                    DrawBitmap(ds, pageImages ? pageImages->GetPageImage(image->Id()) : QImage(), image->Opacity(), *d);
            }
        }
        // Local image slots carry no bitmaps: they show as placeholders.
        if (const auto found = _imageCache.constFind(annotation->Id()); found != _imageCache.constEnd()) {
            for (const LocalBitmap& slot : *found)
                DrawBitmap(ds, slot.Bitmap, slot.Opacity, *d);
        }
        ds.setTransform(m0);
    }

    QHash<QString, Rectangle2D> groups;
    // A QHash has no fixed order, so the list remembers in which order the groups were first met
    // and the frames are drawn that way.
    QStringList order;
    for (const auto& markup : markups) {
        if (!markup->IsInGroup())
            continue;
        const QString id = markup->PrimaryGroupMemberId();
        if (!groups.contains(id)) {
            order.append(id);
            groups.insert(id, markup->Bounds());
        } else {
            // The frame grows to cover the members in the selection: members at x 0 to 10 and 20
            // to 30 share one from 0 to 30.
            groups[id] = groups[id].Union(markup->Bounds());
        }
    }
    ds.setTransform(m0);
    for (const QString& id : order) {
        QPainterPath frame;
        frame.addRect(UIExtensions::ToSystem(groups[id]));
        UIExtensions::DrawGeometry(ds, frame, OutlineColour, GroupFrameThickness);
    }
}

void SelectionLayerManager::DrawPath(QPainter& ds, const Path2D& path, double strokeThickness, bool outlineMode)
{
    const bool hasStroke = static_cast<float>(path.StrokeThickness()) > 0 && !path.Stroke().IsTransparent();
    const bool hasFill = !path.Fill().IsTransparent();
    // A path with neither a visible stroke nor a visible fill is skipped in the outline pass too.
    if ((!hasStroke && !hasFill) || !path.Data())
        return;
    const QPainterPath geometry = UIExtensions::ToWin2D(*path.Data(), path.Transform());
    QPen style = UIExtensions::GetCanvasStrokeStyle(path);
    if (outlineMode) {
        // The limit caps the spikes that widened strokes would grow at sharp corners. A path with
        // a fill alone is outlined as well.
        style.setMiterLimit(MiterLimitForOutlineMode);
        UIExtensions::DrawGeometry(ds, geometry, OutlineColour, strokeThickness, style);
        return;
    }
    // The fill is painted after the stroke and covers the half of it that lies inside the shape.
    if (hasStroke)
        UIExtensions::DrawGeometry(ds, geometry, _ghostMode ? GhostStrokeColour : path.Stroke(),
                                   static_cast<float>(path.StrokeThickness()), style);
    if (hasFill)
        UIExtensions::FillGeometry(ds, geometry, _ghostMode ? GhostFillColour : path.Fill());
}

void SelectionLayerManager::DrawText(QPainter& ds, const Text2D& text)
{
    const bool hasStroke = static_cast<float>(text.StrokeThickness()) > 0 && !text.Stroke().IsTransparent();
    const bool hasFill = !text.Fill().IsTransparent();
    if (!hasStroke && !hasFill)
        return;
    // Drawn from a copy: the record's own line height must not shrink at
    // every redraw.
    auto copy = std::dynamic_pointer_cast<Text2D>(text.Clone());
    if (!copy)
        return;
    if (_ghostMode) {
        // Ghost colours replace visible ones only, so text without a stroke does not gain one.
        copy->SetFill(hasFill ? GhostFillColour : copy->Fill());
        copy->SetStroke(hasStroke ? GhostStrokeColour : copy->Stroke());
    }
    // Local text without a stroke is shown in the input box's default font with its line height
    // cut by 2 and held at 0 or more: 14 becomes 12, 1 becomes 0.
    if (!hasStroke && !IsCloudDocument()) {
        copy->SetFontFamily(_textInputUiContainer->DefaultFontFamily());
        copy->SetLineHeight(Types::Numerics::UFloat(std::max(0.0F, static_cast<float>(text.LineHeight()) - 2.0F)));
    }
    UIExtensions::Draw(ds, *copy);
}

void SelectionLayerManager::DrawBitmap(QPainter& ds, const QImage& bitmap, Types::Numerics::Proportion opacity,
                                       const Document::Data::DataAnnotationBase& annotation)
{
    const auto& appearance = annotation.Appearance();
    if (!appearance)
        return;
    const Rectangle2D b = appearance->Bounds();
    const double w = WidthOf(b);
    const double h = HeightOf(b);
    // The transform, opacity and render hint change below and must not reach the next annotation.
    const PainterStateGuard state(ds);
    const Matrix2D flip(1, 0, 0, -1, 0, b.MinY() + b.MaxY(), Types::Geometry::TransformationMode::Scale);
    // Lets the image be drawn from (0, 0) with y downwards: that origin moves to the lower left of
    // the bounds and is flipped to the upper left, and then the appearance's matrix applies.
    const Matrix2D m = Matrix2D::CreateTranslation(b.MinX(), b.MinY()).Multiply(flip).Multiply(appearance->Matrix());
    ds.setTransform(UIExtensions::ToWin2D(m), true);
    const Rectangle2D area(0, 0, w, h);
    // A ghost is a flat rectangle without frame or picture, whatever the other display flags say.
    if (_ghostMode) {
        UIExtensions::FillRectangle(ds, area, GhostFillColour);
        return;
    }
    if (IsMultiselectMode()) {
        const double pageScale = PageScale();
        QPainterPath frame;
        frame.addRect(QRectF(0, 0, w, h));
        UIExtensions::DrawGeometry(ds, frame, OutlineColour,
                                   (pageScale > 0 ? OutlineThickness / pageScale : 0.0) + OutlineThickness);
    }
    // In multiselect mode the image shows even while annotations are hidden.
    if (_isShowAnnotations || IsMultiselectMode()) {
        if (bitmap.isNull()) {
            UIExtensions::FillRectangle(ds, area, ImagePlaceholderColour);
        } else {
            ds.setRenderHint(QPainter::SmoothPixmapTransform);
            // Multiplied with the opacity already on the painter: 0.8 and 0.5 give 0.4.
            ds.setOpacity(ds.opacity() * static_cast<double>(opacity));
            ds.drawImage(QRectF(0, 0, w, h), bitmap, QRectF(bitmap.rect()));
        }
    }
}

void SelectionLayerManager::Show()
{
    // Switches the whole control, outlines included, while ShowAnnotations and HideAnnotations
    // change what is drawn in it.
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
    // The flag is kept even without a control and takes effect at the next draw.
    _isShowAnnotations = true;
    if (_canvasControl)
        _canvasControl->Invalidate();
}

void SelectionLayerManager::HideAnnotations()
{
    if (!_isShowAnnotations)
        return;
    // Outline and ghost drawing do not depend on this flag and go on.
    _isShowAnnotations = false;
    if (_canvasControl)
        _canvasControl->Invalidate();
}

void SelectionLayerManager::Finish()
{
    // Cleared first because the handler calls into this object. The control itself lives until
    // _root is reset, after the layer has left the orchestrator.
    if (_canvasControl)
        _canvasControl->SetDrawHandler({});
    _canvasControl = nullptr;
    RemoveLayer();
    _root.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
