#pragma once

#include "Kv.Shared.Foundation/Collections/ValueChangedEventArgs.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// Something the page's tiles draw over their content. Bounds are in page
// units, y up.
class IDocumentViewerLayer
{
public:
    using Sender = std::shared_ptr<IDocumentViewerLayer>;

    virtual ~IDocumentViewerLayer() = default;

    virtual Types::Geometry::Rectangle2D Bounds() const = 0;

    // An empty region stands for the whole layer.
    Types::Framework::Event<const Sender&, const Types::Geometry::Rectangle2D&> Invalidated;
    Types::Framework::Event<const Sender&> Committed;
    Types::Framework::Event<const Sender&> Cleared;
    Types::Framework::Event<const Sender&,
                            const Foundation::Collections::ValueChangedEventArgs<Types::Geometry::Rectangle2D>&>
        BoundsChanged;

    virtual void Apply(const Types::Geometry::Rectangle2D& region) = 0;
    virtual void Commit() = 0;
    virtual void Clear() = 0;
    // Draws onto a tile of targetBounds (page units) at targetScale; the
    // painter's row 0 is the tile's top edge. background is the tile's
    // image, or null.
    virtual void DrawTo(QPainter& session, const QImage* background, const Types::Geometry::Rectangle2D& targetBounds,
                        double targetScale) = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
