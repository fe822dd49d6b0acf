#include "Kv.Document.Sdk/SdkAnnotations/SdkLink.h"

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include "pc_annotation_conventions.h"
#include "pc_link_entries.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Kestrova::Sdk {

using namespace Shared::Document;
namespace Types = Shared::Types;

using Enumerations::LinkAnnotationBorderStyle;
using Enumerations::LinkHighLight;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

namespace {

// The page number of a page dictionary of the document, 0 for none.
pc_page_number PageNumberOf(const PdfDoc& document)
{
    return [&document](const pc_dictionary& page) {
        const std::int32_t count = document.GetNumPages();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::optional<PdfPage> candidate = document.AcquirePage(i);
            const std::optional<PdsDictionary> dict = candidate ? candidate->GetObject() : std::nullopt;
            if (dict && SdkDictionary(*dict).same_object(page))
                return static_cast<int>(i + 1);
        }
        return 0;
    };
}

// Only web addresses: http and https, a scheme-less address taken as
// http; any other scheme ("javascript:", "file:") is refused.
std::optional<QString> WebAddressOf(const pc_dictionary& action)
{
    const std::optional<std::string> bytes = action.get_string("URI");
    if (!bytes)
        return std::nullopt;
    QString text = QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://"))) {
        // "host:8080" is a host with a port, not a scheme.
        static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
        if (otherScheme.match(text).hasMatch())
            return std::nullopt;
        text.prepend(QLatin1String("http://"));
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    return url.toString();
}

} // namespace

Rectangle2D SdkDestinationFitR::GetRectangle() const
{
    return Rectangle2D(std::min(MinX, MaxX), std::min(MinY, MaxY), std::max(MinX, MaxX), std::max(MinY, MaxY));
}

SdkLink::SdkLink(std::shared_ptr<PdfAnnot> annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                 std::int32_t index)
    : SdkMarkupBase(std::move(annotation), type, page, index)
{
}

void SdkLink::CopyData()
{
    SdkMarkupBase::CopyData();
    const SdkDictionary dict(Dictionary());
    const pc_link_entries entries = pc_read_link(dict, PageNumberOf(EngineDocument()));
    bool valid = false;
    Enumerations::LinkType type = Enumerations::LinkType::Page;
    QUrl uri;
    std::optional<std::int32_t> target;
    Rectangle2D area;
    switch (entries.kind) {
    case pc_link_kind::Website: {
        type = Enumerations::LinkType::Website;
        const std::unique_ptr<pc_dictionary> action = dict.get_dictionary("A");
        if (const auto address = action ? WebAddressOf(*action) : std::nullopt) {
            uri = QUrl(*address);
            valid = uri.isValid();
        }
        break;
    }
    case pc_link_kind::AreaInDocument: {
        const SdkDestinationFitR fit{entries.destination_area.min_x, entries.destination_area.min_y,
                                               entries.destination_area.max_x, entries.destination_area.max_y};
        area = fit.GetRectangle();
        type = area.HasDimensions() ? Enumerations::LinkType::AreaInDocument : Enumerations::LinkType::Page;
        if (type == Enumerations::LinkType::Page)
            area = Rectangle2D();
        target = entries.target_page;
        valid = entries.target_page > 0;
        break;
    }
    case pc_link_kind::Page:
        target = entries.target_page;
        valid = entries.target_page > 0;
        break;
    case pc_link_kind::None:
        break;
    }
    const float thickness = static_cast<float>(std::isfinite(entries.border_width) ? entries.border_width : 0.0);
    LinkAnnotationBorderStyle style = LinkAnnotationBorderStyle::None;
    switch (entries.border) {
    case pc_link_border::Solid: style = LinkAnnotationBorderStyle::Solid; break;
    case pc_link_border::Dashed: style = LinkAnnotationBorderStyle::Dashed; break;
    case pc_link_border::Underline: style = LinkAnnotationBorderStyle::Underline; break;
    case pc_link_border::None: break;
    }
    if (thickness == 0)
        style = LinkAnnotationBorderStyle::None;
    const QList<double> dash = SdkExtensions::GetDashedLineStyle(Dictionary());
    const std::optional<pc_rect> rect = pc_read_rect(dict, "Rect");
    std::lock_guard lock(_linkMutex);
    if (!_boundRead) {
        _nonCustomApperanceBound = rect ? Rectangle2D(std::min(rect->min_x, rect->max_x), std::min(rect->min_y, rect->max_y),
                                                      std::max(rect->min_x, rect->max_x), std::max(rect->min_y, rect->max_y))
                                         : Rectangle2D();
        _boundRead = true;
    }
    _isValid = valid;
    _linkType = type;
    _uri = uri;
    _targetPageNumber = valid && type != Enumerations::LinkType::Website ? target : std::nullopt;
    _destinationArea = area;
    _strokeColor = Types::Color::ColorComponents(entries.color.r, entries.color.g, entries.color.b, 255);
    _strokeThickness = thickness;
    _dashedPattern = dash;
    _borderStyle = style;
    _highLightMode = static_cast<LinkHighLight>(entries.highlight);
}

bool SdkLink::IsValid() const
{
    std::lock_guard lock(_linkMutex);
    return _isValid;
}

Enumerations::LinkType SdkLink::LinkType() const
{
    std::lock_guard lock(_linkMutex);
    return _linkType;
}

QUrl SdkLink::Uri() const
{
    std::lock_guard lock(_linkMutex);
    return _uri;
}

