/*
 * Keeps a redaction banner and the page layers in step with the preview annotations of the shown
 * document, and asks about them before a save. The tracker turns host and document changes into
 * events; the activation service answers by searching the pages on the thread pool, storing the
 * outcome and passing it through SetIsAny to ShowOrHide. A counter and a stop token keep an
 * overtaken search from writing its result. The save question makes its own search and does not
 * read the stored one. The registration at the end wires these parts into a window's container.
 */
#include "Kv.App/Services/RedactionUIActivationService.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Redaction/RedactionSaveModalView.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Services {

using Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Enumerations::PageElementAction;
using Shared::Types::Async::SharedTask;

namespace {

// A null element, or one that is not an annotation, fails the cast and counts as no preview.
bool IsPreview(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element)
{
    auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
    return annotation
        && (annotation->Type() == AnnotationType::RedactionPreview
            || annotation->Type() == AnnotationType::TextRedactionPreview);
}

// Page and query are taken by value so that the coroutine frame owns them after the hop to the
// pool.
SharedTask<RedactionUIActivationService::AnnotationList> SearchOnPool(std::shared_ptr<Shared::Document::IPage> page,
                                                                     Shared::Document::AnnotationQuery query)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    co_return page->SearchAnnotations(query, std::source_location::current());
}

// Every preview of the document, page by page.
SharedTask<RedactionUIActivationService::AnnotationList> FindPreviews(std::shared_ptr<IContextDocForView> document)
{
    RedactionUIActivationService::AnnotationList previews;
    if (!document)
        co_return previews;
    const auto pages = document->GetPages();
    if (!pages)
        co_return previews;
    Shared::Document::AnnotationQuery query;
    query.DoFilterForAnnotationTypes({AnnotationType::RedactionPreview, AnnotationType::TextRedactionPreview});
    for (const auto& page : *pages) {
        // Pages without annotations are spared the trip to the pool.
        if (!page || !page->HasAnnotations())
            continue;
        auto search = SearchOnPool(page, query);
        const auto found = co_await std::move(search);
        previews.append(found);
    }
    co_return previews;
}

// Used when the registration brings no stack: the service's constructor insists on one, and its
// calls then need no null test.
class NullRedactionBannerStack final : public IRedactionBannerStack
{
public:
    void AddOrUpdateBanner(std::shared_ptr<IRedactionBanner>) override {}
    void StartBannerRemovalByKey(const QString&) override {}
};

class NullRedactionBannerScreenState final : public IRedactionBannerScreenState
{
public:
    void SetIsRedactionBannerActive(bool) override {}
};

// The frame owns document and list, so both outlast the hop to the pool. A failure in the editor
// surfaces at the co_await in IsDocumentSaveAllowed, which then refuses the save.
SharedTask<void> ApplyOnPool(std::shared_ptr<IContextDocForView> document,
                             RedactionUIActivationService::AnnotationList previews)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    document->DataEditor().ApplyRedactionPreviews(previews);
}

} // namespace

// The subscription covers later host changes; the closing FollowHost picks up the host that is
// already shown, for which no event will come.
HostDisplayRedactionDocumentTracker::HostDisplayRedactionDocumentTracker(
    std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay, std::shared_ptr<IUIThreadService> uiThreadService)
    : _display(std::move(documentHostDisplay)), _uiThreadService(std::move(uiThreadService))
{
    Guard::IsNotNull(_display, "documentHostDisplay");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    _displayChanged = _display->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != QStringLiteral("DocumentHost"))
            return;
        // The subscription moves to the new host before listeners are told, so a document change
        // that follows from their reaction is already observed.
        FollowHost();
        DocumentHostChanged.Raise();
    });
    FollowHost();
}

HostDisplayRedactionDocumentTracker::~HostDisplayRedactionDocumentTracker()
{
    // Dropped before the disconnects: calls already queued to the UI thread hold a weak pointer to
    // it, find it expired and do not touch the tracker.
    _alive.reset();
    _hostChanged.Disconnect();
    _displayChanged.Disconnect();
}

