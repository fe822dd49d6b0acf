// The conversions between annotation records and saved elements.
#include "Kv.App/Services/MarkupLibraryService.h"

#include "Kv.App/Services/MarkupRenderService.h"

#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include "Kv.Shared.Document/Cloud/IOnlinePageImages.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StorageType.h"

#include <QImage>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace Kestrova::Services {

using namespace Shared::Document::Data;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::UDouble;
using Shared::Types::Numerics::UFloat;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

namespace {

// ToDataAnnotation passes these six numbers to Matrix2D's constructor in the same order, so both
// places have to change together.
SavedMarkupElement::Matrix3x2Dto ToDto(const Matrix2D& m)
{
    return {m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32()};
}

// Each side moved inwards by inset, the corners then in (min, max) order.
QList<Point2D> Corners(const Rectangle2D& bounds, double inset)
{
    // With bounds from 0 to 10 and an inset of 6 the sides cross, giving x1 = 6 and x2 = 4. The
    // min and max below still store 4 before 6, so a thick stroke on a small shape never yields
    // reversed corners.
    const double x1 = bounds.MinX() + inset;
    const double x2 = bounds.MaxX() - inset;
    const double y1 = bounds.MinY() + inset;
    const double y2 = bounds.MaxY() - inset;
    return {Point2D(std::min(x1, x2), std::min(y1, y2)), Point2D(std::max(x1, x2), std::max(y1, y2))};
}

// Changes the record it is given, but only when it has no appearance. An existing one may carry
// images or a matrix and is left alone. Callers read Appearance() straight afterwards.
void EnsureAppearance(DataRectangle& rectangle)
{
    if (!rectangle.Appearance())
        rectangle.SetAppearance(DataAppearance::From(rectangle));
}

// The returned reference points into dto, or to the shared empty list when dto has no vertices, so
// dto must outlive its use. With needed at 0 a missing list passes as an empty one; with 2, a list
// of one point throws, which ToDataAnnotation logs and turns into no record.
const QList<Point2D>& VerticesOf(const SavedMarkupElement& dto, qsizetype needed)
{
    static const QList<Point2D> none;
    const QList<Point2D>& vertices = dto.Vertices ? *dto.Vertices : none;
    if (vertices.size() < needed)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Vertices"),
                                                               static_cast<qlonglong>(vertices.size()),
                                                               QStringLiteral("Too few vertices."));
    return vertices;
}

} // namespace

