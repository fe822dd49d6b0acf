/*
 * Moves ink strokes between the annotation's dictionary and the portable path geometry; reading
 * uses the annotation's entries, while writing goes through the writable document and the
 * annotation object.
 */
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronPath.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "kit_pc_dictionary.h"

namespace Kestrova::Shared::Document::PdfTron {

std::shared_ptr<Types::Geometry::PathGeometry2D> PdfTronPath::ReadInkPaths() const
{
    return Extensions::TronExtensions::GetInkPaths(Entries());
}

void PdfTronPath::WriteInkPaths(const Types::Geometry::PathGeometry2D* paths)
{
    Extensions::TronExtensions::SetInkPaths(WritableDocument(), TronObject(), paths);
}

} // namespace Kestrova::Shared::Document::PdfTron
