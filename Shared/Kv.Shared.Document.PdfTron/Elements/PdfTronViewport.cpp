/*
 * Keeps a viewport's id, name, measure and bounds in memory beside the dictionary they come from.
 * Updates write the dictionary first and then read it back, so the cached values are what it
 * really holds. Both need the kit document, which is reached through the page: without one,
 * reading leaves the fields untouched and writing throws. A Transform from the base class also
 * ends in the UpdateBounds here.
 */
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronViewport.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronMeasure.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;
using Types::Geometry::Rectangle2D;

namespace {

// Shared by both Write overloads, so a record and an existing viewport give the same entries.
void WriteEntries(kit::Document& document, const kit::Obj& dictionary, const Rectangle2D& bounds, const QString& name,
                  const QString& id, const std::optional<Data::DataMeasure>& measure)
{
    kit::PcDictionary dict(document, dictionary);
    dict.put_name("Type", "Viewport");
    pc_write_rect(dict, "BBox", pc_rect{bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY()});
    dict.put_text("Name", name.toStdString());
    dict.put_text("NM", id.toStdString());
    if (measure)
        PdfTronMeasure::Put(document, dictionary, "Measure", *measure);
    else
        dict.erase("Measure");
}

} // namespace

PdfTronViewport::PdfTronViewport(kit::Obj dictionary, const std::shared_ptr<IPage>& page, std::int32_t index)
    : PdfTronElementBase(std::move(dictionary), page, index)
{
    CopyData();
}

// The raw pointer keeps nothing alive: the shared pointers used to find it end with this call, so
// callers use it at once and do not store it.
kit::Document* PdfTronViewport::KitDocument() const
{
    const auto page = Page();
    const auto document = page ? std::dynamic_pointer_cast<PdfTronDocument>(page->Document()) : nullptr;
    return document ? document->TronDocument() : nullptr;
}

QString PdfTronViewport::Id() const
{
    std::lock_guard hold(_dataMutex);
    return _id;
}

std::optional<Data::DataMeasure> PdfTronViewport::Measurement() const
{
    std::lock_guard hold(_dataMutex);
    return _measurement;
}

QString PdfTronViewport::Name() const
{
    std::lock_guard hold(_dataMutex);
    return _name;
}

// Swaps the handle only; the cached values stay those of the previous dictionary until CopyData
// runs.
void PdfTronViewport::SetTronObject(kit::Obj dictionary)
{
    _tronObject = std::move(dictionary);
}

void PdfTronViewport::CopyData()
{
    kit::Document* document = KitDocument();
    if (!document)
        return;
    SetBoundsValue(TronExtensions::GetRectangle(kit::PcDictionary(*document, _tronObject), "BBox"));
    // Parsed before the lock is taken, so readers wait only for the assignments. The bounds have
    // their own mutex, already released here, so the two are never held together.
    std::optional<Data::DataMeasure> measure = PdfTronMeasure::GetMeasure(*document, _tronObject, "Measure");
    std::lock_guard hold(_dataMutex);
    _id = QString::fromStdString(_tronObject.get("NM").to_text());
    _name = QString::fromStdString(_tronObject.get("Name").to_text());
    _measurement = std::move(measure);
}

void PdfTronViewport::Update(const Data::DataViewport& data)
{
    kit::Document* document = KitDocument();
    if (!document)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The viewport is on no page."));
    Write(*document, _tronObject, data);
    CopyData();
}

// Any record other than a DataViewport goes to the base, which throws.
void PdfTronViewport::Update(const Data::DataPageElementBase& element)
{
    const auto* data = dynamic_cast<const Data::DataViewport*>(&element);
    if (!data)
        PdfTronElementBase::Update(element);
    else
        Update(*data);
}

void PdfTronViewport::UpdateBounds(const Rectangle2D& bounds)
{
    // The page's own object at this index takes the change; this one
    // copies its bounds.
    if (const auto page = std::dynamic_pointer_cast<PdfTronPage>(Page())) {
        const auto current = page->Find(*this);
        // The comparison with this ends the forwarding: the page's object finds itself and goes on
        // to write its dictionary below. The same path is taken when the page finds nothing.
        if (current && current.get() != this) {
            current->UpdateBounds(bounds);
            SetBoundsValue(current->Bounds());
            return;
        }
    }
    kit::Document* document = KitDocument();
    if (!document)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The viewport is on no page."));
    kit::PcDictionary dict(*document, _tronObject);
    pc_write_rect(dict, "BBox", pc_rect{bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY()});
    // Reading back normalises the corners, so a rectangle written with swapped corners is still
    // cached in order.
    SetBoundsValue(TronExtensions::GetRectangle(dict, "BBox"));
}

// Static and given its document, so it can fill a dictionary before a viewport object exists for
// it.
void PdfTronViewport::Write(kit::Document& document, const kit::Obj& dictionary, const Data::DataViewport& data)
{
    WriteEntries(document, dictionary, data.Bounds(), data.Name(), data.Id(), data.Measurement());
}

void PdfTronViewport::Write(kit::Document& document, const kit::Obj& dictionary, const Elements::IDocumentViewport& data)
{
    WriteEntries(document, dictionary, data.Bounds(), data.Name(), data.Id(), data.Measurement());
}

} // namespace Kestrova::Shared::Document::PdfTron
