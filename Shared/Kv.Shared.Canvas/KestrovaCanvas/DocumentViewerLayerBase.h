#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayer.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// Bounds and the events; the drawing is the layer's own. Layers live in a
// shared_ptr: the events carry the layer itself.
class DocumentViewerLayerBase : public IDocumentViewerLayer,
                                public std::enable_shared_from_this<DocumentViewerLayerBase>
{
public:
    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    // Raises BoundsChanged even when the value stays.
    void SetBounds(const Types::Geometry::Rectangle2D& value);

    void Apply(const Types::Geometry::Rectangle2D& region) override;
    void Commit() override;
    void Clear() override;

protected:
    Sender Self() { return std::static_pointer_cast<IDocumentViewerLayer>(shared_from_this()); }

    Types::Geometry::Rectangle2D _bounds;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
