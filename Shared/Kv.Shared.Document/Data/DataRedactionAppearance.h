#pragma once

#include "Kv.Shared.Document/Data/DataPageElementBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

class DataAnnotationBase;

// The colour a redacted area is filled with; always opaque once set.
class DataRedactionAppearance final : public DataPageElementBase
{
public:
    DataRedactionAppearance();
    // The fill of a redaction preview or the colour of a text redaction
    // preview, made opaque; 0 for any other record. Page and Bounds are
    // not copied.
    explicit DataRedactionAppearance(const DataAnnotationBase& dataAnnotation);
    DataRedactionAppearance(const DataRedactionAppearance&) = default;

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::RedactionAppearance; }
    std::shared_ptr<DataPageElementBase> Clone() const override
    {
        return std::make_shared<DataRedactionAppearance>(*this);
    }

    Types::Color::ColorComponents Colour() const { return _colour; }
    // Stored opaque.
    void SetColour(Types::Color::ColorComponents colour);

private:
    Types::Color::ColorComponents _colour;
};

} // namespace Kestrova::Shared::Document::Data