void HostDisplayRedactionDocumentTracker::FollowHost()
{
    // Disconnected before the cast is tested, so that a missing or unsuitable host does not leave
    // the previous one subscribed.
    _hostChanged.Disconnect();
    auto host = std::dynamic_pointer_cast<IDocumentHost>(_display->DocumentHost());
    if (!host)
        return;
    const std::weak_ptr<bool> alive = _alive;
    _hostChanged = host->PropertyChanged.Subscribe([this, alive](const QString& name) {
        // ActiveDocument depends on both properties, so a change of either can alter its answer.
        if (name != QStringLiteral("Doc") && name != QStringLiteral("DocumentModel"))
            return;
        _uiThreadService->Invoke([this, alive] {
            if (!alive.expired())
                DocumentChanged.Raise();
        });
    });
}

std::shared_ptr<IContextDocForView> HostDisplayRedactionDocumentTracker::ActiveDocument() const
{
    auto host = std::dynamic_pointer_cast<IDocumentHost>(_display->DocumentHost());
    if (!host)
        return nullptr;
    auto model = host->DocumentModel();
    if (!model || !model->IsAvailable())
        return nullptr;
    return host->Doc();
}

// Construction and Start are separate steps because Start uses weak_from_this and, further down,
// shared_from_this; these work once a shared_ptr owns the object, which is not yet so inside the
// constructor.
std::shared_ptr<RedactionUIActivationService> RedactionUIActivationService::Create(
    std::shared_ptr<IRedactionBannerStack> uiBannerStackService, std::shared_ptr<IRedactionDocumentTracker> documentHostDisplay,
    std::shared_ptr<IUIThreadService> uiThreadService,
    std::shared_ptr<IDocumentRedactionPreviewLayersOrchestrator> documentRedactionPreviewLayersOrchestrator,
    std::shared_ptr<IWorkspaceService> workspaceService, std::shared_ptr<Modal::IModalService> modalService,
    std::shared_ptr<IRedactionBannerScreenState> activeScreenState, BannerFactory redactionBannerViewFactory,
    SaveModalViewModelFactory redactionSaveModalViewModelFactory, SaveModalViewFactory redactionSaveModalViewFactory)
{
    auto service = std::make_shared<RedactionUIActivationService>(
        Token{}, std::move(uiBannerStackService), std::move(documentHostDisplay), std::move(uiThreadService),
        std::move(documentRedactionPreviewLayersOrchestrator), std::move(workspaceService), std::move(modalService),
        std::move(activeScreenState), std::move(redactionBannerViewFactory), std::move(redactionSaveModalViewModelFactory),
        std::move(redactionSaveModalViewFactory));
    service->Start();
    return service;
}

// Public because make_shared must reach it; the private Token parameter points callers to Create,
// which also runs Start.
RedactionUIActivationService::RedactionUIActivationService(
    Token, std::shared_ptr<IRedactionBannerStack> uiBannerStackService,
    std::shared_ptr<IRedactionDocumentTracker> documentHostDisplay, std::shared_ptr<IUIThreadService> uiThreadService,
    std::shared_ptr<IDocumentRedactionPreviewLayersOrchestrator> orchestrator,
    std::shared_ptr<IWorkspaceService> workspaceService, std::shared_ptr<Modal::IModalService> modalService,
    std::shared_ptr<IRedactionBannerScreenState> activeScreenState, BannerFactory redactionBannerViewFactory,
    SaveModalViewModelFactory redactionSaveModalViewModelFactory, SaveModalViewFactory redactionSaveModalViewFactory)
    : _uiBannerStackService(std::move(uiBannerStackService)), _documentHostDisplay(std::move(documentHostDisplay)),
      _uiThreadService(std::move(uiThreadService)), _orchestrator(std::move(orchestrator)),
      _workspaceService(std::move(workspaceService)), _modalService(std::move(modalService)),
      _activeScreenState(std::move(activeScreenState)), _redactionBannerViewFactory(std::move(redactionBannerViewFactory)),
      _redactionSaveModalViewModelFactory(std::move(redactionSaveModalViewModelFactory)),
      _redactionSaveModalViewFactory(std::move(redactionSaveModalViewFactory))
{
    Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
    Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_orchestrator, "documentRedactionPreviewLayersOrchestrator");
    Guard::IsNotNull(_workspaceService, "workspaceService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_activeScreenState, "activeScreenState");
    // An empty std::function would otherwise throw bad_function_call at its first use, long after
    // construction and without naming the parameter.
    if (!_redactionBannerViewFactory)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("redactionBannerViewFactory"));
    if (!_redactionSaveModalViewModelFactory)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("redactionSaveModalViewModelFactory"));
    if (!_redactionSaveModalViewFactory)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("redactionSaveModalViewFactory"));
}

