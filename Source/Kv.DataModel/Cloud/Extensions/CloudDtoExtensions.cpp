#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"

#include "Kv.DataModel/Cloud/Documents/IOnlineBookmark.h"
#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logging.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"
#include "Kv.Shared.Document/IPage.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace Kestrova {

namespace Data = Shared::Document::Data;
namespace Geo = Shared::Types::Geometry;
using Cloud::Data::AnnotationDto;
using Cloud::Enumerations::CloudAnnotationType;
using Cloud::Enumerations::CloudBlendMode;
using Cloud::Enumerations::CloudBorderStyle;
using Cloud::Enumerations::CloudLineCapStyle;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Enumerations::LinkAnnotationBorderStyle;
using Shared::Document::Enumerations::LinkType;
using Shared::Types::Color::ColorComponents;

namespace {

// The rectangle on the middle of the stroke, from the appearance's bounds.
QList<Geo::Point2D> DeflatedCorners(const Geo::Rectangle2D& bounds, double strokeThickness)
{
    const double h = strokeThickness / 2;
    const double x1 = bounds.MinX() + h, x2 = bounds.MaxX() - h;
    const double y1 = bounds.MinY() + h, y2 = bounds.MaxY() - h;
    return {Geo::Point2D(std::min(x1, x2), std::min(y1, y2)), Geo::Point2D(std::max(x1, x2), std::max(y1, y2))};
}

template <typename Record>
const std::shared_ptr<Data::DataAppearance>& EnsureAppearance(Record& record)
{
    if (!record.Appearance())
        record.SetAppearance(Data::DataAppearance::From(record));
    return record.Appearance();
}

// The shortest text that reads back as the same number.
QString NumberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString OnlinePageId(const Shared::Document::Cloud::IOnlinePage& onlinePage, std::int32_t pageNumber)
{
    const auto* page = dynamic_cast<const Shared::Document::IPage*>(&onlinePage);
    const auto document = page ? page->Document() : nullptr;
    if (!document || pageNumber < 1 || static_cast<std::uint32_t>(pageNumber) > document->PageCount())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("TargetPage"), pageNumber,
                                                               QStringLiteral("The cloud document has no such page."));
    const auto target = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(
        document->GetPage(static_cast<std::uint32_t>(pageNumber)));
    if (!target)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("TargetPage"), pageNumber,
                                                               QStringLiteral("The cloud document has no such page."));
    return target->Id();
}

void WriteLink(Data::DataLink& link, const Shared::Document::Cloud::IOnlinePage& onlinePage, AnnotationDto& dto)
{
    switch (link.LinkType()) {
    case LinkType::Website:
        dto.Uri = link.WebAddress();
        break;
    case LinkType::Page:
        dto.Uri = QStringLiteral("#pageId-") + OnlinePageId(onlinePage, link.TargetPage());
        break;
    case LinkType::AreaInDocument: {
        QStringList corners(4);
        if (const auto& area = link.DestinationArea())
            corners = {NumberText(area->MinX()), NumberText(area->MinY()), NumberText(area->MaxX()), NumberText(area->MaxY())};
        dto.Uri = QStringLiteral("#pageId-") + OnlinePageId(onlinePage, link.TargetPage()) + QStringLiteral("-area-")
                + corners.join(QLatin1Char('-'));
        break;
    }
    default:
        break;
    }
    switch (link.BorderStyle()) {
    case LinkAnnotationBorderStyle::None:
        dto.BorderStyle = CloudBorderStyle::None;
        break;
    case LinkAnnotationBorderStyle::Solid:
    case LinkAnnotationBorderStyle::Dashed:
    case LinkAnnotationBorderStyle::Underline:
        dto.BorderStyle = link.BorderStyle() == LinkAnnotationBorderStyle::Underline ? CloudBorderStyle::Underline
                                                                                     : CloudBorderStyle::Stroke;
        dto.StrokeColor = link.StrokeColor();
        dto.StrokeThickness = link.StrokeThickness();
        break;
    }
    dto.LineStyle = link.DashedPattern();
    dto.HighlightMode = static_cast<Cloud::Enumerations::CloudHighlightMode>(static_cast<int>(link.HighLightMode()));
}

