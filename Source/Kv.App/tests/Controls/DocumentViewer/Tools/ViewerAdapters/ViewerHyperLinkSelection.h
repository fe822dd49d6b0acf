// Link helpers over the viewer for tests that build the tools without the
// window's link selection service.
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"

#include <memory>

namespace Kestrova::Controls {

// The target area of a followed link is highlighted until the next one;
// there is no link menu, so asking for it is logged and the link is left
// alone.
class ViewerHyperLinkSelection final : public IHyperLinkSelectionService
{
public:
    static constexpr Shared::Types::Color::ColorComponents TargetAreaColor{0x34, 0x8F, 0xC3, 77};

    void AttachMenuToElement(IViewerToolInput&) override
    {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The link menu is not available")).Write();
    }
    void DetachCurrentMenuIfExists() override {}
    void CreateSelectedAreaVisual(IViewerToolInput& input,
                                  const std::shared_ptr<Shared::Document::Annotations::IDocumentLink>& link) override
    {
        _targetArea.reset();
        const auto viewer = input.Viewer();
        const auto target = link ? link->TargetPageNumber() : std::nullopt;
        if (!viewer || !target || *target < 1)
            return;
        _targetArea =
            viewer->CreateHighlight(static_cast<std::uint32_t>(*target), link->DestinationArea(), TargetAreaColor);
    }

    bool HasTargetAreaVisual() const { return _targetArea != nullptr; }

private:
    std::unique_ptr<IViewerHighlight> _targetArea;
};

} // namespace Kestrova::Controls