RedactionUIActivationService::~RedactionUIActivationService()
{
    Dispose();
}

void RedactionUIActivationService::Start()
{
    // The event lambdas below capture this and rely on Dispose to disconnect them before the
    // object goes. The save handler takes the weak pointer instead: the registration does not keep
    // the service alive, and once it is gone the answer is true.
    const std::weak_ptr<RedactionUIActivationService> weak = weak_from_this();
    _connections.push_back(_orchestrator->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QStringLiteral("IsReady"))
            SynchroniseVisualProperties();
    }));
    _connections.push_back(_orchestrator->RefreshRequested.Subscribe([this] { ShowOrHide(); }));
    _connections.push_back(_documentHostDisplay->DocumentHostChanged.Subscribe([this] {
        SynchroniseDocumentHost();
        SynchroniseVisualProperties();
    }));
    _connections.push_back(_documentHostDisplay->DocumentChanged.Subscribe([this] { SynchroniseContextDoc(); }));
    _workspaceService->RegisterIsDocumentSaveAllowedHandler([weak] { return IsDocumentSaveAllowed(weak); }, this);
    SynchroniseDocumentHost();
    SynchroniseVisualProperties();
    // Needed besides the search: the flag starts as false, so a search that finds nothing makes
    // SetIsAny(false) return early, and the screen state and layers would not be set to their
    // hidden state.
    ShowOrHide();
}

void RedactionUIActivationService::Dispose()
{
    if (_disposed)
        return;
    // Set first because calls already queued to the UI thread test it and turn back, and a search
    // that ends later drops its result on seeing it.
    _disposed = true;
    CancelCalculation();
    for (auto& connection : _connections)
        connection.Disconnect();
    _connections.clear();
    _annotationsChanged.Disconnect();
    _structureChanged.Disconnect();
}

// The running search notices the request when its current page comes back, so that page is still
// searched to the end. The stopped source stays in place until Calculate puts a new one there.
void RedactionUIActivationService::CancelCalculation()
{
    _synchronizationCancelationToken.request_stop();
}

void RedactionUIActivationService::SynchroniseDocumentHost()
{
    // A calculation still running belongs to the document that is leaving.
    CancelCalculation();
    _orchestrator->ChangeDocumentViewer(nullptr);
    SynchroniseContextDoc();
}

void RedactionUIActivationService::SynchroniseContextDoc()
{
    // Both old subscriptions go before the lookup. Without an active document the service then
    // listens to none, and _activeContextDoc is null, which Calculate answers with an empty
    // result.
    _annotationsChanged.Disconnect();
    _structureChanged.Disconnect();
    _activeContextDoc = _documentHostDisplay->ActiveDocument();
    if (!_activeContextDoc)
        return;
    if (auto document = _activeContextDoc->Document())
        _annotationsChanged = document->AnnotationsChanged.Subscribe(
            [this](const Shared::Document::DocumentAnnotationsChangedByPageArgs& args) { OnAnnotationsChanged(args); });
    _structureChanged = _activeContextDoc->DocLayoutModified.Subscribe([this] { OnStructureChanged(); });
}

// One matching change is enough, since the refresh searches the whole document; hence the return
// after the first. If a batch updates an ordinary annotation on page 1 and adds previews on pages
// 2 and 3, page 1 is passed over, page 2 starts the refresh and page 3 is not looked at.
void RedactionUIActivationService::OnAnnotationsChanged(const Shared::Document::DocumentAnnotationsChangedByPageArgs& args)
{
    for (const auto& change : args.AnnotationChangesByPage()) {
        const auto action = change.ElementChangeArgs().Action();
        if (action != PageElementAction::Add && action != PageElementAction::Remove
            && action != PageElementAction::Update)
            continue;
        const auto& elements = change.ElementChangeArgs().Elements();
        // none_of is true for an empty list, so a change without elements is skipped too.
        if (std::none_of(elements.begin(), elements.end(), IsPreview))
            continue;
        // The call may run after the service was destroyed or disposed, so it tests for both when
        // its turn comes.
        const std::weak_ptr<RedactionUIActivationService> weak = weak_from_this();
        _uiThreadService->Invoke([weak] {
            if (auto self = weak.lock(); self && !self->_disposed) {
                self->SynchroniseVisualProperties();
                self->ShowOrHide();
            }
        });
        return;
    }
}

