/*
 * Joins the portable path behaviour to the kit's shape base, so that only the two hooks for
 * loading and storing the ink strokes are left to implement.
 */
#pragma once

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortablePath.h"

namespace Kestrova::Shared::Document::PdfTron {

// A kit Ink annotation.
class PdfTronPath final : public Portable::PathOf<PdfTronShapeBase>
{
    using PathOf::PathOf;
    friend class PdfTronAnnotationBase;

    std::shared_ptr<Types::Geometry::PathGeometry2D> ReadInkPaths() const override;
    void WriteInkPaths(const Types::Geometry::PathGeometry2D* paths) override;
};

} // namespace Kestrova::Shared::Document::PdfTron
