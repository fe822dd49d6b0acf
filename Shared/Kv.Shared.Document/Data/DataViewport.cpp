/*
 * Builds viewport records either from a live viewport or from a page, and compares and hashes them
 * by value. The metric-or-inch factory makes a measure and hands it to the page factory, while the
 * copying factory starts from the live-viewport one and then replaces its identity. Records not
 * yet placed in a page's list carry index -1.
 */
#include "Kv.Shared.Document/Data/DataViewport.h"

#include "Kv.Shared.Document/Data/RecordHash.h"
#include "Kv.Shared.Document/Data/RecordIds.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"

namespace Kestrova::Shared::Document::Data {

using Types::Numerics::CombineHash;
using Types::Numerics::LengthUnit;

std::shared_ptr<DataViewport> DataViewport::CreateFrom(const Elements::IDocumentViewport& viewport)
{
    auto measurement = viewport.Measurement();
    // Checked before the record is made, so a viewport without a measurement yields an exception
    // and no half-filled record.
    if (!measurement)
        throw Diagnostics::ArgumentNullException(QStringLiteral("measure"));
    auto record = std::make_shared<DataViewport>();
    record->SetBounds(viewport.Bounds());
    record->SetPage(viewport.Page());
    record->SetIndex(viewport.Index());
    record->_id = viewport.Id();
    record->_name = viewport.Name();
    record->_measurement = std::move(*measurement);
    return record;
}

std::shared_ptr<DataViewport> DataViewport::CreateCopy(const Elements::IDocumentViewport& viewport)
{
    auto record = CreateFrom(viewport);
    // Replaces the id just taken from the live viewport, so original and copy can be told apart.
    // Name, bounds, page and measurement stay as copied.
    record->_id = RecordIds::NewId();
    record->SetIndex(-1);
    return record;
}

std::shared_ptr<DataViewport> DataViewport::CreateFrom(const std::shared_ptr<IPage>& page, DataMeasure measure)
{
    Diagnostics::Guard::IsNotNull(page, "page");
    auto record = std::make_shared<DataViewport>();
    record->_id = RecordIds::NewId();
    record->SetBounds(page->Bounds());
    // The name is fixed now: a page numbered 3 gives "Page 3", and nothing here updates it if the
    // page later moves.
    record->_name = QStringLiteral("Page %1").arg(page->PageNumber());
    record->SetPage(page);
    record->SetIndex(-1);
    record->_measurement = std::move(measure);
    return record;
}

std::shared_ptr<DataViewport> DataViewport::CreateFrom(const std::shared_ptr<IPage>& page, bool isMetric)
{
    const auto unit = isMetric ? LengthUnit::Millimeters : LengthUnit::Inches;
    const std::uint32_t precision = isMetric ? 0 : 2;
    return CreateFrom(page, DataMeasure::CreateNew(1, unit, 1, unit, precision, LengthUnit::Millimeters, false,
                                                   QStringLiteral("")));
}

bool operator==(const DataViewport& a, const DataViewport& b)
{
    return a.Page() == b.Page() && a.Bounds() == b.Bounds() && a.Index() == b.Index() && a._id == b._id
        && a._name == b._name && a._measurement == b._measurement;
}

std::int32_t DataViewport::GetHashCode() const
{
    // The page is left out although equality compares it. Equal records still hash alike; records
    // differing only in their page share a hash and are separated by operator==.
    std::int32_t hash = RecordHash::Of(_id);
    hash = CombineHash(hash, RecordHash::Of(_name));
    hash = CombineHash(hash, Bounds().GetHashCode());
    hash = CombineHash(hash, Index());
    hash = CombineHash(hash, _measurement.GetHashCode());
    return hash;
}

} // namespace Kestrova::Shared::Document::Data