// The drawing details are one entry per page in page order, so a changed layout can put them out
// of step. The layers therefore go off before the new search begins, and ShowOrHide decides from
// the current flag whether they come back at once.
void RedactionUIActivationService::OnStructureChanged()
{
    const std::weak_ptr<RedactionUIActivationService> weak = weak_from_this();
    _uiThreadService->Invoke([weak] {
        if (auto self = weak.lock(); self && !self->_disposed) {
            self->_orchestrator->DisableLayers();
            self->SynchroniseVisualProperties();
            self->ShowOrHide();
        }
    });
}

void RedactionUIActivationService::SynchroniseVisualProperties()
{
    if (_disposed)
        return;
    Shared::Types::Async::FireAndForget(SynchroniseVisualPropertiesAsync(shared_from_this()),
                                        QStringLiteral("Unable to find the redaction previews"));
}

// Static with a shared_ptr parameter, so that the frame keeps the service alive across its
// suspensions; a member coroutine would hold a bare this.
SharedTask<void> RedactionUIActivationService::SynchroniseVisualPropertiesAsync(std::shared_ptr<RedactionUIActivationService> self)
{
    if (!self->_orchestrator->IsReady()) {
        self->SetIsAny(false);
        co_return;
    }
    auto calculation = Calculate(self);
    // Read after the call, because Calculate has by then run up to its first suspension and raised
    // the counter. Say it stood at 4: the call makes it 5 and mine is 5. If an edit starts another
    // search during the await, the counter becomes 6 and this one leaves the state alone. Raising
    // the counter after a suspension in Calculate would break the comparison.
    const int mine = self->_calculations;
    auto result = co_await std::move(calculation);
    // A newer calculation owns the state now, whenever this one ends.
    if (self->_disposed || self->_calculations != mine)
        co_return;
    // Without a result (no document, no pages, or a stop with no newer search begun) both lists
    // are cleared, so that details and previews change together.
    if (result) {
        self->_visualLayerDetails = std::move(result->first);
        self->_documentPreviewAnnotations = std::move(result->second);
    } else {
        self->_visualLayerDetails.clear();
        self->_documentPreviewAnnotations.clear();
    }
    const bool any = !self->_documentPreviewAnnotations.isEmpty();
    // The layers take the new previews even when the flag stays set (a
    // second preview added, one of several removed).
    if (self->_isAnyPreview == any && any)
        self->ShowOrHide();
    // Between them, the branch above and this call refresh the display at most once. Going from 2
    // previews to 3, the branch does it and SetIsAny returns early; from 0 to 3 or from 3 to 0,
    // SetIsAny does it; from 0 to 0, neither does.
    self->SetIsAny(any);
}

SharedTask<RedactionUIActivationService::Calculation>
RedactionUIActivationService::Calculate(std::shared_ptr<RedactionUIActivationService> self)
{
    // A stop_source cannot be reset once stopped, so the old one is stopped and replaced. The
    // local token stays tied to the source made here, even when a later call replaces the member.
    self->_synchronizationCancelationToken.request_stop();
    self->_synchronizationCancelationToken = std::stop_source();
    const std::stop_token token = self->_synchronizationCancelationToken.get_token();
    ++self->_calculations;
    // A local copy, since _activeContextDoc may be exchanged while the loop below is suspended.
    const auto document = self->_activeContextDoc;
    if (!document)
        co_return std::nullopt;
    const auto pages = document->GetPages();
    if (!pages || pages->isEmpty())
        co_return std::nullopt;
    Shared::Document::AnnotationQuery query;
    query.DoFilterForAnnotationTypes({AnnotationType::RedactionPreview, AnnotationType::TextRedactionPreview});
    DrawingDetails details;
    AnnotationList previews;
    for (const auto& page : *pages) {
        // Appended before the skip, so that entry i belongs to page i even for a null page or one
        // without annotations. With three pages and previews on the last alone, the list holds two
        // empty entries and one filled one.
        details.append(Systems::VisualLayer::RedactionVisualLayerPageDrawingDetails{});
        if (!page || !page->HasAnnotations())
            continue;
        auto search = SearchOnPool(page, query);
        const auto found = co_await std::move(search);
        // Tested right after the await, since that is where other code gets to run and may have
        // asked for the stop.
        if (token.stop_requested())
            co_return std::nullopt;
        for (const auto& annotation : found) {
            previews.append(annotation);
            // A preview for which no record is made still counts in previews, so it raises the
            // flag and the banner although the details gain nothing to draw.
            if (auto record = Shared::Document::Data::DataAnnotationBase::CreateFrom(annotation))
                details.back().DataRedactionPreviews.append(record);
        }
    }
    co_return std::make_pair(std::move(details), std::move(previews));
}

