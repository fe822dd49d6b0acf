#pragma once

#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"
#include "Kv.App/Views/Redaction/RedactionSaveModalViewModel.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}
namespace Kestrova::Shared::Document {
class DocumentAnnotationsChangedByPageArgs;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
} // namespace Kestrova::Services::Modal

namespace Kestrova::Shared::Services::DependencyInjection {
class Container;
class Resolver;
} // namespace Kestrova::Shared::Services::DependencyInjection

namespace Kestrova::Services {

class IUIThreadService;
class IWorkspaceService;

// The window's shown document as the redaction preview follows it.
class IRedactionDocumentTracker
{
public:
    virtual ~IRedactionDocumentTracker() = default;
    // The shown tab's document; none without a tab, before it has loaded
    // and while its model is not available.
    virtual std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>
    ActiveDocument() const = 0;

    // Another tab is shown.
    ::Kestrova::Shared::Types::Framework::Event<> DocumentHostChanged;
    // The shown tab's document came or went.
    ::Kestrova::Shared::Types::Framework::Event<> DocumentChanged;
};

// The tracker over a window's document host display and its hosts.
class HostDisplayRedactionDocumentTracker final : public IRedactionDocumentTracker
{
public:
    // Fails naming "documentHostDisplay" or "uiThreadService". A host may
    // report its document off the UI thread; the events come on it.
    HostDisplayRedactionDocumentTracker(std::shared_ptr<::Kestrova::AppData::UI::DocumentHostDisplay> documentHostDisplay,
                                        std::shared_ptr<IUIThreadService> uiThreadService);
    ~HostDisplayRedactionDocumentTracker() override;

    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ActiveDocument() const override;

private:
    void FollowHost();

    std::shared_ptr<::Kestrova::AppData::UI::DocumentHostDisplay> _display;
    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    ::Kestrova::Shared::Types::Framework::EventConnection _displayChanged;
    ::Kestrova::Shared::Types::Framework::EventConnection _hostChanged;
};

// The redaction banner as the banner stack holds it.
class IRedactionBanner
{
public:
    virtual ~IRedactionBanner() = default;
    virtual QString Key() const = 0;
    virtual void DisposeViewModel() = 0;
};

// The window's banner stack, as far as the redaction banner uses it.
class IRedactionBannerStack
{
public:
    virtual ~IRedactionBannerStack() = default;
    virtual void AddOrUpdateBanner(std::shared_ptr<IRedactionBanner> banner) = 0;
    virtual void StartBannerRemovalByKey(const QString& key) = 0;
};

// The active screen's record of the redaction banner.
class IRedactionBannerScreenState
{
public:
    virtual ~IRedactionBannerScreenState() = default;
    virtual void SetIsRedactionBannerActive(bool value) = 0;
};

// While the shown document holds redaction previews: the redaction banner,
// a layer over each page drawing them opaque, and a question before each
// save whether to apply them first. UI thread only; the page searches and
// the applying run on the pool.
class RedactionUIActivationService final : public std::enable_shared_from_this<RedactionUIActivationService>
{
public:
    using AnnotationList = QList<std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>;
    using DrawingDetails = IDocumentRedactionPreviewLayersOrchestrator::DrawingDetails;
    using BannerFactory = std::function<std::shared_ptr<IRedactionBanner>()>;
    using SaveModalViewModelFactory = std::function<std::shared_ptr<RedactionSaveModalViewModel>()>;
    using SaveModalViewFactory =
        std::function<std::shared_ptr<Modal::IModalContent>(std::shared_ptr<RedactionSaveModalViewModel> viewModel)>;

    // Every service is required; a missing one fails naming it. Subscribes,
    // registers the save question and follows the shown document at once.
    static std::shared_ptr<RedactionUIActivationService>
    Create(std::shared_ptr<IRedactionBannerStack> uiBannerStackService,
           std::shared_ptr<IRedactionDocumentTracker> documentHostDisplay,
           std::shared_ptr<IUIThreadService> uiThreadService,
           std::shared_ptr<IDocumentRedactionPreviewLayersOrchestrator> documentRedactionPreviewLayersOrchestrator,
           std::shared_ptr<IWorkspaceService> workspaceService, std::shared_ptr<Modal::IModalService> modalService,
           std::shared_ptr<IRedactionBannerScreenState> activeScreenState, BannerFactory redactionBannerViewFactory,
           SaveModalViewModelFactory redactionSaveModalViewModelFactory,
           SaveModalViewFactory redactionSaveModalViewFactory);
    ~RedactionUIActivationService();
    RedactionUIActivationService(const RedactionUIActivationService&) = delete;
    RedactionUIActivationService& operator=(const RedactionUIActivationService&) = delete;

