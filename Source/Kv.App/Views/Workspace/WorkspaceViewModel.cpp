/*
 * Wires up one window's workspace: it builds the parts it delegates to, listens to the services it
 * is given, and turns their changes into its own properties, commands and lifecycle steps.
 * Construction comes in stages: the constructor takes the required services, SetCommandServices
 * the optional ones, and FinalizeConstruction the document factory, after which the window's
 * registrar can reach the workspace. Handlers that may run late hold weak references and go
 * through the UI-thread service. Operations hands the chrome its callbacks, and Bindings gives QML
 * its names. OnDispose and the destructor undo the subscriptions before the objects behind them
 * go.
 */
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Views/Workspace/WorkspacePageManagerPart.h"
#include "Kv.App/Views/Workspace/WorkspaceTabsPart.h"
#include "Kv.App/Views/Workspace/WorkspaceNotifier.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <type_traits>

namespace Kestrova::Views::Workspace {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

// Operations that answer nothing only log that they are not there yet.
template <typename Function>
void SetUnavailable(Function& target, const char* name)
{
    // An operation that returns a value is left empty here, because there is no honest answer to
    // make up; calling an empty std::function throws, so a caller has to test it first. The
    // handler keeps the bare name pointer, so the name must outlive it, as the string literals
    // made by the macro in Operations do.
    if constexpr (std::is_void_v<typename Function::result_type>) {
        target = [name](auto&&...) {
            Logger::AsWarning(QStringLiteral("Workspace operation not available"))
                .WithProperty(QStringLiteral("Operation"), QString::fromLatin1(name))
                .Write();
        };
    }
}

} // namespace

// Throws for the first missing service, in table order, with that service's name, so a wrongly
// assembled window fails at construction and not at some later first use.
void WorkspaceServices::Validate() const
{
    // Only the addresses are compared with null, which is why pointers of unrelated types can
    // share one table. A newly required service needs a row here, or a null one passes unnoticed
    // until it is used.
    const std::pair<const void*, const char*> members[] = {
        {UIThread.get(), "UIThread"},
        {Workspace.get(), "Workspace"},
        {DocumentHosts.get(), "DocumentHosts"},
        {DocumentHostQuery.get(), "DocumentHostQuery"},
        {DocumentHostDisplay.get(), "DocumentHostDisplay"},
        {Window.get(), "Window"},
        {TabPersistence.get(), "TabPersistence"},
        {DocumentsController.get(), "DocumentsController"},
        {Files.get(), "Files"},
        {DocumentSave.get(), "DocumentSave"},
        {FileSystem.get(), "FileSystem"},
        {AppModelApp.get(), "AppModelApp"},
        {WindowRegistrar.get(), "WindowRegistrar"},
        {NewWindow.get(), "NewWindow"},
    };
    for (const auto& [member, name] : members) {
        if (!member)
            throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    }
}

WorkspaceViewModel::WorkspaceViewModel(WorkspaceServices services) : _services(std::move(services))
{
    // This comes before anything else because the subscriptions below dereference the services
    // without testing them.
    _services.Validate();
    // The save, chrome and upload parts are made here from the required services alone and made
    // again by SetCommandServices once the optional ones are known.
    MakeSavePart();
    MakeChromePart();
    MakeUploadSharePart();
    MakePageManagerPart();
    MakeTabsPart();
    // Undo and redo are refreshed on a change of whatever property, without looking at the name.
    // The handler captures a plain this, which is valid because the destructor drops the
    // connection first.
    _serviceConnections.push_back(PropertyChanged.Subscribe([this](const QString&) {
        CommandUndo.Refresh();
        CommandRedo.Refresh();
    }));

    // No shared_ptr owns the object while its constructor runs, so a weak reference taken here
    // would be empty for good. The handlers therefore capture this and call weak_from_this only
    // when the event fires. An empty property name is read as a change of the document host too.
    _serviceConnections.push_back(_services.DocumentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
        if (name.isEmpty() || name == u"DocumentHost")
            SynchroniseActiveDocumentHost();
        // The viewer reports the page it shows; the page box follows it.
        if (name == u"ActivePageNumber") {
            _services.UIThread->Invoke([weak = weak_from_this()] {
                if (auto self = weak.lock())
                    self->SynchroniseActiveDocumentActivePageNumber();
            }, true);
        }
    }));
    _serviceConnections.push_back(
        Notifier(*_services.Workspace).PropertyChanged.Subscribe([this](const QString& name) {
            if (name.isEmpty() || name == u"IsDashboardActive" || name == u"IsDocBuilderActive") {
                // The workspace service may raise from a flow that is not ours.
                _services.UIThread->Invoke([weak = weak_from_this()] {
                    if (auto self = weak.lock())
                        self->SynchroniseWorkspaceFlags();
                }, true);
            }
        }));
    // Only a non-empty address brings up the terms; clearing it does nothing. The test runs where
    // the change is raised, the showing goes through the UI-thread service.
    _serviceConnections.push_back(
        Notifier(*_services.AppModelApp).PropertyChanged.Subscribe([this](const QString& name) {
            if (name != u"TermsAndConditionsUrl" || _services.AppModelApp->TermsAndConditionsUrl().isEmpty())
                return;
            // Set by a start-up task off this window's flow.
            _services.UIThread->Invoke([weak = weak_from_this()] {
                if (auto self = weak.lock())
                    self->DoShowTermsAndConditions();
            }, true);
        }));
    // The subscriptions report later changes only, so the flags are read once here to start with
    // the service's current state.
    SynchroniseWorkspaceFlags();
}

