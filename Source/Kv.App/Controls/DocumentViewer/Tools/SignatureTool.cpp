/*
 * Turns the user's default signature into a path annotation on a page, after showing it at the
 * hovering pointer and in the dragged rectangle. DrawnPath does the fitting for both the drag and
 * Apply, so the two share one geometry. Apply adds what only a commit needs: a standard box for a
 * tiny drag, a move onto the page, a preview layer and the record. Ink has y down and pages have y
 * up, so the fitting flips it. The stages read the signature from the service afresh, and a change
 * of it drops the hover element.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/SignatureTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"

#include <QPainter>
#include <QQuickPaintedItem>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::PathGeometry2D;
using Shared::Types::Geometry::Enumerations::CapStyle;
using Shared::Types::Geometry::Enumerations::LineJoin;

namespace {

// Any value other than round or square ends flat, so the stroke gets no extra length beyond its
// last point.
Qt::PenCapStyle QtCap(CapStyle cap)
{
    switch (cap) {
    case CapStyle::Round:
        return Qt::RoundCap;
    case CapStyle::Square:
        return Qt::SquareCap;
    default:
        return Qt::FlatCap;
    }
}

QColor QtColor(Shared::Types::Color::ColorComponents c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

// The hover preview: the signature scaled uniformly into 100 × 50, top
// and left, inside a padding of 8 (y down, as the ink was written).
class SignaturePreviewItem final : public QQuickPaintedItem
{
public:
    // The item is 116 × 66 whatever the signature's shape: 100 × 50 plus 8 on both sides. The path
    // is shared with the signature, not copied.
    SignaturePreviewItem(std::shared_ptr<Path2D> path, Shared::Types::Geometry::Rectangle2D pathBounds)
        : _path(std::move(path)), _bounds(pathBounds)
    {
        setSize(QSizeF(SignatureTool::DefaultSignatureWidth + 2 * SignatureTool::DefaultSignaturePadding,
                       SignatureTool::DefaultSignatureHeight + 2 * SignatureTool::DefaultSignaturePadding));
    }

    // The uniform scale of the box, as the painting applies it.
    double ViewScale() const
    {
        // An axis without extent gets 0 instead of a division by zero. Bounds of 200 × 50 give 0.5
        // and 1, so 0.5 is used; a flat line of 200 × 0 gives 0.5 and 0, and the larger one
        // counts; a single point gives 0, which paint takes as nothing to draw.
        const double sx = _bounds.Width() > 0 ? SignatureTool::DefaultSignatureWidth / _bounds.Width() : 0;
        const double sy = _bounds.Height() > 0 ? SignatureTool::DefaultSignatureHeight / _bounds.Height() : 0;
        if (sx > 0 && sy > 0)
            return std::min(sx, sy);
        return std::max(sx, sy);
    }

    void paint(QPainter* painter) override
    {
        const double scale = ViewScale();
        if (!(scale > 0) || !_path->Data())
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        // QPainter applies the last transform first: the path's corner moves to the origin, is
        // then scaled, and only then shifted by the padding. In another order the padding would be
        // scaled too.
        painter->translate(SignatureTool::DefaultSignaturePadding, SignatureTool::DefaultSignaturePadding);
        painter->scale(scale, scale);
        painter->translate(-_bounds.MinX(), -_bounds.MinY());
        const QPainterPath shape = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*_path->Data());
        if (_path->Fill().Alpha() != 0)
            painter->fillPath(shape, QtColor(_path->Fill()));
        if (_path->StrokeThickness() > 0 && _path->Stroke().Alpha() != 0) {
            // The width is in path units and the painter's scale shrinks or enlarges it along with
            // the shape, so it must not be scaled here as well.
            QPen pen(QtColor(_path->Stroke()), static_cast<double>(_path->StrokeThickness()));
            // A QPen has one cap style for both ends, so the preview uses the start cap for the
            // two of them.
            pen.setCapStyle(QtCap(_path->StartCap()));
            pen.setJoinStyle(Qt::RoundJoin);
            painter->strokePath(shape, pen);
        }
    }

private:
    std::shared_ptr<Path2D> _path;
    Shared::Types::Geometry::Rectangle2D _bounds;
};

} // namespace

// The three services of its own are checked by Required before the body runs, so the other methods
// use them without a null test. The subscription captures this and is held in a member, which
// Cancel disconnects.
SignatureTool::SignatureTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
    std::shared_ptr<AppData::UI::IToolbarState> toolbar,
    std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> geometryService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : InsertToolRectangle(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory)),
      _signatureService(Required(std::move(signatureService), "signatureService")),
      _toolbar(Required(std::move(toolbar), "toolbar")),
      _geometryService(Required(std::move(geometryService), "geometryService"))
{
    SetIsEraserPrevented(false);
    SetIsPreviewEnabled(true);
    // The handler runs on the thread that raises; the bank raises on the UI
    // thread, as the tool lives there.
    _signatureChanged = _signatureService->DefaultSignatureChanged.Subscribe([this]() { ForgetPreviewElement(); });
}

SignatureTool::~SignatureTool() = default;

// Disconnects before the base cancels, so a signature changed later no longer reaches a tool that
// is being put away.
void SignatureTool::Cancel()
{
    _signatureChanged.Disconnect();
    InsertToolRectangle::Cancel();
}

// Signatures are committed as path annotations, so the ordinary eraser is narrowed to that type;
// one that erases everything keeps its own target.
void SignatureTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    if (!isEraseAll)
        eraser.SetTargetType(static_cast<int>(Shared::Document::Annotations::AnnotationType::Path));
}

// For a rectangle from (10, 20) to (110, 70), 0 gives (10, 70), 90 gives (10, 20), 180 gives (110,
// 20) and 270 gives (110, 70). Only these four values are known: 360 or -90 would fall through to
// the origin.
SignatureTool::Point2D SignatureTool::GetTopLeftOnScreen(const Rectangle2D& r, int rotation)
{
    switch (rotation) {
    case 0:
        return Point2D(r.MinX(), r.MaxY());
    case 90:
        return Point2D(r.MinX(), r.MinY());
    case 180:
        return Point2D(r.MaxX(), r.MinY());
    case 270:
        return Point2D(r.MaxX(), r.MaxY());
    default:
        return Point2D(0, 0);
    }
}

Matrix2D SignatureTool::KeepInside(const Rectangle2D& box, const Rectangle2D& page)
{
    const double bw = box.Width(), bh = box.Height(), pw = page.Width(), ph = page.Height();
    // A page without area or a box that is not finite gives nothing to fit against, so the box
    // stays where it is.
    if (!(pw > 0) || !(ph > 0) || !std::isfinite(bw) || !std::isfinite(bh))
        return Matrix2D::Identity();
    double scale = 1;
    // The shrink must precede the clamps: std::clamp needs its lower limit not above the upper
    // one, and a box wider than the page would break that. A box of 1200 × 400 on a page of 600 ×
    // 800 gets min(0.5, 2) = 0.5 and becomes 600 × 200.
    if (bw > pw || bh > ph)
        scale = std::min(bw > 0 ? pw / bw : 1.0, bh > 0 ? ph / bh : 1.0);
    const double minX = box.MinX(), minY = box.MinY();
    const double w = bw * scale, h = bh * scale;
    // A box 100 wide at x = 550 on a page from 0 to 600 is clamped to 500 and so moves left by 50.
    const double x = std::clamp(minX, page.MinX(), page.MaxX() - w);
    const double y = std::clamp(minY, page.MinY(), page.MaxY() - h);
    if (scale == 1 && x == minX && y == minY)
        return Matrix2D::Identity();
    // Read from left to right: the box's corner goes to the origin, is scaled there, and is put at
    // its new place. Scaling anywhere else would shift the corner.
    return Matrix2D::CreateTranslation(-minX, -minY) * Matrix2D::CreateScale(scale) * Matrix2D::CreateTranslation(x, y);
}

Shared::Types::Color::ColorComponents SignatureTool::VisibleColour(const Path2D& path)
{
    if (path.Stroke().Alpha() != 0 && path.StrokeThickness() > 0)
        return path.Stroke();
    if (path.Fill().Alpha() != 0)
        return path.Fill();
    return path.Fill().WithAlpha(255);
}

std::optional<SignatureTool::FittedPath> SignatureTool::FitSignaturePathInsideBounds(const Path2D& path,
                                                                                      const Rectangle2D& bounds,
                                                                                      double pageRotation,
                                                                                      bool skipRotation) const
{
    if (!path.Data())
        return std::nullopt;
    // The bounds come from the geometry service rather than from the raw points, and both the
    // ratios and the placement below rest on them.
    const Rectangle2D pb = _geometryService->ComputeBounds(path);
    const double pw = pb.Width();
    const double ph = pb.Height();
    const double bw = bounds.Width();
    const double bh = bounds.Height();
    const bool hasWidth = pw > 0 && std::isfinite(pw);
    const bool hasHeight = ph > 0 && std::isfinite(ph);
    // An axis without extent gives no ratio: the other one decides, and a
    // path without any extent cannot be fitted.
    if (!hasWidth && !hasHeight)
        return std::nullopt;
    auto ratio = [&](double boxW, double boxH) {
        if (hasWidth && hasHeight)
            return std::min(boxW / pw, boxH / ph);
        return hasWidth ? boxW / pw : boxH / ph;
    };
    // This ratio uses the box as given and is only returned, for the stroke thickness; the
    // geometry is scaled by fit below. At a quarter turn the two can differ: a 200 × 50 path in a
    // box of 100 × 200 has 0.5 here and 1 for fit.
    const double scale = ratio(bw, bh);
    // Rounded for choosing the corner and the box sides; the turn itself uses the exact angle.
    const int rotation = static_cast<int>(std::lround(pageRotation));
    const Point2D tl = GetTopLeftOnScreen(bounds, rotation);
    const bool upright = skipRotation || rotation == 0 || rotation == 180;
    const double boxW = upright ? bw : bh;
    const double boxH = upright ? bh : bw;
    const double fit = ratio(boxW, boxH);
    // Written as a negation so that NaN is refused along with negative ratios. Zero passes and
    // collapses the path to a point.
    if (!(fit >= 0) || !std::isfinite(fit))
        return std::nullopt;
    const double fw = pw * fit;
    const double fh = ph * fit;
    const double a = pageRotation * std::numbers::pi / 180.0;
    // Places t so that its top-left corner lands on tl once t is turned about its lower-left one.
    // Without a turn this is just tl lowered by the height: a 200 × 50 path in the box (10, 20) to
    // (110, 120) has fit 0.5, so t runs from (10, 95) to (110, 120).
    const double tx = tl.X() + fh * std::sin(a);
    const double ty = tl.Y() - fh * std::cos(a);
    const Rectangle2D t(tx, ty, tx + fw, ty + fh);
    // pb onto t (uniform), flipped about t's centre, turned about t's corner.
    const Matrix2D transform = Matrix2D::CreateTranslation(-pb.MinX(), -pb.MinY()) * Matrix2D::CreateScale(fit)
                               * Matrix2D::CreateTranslation(t.MinX(), t.MinY())
                               * Matrix2D::CreateFlipY(t.Center())
                               * Matrix2D::CreateRotation(a, Point2D(t.MinX(), t.MinY()));
    return FittedPath{path.Data()->Clone(transform), scale};
}

// Builds a new element around a transformed clone of the geometry, so callers may change it, as
// Apply does, without touching the stored signature.
std::shared_ptr<Path2D> SignatureTool::DrawnPath(const Rectangle2D& bounds, double pageRotation,
                                                 bool skipRotation) const
{
    auto signature = _signatureService->DefaultSignature();
    if (!signature || !signature->Path)
        return nullptr;
    const Path2D& path = *signature->Path;
    auto fitted = FitSignaturePathInsideBounds(path, bounds, pageRotation, skipRotation);
    if (!fitted)
        return nullptr;
    // The stroke follows the scale of the fit: a thickness of 2 at a scale of 0.5 is drawn as 1.
    // NaN, negative and infinite results are refused before they reach UFloat.
    const float thickness = static_cast<float>(static_cast<double>(path.StrokeThickness()) * fitted->Scale);
    if (!(thickness >= 0) || !std::isfinite(thickness))
        return nullptr;
    auto element = std::make_shared<Path2D>();
    element->SetFill(path.Fill());
    element->SetStroke(path.Stroke());
    element->SetStrokeThickness(Shared::Types::Numerics::UFloat(thickness));
    element->SetBlendMode(static_cast<Shared::Types::Geometry::Enumerations::BlendMode2D>(0));
    element->SetData(fitted->Geometry);
    element->SetStartCap(path.StartCap());
    element->SetEndCap(path.EndCap());
    element->SetLineJoin(LineJoin::Round);
    return element;
}

// The preview returns only after the base has finished the drag, and whether or not anything was
// added; the base's result is passed on unchanged.
SharedTask<bool> SignatureTool::OnDragCompleted(Line2D line, bool constrained)
{
    auto base = InsertToolRectangle::OnDragCompleted(line, constrained);
    const bool result = co_await std::move(base);
    SetIsPreviewEnabled(true);
    co_return result;
}

// A drag ended by a lost capture is over too: the preview comes back as
// after a release, or it would stay off for the tool's life.
void SignatureTool::OnDragCanceled()
{
    InsertToolRectangle::OnDragCanceled();
    SetIsPreviewEnabled(true);
}

// The result is true only when the commit yields an annotation. A missing page, signature or
// extent ends it earlier with false, before anything is shown or written. The bounds are taken by
// value because the coroutine goes on using them and may suspend.
SharedTask<bool> SignatureTool::Apply(Rectangle2D bounds)
{
    auto page = Page();
    if (!page || !page->DocumentPage())
        co_return false;
    const double pageRotation = page->RotationDegrees();
    // It is the area that decides: a drag of 5 × 5 is 25 and gets the standard box, while one of 2
    // × 60 is 120 and is used as dragged.
    const bool small = bounds.Width() * bounds.Height() < MinBoundsArea;
    if (small) {
        double dx = 0;
        double dy = 0;
        // The offsets put the box right of and below the press as seen on screen, with a gap of 8,
        // whichever way the page is turned. Unrotated, a press at (200, 300) gives (208, 242) to
        // (308, 292), as down on screen is minus y.
        switch (static_cast<int>(std::lround(pageRotation))) {
        case 0:
            dx = DefaultSignaturePadding;
            dy = -(DefaultSignatureHeight + DefaultSignaturePadding);
            break;
        case 90:
            dx = DefaultSignaturePadding;
            dy = DefaultSignaturePadding;
            break;
        case 180:
            dx = -(DefaultSignatureWidth + DefaultSignaturePadding);
            dy = DefaultSignaturePadding;
            break;
        case 270:
            dx = -(DefaultSignatureWidth + DefaultSignaturePadding);
            dy = -(DefaultSignatureHeight + DefaultSignaturePadding);
            break;
        default:
            break;
        }
        bounds = Rectangle2D(bounds.MinX() + dx, bounds.MinY() + dy, bounds.MinX() + dx + DefaultSignatureWidth,
                             bounds.MinY() + dy + DefaultSignatureHeight);
    }
    // Tested apart from DrawnPath, which returns null here too: a missing signature opens the
    // editor, while one without extent is only logged.
    auto signature = _signatureService->DefaultSignature();
    if (!signature || !signature->Path) {
        _toolbar->SetIsEditToolSelected(true);
        co_return false;
    }
    // For the standard box the sides are not swapped, so the signature keeps 100 × 50 as its
    // on-screen limits on a page turned by 90 or 270.
    auto element = DrawnPath(bounds, pageRotation, small);
    if (!element) {
        Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Warning,
                      QStringLiteral("The default signature has no extent and cannot be placed."));
        co_return false;
    }
    // From the thickness it is drawn with: an enlarged signature is not
    // clipped by bounds of its stored thickness.
    Rectangle2D strokeBounds = _geometryService->ComputeBounds(*element);
    // Placed near an edge, it moves in whole onto the page: a part beyond
    // the page's edge would be cut off on screen and in print.
    const Matrix2D inside = KeepInside(strokeBounds, page->DocumentPage()->CropBounds());
    if (!inside.IsIdentity()) {
        // The matrix holds only a uniform scale and moves, so this root is that scale, and 1 for a
        // mere move. The thickness must shrink with the geometry, and the bounds are computed
        // again because both have changed.
        const double shrink = std::sqrt(std::abs(inside.M11() * inside.M22()));
        element->SetData(element->Data()->Clone(inside));
        element->SetStrokeThickness(Shared::Types::Numerics::UFloat(
            static_cast<float>(static_cast<double>(element->StrokeThickness()) * shrink)));
        strokeBounds = _geometryService->ComputeBounds(*element);
    }

    // Shown at once, before the document has the annotation.
    if (auto layer = page->CreatePreviewLayer()) {
        layer->Update({element}, strokeBounds);
        layer->Invalidate();
        layer->Merge();
        layer->Finish();
    }

    auto data = std::make_shared<Shared::Document::Data::DataPath>();
    data->SetPage(page->DocumentPage());
    data->SetBounds(strokeBounds);
    data->SetStrokeThickness(element->StrokeThickness());
    // The record's colour and its alpha are what another reader shows the
    // ink with (its constant opacity): never the transparent stroke of a
    // signature drawn as filled outlines.
    const auto colour = VisibleColour(*element);
    data->SetStrokeColor(colour);
    // Opacity is a fraction of 1: an alpha of 128 becomes about 0.5, and the opaque fallback
    // colour becomes 1.
    data->SetOpacity(Shared::Types::Numerics::Proportion(colour.Alpha() / 255.0));
    data->SetFillColor(element->Fill());
    data->SetInkPaths(element->Data());
    // The appearance holds the very element the preview layer was given, with its own fill and
    // stroke, so the colour chosen above does not alter it.
    data->SetAppearance(std::make_shared<Shared::Document::Data::DataAppearance>(strokeBounds, element));
    auto add = ShapeCommit::AddAsync(page, data, strokeBounds);
    MarkupPtr markup = co_await std::move(add);
    co_return markup != nullptr;
}

// Null when there is no signature to show. The caller owns the item, which keeps the path alive by
// sharing it.
std::unique_ptr<QQuickItem> SignatureTool::GetPreviewElement()
{
    auto signature = _signatureService->DefaultSignature();
    if (!signature || !signature->Path || !signature->Path->Data())
        return nullptr;
    const Rectangle2D bounds = _geometryService->ComputeBounds(*signature->Path);
    return std::make_unique<SignaturePreviewItem>(signature->Path, bounds);
}

// Uses the bounds as dragged, without Apply's standard box or its move onto the page. Nothing is
// appended when there is no signature or it cannot be fitted, and without a page the rotation
// counts as 0.
void SignatureTool::RenderElementOnDragUpdated(QList<ElementPtr>& elements, const Rectangle2D& bounds)
{
    auto page = Page();
    if (auto element = DrawnPath(bounds, page ? page->RotationDegrees() : 0, false))
        elements.append(std::move(element));
}

} // namespace Kestrova::Controls
