#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace Kestrova::Controls::HyperLinks {

class HyperLinkContextMenuViewModel;

// The link menu's view as the selection service places it.
class IHyperLinkMenuView
{
public:
    virtual ~IHyperLinkMenuView() = default;
    virtual void SetViewModel(std::shared_ptr<HyperLinkContextMenuViewModel> viewModel) = 0;
    // Menu units (y down) to the viewer's layout space.
    virtual void SetRenderTransform(const Shared::Types::Geometry::Matrix2D& transform) = 0;
    // What the viewer shows; null for a view without one.
    virtual QQuickItem* Item() const = 0;
};

// The viewer as the link menu uses it: its pages' scale and placement, the
// menu laid over a page, zoom changes and page navigation. Every member
// does nothing (or answers neutrally) once the viewer is gone.
class IHyperLinkMenuHost
{
public:
    virtual ~IHyperLinkMenuHost() = default;

    virtual bool IsAlive() const = 0;
    virtual double PageScale(std::uint32_t pageNumber) const = 0;
    // Page units to the viewer's layout space.
    virtual Shared::Types::Geometry::Matrix2D PageLayoutMatrix(std::uint32_t pageNumber) const = 0;
    virtual bool HasCurrentLayout() const = 0;
    virtual void AttachToLayout(IHyperLinkMenuView& view, std::uint32_t pageNumber) = 0;
    virtual void DetachFromLayout(IHyperLinkMenuView& view, std::uint32_t pageNumber) = 0;
    virtual void AttachToViewer(IHyperLinkMenuView& view, std::uint32_t pageNumber, int zIndex) = 0;
    // The connection ends when the returned object goes, or with the viewer.
    virtual std::shared_ptr<void> SubscribeZoomLevelChanged(std::function<void()> handler) = 0;
    // The kind of the viewer's current tool; none without one.
    virtual std::optional<Shared::Canvas::Tools::Model::KvPdfToolType> CurrentToolType() const = 0;
    // Whether the canvas picks a page or an area for a link's target.
    virtual bool IsPickingLinkTarget() const = 0;
    // After each change of the viewer's tool; ends as the zoom's does.
    virtual std::shared_ptr<void> SubscribeToolChanged(std::function<void()> handler) = 0;
    virtual std::unique_ptr<IViewerHighlight> CreateHighlight(std::uint32_t pageNumber,
                                                              const Shared::Types::Geometry::Rectangle2D& area,
                                                              Shared::Types::Color::ColorComponents color) = 0;
    virtual void GotoPage(std::uint32_t pageNumber) = 0;
    virtual void GotoPageDestinationArea(std::uint32_t pageNumber, const Shared::Types::Geometry::Rectangle2D& area) = 0;
};

} // namespace Kestrova::Controls::HyperLinks