// The connections go first, because several handlers hold a plain this and must not fire while the
// parts are being taken down. The tabs and page manager are detached, not just released, as flows
// of theirs may still be running.
WorkspaceViewModel::~WorkspaceViewModel()
{
    _serviceConnections.clear();
    _soundConnections.clear();
    _hostConnections.clear();
    _docConnections.clear();
    _modelConnections.clear();
    // A tab flow still running may outlive the workspace.
    _tabs->Detach();
    // The document view model can already be gone here, since OnDispose calls SetDocumentVM with
    // null.
    if (_documentVM)
        _documentVM->Dispose();
    // A page-manager update still running may outlive the workspace.
    _pageManager->Unsubscribe();
    _pageManager->Detach();
}

// Call this once, when a shared_ptr already owns the workspace, and after SetCommandServices if
// the first view is to be tracked: without a campaign service that step is skipped.
void WorkspaceViewModel::FinalizeConstruction(IDocumentViewModel::Factory documentViewModelFactory,
                                              std::shared_ptr<Services::ICacheService2> selectedDocumentCache)
{
    // A repeated call is refused by the exception in SetDependencies. This test keeps such a call
    // from replacing the cache before it is refused.
    if (!_dependenciesInitialized)
        _selectedDocumentCache = std::move(selectedDocumentCache);
    SetDependencies(std::move(documentViewModelFactory));
    // The first time the user sees either, once per installation: a window
    // made without tabs opens on its home screen.
    if (_commandServices.Campaign) {
        // A missing host list counts like an empty one: both mean the home screen is what the user
        // sees first.
        const auto tabs = _services.Window->DocumentHosts();
        if (!tabs || tabs->IsEmpty())
            _commandServices.Campaign->TrackDashboardViewedEvent();
        else
            _commandServices.Campaign->TrackCanvasViewedEvent();
    }
}

// Stores the factory, makes the status view models and the main menu, and registers the callbacks.
// It needs a shared_ptr to own the workspace already; otherwise the weak references below would be
// empty and the callbacks would behave as if the workspace were gone.
void WorkspaceViewModel::SetDependencies(IDocumentViewModel::Factory documentViewModelFactory)
{
    // The registrar's callbacks and the main menu are made once.
    if (_dependenciesInitialized)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Dependencies already initialized."));
    Shared::Diagnostics::Guard::IsNotNull(documentViewModelFactory, "documentViewModelFactory");
    _documentViewModelFactory = std::move(documentViewModelFactory);
    // The flag is set only after the factory has passed its check, so a call refused for a null
    // factory does not use up the one permitted initialisation.
    _dependenciesInitialized = true;
    MakeStatusViewModels();
    MakeMainMenu();

    // Other parts of the window reach the workspace through its registrar.
    auto& registrar = *_services.WindowRegistrar;
    // A file that reaches a vanished workspace raises an error, since it would otherwise be lost
    // without a word. Activating or deactivating one has nothing left to do, so the two callbacks
    // below answer with a completed step instead.
    registrar.RegisterOpenFile([weak = weak_from_this()](std::shared_ptr<UserFile> file, bool select) {
        auto self = weak.lock();
        if (!self)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The workspace is gone"));
        return self->OpenFile(std::move(file), select);
    });
    registrar.RegisterActivate([weak = weak_from_this()] {
        auto self = weak.lock();
        return self ? self->Activate() : Shared::Foundation::ActivationSteps::Completed();
    });
    registrar.RegisterDeactivate([weak = weak_from_this()] {
        auto self = weak.lock();
        return self ? self->Deactivate() : Shared::Foundation::ActivationSteps::Completed();
    });
}

