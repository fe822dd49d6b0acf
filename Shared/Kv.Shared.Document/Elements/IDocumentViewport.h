#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"

#include <QString>

#include <optional>

namespace Kestrova::Shared::Document::Elements {

// A calibrated region of a page.
class IDocumentViewport : public virtual IDocumentElement
{
public:
    virtual QString Id() const = 0;
    // Scale and units of measurements inside the viewport.
    virtual std::optional<Data::DataMeasure> Measurement() const = 0;
    virtual QString Name() const = 0;
};

} // namespace Kestrova::Shared::Document::Elements