// Works in three steps: the fields shared by all shapes, then one branch picked by the record's
// class, then matrix and bounds. A class without a branch still gives an element, holding just its
// type, any shape fields, the matrix and the bounds.
SharedTask<std::optional<SavedMarkupElement>> MarkupLibraryService::ToSavedMarkupElement(AnnotationPtr element,
                                                                                         std::shared_ptr<QStringList> written)
{
    if (!element)
        co_return std::nullopt;
    // Shared, because SaveImage and SaveSnapshot are tasks of their own that fill in the same
    // element while this one waits.
    auto saved = std::make_shared<SavedMarkupElement>();
    saved->Type = element->Type();
    // Runs ahead of the branches so that they can overwrite these values, as the path branch does
    // with the colours and the thickness.
    if (const auto shape = std::dynamic_pointer_cast<DataShapeBase>(element)) {
        saved->FillColor = shape->FillColor();
        saved->StrokeColor = shape->StrokeColor();
        saved->StrokeThickness = shape->StrokeThickness();
        saved->LineStyle = shape->DashedPattern();
        saved->SetBorderStyle(shape->BorderStyle());
    }

    // The order of the three cases matters: a cloudy rectangle is stored as a shape even if its
    // appearance holds images, and only an appearance with at least one image reaches SaveImage,
    // which relies on that.
    if (const auto rectangle = std::dynamic_pointer_cast<DataRectangle>(element)) {
        const double thickness = static_cast<float>(rectangle->StrokeThickness());
        if (rectangle->IsCloudy()) {
            EnsureAppearance(*rectangle);
            // A thickness of 2 gives an inset of 11, so a side from 0 to 100 is stored as 11 to
            // 89. CreateRecord places rectangles by Bounds and doesn't read these corners.
            saved->Vertices = Corners(rectangle->Appearance()->Bounds(), 5.5 * thickness);
            saved->IsCloudy = true;
        } else if (rectangle->Appearance() && !rectangle->Appearance()->Images().isEmpty()) {
            auto saving = SaveImage(rectangle, written, saved);
            co_await std::move(saving);
        } else {
            EnsureAppearance(*rectangle);
            // Half the stroke comes off each side: with a thickness of 4, a side from 0 to 100 is
            // stored as 2 to 98.
            saved->Vertices = Corners(rectangle->Appearance()->Bounds(), thickness / 2);
            saved->HasDataMeasure = rectangle->Measure().has_value();
        }
    } else if (const auto ellipse = std::dynamic_pointer_cast<DataEllipse>(element)) {
        // The corners below are taken from the appearance, so one has to exist first. It stays on
        // the record afterwards.
        if (!ellipse->Appearance())
            ellipse->SetAppearance(DataAppearance::From(*ellipse));
        saved->Vertices = Corners(ellipse->Appearance()->Bounds(), static_cast<float>(ellipse->StrokeThickness()) / 2.0);
    } else if (const auto line = std::dynamic_pointer_cast<DataLine>(element)) {
        saved->StrokeStartStyle = line->StartStyle();
        saved->StrokeEndStyle = line->EndStyle();
        saved->LinePattern = line->LinePattern();
        // Point1 has to stay first: CreateRecord rebuilds the line from v[0] to v[1] and hands
        // over the start and end styles in that same order, so swapping the points would move each
        // line ending to the other end.
        saved->Vertices = QList<Point2D>{line->Line().Point1(), line->Line().Point2()};
        saved->HasDataMeasure = line->Measure().has_value();
    } else if (const auto polygon = std::dynamic_pointer_cast<DataPolygon>(element)) {
        const auto& points = polygon->Shape().Points();
        saved->Vertices = QList<Point2D>(points.begin(), points.end());
        saved->HasDataMeasure = polygon->Measure().has_value();
    } else if (const auto polyLine = std::dynamic_pointer_cast<DataPolyLine>(element)) {
        saved->Vertices = polyLine->Vertices();
        saved->HasDataMeasure = polyLine->Measure().has_value();
    } else if (const auto path = std::dynamic_pointer_cast<DataPath>(element)) {
        std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> geometry;
        ColorComponents fill;
        ColorComponents stroke;
        float thickness = 0;
        const auto& appearance = path->Appearance();
        // The first drawn path supplies geometry, colours and thickness together; otherwise all
        // four come from the record. The two sources are never mixed, and further paths in the
        // appearance aren't saved.
        if (appearance && !appearance->Paths().isEmpty() && appearance->Paths().first()) {
            const auto& first = appearance->Paths().first();
            geometry = first->Data();
            fill = first->Fill();
            stroke = first->Stroke();
            thickness = first->StrokeThickness();
        } else {
            geometry = path->InkPaths();
            fill = path->FillColor();
            stroke = path->StrokeColor();
            thickness = path->StrokeThickness();
        }
        // A copy, so that later changes to the record's strokes don't reach the saved element.
        saved->InkVertices = geometry ? geometry->Clone() : nullptr;
        // A saved path is either stroked or filled. With a thickness of 2 it keeps the stroke
        // colour and its fill becomes ColorComponents(0U); with 0 it keeps the fill and loses the
        // stroke, even if the source had both.
        if (thickness > 0) {
            saved->StrokeThickness = thickness;
            saved->StrokeColor = stroke;
            saved->FillColor = ColorComponents(0U);
        } else {
            saved->FillColor = fill;
            saved->StrokeColor = ColorComponents(0U);
            saved->StrokeThickness = 0;
        }
        // Highlight mode is saved only as a blend mode. CreateRecord gets the flag back by
        // comparing with Multiply, so no other kind of path may be saved with that value.
        saved->BlendMode = path->IsHighlightMode() ? GeoEnum::BlendMode2D::Multiply : GeoEnum::BlendMode2D::Normal;
    } else if (const auto callout = std::dynamic_pointer_cast<DataFreeTextCallout>(element)) {
        // Text borrows the shape fields: StrokeColor holds the text colour and StrokeThickness the
        // font size. CreateRecord passes them back in those roles, for callouts and for plain free
        // text alike.
        saved->StrokeColor = callout->Foreground();
        saved->StrokeThickness = callout->FontSize();
        saved->Content = callout->Contents();
        saved->FillColor = callout->Background();
        saved->HorizontalAlignment = callout->HorizontalAlignment();
        saved->VerticalAlignment = callout->VerticalAlignment();
        saved->FontFamily = Shared::Document::TextStyle::GetFontFamilyPdf(callout->FontFamily());
        saved->FontWeight = callout->FontWeight();
        saved->FontStyle = callout->FontStyle();
        saved->TextDecoration = callout->TextDecoration();
        // The arrow at the line's start; restoring reads the same member.
        saved->StrokeStartStyle = callout->LineEndStyle();
        const auto& box = callout->TextContainer();
        // The order is fixed, as CreateRecord reads the points by index: line start, knee, then
        // two opposite corners of the text box. The point where the line meets the box isn't
        // stored; it is worked out again from the knee and the box.
        saved->Vertices = QList<Point2D>{callout->LineStart(), callout->LineKnee(), box.BottomLeft(), box.TopRight()};
    } else if (const auto freeText = std::dynamic_pointer_cast<DataFreeText>(element)) {
        saved->StrokeColor = freeText->Foreground();
        saved->Content = freeText->Contents();
        saved->StrokeThickness = freeText->FontSize();
        saved->HorizontalAlignment = freeText->HorizontalAlignment();
        saved->VerticalAlignment = freeText->VerticalAlignment();
        saved->FontFamily = Shared::Document::TextStyle::GetFontFamilyPdf(freeText->FontFamily());
        saved->FontWeight = freeText->FontWeight();
        saved->FontStyle = freeText->FontStyle();
        saved->TextDecoration = freeText->TextDecoration();
        const auto& bounds = freeText->Bounds();
        // Restoring places free text by Bounds, set at the end of this method, and not by these
        // two corners.
        saved->Vertices = QList<Point2D>{bounds.BottomLeft(), bounds.TopRight()};
    } else if (const auto snapshot = std::dynamic_pointer_cast<DataSnapshot>(element)) {
        auto saving = SaveSnapshot(snapshot, written, saved);
        co_await std::move(saving);
    }

    // Read only now, since the branches above may have created the appearance, given it a matrix
    // or replaced it. Matrix and bounds must come from the same state: ToDataAnnotation builds the
    // record at Bounds and then applies Matrix to it.
    const auto& appearance = element->Appearance();
    saved->Matrix = ToDto(appearance ? appearance->Matrix() : Matrix2D::Identity());
    saved->Bounds = appearance ? appearance->Bounds() : element->Bounds();
    co_return *saved;
}