void WriteTextReview(const Data::DataTextReviewBase& review, AnnotationDto& dto)
{
    if (review.Type() == AnnotationType::TextHighlight) {
        dto.FillColor = review.Color();
        dto.BlendMode = CloudBlendMode::Multiply;
    } else {
        dto.StrokeColor = review.Color();
    }
    for (const auto& quad : review.Regions().value_or(QList<Geo::TextQuad2D>()))
        dto.Vertices << quad.Point1() << quad.Point2() << quad.Point3() << quad.Point4();
    if (const auto* underline = dynamic_cast<const Data::DataTextUnderline*>(&review))
        dto.StrokeThickness = underline->StrokeThickness();
    else if (const auto* strikeout = dynamic_cast<const Data::DataTextStrikeout*>(&review))
        dto.StrokeThickness = strikeout->StrokeThickness();
    else if (const auto* squiggly = dynamic_cast<const Data::DataTextSquiggly*>(&review))
        dto.StrokeThickness = squiggly->StrokeThickness();
}

void WritePath(const Data::DataPath& record, AnnotationDto& dto)
{
    ColorComponents stroke = record.StrokeColor();
    ColorComponents fill = record.FillColor();
    double thickness = record.StrokeThickness();
    std::shared_ptr<Geo::PathGeometry2D> geometry = record.InkPaths();
    // An appearance without a path leaves the record's own ink to send.
    if (const auto& appearance = record.Appearance(); appearance && !appearance->Paths().isEmpty()) {
        const auto& path = appearance->Paths().first();
        stroke = path->Stroke();
        fill = path->Fill();
        thickness = path->StrokeThickness();
        geometry = path->Data();
    }
    dto.InkVertices = geometry ? geometry->Clone() : nullptr;
    if (thickness > 0) {
        dto.StrokeThickness = static_cast<float>(thickness);
        dto.StrokeColor = stroke;
        dto.FillColor = ColorComponents();
    } else {
        dto.FillColor = fill;
        dto.StrokeColor = ColorComponents();
        dto.StrokeThickness = 0;
    }
    dto.BlendMode = record.IsHighlightMode() ? CloudBlendMode::Multiply : CloudBlendMode::Normal;
}

void WriteRectangle(Data::DataRectangle& record, AnnotationDto& dto)
{
    const auto& appearance = record.Appearance();
    if (record.IsCloudy()) {
        const double e = static_cast<double>(record.StrokeThickness()) * 5.5;
        const auto& b = EnsureAppearance(record)->Bounds();
        dto.Vertices = {Geo::Point2D(b.MinX() + e, b.MinY() + e), Geo::Point2D(b.MaxX() - e, b.MaxY() - e)};
        dto.Type = CloudAnnotationType::Cloud;
        return;
    }
    if (appearance && !appearance->Images().isEmpty()) {
        const auto& bounds = appearance->Matrix().IsIdentity() ? record.Bounds() : appearance->Bounds();
        dto.Vertices = {Geo::Point2D(bounds.MinX(), bounds.MinY()), Geo::Point2D(bounds.MaxX(), bounds.MaxY())};
        for (const auto& image : appearance->Images())
            dto.ResourceReferences.append(image->Id());
        dto.Type = CloudAnnotationType::Image;
        dto.FillColor.reset();
        dto.Opacity = 1.0f;
        return;
    }
    dto.Vertices = DeflatedCorners(EnsureAppearance(record)->Bounds(), record.StrokeThickness());
    if (record.Measure())
        dto.Type = CloudAnnotationType::RectangleArea;
}

} // namespace

