#pragma once

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableShapes.h"

namespace Kestrova::Shared::Document::PdfTron {

// A kit Square.
using PdfTronRectangle = Portable::RectangleOf<PdfTronShapeBase>;

// A kit Circle.
using PdfTronEllipse = Portable::EllipseOf<PdfTronShapeBase>;

// A kit Square marked as a redaction preview.
using PdfTronRedactionPreview = Portable::RedactionPreviewOf<PdfTronShapeBase>;

} // namespace Kestrova::Shared::Document::PdfTron