// The first protractor stays: a later one is logged and ignored, not swapped in, because the first
// has already been added as a dependent.
void WorkspaceViewModel::SetProtractor(std::shared_ptr<ProtractorViewModel> pvm)
{
    Shared::Diagnostics::Guard::IsNotNull(pvm, "pvm");
    if (_protractor) {
        Logger::AsWarning(QStringLiteral("Protractor already set.")).Write();
        return;
    }
    _protractor = std::move(pvm);
    // Adding a dependent is asynchronous, and this method does not wait for it. The protractor
    // field is already set by then, so the rest of the workspace can see it before the adding has
    // finished.
    FireAndForget(AddDependent(_protractor), QStringLiteral("Unable to add the protractor"));
    // A document shown before the protractor came offers it now.
    if (_contextDoc && _contextDoc->HasAccess())
        _protractor->EnsureProtractor();
}

// As with the protractor, only the first service is accepted. A second one would add its own
// subscriptions next to those of the first, and both would report into the same properties.
void WorkspaceViewModel::SetSoundService(std::shared_ptr<Services::ISoundService> soundService)
{
    Shared::Diagnostics::Guard::IsNotNull(soundService, "soundService");
    if (_soundService) {
        Logger::AsWarning(QStringLiteral("Sound service already set.")).Write();
        return;
    }
    _soundService = std::move(soundService);
    const std::weak_ptr<WorkspaceViewModel> weak = weak_from_this();
    // Every audio status other than None counts as recording. The flag is updated directly in the
    // handler, unlike the player view below, which goes through the UI-thread service.
    _soundConnections.push_back(_soundService->RecordSoundChanged.Subscribe([weak] {
        const auto self = weak.lock();
        if (self && self->_soundService)
            self->SetProperty(self->_isRecordingSound, self->_soundService->AudioStatus() != Services::AudioStatus::None,
                              "IsRecordingSound");
    }));
    _soundConnections.push_back(
        _soundService->PlaySoundChanged.Subscribe([weak](std::shared_ptr<Services::ISoundPlayerView> view) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The comparison with the current view happens inside the invoked function, so it sees
            // the value that is current when it runs; a view reported twice is announced once. The
            // lambda is mutable because it moves the captured view into the field.
            self->_services.UIThread->Invoke([weak, view = std::move(view)]() mutable {
                const auto inner = weak.lock();
                if (!inner || inner->_soundPlayerView == view)
                    return;
                inner->_soundPlayerView = std::move(view);
                inner->NotifyPropertyChanged("SoundPlayerView");
            });
        }));
}

const std::vector<Data::ColorOption>& WorkspaceViewModel::ColorOptions()
{
    using Data::ColorOption;
    using Shared::Types::Color::ColorComponents;
    // The list is built on the first call and then shared by all callers. The names are localised
    // at that moment, so a later change of language does not reach them. Initialising a local
    // static is thread-safe in C++.
    static const std::vector<ColorOption> options = [] {
        // The row order is the order of the returned options. CustomColor is the one row with an
        // alpha of 0: it carries no colour of its own, while the others are opaque with 0xFF in
        // the top byte.
        const struct
        {
            const char* key;
            ColorOption::Type type;
            std::uint32_t argb;
        } table[] = {
            {"White", ColorOption::Type::Color, 0xFFFFFFFF},
            {"GridPaper", ColorOption::Type::Pattern, 0xFFADD8E6},
            {"LightGray", ColorOption::Type::Color, 0xFFE0E0E0},
            {"DarkGray", ColorOption::Type::Color, 0xFFAAAAAA},
            {"Charcoal", ColorOption::Type::Color, 0xFF363636},
            {"Black", ColorOption::Type::Color, 0xFF000000},
            {"Beige", ColorOption::Type::Color, 0xFFF5F5DC},
            {"VintagePaper", ColorOption::Type::Color, 0xFFEAE2CF},
            {"ButterPaper", ColorOption::Type::Color, 0xFFF5EBC4},
            {"BrownBag", ColorOption::Type::Color, 0xFFB29772},
            {"CustomColor", ColorOption::Type::CustomColor, 0x00000000},
        };
        std::vector<ColorOption> made;
        for (const auto& row : table) {
            made.emplace_back(Shared::Services::Localization::Localizer::Localize(QString::fromLatin1(row.key)),
                              ColorComponents(row.argb), row.type);
        }
        return made;
    }();
    return options;
}