// Stores the picture under the image's own id, so records that show the same image share one
// resource. It may also change the record, giving its appearance a matrix and its image the
// encoded bytes.
SharedTask<void> MarkupLibraryService::SaveImage(AnnotationPtr element, std::shared_ptr<QStringList> written,
                                                 std::shared_ptr<SavedMarkupElement> saved)
{
    // The cast and the first() below hold because the caller has already matched a DataRectangle
    // whose appearance has at least one image.
    const auto rectangle = std::static_pointer_cast<DataRectangle>(element);
    EnsureAppearance(*rectangle);
    const auto& appearance = rectangle->Appearance();
    // The record may have been moved or resized without its appearance following. The difference
    // then becomes the matrix: an appearance at 0 to 100 and a record at 200 to 300 give a shift
    // by 200. The caller saves the appearance's bounds, so without this step the picture would
    // come back at its old place. A matrix already set is kept.
    if (rectangle->Bounds() != appearance->Bounds() && appearance->Matrix().IsIdentity())
        appearance->SetMatrix(appearance->Bounds().ComputeTransformation(rectangle->Bounds()));
    const Rectangle2D placement = appearance->Matrix().IsIdentity() ? rectangle->Bounds() : appearance->Bounds();
    saved->Vertices = QList<Point2D>{placement.BottomLeft(), placement.TopRight()};
    const auto& image = appearance->Images().first();
    saved->ResourceId = image->Id();
    saved->Opacity = 1.0F;
    if (image->Stream().isEmpty()) {
        // A cloud page keeps its annotations' images apart from the appearance.
        const auto pageImages = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePageImages>(rectangle->Page());
        const QImage bitmap = pageImages ? pageImages->GetPageImage(image->Id()) : QImage();
        // Fails the save, so no element is stored that names an empty picture.
        if (bitmap.isNull()) {
            Logger::AsError(QStringLiteral("Failed save image to Markup Lib, image Stream is null")).Write();
            throw Shared::Diagnostics::InvalidOperationException(
                QStringLiteral("Failed save image to Markup Lib, image Stream is null"));
        }
        // Kept in the image itself, so a later save of this record finds the bytes and doesn't
        // need the page again.
        image->SetStream(MarkupRenderService::EncodePng(bitmap));
    }
    auto storing = SaveResource(saved->ResourceId, image->Stream());
    // Noted before the wait, so that a write which fails halfway is already on the list when the
    // caller clears up.
    if (written)
        written->append(saved->ResourceId);
    co_await std::move(storing);
}

