#pragma once

#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableLines.h"

namespace Kestrova::Sdk {

// An engine Line.
class SdkLine final : public Shared::Document::Portable::LineOf<SdkShapeBase>
{
    template <class... Args>
    explicit SdkLine(Args&&... args) : LineOf(std::forward<Args>(args)...)
    {
    }
    friend class SdkAnnotationBase;
};

// An engine PolyLine.
class SdkPolyLine final : public Shared::Document::Portable::PolyLineOf<SdkShapeBase>
{
    template <class... Args>
    explicit SdkPolyLine(Args&&... args) : PolyLineOf(std::forward<Args>(args)...)
    {
    }
    friend class SdkAnnotationBase;
};

// An engine Polygon.
class SdkPolygon final : public Shared::Document::Portable::PolygonOf<SdkShapeBase>
{
    template <class... Args>
    explicit SdkPolygon(Args&&... args) : PolygonOf(std::forward<Args>(args)...)
    {
    }
    friend class SdkAnnotationBase;
};

} // namespace Kestrova::Sdk
