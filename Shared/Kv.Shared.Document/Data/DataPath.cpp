/*
 * Keeps a record's ink strokes apart from the live annotation and from other records by cloning
 * the geometry whenever a record is read or copied.
 */
#include "Kv.Shared.Document/Data/DataPath.h"

#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

namespace Kestrova::Shared::Document::Data {

DataPath::DataPath(const std::shared_ptr<Markup::IDocumentPath>& path, bool populateElements)
    : DataShapeBase(path, populateElements)
{
    // The live geometry is never changed through the record.
    if (const auto ink = path->InkPaths())
        _inkPaths = ink->Clone();
    const auto appearance = path->Appearance();
    // A path without an appearance counts as not highlighted.
    _isHighlightMode = appearance && appearance->UseHighlightMode();
}

// A default copy would share the geometry pointer, and a change to one record's strokes would show
// in the other.
DataPath::DataPath(const DataPath& other)
    : DataShapeBase(other)
    , _inkPaths(other._inkPaths ? other._inkPaths->Clone() : nullptr)
    , _isHighlightMode(other._isHighlightMode)
{
}

void DataPath::TransformContent(const Types::Geometry::Matrix2D& matrix)
{
    // Assigns a new geometry, so a pointer taken earlier from InkPaths() still holds the strokes
    // as they were.
    if (_inkPaths)
        _inkPaths = _inkPaths->Clone(matrix);
}

Types::Geometry::Rectangle2D DataPath::ComputeContentBounds() const
{
    if (!_inkPaths)
        return {};
    return Services::ServiceLocator::CanvasServiceLocator::GeometryService()->ComputeBounds(*_inkPaths, StrokeThickness());
}

} // namespace Kestrova::Shared::Document::Data
