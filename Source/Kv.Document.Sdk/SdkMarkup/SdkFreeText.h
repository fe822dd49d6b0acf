#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableFreeText.h"

namespace Kestrova::Sdk {

// An engine FreeText. The size and style come from "DS" (the size from
// "DA" without it); the text colour from "DS", or the border colour when
// that has no alpha; the background as the conventions store it.
class SdkFreeText : public Shared::Document::Portable::FreeTextOf<SdkMarkupBase>
{
public:
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;

protected:
    using FreeTextOf::FreeTextOf;
    friend class SdkAnnotationBase;
    Shared::Document::Portable::FreeTextEntries ReadText() const override;
    // Two line points are start and end (the knee keeps its value), three
    // start, knee and end; a line of fewer points is taken as absent and
    // the points keep their values.
    void ReadCallout(Shared::Document::Portable::CalloutEntries& callout) const;
};

using SdkFreeTextCallout = Shared::Document::Portable::FreeTextCalloutOf<SdkFreeText>;

} // namespace Kestrova::Sdk
