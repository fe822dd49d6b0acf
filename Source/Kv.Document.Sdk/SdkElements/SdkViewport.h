#pragma once

#include "Kv.Document.Sdk/SdkElements/SdkElement.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"

#include <optional>

namespace Kestrova::Shared::Document::Data {
class DataViewport;
}

namespace Kestrova::Sdk {

// A calibrated region of an engine page: one dictionary of the page's "VP"
// array, at its Index there.
class SdkViewport final : public SdkElement,
                          public virtual Shared::Document::Elements::IDocumentViewport,
                          public std::enable_shared_from_this<SdkViewport>
{
public:
    // Reads the dictionary (CopyData).
    SdkViewport(PdsDictionary viewport, const std::shared_ptr<IPage>& page, std::int32_t index);

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Viewport;
    }
    // Each null when its key is missing.
    QString Id() const override;
    void SetId(const QString& id);
    QString Name() const override;
    void SetName(const QString& name);
    std::optional<Shared::Document::Data::DataMeasure> Measurement() const override;
    void SetMeasurement(std::optional<Shared::Document::Data::DataMeasure> measure);

    void CopyData();
    // The dictionary, now at this index (after a re-insertion).
    void SetDictionary(PdsDictionary viewport) { SetSdkObject(std::move(viewport)); }
    // Writes the record, then reads the dictionary again.
    void Update(const Shared::Document::Data::DataViewport& record);
    // Any element: a record of another class fails as an invalid cast.
    void Update(const Shared::Document::Data::DataPageElementBase& element) override;
    // Through the page's viewport at this index: this object or the one the
    // page holds there gets the bounds, BBox rewritten. An index outside
    // the page's list fails as out of range.
    void UpdateBounds(const Rectangle2D& bounds) override;
    // Sets Bounds and BBox only.
    void WriteBounds(const Rectangle2D& bounds);

private:
    mutable std::mutex _mutex;
    QString _id;
    QString _name;
    std::optional<Shared::Document::Data::DataMeasure> _measure;
};

} // namespace Kestrova::Sdk