void RedactionUIActivationService::SetIsAny(bool value)
{
    if (_isAnyPreview == value)
        return;
    // Set before the event is raised, so that listeners reading the property see the new value.
    _isAnyPreview = value;
    PropertyChanged.Raise(QStringLiteral("IsAnyRedactionPreviewAnnotationsInCurrentDocument"));
    ShowOrHide();
}

void RedactionUIActivationService::ShowOrHide()
{
    if (_disposed)
        return;
    // Off the UI thread the whole call is queued again and starts over there, so _disposed and the
    // flag are read as they stand at that later moment.
    if (!_uiThreadService->IsUIThread()) {
        const std::weak_ptr<RedactionUIActivationService> weak = weak_from_this();
        _uiThreadService->Invoke([weak] {
            if (auto self = weak.lock())
                self->ShowOrHide();
        });
        return;
    }
    try {
        if (_isAnyPreview) {
            // The banner comes before the layers: if the orchestrator throws, the banner is
            // already up and the exception ends in the log.
            ShowBanner();
            _orchestrator->EnableLayers();
            _orchestrator->SetDrawingDetails(_visualLayerDetails);
        } else {
            HideBanner();
            _orchestrator->DisableLayers();
        }
    } catch (...) {
        // Previews of a document whose pages changed since they were found:
        // the calculation under way brings the right ones.
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Unable to show the redaction previews"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("ShowOrHide"))
            .Write();
    }
}

void RedactionUIActivationService::ShowBanner()
{
    // Made at first need and kept until HideBanner, so repeated calls hand the stack the same
    // banner to update. A factory may return null; then nothing is added, the screen state stays
    // as it is, and the caller still enables the layers.
    if (!_redactionBanner)
        _redactionBanner = _redactionBannerViewFactory();
    if (!_redactionBanner)
        return;
    _uiBannerStackService->AddOrUpdateBanner(_redactionBanner);
    _activeScreenState->SetIsRedactionBannerActive(true);
}

void RedactionUIActivationService::HideBanner()
{
    // The screen state is cleared even without a banner, which covers the first call from Start.
    if (!_redactionBanner) {
        _activeScreenState->SetIsRedactionBannerActive(false);
        return;
    }
    // The key is read while the banner is still held and its view model not yet disposed. Dropping
    // the pointer at the end makes the next ShowBanner build a new banner instead of reusing one
    // with a disposed view model.
    _uiBannerStackService->StartBannerRemovalByKey(_redactionBanner->Key());
    _activeScreenState->SetIsRedactionBannerActive(false);
    _redactionBanner->DisposeViewModel();
    _redactionBanner.reset();
}

