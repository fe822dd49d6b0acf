/*
 * Passes on the border switch of the shared testing scenarios, asking them at each call so that a
 * later change is seen without making a new object.
 */
#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/ITestScenarioPageBorders.h"

#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"

#include <memory>
#include <utility>

namespace Kestrova::Services::DocumentViewer {

// The viewer's tiles read the canvas diagnostics' border switch.
class TestScenarioPageBorders final : public Shared::Canvas::KestrovaCanvas::ITestScenarioPageBorders
{
public:
    explicit TestScenarioPageBorders(std::shared_ptr<const AppData::Testing::CanvasTestingScenarios> scenarios)
        : _scenarios(std::move(scenarios))
    {
    }

    bool ShowDocumentViewerPageSegmentBorders() const override
    {
        // The constructor accepts a null pointer, which reads here as borders off.
        return _scenarios && _scenarios->ShowDocumentViewerPageSegmentBorders();
    }

private:
    std::shared_ptr<const AppData::Testing::CanvasTestingScenarios> _scenarios;
};

} // namespace Kestrova::Services::DocumentViewer
