#pragma once

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableLines.h"

namespace Kestrova::Shared::Document::PdfTron {

// A kit Line.
using PdfTronLine = Portable::LineOf<PdfTronShapeBase>;

// A kit PolyLine.
using PdfTronPolyLine = Portable::PolyLineOf<PdfTronShapeBase>;

// A kit Polygon.
using PdfTronPolygon = Portable::PolygonOf<PdfTronShapeBase>;

} // namespace Kestrova::Shared::Document::PdfTron