std::optional<AnnotationDto> DataPageElementBaseExtensions::ToCloudDto(Data::DataPageElementBase& element,
                                                                       const Shared::Document::Cloud::IOnlinePage& onlinePage,
                                                                       const QString& userId)
{
    auto* annotation = dynamic_cast<Data::DataAnnotationBase*>(&element);
    if (!annotation) {
        Shared::Diagnostics::Logging::Logging::TrackDataToDtoTranslationFailedEvent(typeid(element));
        return std::nullopt;
    }

    AnnotationDto dto;
    dto.AnnotationId = annotation->Id();
    dto.Type = AnnotationTypeExtensions::ToCloudAnnotationType(annotation->Type());
    dto.Created = annotation->DateCreated().value_or(QDateTime::currentDateTime());
    dto.LastEdited = annotation->DateModified().value_or(dto.Created);
    dto.Matrix = annotation->Appearance() ? Matrix2DExtensions::ToCloudDto(annotation->Appearance()->Matrix())
                                          : Cloud::Data::Matrix3x2Dto();
    dto.Revision = 1;
    dto.UserId = userId;
    dto.PageId = onlinePage.Id();
    if (const auto* markup = dynamic_cast<const Data::DataMarkupBase*>(annotation);
        markup && !markup->PrimaryGroupMemberId().isEmpty())
        dto.GroupId = markup->PrimaryGroupMemberId();

    if (const auto* shape = dynamic_cast<const Data::DataShapeBase*>(annotation)) {
        dto.StrokeThickness = shape->StrokeThickness();
        dto.StrokeColor = shape->StrokeColor();
        dto.FillColor = shape->FillColor();
        dto.LineStyle = shape->DashedPattern();
        dto.BorderStyle = shape->BorderStyle() == Geo::Enumerations::BorderStyle::Cloud ? CloudBorderStyle::Cloud
                                                                                        : CloudBorderStyle::None;
    }
    if (auto* link = dynamic_cast<Data::DataLink*>(annotation))
        WriteLink(*link, onlinePage, dto);
    if (const auto* line = dynamic_cast<const Data::DataLine*>(annotation))
        dto.LinePattern = LinePatternExtensions::ToCloudLinePattern(line->LinePattern());
    else if (const auto* polyLine = dynamic_cast<const Data::DataPolyLine*>(annotation))
        dto.LinePattern = LinePatternExtensions::ToCloudLinePattern(polyLine->LinePattern());

    switch (annotation->Type()) {
    case AnnotationType::Rectangle:
        if (auto* rectangle = dynamic_cast<Data::DataRectangle*>(annotation))
            WriteRectangle(*rectangle, dto);
        break;
    case AnnotationType::Ellipse:
        if (auto* ellipse = dynamic_cast<Data::DataEllipse*>(annotation))
            dto.Vertices = DeflatedCorners(EnsureAppearance(*ellipse)->Bounds(), ellipse->StrokeThickness());
        break;
    case AnnotationType::Line:
        if (const auto* line = dynamic_cast<const Data::DataLine*>(annotation)) {
            dto.StrokeStartStyle = LineEndStyleExtensions::ToCloudLineCapStyle(line->StartStyle());
            dto.StrokeEndStyle = LineEndStyleExtensions::ToCloudLineCapStyle(line->EndStyle());
            dto.Vertices = {line->Line().Point1(), line->Line().Point2()};
            if (line->Measure())
                dto.Type = CloudAnnotationType::Length;
        }
        break;
    case AnnotationType::TextHighlight:
    case AnnotationType::TextUnderline:
    case AnnotationType::TextStrikeout:
    case AnnotationType::TextSquiggly:
        if (const auto* review = dynamic_cast<const Data::DataTextReviewBase*>(annotation))
            WriteTextReview(*review, dto);
        break;
    case AnnotationType::Polygon:
        if (const auto* polygon = dynamic_cast<const Data::DataPolygon*>(annotation)) {
            for (const auto& point : polygon->Shape().Points())
                dto.Vertices.append(point);
            if (polygon->Measure())
                dto.Type = CloudAnnotationType::PolygonArea;
        }
        break;
    case AnnotationType::Path:
        if (const auto* path = dynamic_cast<const Data::DataPath*>(annotation))
            WritePath(*path, dto);
        break;
    case AnnotationType::FreeText:
        if (const auto* text = dynamic_cast<const Data::DataFreeText*>(annotation)) {
            dto.StrokeColor = text->Foreground();
            dto.StrokeThickness = text->FontSize();
            dto.Content = text->Contents();
            dto.Vertices = {Geo::Point2D(text->Bounds().MinX(), text->Bounds().MinY()),
                            Geo::Point2D(text->Bounds().MaxX(), text->Bounds().MaxY())};
        }
        break;
    case AnnotationType::Note: {
        dto.Content = annotation->Contents();
        const auto& b = annotation->Bounds();
        dto.Vertices = {Geo::Point2D((b.MinX() + b.MaxX()) / 2, (b.MinY() + b.MaxY()) / 2)};
        dto.Matrix = Cloud::Data::Matrix3x2Dto();
        break;
    }
    case AnnotationType::Link:
        if (auto* link = dynamic_cast<Data::DataLink*>(annotation))
            dto.Vertices = DeflatedCorners(EnsureAppearance(*link)->Bounds(), link->StrokeThickness());
        break;
    case AnnotationType::PolyLine:
        if (const auto* polyLine = dynamic_cast<const Data::DataPolyLine*>(annotation)) {
            dto.Vertices = polyLine->Vertices();
            if (polyLine->Measure())
                dto.Type = CloudAnnotationType::PolyLength;
        }
        break;
    case AnnotationType::FreeTextCallout:
        if (const auto* callout = dynamic_cast<const Data::DataFreeTextCallout*>(annotation)) {
            dto.StrokeColor = callout->Foreground();
            dto.StrokeThickness = callout->FontSize();
            dto.Content = callout->Contents();
            dto.FillColor = callout->Background();
            dto.StrokeStartStyle = CloudLineCapStyle::OpenArrow;
            const auto& box = callout->TextContainer();
            dto.Vertices = {callout->LineStart(), callout->LineKnee(), Geo::Point2D(box.MinX(), box.MinY()),
                            Geo::Point2D(box.MaxX(), box.MaxY())};
        }
        break;
    default:
        break;
    }
    return dto;
}