    bool IsAnyRedactionPreviewAnnotationsInCurrentDocument() const { return _isAnyPreview; }
    const AnnotationList& DocumentPreviewAnnotations() const { return _documentPreviewAnnotations; }
    const DrawingDetails& VisualLayerDetails() const { return _visualLayerDetails; }
    bool HasBanner() const { return _redactionBanner != nullptr; }
    // The calculations started so far.
    int CalculationCount() const { return _calculations; }

    // Raised with "IsAnyRedactionPreviewAnnotationsInCurrentDocument".
    ::Kestrova::Shared::Types::Framework::Event<QString> PropertyChanged;

    // Ends every subscription; later events change nothing.
    void Dispose();

    // The save question: true lets the save go on.
    static ::Kestrova::Shared::Types::Async::SharedTask<bool> IsDocumentSaveAllowed(
        std::weak_ptr<RedactionUIActivationService> weak);

private:
    struct Token
    {
    };
    using Calculation = std::optional<std::pair<DrawingDetails, AnnotationList>>;

public:
    RedactionUIActivationService(Token, std::shared_ptr<IRedactionBannerStack> uiBannerStackService,
                                 std::shared_ptr<IRedactionDocumentTracker> documentHostDisplay,
                                 std::shared_ptr<IUIThreadService> uiThreadService,
                                 std::shared_ptr<IDocumentRedactionPreviewLayersOrchestrator> orchestrator,
                                 std::shared_ptr<IWorkspaceService> workspaceService,
                                 std::shared_ptr<Modal::IModalService> modalService,
                                 std::shared_ptr<IRedactionBannerScreenState> activeScreenState,
                                 BannerFactory redactionBannerViewFactory,
                                 SaveModalViewModelFactory redactionSaveModalViewModelFactory,
                                 SaveModalViewFactory redactionSaveModalViewFactory);

private:
    void Start();
    void SynchroniseDocumentHost();
    void SynchroniseContextDoc();
    void SynchroniseVisualProperties();
    void ShowOrHide();
    void ShowBanner();
    void HideBanner();
    void SetIsAny(bool value);
    void OnAnnotationsChanged(const ::Kestrova::Shared::Document::DocumentAnnotationsChangedByPageArgs& args);
    void OnStructureChanged();
    void CancelCalculation();
    static ::Kestrova::Shared::Types::Async::SharedTask<void>
    SynchroniseVisualPropertiesAsync(std::shared_ptr<RedactionUIActivationService> self);
    static ::Kestrova::Shared::Types::Async::SharedTask<Calculation>
    Calculate(std::shared_ptr<RedactionUIActivationService> self);

    std::shared_ptr<IRedactionBannerStack> _uiBannerStackService;
    std::shared_ptr<IRedactionDocumentTracker> _documentHostDisplay;
    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<IDocumentRedactionPreviewLayersOrchestrator> _orchestrator;
    std::shared_ptr<IWorkspaceService> _workspaceService;
    std::shared_ptr<Modal::IModalService> _modalService;
    std::shared_ptr<IRedactionBannerScreenState> _activeScreenState;
    BannerFactory _redactionBannerViewFactory;
    SaveModalViewModelFactory _redactionSaveModalViewModelFactory;
    SaveModalViewFactory _redactionSaveModalViewFactory;

    std::stop_source _synchronizationCancelationToken;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> _activeContextDoc;
    std::shared_ptr<IRedactionBanner> _redactionBanner;
    AnnotationList _documentPreviewAnnotations;
    DrawingDetails _visualLayerDetails;
    bool _isAnyPreview = false;
    int _calculations = 0;
    bool _disposed = false;

    std::vector<::Kestrova::Shared::Types::Framework::EventConnection> _connections;
    ::Kestrova::Shared::Types::Framework::EventConnection _annotationsChanged;
    ::Kestrova::Shared::Types::Framework::EventConnection _structureChanged;
};

// How a window shows the redaction banner: the stack and screen-state
// ports and the banner's maker, from the window's services. Absent parts
// are stand-ins that show nothing.
struct RedactionBannerRegistration
{
    using Resolver = ::Kestrova::Shared::Services::DependencyInjection::Resolver;
    std::function<std::shared_ptr<IRedactionBannerStack>(const Resolver&)> Stack;
    std::function<std::shared_ptr<IRedactionBannerScreenState>(const Resolver&)> ScreenState;
    std::function<RedactionUIActivationService::BannerFactory(const Resolver&)> BannerFactory;
};

// Registers a window's redaction activation (with its layers orchestrator)
// and the save question's two factories. The workspace resolves the
// service so it follows the window from the start.
void RegisterRedactionUIActivation(::Kestrova::Shared::Services::DependencyInjection::Container& container,
                                   RedactionBannerRegistration banner = {});

} // namespace Kestrova::Services