const std::vector<Shared::Document::PaperSize>& WorkspaceViewModel::PageSizes()
{
    using Shared::Document::PaperSize;
    using Shared::Types::Numerics::UDouble;
    // Built once, like the colour options, and returned by reference. The order is fixed as A0 to
    // A5, B0 to B5, US Legal and US Letter, so an index into the list means the same size
    // throughout a run: index 4 is A4 and index 13 is US Letter.
    static const std::vector<PaperSize> sizes = [] {
        const std::pair<std::uint16_t, std::uint16_t> table[] = {
            {PaperSize::A0Width, PaperSize::A0Height},
            {PaperSize::A1Width, PaperSize::A1Height},
            {PaperSize::A2Width, PaperSize::A2Height},
            {PaperSize::A3Width, PaperSize::A3Height},
            {PaperSize::A4Width, PaperSize::A4Height},
            {PaperSize::A5Width, PaperSize::A5Height},
            {PaperSize::B0Width, PaperSize::B0Height},
            {PaperSize::B1Width, PaperSize::B1Height},
            {PaperSize::B2Width, PaperSize::B2Height},
            {PaperSize::B3Width, PaperSize::B3Height},
            {PaperSize::B4Width, PaperSize::B4Height},
            {PaperSize::B5Width, PaperSize::B5Height},
            {PaperSize::USLegalWidth, PaperSize::USLegalHeight},
            {PaperSize::USLetterWidth, PaperSize::USLetterHeight},
        };
        std::vector<PaperSize> made;
        for (const auto& [width, height] : table)
            made.emplace_back(UDouble(width), UDouble(height));
        return made;
    }();
    return sizes;
}

// The id is kept beside the message, so a handler can use it without parsing the text.
DocumentHostNotFoundException::DocumentHostNotFoundException(QUuid docId)
    : Shared::Diagnostics::Exception(QStringLiteral("No open document has the id %1.").arg(docId.toString(QUuid::WithoutBraces))),
      _docId(docId)
{
}