// Writes the snapshot as a document first, then gives the record a freshly rendered picture. A
// failure in creating or writing the file ends the task with the appearance untouched.
SharedTask<void> MarkupLibraryService::SaveSnapshot(AnnotationPtr element, std::shared_ptr<QStringList> written,
                                                    std::shared_ptr<SavedMarkupElement> saved)
{
    const auto snapshot = std::static_pointer_cast<DataSnapshot>(element);
    // A new id for each save, so every saved snapshot has a file of its own. Hex digits and
    // hyphens also pass the IsSafeResourceId check made when restoring.
    saved->ResourceId = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    auto creating = Resources()->CreateFile(saved->ResourceId, Shared::Services::Storage::CollisionOption::ReplaceExisting);
    // On the list before the first wait, so the file can be removed if creating or filling it
    // fails.
    if (written)
        written->append(saved->ResourceId);
    const auto file = co_await std::move(creating);
    auto writing = _pdfFileService->SaveSnapshotAsDocument(file, snapshot);
    co_await std::move(writing);
    auto rendering = _pdfFileService->CreateSnapshotImage(snapshot, ThumbnailScale);
    const auto pixels = co_await std::move(rendering);
    // Not an error: the document is already stored, and the record keeps the appearance it had.
    if (!pixels)
        co_return;
    const QByteArray png = MarkupRenderService::EncodePng(*pixels);
    // Bounds and PDF content are read from the old appearance before SetAppearance replaces it; a
    // snapshot without one supplies its own bounds.
    const auto& old = snapshot->Appearance();
    auto appearance = std::make_shared<DataAppearance>(old ? old->Bounds() : snapshot->Bounds(),
                                                       old ? old->PdfReferenceContent() : nullptr, png,
                                                       Shared::Types::Numerics::Proportion(1.0));
    appearance->SetPage(snapshot->Page());
    snapshot->SetAppearance(std::move(appearance));
}

