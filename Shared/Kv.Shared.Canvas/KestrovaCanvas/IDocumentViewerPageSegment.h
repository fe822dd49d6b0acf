#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayer.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QImage>

#include <memory>

class QQuickItem;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// One tile of a page: a rasterised rectangle at one scale, shown by its own
// item, with the live layers that touch it drawn over it.
class IDocumentViewerPageSegment : public Types::IDisposable
{
public:
    using Sender = std::shared_ptr<IDocumentViewerPageSegment>;

    virtual QQuickItem* Canvas() const = 0;
    // Page units, y up.
    virtual Types::Geometry::Rectangle2D Bounds() const = 0;
    virtual double Scale() const = 0;
    virtual bool IsSignificant() const = 0;
    virtual bool IsDisabled() const = 0;
    virtual bool IsDisposed() const = 0;
    virtual bool IsBackground() const = 0;
    // The tile's content in device pixels (its device pixel ratio set);
    // null until loaded.
    virtual const QImage& Bitmap() const = 0;
    // True once a bitmap was shown, false when none came or the tile was
    // disposed first.
    virtual Types::Async::SharedTask<bool> Startup() const = 0;
    // The last picture left out parts of the page that needed more memory
    // to draw than a page may take.
    virtual bool LeftPartsOut() const { return false; }

    Types::Framework::Event<const Sender&> Loaded;
    Types::Framework::Event<const Sender&> Rendered;

    virtual void AttachLayer(const std::shared_ptr<IDocumentViewerLayer>& layer) = 0;
    virtual void DetachLayer(const std::shared_ptr<IDocumentViewerLayer>& layer) = 0;
    virtual void MergeLayer(const std::shared_ptr<IDocumentViewerLayer>& layer) = 0;
    virtual void Invalidate() = 0;
    virtual void Disable() = 0;
    // Any thread.
    virtual Types::Async::SharedTask<> Update() = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