// May be called again with other services. The new set is stored first, then the parts built on it
// are remade, and the old subscriptions are cut before new ones are made, so a replaced service no
// longer reports into this workspace.
void WorkspaceViewModel::SetCommandServices(WorkspaceCommandServices services)
{
    _commandServices = std::move(services);
    _tabs->SetReportingServices({_commandServices.Campaign, _commandServices.Package, _commandServices.Analytics});
    MakeSavePart();
    MakeChromePart();
    MakeUploadSharePart();
    _canvasChanged.Disconnect();
    _chromeChanged.Disconnect();
    _displaySettingsChanged.Disconnect();
    // Changes may be raised on any thread, also while this view model goes:
    // the handlers hold only a weak reference and the UI-thread service.
    const auto onUIThread = [weak = weak_from_this(),
                             ui = _services.UIThread](void (WorkspaceViewModel::*synchronise)()) {
        ui->Invoke([weak, synchronise] {
            if (auto self = weak.lock())
                (self.get()->*synchronise)();
        }, true);
    };
    // The canvas, chrome and settings services are each optional. One that is absent just leaves
    // its connection cut, and an empty property name triggers both canvas updates.
    if (const auto& canvas = _commandServices.CanvasModel) {
        _canvasChanged = canvas->PropertyChanged.Subscribe([onUIThread](const QString& name) {
            if (name.isEmpty() || name == u"IsVirtualShiftKeyVisible")
                onUIThread(&WorkspaceViewModel::SynchroniseVirtualShiftKeyVisible);
            if (name.isEmpty() || name == u"IsSnappingEnabled")
                onUIThread(&WorkspaceViewModel::SynchroniseIsSnappingEnabled);
        });
    }
    if (const auto& chrome = _commandServices.ChromeState) {
        _chromeChanged = chrome->PropertyChanged.Subscribe([onUIThread](const QString& name) {
            if (name.isEmpty() || name == u"UtilityDisplayLocation")
                onUIThread(&WorkspaceViewModel::SynchroniseIsUtilityDisplayLocationOnUtilityBar);
        });
    }
    if (const auto& settings = _commandServices.Settings) {
        // The settings' own notifications, re-announced on the UI thread.
        _displaySettingsChanged = settings->PropertyChanged.Subscribe(
            [weak = weak_from_this(), ui = _services.UIThread](const QString& name) {
            // Maps a setting's name to the property announced here: a change of "DisplayZoom" is
            // raised as "IsZoomDisplayed". Settings not in the table are ignored. The values are
            // string literals, so the pointer captured for the later call stays valid.
            static const QHash<QString, const char*> Announced{
                {QStringLiteral("DisplayZoom"), "IsZoomDisplayed"},
                {QStringLiteral("DisplayNavigationHistory"), "IsNavigationHistoryEnabled"},
                {QStringLiteral("DisplayPageIndicator"), "IsPageIndicatorEnabled"}};
            const auto found = Announced.constFind(name);
            if (found == Announced.constEnd())
                return;
            ui->Invoke([weak, property = found.value()] {
                if (auto self = weak.lock())
                    self->NotifyPropertyChanged(property);
            }, true);
        });
    }
    // The new services may already differ from what was shown before, and their subscriptions
    // report only what changes from now on, so each value is read once here.
    SynchroniseVirtualShiftKeyVisible();
    SynchroniseIsSnappingEnabled();
    SynchroniseIsUtilityDisplayLocationOnUtilityBar();
    // The tool selector and edit mode follow these services too.
    ConnectWindowState();
}

// Turns a failed lookup into an exception that carries the id, so callers get a host they can use
// without a null test.
WorkspaceViewModel::HostPtr WorkspaceViewModel::LoadedHost(QUuid docId) const
{
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    if (!host)
        throw DocumentHostNotFoundException(docId);
    return host;
}

void WorkspaceViewModel::DoLightDismiss()
{
    if (_commandServices.LightDismiss)
        _commandServices.LightDismiss->DoLightDismiss();
}

// The chrome's delegates

WorkspaceOperations WorkspaceViewModel::Operations()
{
    // The callbacks are handed out to live elsewhere, so they hold the workspace weakly: they
    // neither keep it alive nor fail once it is gone, when a command simply does nothing.
    const auto weak = weak_from_this();
    WorkspaceOperations operations;
#define KV_UNAVAILABLE_OPERATION(type, property, parameter) SetUnavailable(operations.property, #property);
    // Runs over the whole list of operations and gives those without a result a handler that logs.
    // This has to come first: run after the assignments below, it would overwrite the real
    // handlers.
    KV_WORKSPACE_OPERATIONS(KV_UNAVAILABLE_OPERATION)
#undef KV_UNAVAILABLE_OPERATION
    operations.DoCloseAllDocumentHosts = [weak] {
        if (auto self = weak.lock())
            self->OnCloseAllDocuments();
    };
    operations.DoReopenLastDocumentHost = [weak] {
        if (auto self = weak.lock())
            self->DoReopenLastDocumentHost();
    };
    operations.DoCloseDocumentHost = [weak](WorkspaceHost host, bool isSavePromptAllowed) {
        if (auto self = weak.lock())
            self->DoCloseDocumentHost(std::move(host), isSavePromptAllowed);
    };
    operations.DoCloseDocumentHosts = [weak](WorkspaceHosts hosts) {
        if (auto self = weak.lock())
            self->DoCloseDocumentHosts(std::move(hosts));
    };
    operations.DoCloseAllButThisDocumentHost = [weak](WorkspaceHost host) {
        if (auto self = weak.lock())
            self->DoCloseAllButThisDocumentHost(std::move(host));
    };
    operations.DoPagePrevious = [weak] {
        if (auto self = weak.lock())
            self->DoPagePrevious();
    };
    operations.DoPageNext = [weak] {
        if (auto self = weak.lock())
            self->DoPageNext();
    };
    operations.DoShowPageManager = [weak] {
        // The page manager is shown by a task, while the operation returns nothing, so the task is
        // started without waiting and carries a text for its failure.
        if (auto self = weak.lock())
            FireAndForget(self->DoShowPageManager(), QStringLiteral("Unable to show the page manager"));
    };
    operations.DoSaveDocumentHost = [weak](WorkspaceHost host) {
        if (auto self = weak.lock())
            self->DoSaveDocumentHost(std::move(host));
    };
    operations.DoSaveDocumentHosts = [weak](WorkspaceHosts hosts) {
        if (auto self = weak.lock())
            self->DoSaveDocumentHosts(std::move(hosts));
    };
    operations.DoUndo = [weak] {
        if (auto self = weak.lock())
            self->DoUndo();
    };
    operations.DoRedo = [weak] {
        if (auto self = weak.lock())
            self->DoRedo();
    };
    // A query has to answer even without a workspace; false then keeps undo and redo disabled.
    operations.CanUndo = [weak] {
        auto self = weak.lock();
        return self && self->CanUndo();
    };
    operations.CanRedo = [weak] {
        auto self = weak.lock();
        return self && self->CanRedo();
    };
    // These calls fill in further groups of operations on the same object. They belong after the
    // macro pass, and where two of them set the same operation the later one would win.
    AddWindowOperations(operations);
    // The recording warning, the document's folder and the support page.
    AddDocumentCommandOperations(operations);
    AddNewDocumentOperations(operations);
    AddTicketOperations(operations);
    AddSharingOperations(operations);
    AddCloudDocumentOperations(operations);
    AddUploadOperations(operations);
    return operations;
}

