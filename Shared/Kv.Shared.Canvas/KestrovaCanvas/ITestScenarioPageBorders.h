#pragma once

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// The developer switch that outlines every tile.
class ITestScenarioPageBorders
{
public:
    virtual ~ITestScenarioPageBorders() = default;

    virtual bool ShowDocumentViewerPageSegmentBorders() const = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
