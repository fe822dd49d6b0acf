#pragma once

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableLines.h"

namespace Kestrova::Shared::Document::PdfTron {

// A kit Line.
class PdfTronLine final : public Portable::LineOf<PdfTronShapeBase>
{
    template <class... Args>
    explicit PdfTronLine(Args&&... args) : LineOf(std::forward<Args>(args)...)
    {
    }
    friend class PdfTronAnnotationBase;
};

// A kit PolyLine.
class PdfTronPolyLine final : public Portable::PolyLineOf<PdfTronShapeBase>
{
    template <class... Args>
    explicit PdfTronPolyLine(Args&&... args) : PolyLineOf(std::forward<Args>(args)...)
    {
    }
    friend class PdfTronAnnotationBase;
};

// A kit Polygon.
class PdfTronPolygon final : public Portable::PolygonOf<PdfTronShapeBase>
{
    template <class... Args>
    explicit PdfTronPolygon(Args&&... args) : PolygonOf(std::forward<Args>(args)...)
    {
    }
    friend class PdfTronAnnotationBase;
};

} // namespace Kestrova::Shared::Document::PdfTron