// Lifecycle

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnInitialize()
{
    // The window state comes first, then the document host that is already shown, as no change
    // event will announce it. Both steps run directly, so the returned step is already complete.
    InitialiseWindowState();
    SynchroniseActiveDocumentHost();
    return Shared::Foundation::ActivationSteps::Completed();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnActivate()
{
    // Queued files take precedence over the home screen, which would otherwise appear just before
    // they open. The queue is drained in the background, so activation finishes without waiting
    // for the files.
    if (_tabs->StartupQueueCount() > 0) {
        Logger::AsInformation(QStringLiteral("WorkspaceVM.OnActivate() is dequeueing startup file open commands.")).Write();
        FireAndForget(_tabs->DrainStartupQueue(), QStringLiteral("Unable to open the queued files"));
    } else if (_dashboardVM && _services.DocumentHosts->GetLoadedDocuments().isEmpty()) {
        // A window started without a file opens on its home screen.
        _services.Workspace->ShowDashboard();
    }
    RefreshCommands();
    // In selection mode the shortcut context is left as it is, because setting the workspace's
    // would replace the one in use there.
    if (!_isInSelectionMode)
        SetWorkspaceShortcutContext();
    return Shared::Foundation::ActivationSteps::Completed();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnDeactivate()
{
    // This coroutine suspends several times. The local reference keeps the workspace alive until
    // it ends, even if its owner lets go in between.
    auto self = shared_from_this();
    // The documents' pending saves finish before the window lets go; a
    // failure here must not stop the deactivation.
    try {
        if (const auto& shortcuts = _windowServices.Shortcuts)
            shortcuts->RemoveContext(Services::Keyboard::ShortcutKeyContext::Workspace);
        // The waits are gathered before the first one is awaited. The loop over the loaded
        // documents is therefore finished before the coroutine suspends, and a document opened or
        // closed meanwhile cannot disturb it. Empty hosts and hosts without a document are
        // skipped.
        std::vector<SharedTask<void>> saves;
        for (const auto& host : _services.DocumentHosts->GetLoadedDocuments()) {
            if (auto doc = host ? host->Doc() : nullptr)
                saves.push_back(doc->WaitForOutstandingSaves());
        }
        for (auto& save : saves)
            co_await save;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceViewModel.OnDeactivate()"));
    }
    // Then analytics pause and the controllers settle; this must not stop
    // the deactivation either.
    try {
        // This has its own try block, so the suspend step still runs when waiting for the saves
        // has failed. The local copy holds the context until the suspension is over.
        if (const auto context = _windowServices.AppContext) {
            auto suspending = context->Suspend();
            co_await std::move(suspending);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceViewModel.OnDeactivate()"));
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnDispose()
{
    _tabs->NextGeneration();
    // The field is emptied before Dispose is called, so code that runs during the disposal already
    // finds no dashboard, and a second pass does not dispose it again.
    if (auto dashboard = std::exchange(_dashboardVM, nullptr))
        dashboard->Dispose();
    // The subscriptions to hosts, documents and models end before the document and its view model
    // are let go below, so that no change handler runs against a half-cleared workspace. The
    // service subscriptions made in the constructor stay until the destructor.
    _hostConnections.clear();
    _docConnections.clear();
    _modelConnections.clear();
    _windowStateConnections.clear();
    _convertingConnection.Disconnect();
    _operationManagerConnection.Disconnect();
    _shownOperationManager.reset();
    _pageManager->Unsubscribe();
    DropPageManager();
    DropMainMenu();
    _contextDoc.reset();
    SetDocumentVM(nullptr);
    return Shared::Foundation::ActivationSteps::Completed();
}

const Shared::Foundation::Qml::BindingTable<WorkspaceViewModel>& WorkspaceViewModel::Bindings()
{
    using VM = WorkspaceViewModel;
    // The table holds member pointers and no instance, so one table, built on first use, serves
    // every workspace. The strings are the names QML sees and must match those passed to
    // NotifyPropertyChanged, such as "IsZoomDisplayed". A property listed with a second accessor
    // can also be written from QML; the others are read-only.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("DocumentHostName", &VM::DocumentHostName)
            .Property("DocumentHostId", &VM::DocumentHostId)
            .Property("DocumentHostIndex", &VM::DocumentHostIndex)
            .Property("TabNames", &VM::TabNames)
            .Property("DocumentState", [](const VM& vm) { return static_cast<int>(vm.DocumentState()); })
            .Property("IsDocumentHostLoading", &VM::IsDocumentHostLoading)
            .Property("IsVisibleDocumentViewAccessDenied", &VM::IsVisibleDocumentViewAccessDenied)
            .Property("IsVisibleDocumentOperationManager", &VM::IsVisibleDocumentOperationManager)
            .Property("IsDocumentReady", &VM::IsDocumentReady)
            .Property("IsDashboardActive", &VM::IsDashboardActive)
            .Property("IsVirtualShiftKeyVisible", &VM::IsVirtualShiftKeyVisible)
            .Property("IsVirtualShiftKeyPressed", &VM::IsVirtualShiftKeyPressed, &VM::SetIsVirtualShiftKeyPressed)
            .Property("IsDocBuilderActive", &VM::IsDocBuilderActive)
            .Property("IsChromeExpanderVisible", &VM::IsChromeExpanderVisible)
            .Property("ActiveDocumentPageCount", &VM::ActiveDocumentPageCount)
            .Property("ActiveDocumentActivePageNumber", &VM::ActiveDocumentActivePageNumber,
                      &VM::SetActiveDocumentActivePageNumber)
            .Property("ViewerScale", &VM::ViewerScale, &VM::SetViewerScale)
            .Property("IsZoomLocked", &VM::IsZoomLocked)
            .Property("IsUseOperatingSystemTitleBar", &VM::IsUseOperatingSystemTitleBar)
            .Property("IsChromelessWindowDragRegionAvailable", &VM::IsChromelessWindowDragRegionAvailable)
            .Property("IsTitleBarVisible", &VM::IsTitleBarVisible)
            .Property("IsVisibleDocumentNavigationNext", &VM::IsVisibleDocumentNavigationNext,
                      &VM::SetIsVisibleDocumentNavigationNext)
            .Property("IsVisibleDocumentNavigationPrevious", &VM::IsVisibleDocumentNavigationPrevious,
                      &VM::SetIsVisibleDocumentNavigationPrevious)
            .Property("IsSnappingEnabled", &VM::IsSnappingEnabled)
            .Property("IsZoomDisplayed", &VM::IsZoomDisplayed)
            .Property("IsNavigationHistoryEnabled", &VM::IsNavigationHistoryEnabled)
            .Property("IsPageIndicatorEnabled", &VM::IsPageIndicatorEnabled)
            .Property("IsUtilityDisplayLocationOnUtilityBar", &VM::IsUtilityDisplayLocationOnUtilityBar)
            .Property("IsVisibleDocumentViewOnlineButUnavailable", &VM::IsVisibleDocumentViewOnlineButUnavailable)
            .Property("IsVisibleDocumentViewMigratingDocument", &VM::IsVisibleDocumentViewMigratingDocument)
            .Property("IsVisibleDocumentViewConvertingDocument", &VM::IsVisibleDocumentViewConvertingDocument)
            .Property("IsFullScreenMode", &VM::IsFullScreenMode)
            .Property("IsVisibleRadialMenu", &VM::IsVisibleRadialMenu)
            .Property("IsTabStopAllowedToolsDrawer", &VM::IsTabStopAllowedToolsDrawer)
            .Property("IsEditModePageIndicator", &VM::IsEditModePageIndicator, &VM::SetIsEditModePageIndicator)
            .Property("IsEditZoomLevel", &VM::IsEditZoomLevel, &VM::SetIsEditZoomLevel)
            .Property("IsUndoRedoEnabled", &VM::IsUndoRedoEnabled)
            .Property("IsWindowProbablyMaximised", &VM::IsWindowProbablyMaximised)
            .Property("IsProximityShowAvailable", &VM::IsProximityShowAvailable)
            .Property("ChromeStrategyAtAppStartIsStandardSystem", &VM::ChromeStrategyAtAppStartIsStandardSystem)
            .Command("CommandToggleFavourites", &VM::CommandToggleFavourites)
            .Command("CommandDocumentNavigateNext", &VM::CommandDocumentNavigateNext)
            .Command("CommandDocumentNavigatePrevious", &VM::CommandDocumentNavigatePrevious)
            .Command("CommandTogglePanTool", &VM::CommandTogglePanTool)
            .Command("CommandHoldingPanTool", &VM::CommandHoldingPanTool)
            .Command("CommandReleasePanTool", &VM::CommandReleasePanTool)
            .Command("CommandShowWorkspace", &VM::CommandShowWorkspace)
            .Command("CommandShowHelp", &VM::CommandShowHelp)
            .Command("CommandShowShortcuts", &VM::CommandShowShortcuts)
            .Command("CommandToggleFullscreen", &VM::CommandToggleFullscreen)
            .Command("CommandSelectFavTool", &VM::CommandSelectFavTool)
            .Command("CommandSelectSpecificTool", &VM::CommandSelectSpecificTool)
            .Command("CommandZoomIn", &VM::CommandZoomIn)
            .Command("CommandZoomOut", &VM::CommandZoomOut)
            .Command("CommandSave", &VM::CommandSave)
            .Command("CommandUndo", &VM::CommandUndo)
            .Command("CommandRedo", &VM::CommandRedo)
            .Command("CommandPrint", &VM::CommandPrint)
            .Command("CommandShowShare", &VM::CommandShowShare)
            .Command("CommandSaveAs", &VM::CommandSaveAs)
            .Command("CommandNextDocument", &VM::CommandNextDocument)
            .Command("CommandPreviousDocument", &VM::CommandPreviousDocument)
            .Command("CommandCloseDocument", &VM::CommandCloseDocument)
            .Command("CommandCloseAllDocuments", &VM::CommandCloseAllDocuments)
            .Command("CommandReopenPreviousClosedDocument", &VM::CommandReopenPreviousClosedDocument)
            .Command("CommandOpenFilesBrowser", &VM::CommandOpenFilesBrowser)
            .Command("CommandNewWindow", &VM::CommandNewWindow)
            .Command("ToggleSnappingCommand", &VM::ToggleSnappingCommand)
            .Command("CommandShowUtilityBar", &VM::CommandShowUtilityBar)
            .Command("CommandShowPageManager", &VM::CommandShowPageManager)
            .Command("CommandPageHistoryBack", &VM::CommandPageHistoryBack)
            .Command("CommandPageHistoryForward", &VM::CommandPageHistoryForward)
            .Command("CommandSelectDocumentHost", &VM::CommandSelectDocumentHost)
            .Command("CommandCloseDocumentHost", &VM::CommandCloseDocumentHost)
            .List("DocumentHosts", &VM::Tabs,
                  {{"name", [](const HostPtr& host) { return QVariant(host ? host->DisplayName() : QString()); }},
                   {"docId", [](const HostPtr& host) {
                        // The id is given as text without braces, the same form the not-found
                        // message uses. A null host yields an empty string, so a row without a
                        // host can still be read.
                        return QVariant(host ? host->DocId().toString(QUuid::WithoutBraces) : QString());
                    }}});
    return table;
}

} // namespace Kestrova::Views::Workspace
