/*
 * Fills text marks and notes from the engine and writes records back to it. Each mark's Update
 * casts the record to its own kind, has an appearance made from the regions, passes both to
 * UpdateFrom, adds a border width where the mark is line-drawn, and refreshes the wrapper last.
 * CopyData goes the other way, reading the annotation into fields that the getters return under a
 * mutex. SdkNote stands apart: it only handles being moved.
 */
#include "Kv.Document.Sdk/SdkMarkup/SdkTextReview.h"

#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"

#include "pc_annotation_conventions.h"

#include <algorithm>

namespace Kestrova::Sdk {

namespace Data = Shared::Document::Data;
using Shared::Types::Numerics::UFloat;

namespace {

// Casting a pointer gives null on a mismatch, so a wrong kind ends in InvalidCastException before
// anything is written. The result refers to the element passed in and lives no longer than it.
template <class Record>
const Record& RecordOf(const Data::DataPageElementBase& element)
{
    const auto* record = dynamic_cast<const Record*>(&element);
    if (!record)
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The record is not of the mark's kind."));
    return *record;
}

// A record without regions counts as one with an empty list, so the appearance makers get a list
// either way.
QList<Shared::Types::Geometry::TextQuad2D> RegionsOf(const Data::DataTextReviewBase& record)
{
    return record.Regions().value_or(QList<Shared::Types::Geometry::TextQuad2D>());
}

} // namespace

QList<Shared::Types::Geometry::TextQuad2D> SdkTextReviewBase::Regions() const
{
    std::lock_guard hold(_reviewMutex);
    return _regions;
}

Shared::Types::Color::ColorComponents SdkTextReviewBase::Color() const
{
    std::lock_guard hold(_reviewMutex);
    return _color;
}

// Locks through Regions(); taking _reviewMutex here as well would deadlock, since std::mutex is
// not recursive.
bool SdkTextReviewBase::IsValid() const { return !Regions().isEmpty(); }

// The engine is read into locals first and the lock covers only the assignments, so getters do not
// wait on engine calls. Without an annotation the colour falls back to a default one.
void SdkTextReviewBase::CopyData()
{
    SdkMarkupBase::CopyData();
    auto regions = SdkExtensions::ExtractRegions(Dictionary());
    const auto color = Annot() ? SdkExtensions::GetStrokeColor(*Annot()) : Shared::Types::Color::ColorComponents();
    std::lock_guard hold(_reviewMutex);
    _regions = std::move(regions);
    _color = color;
}

void SdkTextReviewBase::UpdateFrom(const Data::DataTextReviewBase& record, const std::shared_ptr<DataAppearance>& appearance)
{
    // The entries first: the record's Rect then gives way to the bounds of
    // the appearance drawn over its regions.
    SdkExtensions::Write(Dictionary(), record);
    if (appearance) {
        ApplyAppearance(appearance.get(), true);
    } else {
        // The cast gives the null a definite pointer type instead of leaving the choice to
        // overload resolution. With no appearance to take bounds from, they are set to an empty
        // rectangle.
        ApplyAppearance(static_cast<const DataAppearance*>(nullptr), false);
        UpdateBounds(Rectangle2D());
    }
}

UFloat SdkTextLineReviewBase::LineThickness() const
{
    std::lock_guard hold(_thicknessMutex);
    return UFloat(_thickness);
}

void SdkTextLineReviewBase::CopyData()
{
    SdkTextReviewBase::CopyData();
    // Clamped because the value is handed out as a UFloat: -2 becomes 0, 1.5 stays 1.5, and a
    // missing annotation gives 0.
    const float thickness = Annot() ? std::max(0.0f, SdkExtensions::GetStrokeThickness(*Annot())) : 0.0f;
    std::lock_guard hold(_thicknessMutex);
    _thickness = thickness;
}

// Reads the present border, changes its width alone and writes it back, so the other border values
// survive. The cached _thickness is untouched until the next CopyData.
void SdkTextLineReviewBase::WriteThickness(UFloat thickness)
{
    SdkDictionary dict(Dictionary());
    pc_border border = pc_read_border(dict);
    border.width = thickness.Value();
    pc_write_border(dict, border);
}

void SdkTextHighlight::Update(const Data::DataPageElementBase& element)
{
    const auto& record = RecordOf<Data::DataTextHighlight>(element);
    UpdateFrom(record, DataAppearance::CreateTextHighlight(RegionsOf(record), record.Color()));
    RefreshAnnotationWrapper();
}

void SdkTextRedactionPreview::Update(const Data::DataPageElementBase& element)
{
    const auto& record = RecordOf<Data::DataTextRedactionPreview>(element);
    UpdateFrom(record, DataAppearance::CreateTextRedactionPreview(RegionsOf(record), record.Color()));
    RefreshAnnotationWrapper();
}

void SdkTextUnderline::Update(const Data::DataPageElementBase& element)
{
    const auto& record = RecordOf<Data::DataTextUnderline>(element);
    UpdateFrom(record, DataAppearance::CreateTextUnderline(RegionsOf(record), record.Color(), record.StrokeThickness()));
    // The width goes in twice: drawn into the appearance above, and stored in the border here. It
    // must precede the refresh.
    WriteThickness(record.StrokeThickness());
    RefreshAnnotationWrapper();
}

void SdkTextStrikeout::Update(const Data::DataPageElementBase& element)
{
    const auto& record = RecordOf<Data::DataTextStrikeout>(element);
    UpdateFrom(record, DataAppearance::CreateTextStrikeout(RegionsOf(record), record.Color(), record.StrokeThickness()));
    WriteThickness(record.StrokeThickness());
    RefreshAnnotationWrapper();
}

void SdkTextSquiggly::Update(const Data::DataPageElementBase& element)
{
    const auto& record = RecordOf<Data::DataTextSquiggly>(element);
    UpdateFrom(record, DataAppearance::CreateTextSquiggly(RegionsOf(record), record.Color(), record.StrokeThickness()));
    WriteThickness(record.StrokeThickness());
    RefreshAnnotationWrapper();
}

void SdkNote::OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle, const Shared::Types::Geometry::Polygon2D&)
{
    // The appearance box through the combined matrix: the note's own bounds
    // already hold the annotation transform, which base carries again.
    const Matrix2D combined = base * transform;
    const auto appearance = SdkAppearanceRef();
    if (!appearance) {
        // Without an appearance there is no matrix to set, so the note's own bounds move by the
        // new transform alone, not by the combined one.
        UpdateBounds(Bounds().Transform(transform).Bounds());
        return;
    }
    // Measured before SetMatrix, so the box is mapped from the appearance as it stood. The angle
    // and polygon arguments play no part.
    const Rectangle2D bounds = appearance->Bounds().Transform(combined).Bounds();
    appearance->SetMatrix(combined);
    UpdateBounds(bounds);
}

} // namespace Kestrova::Sdk