Cloud::Data::BookmarkDto DataBookmarkExtensions::ToCloudDto(const Data::DataBookmark& data)
{
    Cloud::Data::BookmarkDto dto;
    dto.Id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    dto.LastEdited = QDateTime::currentDateTime();
    const auto onlinePage = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(data.TargetPage());
    dto.TargetPage = onlinePage ? onlinePage->Id() : QStringLiteral("");
    const auto parent = std::dynamic_pointer_cast<Cloud::Documents::IOnlineBookmark>(data.Parent());
    dto.Parent = parent ? parent->BookmarkDto().Id : QStringLiteral("");
    dto.Title = data.Title();
    dto.Index = data.Index();
    dto.FitMode = data.FitMode();
    dto.Scale = data.Scale();
    dto.Offset = data.Offset();
    return dto;
}

Cloud::Data::Matrix3x2Dto Matrix2DExtensions::ToCloudDto(const Geo::Matrix2D& matrix)
{
    return {matrix.M11(), matrix.M12(), matrix.M21(), matrix.M22(), matrix.M31(), matrix.M32()};
}

CloudAnnotationType AnnotationTypeExtensions::ToCloudAnnotationType(AnnotationType type)
{
    switch (type) {
    case AnnotationType::Rectangle:
        return CloudAnnotationType::Rectangle;
    case AnnotationType::Ellipse:
        return CloudAnnotationType::Ellipse;
    case AnnotationType::Line:
        return CloudAnnotationType::Line;
    case AnnotationType::TextHighlight:
        return CloudAnnotationType::TextHighlight;
    case AnnotationType::TextUnderline:
        return CloudAnnotationType::TextUnderline;
    case AnnotationType::TextStrikeout:
        return CloudAnnotationType::TextStrike;
    case AnnotationType::TextSquiggly:
        return CloudAnnotationType::TextSquiggly;
    case AnnotationType::Polygon:
        return CloudAnnotationType::Polygon;
    case AnnotationType::Path:
        return CloudAnnotationType::Ink;
    case AnnotationType::FreeText:
        return CloudAnnotationType::TextInsert;
    case AnnotationType::Note:
        return CloudAnnotationType::Note;
    case AnnotationType::Link:
        return CloudAnnotationType::Hyperlink;
    case AnnotationType::WidgetSignature:
        return CloudAnnotationType::Signature;
    case AnnotationType::PolyLine:
        return CloudAnnotationType::PolyLine;
    case AnnotationType::FreeTextCallout:
        return CloudAnnotationType::Callout;
    default:
        return CloudAnnotationType::None;
    }
}

