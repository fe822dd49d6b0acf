#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Elements {
class IDocumentViewport;
}

namespace Kestrova::Shared::Document::Data {

// A calibrated page region: Bounds carry a measure.
class DataViewport final : public DataPageElementBase
{
public:
    DataViewport() = default;

    // The live viewport's values with its own copy of the measurement; the
    // live viewport must carry one.
    static std::shared_ptr<DataViewport> CreateFrom(const Elements::IDocumentViewport& viewport);
    // As CreateFrom with a new id and index -1, to paste as a new viewport.
    static std::shared_ptr<DataViewport> CreateCopy(const Elements::IDocumentViewport& viewport);
    // A new viewport over the whole page, named "Page {0}".
    static std::shared_ptr<DataViewport> CreateFrom(const std::shared_ptr<IPage>& page, DataMeasure measure);
    // A 1:1 scale in millimetres, or in inches with two decimals.
    static std::shared_ptr<DataViewport> CreateFrom(const std::shared_ptr<IPage>& page, bool isMetric);

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Viewport; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataViewport>(*this); }

    const QString& Id() const { return _id; }
    void SetId(const QString& value) { _id = value; }
    const DataMeasure& Measurement() const { return _measurement; }
    void SetMeasurement(DataMeasure value) { _measurement = std::move(value); }
    const QString& Name() const { return _name; }
    void SetName(const QString& value) { _name = value; }

    // The values, with the page by identity.
    friend bool operator==(const DataViewport& a, const DataViewport& b);
    std::int32_t GetHashCode() const;

    DataViewport(const DataViewport&) = default;

private:
    QString _id;
    DataMeasure _measurement;
    QString _name;
};

} // namespace Kestrova::Shared::Document::Data
