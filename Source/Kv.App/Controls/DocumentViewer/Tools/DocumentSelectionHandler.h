#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QUrl>

#include <memory>

namespace Kestrova::Services {
class ICampaign;
class IManagedDialogService;
class INavigationService;
}
namespace Kestrova::Shared::Canvas::Services::Geometry {
class Win2dGeometryService;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
class IDocumentWidget;
}
namespace Kestrova::Shared::Document::Text {
class TextSelectionAccumulator;
}

namespace Kestrova::Controls {

// The viewer's last handler for taps: a tap selects the annotation under
// it (stepping through stacked ones on repeated taps), follows or offers a
// link, or hands a form widget on; a double tap selects the word under it.
// UI thread only; held by a shared_ptr.
class DocumentSelectionHandler final : public Shared::Canvas::Tools::ToolBase
{
public:
    static constexpr float MinSelectionRadius = 10.0F;
    using AnnotationPtr = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;

    // Every service is required (argument-null errors name them).
    DocumentSelectionHandler(std::shared_ptr<Services::INavigationService> navigationService,
                             std::shared_ptr<ILinkPromptService> linkPromptService,
                             std::shared_ptr<Services::IManagedDialogService> managedDialogService,
                             std::shared_ptr<ISelectionToolSettings> settings,
                             std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                             std::shared_ptr<IHyperLinkSelectionService> linkHelper,
                             std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService);

    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessDoubleTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerEntered(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerExited(Shared::Canvas::Tools::IToolInput&) override { return false; }

    void ClearSelection();
    void SelectText(const Shared::Canvas::Tools::IToolInput& input,
                    std::shared_ptr<Shared::Document::Text::TextSelectionAccumulator> selection);

    // Told of each followed web or mail address; optional.
    void SetCampaign(std::shared_ptr<::Kestrova::Services::ICampaign> value) { _campaign = std::move(value); }

    // Only http, https and mailto addresses open without the prompt once
    // the user has accepted redirection; every other scheme asks each time.
    static bool OpensWithoutPrompt(const QUrl& address);

    // Raised on the UI thread.
    Shared::Types::Framework::Event<std::uint32_t> GotoPage;
    Shared::Types::Framework::Event<std::uint32_t, Shared::Types::Geometry::Rectangle2D> GoToPageArea;
    Shared::Types::Framework::Event<const std::shared_ptr<IShapeToolPage>&,
                                    const std::shared_ptr<Shared::Document::Annotations::IDocumentWidget>&>
        WidgetTapped;

private:
    static Shared::Types::Async::SharedTask<void>
    ActivateLink(std::shared_ptr<DocumentSelectionHandler> self,
                 std::shared_ptr<Shared::Document::Annotations::IDocumentLink> link,
                 std::shared_ptr<IShapeToolInput> input);

    std::shared_ptr<Services::INavigationService> _navigationService;
    std::shared_ptr<ILinkPromptService> _linkPromptService;
    std::shared_ptr<Services::IManagedDialogService> _managedDialogService;
    std::shared_ptr<ISelectionToolSettings> _settings;
    std::shared_ptr<::Kestrova::Services::ICampaign> _campaign;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<IHyperLinkSelectionService> _linkHelper;
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> _geometryService;
    std::optional<QList<AnnotationPtr>> _previousSelection;
    int _cycleCount = 0;
};

} // namespace Kestrova::Controls
