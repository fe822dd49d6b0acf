#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuOption.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkMenuHost.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Controls {

// Opens the link menu beside the link under a pointer, keeps it on the
// page while the viewer zooms, marks the selected link and flashes the
// target area of a followed link. It closes the menu when the viewer's
// tool changes (but not for the page or area picking of the menu's own
// panel) and when annotations leave the menu's page, and redraws the mark
// when they change there. One menu at a time; one service per window. UI
// thread only.
class HyperLinkSelectionService final : public IHyperLinkSelectionService,
                                        public std::enable_shared_from_this<HyperLinkSelectionService>
{
public:
    using Link = std::shared_ptr<Shared::Document::Annotations::IDocumentLink>;
    using Editor = std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>;
    using MenuFactory = std::function<std::shared_ptr<HyperLinks::IHyperLinkMenuView>()>;
    using MenuViewModelFactory = std::function<std::shared_ptr<HyperLinks::HyperLinkContextMenuViewModel>(
        Link link, Editor editor, std::shared_ptr<HyperLinks::IHyperLinkMenuHost> viewer,
        HyperLinks::HyperLinkContextMenuOption option)>;
    // The menu side of a tool's viewer; none when it has none.
    using HostOf =
        std::function<std::shared_ptr<HyperLinks::IHyperLinkMenuHost>(const std::shared_ptr<IToolViewer>& viewer)>;

    static constexpr int GutterSpacing = 25;
    static constexpr int BottomAndTopPageRegionThreshold = 125;
    static constexpr float MenuSize = 0.25f;
    static constexpr int MenuWidth = 190;
    static constexpr int MenuZIndex = 100;
    static constexpr int DestinationHighlightMilliseconds = 1500;
    static constexpr Shared::Types::Color::ColorComponents HighlightColor{0x00, 0xFF, 0x00, 0x1A};

    // Fails naming "uiThreadService", "hyperlinkContextMenuFactory" or
    // "hyperlinkContextMenuViewModelFactory"; without hostOf the viewer is
    // asked for its menu side by type.
    HyperLinkSelectionService(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                              MenuFactory hyperlinkContextMenuFactory,
                              MenuViewModelFactory hyperlinkContextMenuViewModelFactory, HostOf hostOf = {});
    ~HyperLinkSelectionService() override;

    void DetachCurrentMenuIfExists() override;
    void DrawSelectionHighlight() override;
    void AttachMenuToElement(IViewerToolInput& input) override;
    void CreateSelectedAreaVisual(IViewerToolInput& input, const Link& link) override;
    void EnterEdit() override;

    bool IsMenuOpen() const { return _page != nullptr; }
    const std::shared_ptr<HyperLinks::IHyperLinkMenuView>& Menu() const { return _menu; }
    const std::shared_ptr<HyperLinks::HyperLinkContextMenuViewModel>& MenuViewModel() const { return _viewModel; }

    // The menu's anchor beside link (page units, y up) on a page with the
    // crop box and scale given; the first matching placement wins.
    static Shared::Types::Geometry::Point2D MenuAnchor(const Shared::Types::Geometry::Rectangle2D& link,
                                                       const Shared::Types::Geometry::Rectangle2D& crop,
                                                       double pageScale);
    // Menu units (y down) to the viewer's layout space.
    static Shared::Types::Geometry::Matrix2D MenuTransform(const Shared::Types::Geometry::Rectangle2D& link,
                                                           const Shared::Types::Geometry::Rectangle2D& crop,
                                                           double rotationDegrees, double pageScale,
                                                           const Shared::Types::Geometry::Matrix2D& layout);
    static HyperLinks::HyperLinkContextMenuOption MenuOption(const Shared::Types::Geometry::Rectangle2D& link,
                                                             const Shared::Types::Geometry::Rectangle2D& crop);

private:
    void OpenMenu(IViewerToolInput& input, const std::shared_ptr<HyperLinks::IHyperLinkMenuHost>& host,
                  const std::shared_ptr<Shared::Document::IPage>& page);
    Shared::Types::Geometry::Matrix2D CurrentTransform() const;
    void OnZoomLevelChanged();
    void OnToolChanged();
    void OnPageAnnotationsChanged(const std::shared_ptr<Shared::Document::IPage>& page,
                                  Shared::Document::Enumerations::PageElementAction action);
    void OnDestinationClicked();
    void FlashDestination(const std::shared_ptr<HyperLinks::IHyperLinkMenuHost>& host, const Link& link);

    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    MenuFactory _hyperlinkContextMenuFactory;
    MenuViewModelFactory _hyperlinkContextMenuViewModelFactory;
    HostOf _hostOf;
    Link _link;
    std::shared_ptr<HyperLinks::IHyperLinkMenuView> _menu;
    std::shared_ptr<HyperLinks::HyperLinkContextMenuViewModel> _viewModel;
    std::shared_ptr<Shared::Document::IPage> _page;
    std::shared_ptr<HyperLinks::IHyperLinkMenuHost> _host;
    std::unique_ptr<IViewerHighlight> _selectedLinkHighlight;
    std::shared_ptr<void> _zoomConnection;
    std::shared_ptr<void> _toolConnection;
    std::optional<Shared::Canvas::Tools::Model::KvPdfToolType> _toolType;
    // A target pick of the menu's panel began and its tool is not yet given back.
    bool _isPickUnderWay = false;
    Shared::Types::Framework::EventConnection _annotationsConnection;
    Shared::Types::Framework::EventConnection _destinationConnection;
};

} // namespace Kestrova::Controls
