#pragma once

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronElementBase.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"

#include "kit_document.h"

#include <mutex>

namespace Kestrova::Shared::Document::Data {
class DataViewport;
}

namespace Kestrova::Shared::Document::PdfTron {

// A calibrated region of a page: one dictionary of the page's VP array.
class PdfTronViewport : public PdfTronElementBase, public virtual Elements::IDocumentViewport
{
public:
    // Reads the dictionary; the caller holds a scope of the document.
    PdfTronViewport(kit::Obj dictionary, const std::shared_ptr<IPage>& page, std::int32_t index);

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Viewport; }
    QString Id() const override;
    std::optional<Data::DataMeasure> Measurement() const override;
    QString Name() const override;

    // The dictionary now under this object (put back after a removal).
    void SetTronObject(kit::Obj dictionary);
    void CopyData();
    // Writes the record into the same dictionary and reads it again.
    void Update(const Data::DataViewport& data);
    void Update(const Data::DataPageElementBase& element) override;
    void UpdateBounds(const Types::Geometry::Rectangle2D& bounds) override;

    // Type /Viewport, BBox, Name, NM and a new Measure dictionary.
    static void Write(kit::Document& document, const kit::Obj& dictionary, const Data::DataViewport& data);
    static void Write(kit::Document& document, const kit::Obj& dictionary, const Elements::IDocumentViewport& data);

private:
    kit::Document* KitDocument() const;

    mutable std::mutex _dataMutex;
    QString _id;
    QString _name;
    std::optional<Data::DataMeasure> _measurement;
};

} // namespace Kestrova::Shared::Document::PdfTron