Cloud::Enumerations::CloudLineJoinStyle LineJoinExtensions::ToCloudLineJoinStyle(Geo::Enumerations::LineJoin join)
{
    switch (join) {
    case Geo::Enumerations::LineJoin::Bevel:
        return Cloud::Enumerations::CloudLineJoinStyle::Bevel;
    case Geo::Enumerations::LineJoin::Round:
        return Cloud::Enumerations::CloudLineJoinStyle::Round;
    default:
        return Cloud::Enumerations::CloudLineJoinStyle::Mitre;
    }
}

CloudBlendMode BlendMode2DExtensions::ToCloudBlendMode(Geo::Enumerations::BlendMode2D mode)
{
    return static_cast<CloudBlendMode>(mode == Geo::Enumerations::BlendMode2D::Multiply ? 2 : 1);
}

Geo::Enumerations::BlendMode2D BlendMode2DExtensions::FromCloudBlendMode(CloudBlendMode value)
{
    return static_cast<int>(value) == 2 ? Geo::Enumerations::BlendMode2D::Multiply : Geo::Enumerations::BlendMode2D::Normal;
}

Geo::Point2D Point2DExtensions::Round(Geo::Point2D point, int digits)
{
    const double scale = std::pow(10.0, digits);
    const auto round = [&](double v) {
        // volatile: g++ 12 at -O2 drops the narrowing when it pairs the two
        // coordinates into one vector division.
        const volatile float single = static_cast<float>(std::nearbyint(v * scale) / scale);
        return static_cast<double>(single);
    };
    return Geo::Point2D(round(point.X()), round(point.Y()));
}

Cloud::Enumerations::CloudLinePattern LinePatternExtensions::ToCloudLinePattern(Shared::Document::Enumerations::LinePattern pattern)
{
    const int value = static_cast<int>(pattern);
    return value >= 1 && value <= 22 ? static_cast<Cloud::Enumerations::CloudLinePattern>(value) : Cloud::Enumerations::CloudLinePattern::None;
}

CloudLineCapStyle LineEndStyleExtensions::ToCloudLineCapStyle(Geo::Enumerations::LineEndStyle style)
{
    using Geo::Enumerations::LineEndStyle;
    switch (style) {
    case LineEndStyle::None:
        return CloudLineCapStyle::None;
    case LineEndStyle::Square:
        return CloudLineCapStyle::Square;
    case LineEndStyle::Circle:
        return CloudLineCapStyle::Circle;
    case LineEndStyle::Diamond:
        return CloudLineCapStyle::Diamond;
    case LineEndStyle::ArrowOpen:
        return CloudLineCapStyle::OpenArrow;
    case LineEndStyle::ArrowOpenReversed:
        return CloudLineCapStyle::ROpenArrow;
    case LineEndStyle::ArrowClosed:
        return CloudLineCapStyle::ClosedArrow;
    case LineEndStyle::ArrowClosedReversed:
        return CloudLineCapStyle::RClosedArrow;
    case LineEndStyle::Butt:
        return CloudLineCapStyle::Butt;
    case LineEndStyle::Slash:
        return CloudLineCapStyle::Slash;
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(style),
                                                           QStringLiteral("Not a line end style."));
}

bool KestrovaExtensions::IsUnique(KvPdfToolType type)
{
    switch (type) {
    case KvPdfToolType::Signature:
    case KvPdfToolType::Pan:
    case KvPdfToolType::ImageInsertFromCamera:
    case KvPdfToolType::ImageInsertFromFile:
    case KvPdfToolType::TextSelect:
    case KvPdfToolType::RectangleSelect:
    case KvPdfToolType::NoteInsert:
    case KvPdfToolType::SoundInsert:
    case KvPdfToolType::Bookmark:
    case KvPdfToolType::TextReviewEraser:
    case KvPdfToolType::MeasureCalibration:
    case KvPdfToolType::LassoSelect:
        return true;
    default:
        return false;
    }
}

bool KestrovaExtensions::IsTextReview(KvPdfToolType type)
{
    switch (type) {
    case KvPdfToolType::TextHighlight:
    case KvPdfToolType::TextReviewEraser:
    case KvPdfToolType::TextSquiggly:
    case KvPdfToolType::TextUnderline:
    case KvPdfToolType::TextStrikeout:
        return true;
    default:
        return false;
    }
}

} // namespace Kestrova
