#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronLink.h"

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include "kit_pc_dictionary.h"
#include "pc_link_entries.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Enumerations::LinkAnnotationBorderStyle;
using Enumerations::LinkHighLight;
using Extensions::TronExtensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

Rectangle2D DestinationFitTypeHelperFitR::GetRectangle() const
{
    return Rectangle2D(std::min(MinX, MaxX), std::min(MinY, MaxY), std::max(MinX, MaxX), std::max(MinY, MaxY));
}

PdfTronLink::PdfTronLink(kit::Obj annotation, const std::shared_ptr<IPage>& page, std::int32_t index)
    : PdfTronMarkupBase(std::move(annotation), AnnotationType::Link, page, index)
{
}

void PdfTronLink::CopyData()
{
    PdfTronMarkupBase::CopyData();
    kit::Document& document = WritableDocument();
    const kit::PcDictionary dict(document, _tronObject);
    const pc_link_entries entries = pc_read_link(dict, TronExtensions::PageNumberOf(document));
    bool valid = false;
    Enumerations::LinkType type = Enumerations::LinkType::Page;
    QUrl uri;
    std::optional<std::int32_t> target;
    Rectangle2D area;
    switch (entries.kind) {
    case pc_link_kind::Website: {
        type = Enumerations::LinkType::Website;
        const kit::Obj action = _tronObject.get("A");
        if (const auto address = TronExtensions::GetUri(kit::PcDictionary(document, action), "URI")) {
            uri = QUrl(*address);
            valid = uri.isValid();
        }
        break;
    }
    case pc_link_kind::AreaInDocument: {
        const DestinationFitTypeHelperFitR fit{entries.destination_area.min_x, entries.destination_area.min_y,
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
    const std::vector<double> dash = TronExtensions::GetDashedLineStyle(dict);
    const std::optional<pc_rect> rect = pc_read_rect(dict, "Rect");
    std::lock_guard lock(_linkMutex);
    if (!_boundRead) {
        _nonCustomApperanceBound = TronExtensions::ToPortable(rect);
        _boundRead = true;
    }
    _isValid = valid;
    _linkType = type;
    _uri = uri;
    _targetPageNumber = valid && type != Enumerations::LinkType::Website ? target : std::nullopt;
    _destinationArea = area;
    _strokeColor = Types::Color::ColorComponents(entries.color.r, entries.color.g, entries.color.b, 255);
    _strokeThickness = thickness;
    _dashedPattern = QList<double>(dash.begin(), dash.end());
    _borderStyle = style;
    _highLightMode = static_cast<LinkHighLight>(entries.highlight);
}

bool PdfTronLink::IsValid() const
{
    std::lock_guard lock(_linkMutex);
    return _isValid;
}

Enumerations::LinkType PdfTronLink::LinkType() const
{
    std::lock_guard lock(_linkMutex);
    return _linkType;
}

QUrl PdfTronLink::Uri() const
{
    std::lock_guard lock(_linkMutex);
    return _uri;
}

std::optional<std::int32_t> PdfTronLink::TargetPageNumber() const
{
    std::lock_guard lock(_linkMutex);
    return _targetPageNumber;
}

std::shared_ptr<IPage> PdfTronLink::TargetPage() const
{
    const std::optional<std::int32_t> number = TargetPageNumber();
    const auto page = Page();
    const auto document = page ? page->Document() : nullptr;
    if (!number || *number < 1 || !document || static_cast<std::uint32_t>(*number) > document->PageCount())
        return nullptr;
    return document->GetPage(static_cast<std::uint32_t>(*number));
}

Types::Color::ColorComponents PdfTronLink::StrokeColor() const
{
    std::lock_guard lock(_linkMutex);
    return _strokeColor;
}

float PdfTronLink::StrokeThickness() const
{
    std::lock_guard lock(_linkMutex);
    return _strokeThickness;
}

QList<double> PdfTronLink::DashedPattern() const
{
    std::lock_guard lock(_linkMutex);
    return _dashedPattern;
}

LinkAnnotationBorderStyle PdfTronLink::BorderStyle() const
{
    std::lock_guard lock(_linkMutex);
    return _borderStyle;
}

Rectangle2D PdfTronLink::DestinationArea() const
{
    std::lock_guard lock(_linkMutex);
    return _destinationArea;
}

LinkHighLight PdfTronLink::HighLightMode() const
{
    std::lock_guard lock(_linkMutex);
    return _highLightMode;
}

std::shared_ptr<Data::DataLink> PdfTronLink::Record()
{
    return std::make_shared<Data::DataLink>(std::dynamic_pointer_cast<Annotations::IDocumentLink>(shared_from_this()));
}

void PdfTronLink::Update(const Data::DataLink& data)
{
    kit::Document& document = WritableDocument();
    const Enumerations::LinkType type = data.LinkType();
    if (type == Enumerations::LinkType::Website || type == Enumerations::LinkType::Page || type == Enumerations::LinkType::AreaInDocument)
        TronExtensions::WriteLinkAction(document, _tronObject, data);
    TronExtensions::Write(document, _tronObject, data);
    Data::DataLink drawn(data);
    const auto appearance = Data::DataAppearance::From(drawn);
    ApplyAppearance(appearance.get(), false);
    RefreshAnnotationWrapper();
}

std::shared_ptr<IAnnotationEditArgs> PdfTronLink::Edit(const IAnnotationEditArgs& args)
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
    TronExtensions::Write(WritableDocument(), _tronObject, *record);
    const auto appearance = Data::DataAppearance::From(*record);
    ApplyAppearance(appearance.get(), boundsFollow);
    RefreshAnnotationWrapper();
    return inverse;
}

void PdfTronLink::OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle,
                              const Types::Geometry::Polygon2D&)
{
    const Matrix2D combined = base * transform;
    const auto current = TronAppearance();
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
        TronExtensions::Write(WritableDocument(), _tronObject, *record);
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

std::shared_ptr<Data::DataAppearance> PdfTronLink::BuildAppearance()
{
    auto record = Record();
    return Data::DataAppearance::From(*record);
}

} // namespace Kestrova::Shared::Document::PdfTron
