/*
 * Keeps a viewport's values in plain fields, so a test can describe one without a document file
 * behind it. The setters shown here only store their value and raise no event; page and index come
 * in together through Place.
 */
#pragma once

#include "Kv.Shared.Document/Elements/IDocumentViewport.h"

#include <memory>

namespace Kestrova::Testing::Document {

class MemoryPage;

class MemoryViewport final : public Shared::Document::Elements::IDocumentViewport
{
public:
    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Viewport;
    }
    std::shared_ptr<Shared::Document::IPage> Page() const override;
    Shared::Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return _index; }
    // Derived from the index, so stacking follows it: index 2 gives 2.0f, and a viewport not yet
    // placed gives -1.0f.
    float ZIndex() const override { return static_cast<float>(_index); }
    QString Id() const override { return _id; }
    std::optional<Shared::Document::Data::DataMeasure> Measurement() const override { return _measurement; }
    QString Name() const override { return _name; }

    void Place(const std::shared_ptr<MemoryPage>& page, std::int32_t index);
    void SetBounds(const Shared::Types::Geometry::Rectangle2D& value) { _bounds = value; }
    void SetId(const QString& value) { _id = value; }
    void SetMeasurement(std::optional<Shared::Document::Data::DataMeasure> value) { _measurement = std::move(value); }
    void SetName(const QString& value) { _name = value; }

private:
    // Weak, so a viewport does not keep its page alive.
    std::weak_ptr<MemoryPage> _page;
    std::int32_t _index = -1;
    Shared::Types::Geometry::Rectangle2D _bounds;
    QString _id;
    std::optional<Shared::Document::Data::DataMeasure> _measurement;
    QString _name;
};

} // namespace Kestrova::Testing::Document
