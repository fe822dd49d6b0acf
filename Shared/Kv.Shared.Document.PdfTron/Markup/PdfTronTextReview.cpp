#include "Kv.Shared.Document.PdfTron/Markup/PdfTronTextReview.h"

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"

#include "kit_pc_dictionary.h"

#include <algorithm>

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;
using Types::Numerics::UFloat;

namespace {

template <class Record>
const Record& ReviewRecordAs(const Data::DataPageElementBase& element)
{
    const auto* typed = dynamic_cast<const Record*>(&element);
    if (!typed)
        throw Diagnostics::InvalidCastException(QStringLiteral("The record is of another kind."));
    return *typed;
}

QList<Types::Geometry::TextQuad2D> RegionsOf(const Data::DataTextReviewBase& record)
{
    return record.Regions().value_or(QList<Types::Geometry::TextQuad2D>{});
}

} // namespace

void PdfTronTextReviewBase::CopyData()
{
    PdfTronMarkupBase::CopyData();
    kit::Document& document = WritableDocument();
    const kit::PcDictionary dict(document, TronObject());
    QList<Types::Geometry::TextQuad2D> regions;
    for (const auto& region : TronExtensions::ExtractRegions(dict))
        regions.push_back(region);
    const auto color = TronExtensions::GetStrokeColor(dict);
    std::lock_guard hold(_reviewMutex);
    _regions = std::move(regions);
    _color = color;
}

QList<Types::Geometry::TextQuad2D> PdfTronTextReviewBase::Regions() const
{
    std::lock_guard hold(_reviewMutex);
    return _regions;
}

Types::Color::ColorComponents PdfTronTextReviewBase::Color() const
{
    std::lock_guard hold(_reviewMutex);
    return _color;
}

bool PdfTronTextReviewBase::IsValid() const
{
    std::lock_guard hold(_reviewMutex);
    return !_regions.isEmpty();
}

void PdfTronTextReviewBase::Update(const Data::DataPageElementBase& element)
{
    const auto& record = ReviewRecordAs<Data::DataTextReviewBase>(element);
    const auto built = BuildReviewAppearance(record);
    const auto copy = std::static_pointer_cast<Data::DataTextReviewBase>(record.Clone());
    copy->SetBounds(built ? built->Bounds() : Rectangle2D());
    const auto applied = AppliedAppearance(record, built);
    ApplyAppearance(applied.get(), true);
    TronExtensions::Write(WritableDocument(), TronObject(), *copy);
    AfterUpdate(*copy);
    RefreshAnnotationWrapper();
}

std::shared_ptr<Data::DataAppearance> PdfTronTextHighlight::BuildReviewAppearance(const Data::DataTextReviewBase& record) const
{
    return Data::DataAppearance::CreateTextHighlight(RegionsOf(record), record.Color());
}

std::shared_ptr<Data::DataAppearance>
PdfTronTextRedactionPreview::BuildReviewAppearance(const Data::DataTextReviewBase& record) const
{
    return Data::DataAppearance::CreateTextRedactionPreview(RegionsOf(record), record.Color());
}

std::shared_ptr<Data::DataAppearance>
PdfTronTextRedactionPreview::AppliedAppearance(const Data::DataTextReviewBase& record,
                                               const std::shared_ptr<Data::DataAppearance>&) const
{
    return record.Appearance();
}

void PdfTronTextLineMark::CopyData()
{
    PdfTronTextReviewBase::CopyData();
    const double width = TronExtensions::GetStrokeThickness(kit::PcDictionary(WritableDocument(), TronObject()));
    std::lock_guard hold(_lineMutex);
    _strokeThickness = UFloat(static_cast<float>(std::max(0.0, width)));
}

UFloat PdfTronTextLineMark::StrokeThickness() const
{
    std::lock_guard hold(_lineMutex);
    return _strokeThickness;
}

void PdfTronTextLineMark::WriteStrokeThickness(UFloat thickness)
{
    TronExtensions::SetStrokeThickness(WritableDocument(), TronObject(), static_cast<double>(thickness));
}

std::shared_ptr<Data::DataAppearance> PdfTronTextUnderline::BuildReviewAppearance(const Data::DataTextReviewBase& record) const
{
    const auto& typed = ReviewRecordAs<Data::DataTextUnderline>(record);
    return Data::DataAppearance::CreateTextUnderline(RegionsOf(typed), typed.Color(), typed.StrokeThickness());
}

void PdfTronTextUnderline::AfterUpdate(const Data::DataTextReviewBase& record)
{
    WriteStrokeThickness(ReviewRecordAs<Data::DataTextUnderline>(record).StrokeThickness());
}

std::shared_ptr<Data::DataAppearance> PdfTronTextStrikeout::BuildReviewAppearance(const Data::DataTextReviewBase& record) const
{
    const auto& typed = ReviewRecordAs<Data::DataTextStrikeout>(record);
    return Data::DataAppearance::CreateTextStrikeout(RegionsOf(typed), typed.Color(), typed.StrokeThickness());
}

void PdfTronTextStrikeout::AfterUpdate(const Data::DataTextReviewBase& record)
{
    WriteStrokeThickness(ReviewRecordAs<Data::DataTextStrikeout>(record).StrokeThickness());
}

std::shared_ptr<Data::DataAppearance> PdfTronTextSquiggly::BuildReviewAppearance(const Data::DataTextReviewBase& record) const
{
    const auto& typed = ReviewRecordAs<Data::DataTextSquiggly>(record);
    return Data::DataAppearance::CreateTextSquiggly(RegionsOf(typed), typed.Color(), typed.StrokeThickness());
}

void PdfTronTextSquiggly::AfterUpdate(const Data::DataTextReviewBase& record)
{
    WriteStrokeThickness(ReviewRecordAs<Data::DataTextSquiggly>(record).StrokeThickness());
}

// Note

void PdfTronNote::CopyData()
{
    PdfTronMarkupBase::CopyData();
    const auto appearance = TronAppearance();
    if (!appearance)
        return;
    // Where viewers draw it: the box through Matrix, mapped onto Rect (that
    // transform holds Matrix already). Nothing is written while reading.
    const Matrix2D matrix = appearance->ComputeAppearanceSpaceToAnnotSpaceTransform();
    SetBoundsValue(appearance->Bounds().Transform(matrix).Bounds());
}

void PdfTronNote::OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle, const Polygon2D&)
{
    const auto appearance = TronAppearance();
    if (!appearance)
        return;
    const Matrix2D matrix = base * transform;
    appearance->SetMatrix(matrix);
    UpdateBounds(appearance->Bounds().Transform(matrix).Bounds());
}

} // namespace Kestrova::Shared::Document::PdfTron