std::optional<std::int32_t> SdkLink::TargetPageNumber() const
{
    std::lock_guard lock(_linkMutex);
    return _targetPageNumber;
}

std::shared_ptr<IPage> SdkLink::TargetPage() const
{
    const std::optional<std::int32_t> number = TargetPageNumber();
    const auto page = Page();
    const auto document = page ? page->Document() : nullptr;
    if (!number || *number < 1 || !document || static_cast<std::uint32_t>(*number) > document->PageCount())
        return nullptr;
    return document->GetPage(static_cast<std::uint32_t>(*number));
}

Types::Color::ColorComponents SdkLink::StrokeColor() const
{
    std::lock_guard lock(_linkMutex);
    return _strokeColor;
}

float SdkLink::StrokeThickness() const
{
    std::lock_guard lock(_linkMutex);
    return _strokeThickness;
}

QList<double> SdkLink::DashedPattern() const
{
    std::lock_guard lock(_linkMutex);
    return _dashedPattern;
}

LinkAnnotationBorderStyle SdkLink::BorderStyle() const
{
    std::lock_guard lock(_linkMutex);
    return _borderStyle;
}

Rectangle2D SdkLink::DestinationArea() const
{
    std::lock_guard lock(_linkMutex);
    return _destinationArea;
}

LinkHighLight SdkLink::HighLightMode() const
{
    std::lock_guard lock(_linkMutex);
    return _highLightMode;
}

std::shared_ptr<Data::DataLink> SdkLink::Record()
{
    return std::make_shared<Data::DataLink>(std::dynamic_pointer_cast<Annotations::IDocumentLink>(shared_from_this()));
}

void SdkLink::Update(const Data::DataLink& data)
{
    const PdfDoc& document = EngineDocument();
    const Enumerations::LinkType type = data.LinkType();
    if (type == Enumerations::LinkType::Website || type == Enumerations::LinkType::Page || type == Enumerations::LinkType::AreaInDocument)
        SdkExtensions::WriteLinkAction(Dictionary(), document, data);
    SdkExtensions::Write(Dictionary(), data);
    Data::DataLink drawn(data);
    const auto appearance = Data::DataAppearance::From(drawn);
    ApplyAppearance(appearance.get(), false);
    RefreshAnnotationWrapper();
}

std::shared_ptr<IAnnotationEditArgs> SdkLink::Edit(const IAnnotationEditArgs& args)
{
    const auto* typed = &ArgsAs<EditArgs::PdfLinkEditArgs>(args);
    const auto record = Record();
    auto inverse = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(
        *std::dynamic_pointer_cast<Annotations::IDocumentLink>(shared_from_this()));
    bool boundsFollow = false;
    if (typed->Color && *typed->Color != record->StrokeColor()) {
        inverse->Color = record->StrokeColor();
        record->SetStrokeColor(*typed->Color);
    }
    if (typed->Thickness && std::abs(*typed->Thickness - record->StrokeThickness()) > 0.01) {
        inverse->Thickness = record->StrokeThickness();
        record->SetStrokeThickness(static_cast<float>(*typed->Thickness));
        boundsFollow = true;
    }
    if (typed->DashedPattern && *typed->DashedPattern != record->DashedPattern()) {
        inverse->DashedPattern = record->DashedPattern();
        record->SetDashedPattern(*typed->DashedPattern);
        boundsFollow = true;
    }
    if (typed->BorderStyle) {
        inverse->BorderStyle = record->BorderStyle();
        record->SetBorderStyle(*typed->BorderStyle);
        boundsFollow = true;
    }
    if (!inverse->HasChanges())
        return inverse;
    record->SetDateModified(QDateTime::currentDateTime());
    SdkExtensions::Write(Dictionary(), *record);
    const auto appearance = Data::DataAppearance::From(*record);
    ApplyAppearance(appearance.get(), boundsFollow);
    RefreshAnnotationWrapper();
    return inverse;
}

void SdkLink::OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle,
                              const Types::Geometry::Polygon2D&)
{
    const Matrix2D combined = base * transform;
    const auto current = SdkAppearanceRef();
    if (current && current->Bounds().HasDimensions()) {
        const Rectangle2D bounds = current->Bounds().Transform(combined).Bounds();
        current->SetMatrix(combined);
        UpdateBounds(bounds);
        auto record = Record();
        const auto appearance = Data::DataAppearance::From(*record);
        ApplyAppearance(appearance.get(), true);
    } else {
        Rectangle2D moved;
        {
            std::lock_guard lock(_linkMutex);
            moved = _nonCustomApperanceBound.Transform(transform).Bounds();
        }
        UpdateBounds(moved);
        auto record = Record();
        SdkExtensions::Write(Dictionary(), *record);
        const auto appearance = Data::DataAppearance::From(*record);
        ApplyAppearance(appearance.get(), true);
        RefreshAnnotationWrapper();
    }
    if (BorderStyle() == LinkAnnotationBorderStyle::Dashed) {
        const auto dashed = Data::DataAppearance::CreateDashedRectangle(
            Bounds(), Types::Numerics::UFloat::Clamp(StrokeThickness()), StrokeColor(), DashedPattern());
        ApplyAppearance(dashed.get(), true);
    }
}

std::shared_ptr<Data::DataAppearance> SdkLink::BuildAppearance()
{
    auto record = Record();
    return Data::DataAppearance::From(*record);
}

} // namespace Kestrova::Sdk
