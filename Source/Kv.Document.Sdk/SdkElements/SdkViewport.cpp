/*
 * Mirrors one viewport dictionary in memory: CopyData reads box, id, name and measure, and the
 * getters answer from that copy. Update writes a record to the dictionary and reads it back, while
 * SetId, SetName and SetMeasurement change the copy alone, until the next CopyData overwrites it.
 * Bounds sit under the base class's mutex, the other fields under _mutex.
 */
#include "Kv.Document.Sdk/SdkElements/SdkViewport.h"

#include "Kv.Document.Sdk/SdkElements/SdkMeasure.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

#include "pc_annotation_conventions.h"

namespace Kestrova::Sdk {

SdkViewport::SdkViewport(PdsDictionary viewport, const std::shared_ptr<IPage>& page, std::int32_t index)
    : SdkElement(std::move(viewport), page, index)
{
    CopyData();
}

void SdkViewport::CopyData()
{
    const PdsDictionary dict = Dictionary();
    const SdkDictionary entries(dict);
    const std::optional<pc_rect> box = pc_read_rect(entries, "BBox");
    SetBoundsValue(box ? Rectangle2D(box->min_x, box->min_y, box->max_x, box->max_y) : Rectangle2D());
    const std::optional<std::string> id = entries.get_text("NM");
    const std::optional<std::string> name = entries.get_text("Name");
    std::optional<Shared::Document::Data::DataMeasure> measure = SdkMeasure::GetMeasure(dict, QStringLiteral("Measure"));
    // The engine is read before the lock is taken, so getters wait only for the assignments and
    // see id, name and measure change together. Bounds were set earlier under another lock and can
    // be newer for a moment.
    std::lock_guard hold(_mutex);
    _id = id ? QString::fromStdString(*id) : QString();
    _name = name ? QString::fromStdString(*name) : QString();
    _measure = std::move(measure);
}

QString SdkViewport::Id() const
{
    std::lock_guard hold(_mutex);
    return _id;
}

void SdkViewport::SetId(const QString& id)
{
    std::lock_guard hold(_mutex);
    _id = id;
}

QString SdkViewport::Name() const
{
    std::lock_guard hold(_mutex);
    return _name;
}

void SdkViewport::SetName(const QString& name)
{
    std::lock_guard hold(_mutex);
    _name = name;
}

std::optional<Shared::Document::Data::DataMeasure> SdkViewport::Measurement() const
{
    std::lock_guard hold(_mutex);
    return _measure;
}

void SdkViewport::SetMeasurement(std::optional<Shared::Document::Data::DataMeasure> measure)
{
    std::lock_guard hold(_mutex);
    _measure = std::move(measure);
}

void SdkViewport::Update(const Shared::Document::Data::DataViewport& record)
{
    SdkExtensions::Write(Dictionary(), record);
    CopyData();
}

void SdkViewport::Update(const Shared::Document::Data::DataPageElementBase& element)
{
    // The pointer form of the cast gives null on a mismatch, which allows the exception below
    // instead of std::bad_cast.
    const auto* record = dynamic_cast<const Shared::Document::Data::DataViewport*>(&element);
    if (!record)
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The record is not a viewport."));
    // The argument's static type picks the DataViewport overload; passing element here would call
    // this method again without end.
    Update(*record);
}

void SdkViewport::WriteBounds(const Rectangle2D& bounds)
{
    SetBoundsValue(bounds);
    SdkDictionary entries(Dictionary());
    pc_write_rect(entries, "BBox", pc_rect{bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY()});
}

void SdkViewport::UpdateBounds(const Rectangle2D& bounds)
{
    // A detached viewport, or one whose page is no SdkPage, has no page here and ends in the same
    // out-of-range failure as a bad index.
    const auto page = SdkPageRef();
    const auto held = page ? page->ViewportAt(Index()) : nullptr;
    if (!held)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), Index(),
                                                               QStringLiteral("No viewport at this index."));
    // Calls WriteBounds, not UpdateBounds, which would look the viewport up again and recurse.
    held->WriteBounds(bounds);
    // When the page holds another object at this index, this one takes over its bounds so that
    // both agree.
    if (held.get() != this)
        SetBoundsValue(held->Bounds());
}

} // namespace Kestrova::Sdk
