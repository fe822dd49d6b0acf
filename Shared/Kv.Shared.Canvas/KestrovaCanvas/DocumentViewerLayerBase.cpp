/*
 * Keeps a layer's bounds and turns each call made on it into an event that names the layer as
 * sender; no drawing is done here.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerLayerBase.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

void DocumentViewerLayerBase::SetBounds(const Types::Geometry::Rectangle2D& value)
{
    // Kept for the event, as the field changes first.
    const auto old = _bounds;
    _bounds = value;
    BoundsChanged.Raise(Self(), Foundation::Collections::ValueChangedEventArgs<Types::Geometry::Rectangle2D>(old, value));
}

void DocumentViewerLayerBase::Apply(const Types::Geometry::Rectangle2D& region)
{
    Invalidated.Raise(Self(), region);
}

void DocumentViewerLayerBase::Commit()
{
    Committed.Raise(Self());
}

void DocumentViewerLayerBase::Clear()
{
    Cleared.Raise(Self());
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