// Answers true when there is nothing to ask about: the service is gone, no document is active or
// no preview is found. Otherwise the dialog's result decides, and an exception on the way counts
// as false.
SharedTask<bool> RedactionUIActivationService::IsDocumentSaveAllowed(std::weak_ptr<RedactionUIActivationService> weak)
{
    try {
        // Locked for the whole run, so that the service's factories and modal service stay valid
        // across the awaits.
        auto self = weak.lock();
        if (!self)
            co_return true;
        // Counted afresh: the layers' copy is only kept while the viewer has
        // laid out its pages, and a save must never pass previews unasked.
        const auto document = self->_documentHostDisplay->ActiveDocument();
        if (!document)
            co_return true;
        auto finding = FindPreviews(document);
        const auto previews = co_await std::move(finding);
        if (previews.isEmpty())
            co_return true;
        auto viewModel = self->_redactionSaveModalViewModelFactory();
        viewModel->SetRedactionPreviewAnnotationsInDocumentCount(static_cast<int>(previews.size()));
        auto view = self->_redactionSaveModalViewFactory(viewModel);
        // The view model is shared with the view and also held here, so the choice can be read
        // from it after the dialog's wait has ended.
        auto shown = self->_modalService->ShowModal(std::move(view), false);
        co_await std::move(shown);
        switch (viewModel->Result()) {
        // Applying is awaited before true is returned, so the save that follows starts with the
        // redactions already in the document. The previews applied are those found before the
        // dialog opened.
        case RedactionSaveModalResult::IsApplyRedactionsThenSave: {
            auto apply = ApplyOnPool(document, previews);
            co_await std::move(apply);
            co_return true;
        }
        // The previews stay in the document as they are and the save goes on.
        case RedactionSaveModalResult::IsSaveOnly:
            co_return true;
        // Without a choice the code leaves the switch and the save is refused.
        case RedactionSaveModalResult::NoResult:
            break;
        }
        co_return false;
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Error in Redaction Save Modal")).Write();
    }
    // Reached after a logged exception. Refusing is the cautious answer, as the previews may not
    // have been dealt with.
    co_return false;
}

void RegisterRedactionUIActivation(Shared::Services::DependencyInjection::Container& container,
                                   RedactionBannerRegistration banner)
{
    using namespace Shared::Services::DependencyInjection;
    // Service and orchestrator share the window's scope, so what the service enables or disables
    // is the orchestrator that window resolves.
    constexpr Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    container.Register<IDocumentRedactionPreviewLayersOrchestrator, DocumentRedactionPreviewLayersOrchestrator>(
        window, [](const Resolver& r) {
            return std::make_shared<DocumentRedactionPreviewLayersOrchestrator>(
                r.Resolve<Shared::Canvas::Services::ToolInteraction::IToolInteractionService>());
        });
    container.Register<RedactionUIActivationService>(window, [banner](const Resolver& r) {
        // Held weakly because the lambda that makes the view model is stored in the service and
        // should not be one more owner of the modal service.
        std::weak_ptr<Modal::IModalService> modals = r.Resolve<Modal::IModalService>();
        std::shared_ptr<IRedactionBannerStack> stack =
            banner.Stack ? banner.Stack(r) : std::make_shared<NullRedactionBannerStack>();
        std::shared_ptr<IRedactionBannerScreenState> screenState =
            banner.ScreenState ? banner.ScreenState(r) : std::make_shared<NullRedactionBannerScreenState>();
        // The default maker returns a null banner, which ShowBanner accepts, so a window without a
        // banner still gets the layers and the save question.
        RedactionUIActivationService::BannerFactory makeBanner =
            banner.BannerFactory ? banner.BannerFactory(r) : [] { return std::shared_ptr<IRedactionBanner>(); };
        return RedactionUIActivationService::Create(
            std::move(stack),
            std::make_shared<HostDisplayRedactionDocumentTracker>(r.Resolve<AppData::UI::DocumentHostDisplay>(),
                                                                  r.Resolve<IUIThreadService>()),
            r.Resolve<IUIThreadService>(), r.Resolve<IDocumentRedactionPreviewLayersOrchestrator>(),
            r.Resolve<IWorkspaceService>(), r.Resolve<Modal::IModalService>(),
            std::move(screenState), std::move(makeBanner),
            [modals] {
                // Runs when a save finds previews. The exception is caught in
                // IsDocumentSaveAllowed, logged, and the save refused.
                auto shown = modals.lock();
                if (!shown)
                    throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The window's modal service is gone."));
                return std::make_shared<RedactionSaveModalViewModel>(shown);
            },
            [](std::shared_ptr<RedactionSaveModalViewModel> viewModel) -> std::shared_ptr<Modal::IModalContent> {
                return std::make_shared<Views::Redaction::RedactionSaveModalView>(
                    *Shared::Services::Controls::TemplateEngine::For(nullptr), std::move(viewModel));
            });
    });
}

} // namespace Kestrova::Services