// CreateRecord builds the record at its saved bounds, and the saved matrix then moves it into
// place. If CreateRecord throws, the result is null; if Transform throws, the record has already
// been assigned and is returned as it stands.
SharedTask<IMarkupLibraryService::RecordPtr> MarkupLibraryService::ToDataAnnotation(SavedMarkupElement dto,
                                                                                    std::shared_ptr<Shared::Document::IPage> page)
{
    RecordPtr record;
    try {
        // Passed as a copy and not moved, as the matrix of dto is still needed below.
        auto creating = CreateRecord(dto, page);
        record = co_await std::move(creating);
        if (record) {
            // CreateRecord throws for an element without a matrix, so getting a record means
            // dto.Matrix has a value.
            const auto& m = *dto.Matrix;
            record->Transform(Matrix2D(m.M11, m.M12, m.M21, m.M22, m.M31, m.M32,
                                       Shared::Types::Geometry::TransformationMode::None));
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to convert dto to data annotation object"));
    }
    co_return record;
}

// dto and page are taken by value, so they live in the coroutine across its waits, and references
// from VerticesOf stay valid until it ends. Exceptions are left to ToDataAnnotation.
SharedTask<IMarkupLibraryService::RecordPtr> MarkupLibraryService::CreateRecord(SavedMarkupElement dto,
                                                                                std::shared_ptr<Shared::Document::IPage> page)
{
    if (!dto.Matrix)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The saved element has no matrix."));
    const Rectangle2D bounds = dto.Bounds;
    // Only the presence of a measure is saved. The restored record gets the default one, whatever
    // settings the copied record had.
    std::optional<DataMeasure> measure;
    if (dto.HasDataMeasure)
        measure = DataMeasure::CreateDefault();
    const UFloat thickness(dto.StrokeThickness);
    const ColorComponents stroke = dto.StrokeColor.value_or(ColorComponents(0U));
    const ColorComponents fill = dto.FillColor.value_or(ColorComponents(0U));

    switch (dto.Type) {
    case AnnotationType::Rectangle:
        // A resource id is what tells a picture from a drawn rectangle, since both are saved with
        // the type Rectangle.
        if (!dto.ResourceId.isEmpty()) {
            auto loading = LoadResource(dto.ResourceId);
            const QByteArray bytes = co_await std::move(loading);
            // Whole units with the fraction cut off, so 120.7 becomes 120. Clamping comes first
            // because converting a negative double to an unsigned integer is undefined.
            const auto width = static_cast<std::uint32_t>(std::max(0.0, static_cast<double>(bounds.Width())));
            const auto height = static_cast<std::uint32_t>(std::max(0.0, static_cast<double>(bounds.Height())));
            co_return DataRectangle::CreateNewImage(page, bounds, false, true, bytes, width, height,
                                                    Shared::Services::Storage::PhotoOrientation::Normal);
        }
        if (measure)
            co_return DataRectangle::CreateNewWithArea(page, bounds, thickness, stroke, fill, *measure, dto.LineStyle);
        co_return DataRectangle::CreateNew(page, bounds, thickness, stroke, fill, dto.LineStyle, dto.BorderStyle());
    case AnnotationType::Ellipse: {
        // The corners are the ellipse's own box (its bounds less half the
        // stroke): drawn through the drag rule it would come back about 1.41
        // times its size.
        const auto& v = VerticesOf(dto, 2);
        const Rectangle2D box(v[0], v[1]);
        // Undoes the inset made when saving: bounds of 0 to 100 with a stroke of 4 were stored as
        // 2 to 98, which gives a centre of 50 and a radius of 48.
        const Shared::Types::Geometry::Ellipse2D ellipse(box.Center(), UDouble(static_cast<double>(box.Width()) / 2.0),
                                                         UDouble(static_cast<double>(box.Height()) / 2.0));
        co_return DataEllipse::CreateFromEllipse(page, ellipse, thickness, stroke, fill, dto.LineStyle);
    }
    case AnnotationType::Line: {
        const auto& v = VerticesOf(dto, 2);
        co_return DataLine::CreateNew(page, Line2D(v[0], v[1]), dto.StrokeStartStyle, dto.StrokeEndStyle, dto.LinePattern,
                                      dto.LineStyle, thickness, stroke, fill, measure);
    }
    case AnnotationType::Polygon: {
        const auto& v = VerticesOf(dto, 0);
        co_return DataPolygon::CreateNew(page, Shared::Types::Geometry::Polygon2D(std::vector<Point2D>(v.begin(), v.end())),
                                         dto.BorderStyle(), thickness, stroke, fill, measure, dto.LineStyle, dto.IsCloudy);
    }
    case AnnotationType::Path: {
        // Built by setters, so the record and its drawing must be given the same bounds, colours,
        // thickness and blend mode by hand; a value set on just one of them would make the two
        // disagree.
        auto path = std::make_shared<DataPath>();
        path->SetStrokeColor(stroke);
        path->SetStrokeThickness(thickness);
        path->SetFillColor(fill);
        path->SetPage(page);
        path->SetBounds(bounds);
        path->SetInkPaths(dto.InkVertices);
        path->SetIsHighlightMode(dto.BlendMode == GeoEnum::BlendMode2D::Multiply);
        auto drawn = std::make_shared<Path2D>();
        drawn->SetFill(fill);
        drawn->SetStroke(stroke);
        drawn->SetStrokeThickness(thickness);
        drawn->SetBlendMode(dto.BlendMode);
        // Its own copy: moving the record moves the strokes, not the drawing.
        drawn->SetData(dto.InkVertices ? dto.InkVertices->Clone() : nullptr);
        // Caps and join are fixed here for every restored path, as the saved element carries none
        // for it.
        drawn->SetStartCap(GeoEnum::CapStyle::Flat);
        drawn->SetEndCap(GeoEnum::CapStyle::Flat);
        drawn->SetLineJoin(GeoEnum::LineJoin::Bevel);
        path->SetAppearance(std::make_shared<DataAppearance>(bounds, drawn));
        co_return path;
    }
    case AnnotationType::FreeText:
        co_return DataFreeText::CreateNew(page, dto.Content, bounds, dto.FontFamily, thickness, stroke, ColorComponents(0U),
                                          dto.VerticalAlignment, dto.HorizontalAlignment, dto.FontWeight, dto.FontStyle,
                                          dto.TextDecoration);
    case AnnotationType::PolyLine: {
        const auto& v = VerticesOf(dto, 0);
        co_return DataPolyLine::CreateNew(page, v, thickness, stroke, fill, measure, dto.HasDataMeasure, dto.HasDataMeasure,
                                          dto.LineStyle, dto.LinePattern);
    }
    case AnnotationType::FreeTextCallout: {
        const auto& v = VerticesOf(dto, 4);
        const Rectangle2D container(v[2], v[3]);
        // Found again from the knee, v[1], and the text box, as the saved points leave this end
        // out.
        const Point2D end = container.GetNearestSidePoint(v[1]);
        co_return DataFreeTextCallout::CreateNew(page, dto.Content, dto.FontFamily, thickness, stroke, fill, v[0], v[1], end,
                                                 dto.StrokeStartStyle, container, dto.VerticalAlignment,
                                                 dto.HorizontalAlignment, dto.FontWeight, dto.FontStyle,
                                                 dto.TextDecoration);
    }
    case AnnotationType::Snapshot: {
        // This case asks the folder for the file directly instead of going through LoadResource,
        // so the id has to be checked here. An empty id is refused too.
        if (!IsSafeResourceId(dto.ResourceId))
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The snapshot has no usable resource."));
        auto opening = Resources()->GetFile(dto.ResourceId);
        const auto file = co_await std::move(opening);
        auto reading = _pdfFileService->OpenAsSnapshot(file);
        const auto content = co_await std::move(reading);
        // The restored snapshot is given the current author; the author of the copied record isn't
        // saved.
        co_return DataSnapshot::CreateNew(page, bounds, _canvasSettings->CurrentAuthor(), content);
    }
    // A type without a case gives no record and no log entry, unlike a failed conversion.
    default:
        co_return nullptr;
    }
}

} // namespace Kestrova::Services
