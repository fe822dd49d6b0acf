/*
 * Declares a base whose two public tap handlers share one private path, leaving a derived tool to
 * supply only OnTapped.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas.Tools/ToolBase.h"

namespace Kestrova::Controls {

// The base of tools that act at one tapped point of a page.
class ToolSinglePointBase : public Shared::Canvas::Tools::ToolBase
{
public:
    explicit ToolSinglePointBase(
        std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService);

    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessDoubleTap(Shared::Canvas::Tools::IToolInput& input) override;

protected:
    // Called once for each accepted tap, before the tool operation is completed; the point is the
    // input's page point.
    virtual void OnTapped(const std::shared_ptr<IShapeToolPage>& page, Shared::Types::Geometry::Point2D point) = 0;

private:
    bool Tapped(Shared::Canvas::Tools::IToolInput& input);
};

} // namespace Kestrova::Controls
