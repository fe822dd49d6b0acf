#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"

#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Patterns/CodeTimer.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Numerics/Range.h"

#include <QDateTime>

#include <algorithm>
#include <mutex>
#include <type_traits>

namespace Kestrova::Views::Workspace {

namespace {

using Controllers::ContextResponseType;
using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

bool IsOpened(ContextResponseType status)
{
    return status == ContextResponseType::Successful || status == ContextResponseType::AlreadyExists;
}

// Operations that answer nothing only log that they are not there yet.
template <typename Function>
void SetUnavailable(Function& target, const char* name)
{
    if constexpr (std::is_void_v<typename Function::result_type>) {
        target = [name](auto&&...) {
            Logger::AsWarning(QStringLiteral("Workspace operation not available"))
                .WithProperty(QStringLiteral("Operation"), QString::fromLatin1(name))
                .Write();
        };
    }
}

Shared::Foundation::INotifyPropertyChanged& Notifier(Shared::Foundation::INotifyPropertyChanged& source)
{
    return source;
}

} // namespace

void WorkspaceServices::Validate() const
{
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
    _services.Validate();
    _serviceConnections.push_back(PropertyChanged.Subscribe([this](const QString&) {
        CommandUndo.Refresh();
        CommandRedo.Refresh();
    }));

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
    _serviceConnections.push_back(
        Notifier(*_services.AppModelApp).PropertyChanged.Subscribe([this](const QString& name) {
            // Files that arrived during the default-app check open once it ends.
            if ((name.isEmpty() || name == u"IsSelectingDefaultApplication") &&
                !_services.AppModelApp->IsSelectingDefaultApplication() && IsActive() && !_startupQueue.isEmpty()) {
                _services.UIThread->Invoke([weak = weak_from_this()] {
                    if (auto self = weak.lock())
                        FireAndForget(self->DrainStartupQueue(), QStringLiteral("Unable to open the queued files"));
                }, true);
            }
        }));
    const auto tabs = _services.Window->DocumentHosts();
    _serviceConnections.push_back(tabs->CollectionChanged.Subscribe([this](const auto&...) {
        RefreshCommands();
        SynchroniseTabNames();
        NotifyPropertyChanged("DocumentHostIndex");
    }));
    SynchroniseWorkspaceFlags();
    SynchroniseTabNames();
}

WorkspaceViewModel::~WorkspaceViewModel()
{
    _serviceConnections.clear();
    _soundConnections.clear();
    _hostConnections.clear();
    _docConnections.clear();
    _modelConnections.clear();
    _tabConnections.clear();
    if (_documentVM)
        _documentVM->Dispose();
}

void WorkspaceViewModel::FinalizeConstruction(IDocumentViewModel::Factory documentViewModelFactory,
                                              std::shared_ptr<Services::ICacheService2> selectedDocumentCache)
{
    if (!_dependenciesInitialized)
        _selectedDocumentCache = std::move(selectedDocumentCache);
    SetDependencies(std::move(documentViewModelFactory));
    // The first time the user sees either, once per installation.
    if (_commandServices.Campaign && _services.Workspace) {
        if (_services.Workspace->IsDashboardActive())
            _commandServices.Campaign->TrackDashboardViewedEvent();
        else
            _commandServices.Campaign->TrackCanvasViewedEvent();
    }
}

// Remembers the shown document for the next start; a quick run of tab
// switches writes the file at most twice in half a second, the last time
// with the document shown then.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::SaveSelectedDocAsync(
    std::shared_ptr<Services::ICacheService2> cache, std::shared_ptr<Shared::Types::Async::AsyncCapacitor> throttler,
    std::shared_ptr<ShownDocument> shown)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    try {
        auto requesting = throttler->RequestExecute();
        if (!co_await std::move(requesting))
            co_return;
        std::optional<QUuid> id;
        {
            std::lock_guard lock(shown->Mutex);
            id = shown->UniqueDocId;
        }
        if (!id)
            co_return;
        auto saving = cache->Save(id);
        co_await std::move(saving);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceVM - Failed to save the selected doc."));
    }
}

void WorkspaceViewModel::SetDependencies(IDocumentViewModel::Factory documentViewModelFactory)
{
    if (_dependenciesInitialized) {
        Logger::AsWarning(QStringLiteral("Dependencies already initialized.")).Write();
        return;
    }
    Shared::Diagnostics::Guard::IsNotNull(documentViewModelFactory, "documentViewModelFactory");
    _documentViewModelFactory = std::move(documentViewModelFactory);
    _dependenciesInitialized = true;
    MakeStatusViewModels();
    MakeMainMenu();

    // Other parts of the window reach the workspace through its registrar.
    auto& registrar = *_services.WindowRegistrar;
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

void WorkspaceViewModel::SetProtractor(std::shared_ptr<ProtractorViewModel> pvm)
{
    Shared::Diagnostics::Guard::IsNotNull(pvm, "pvm");
    if (_protractor) {
        Logger::AsWarning(QStringLiteral("Protractor already set.")).Write();
        return;
    }
    _protractor = std::move(pvm);
    FireAndForget(AddDependent(_protractor), QStringLiteral("Unable to add the protractor"));
    // A document shown before the protractor came offers it now.
    if (_contextDoc && _contextDoc->HasAccess())
        _protractor->EnsureProtractor();
}

void WorkspaceViewModel::SetSoundService(std::shared_ptr<Services::ISoundService> soundService)
{
    Shared::Diagnostics::Guard::IsNotNull(soundService, "soundService");
    if (_soundService) {
        Logger::AsWarning(QStringLiteral("Sound service already set.")).Write();
        return;
    }
    _soundService = std::move(soundService);
    const std::weak_ptr<WorkspaceViewModel> weak = weak_from_this();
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
            self->_services.UIThread->Invoke([weak, view = std::move(view)]() mutable {
                const auto inner = weak.lock();
                if (!inner || inner->_soundPlayerView == view)
                    return;
                inner->_soundPlayerView = std::move(view);
                inner->NotifyPropertyChanged("SoundPlayerView");
            });
        }));
}

ChromeFlags WorkspaceViewModel::ComputeChromeFlags(ChromeRevealStrategy strategy, bool isWindowProbablyMaximised,
                                                   bool isProximityShowAvailable, ChromeItemVisualState titleBarState)
{
    ChromeFlags flags;
    const bool standard = strategy != ChromeRevealStrategy::Compact;
    if (standard) {
        flags.IsUseOperatingSystemTitleBar =
            !isWindowProbablyMaximised && !isProximityShowAvailable && titleBarState == ChromeItemVisualState::Dismissed;
        flags.IsChromelessWindowDragRegionAvailable = !isProximityShowAvailable && !flags.IsUseOperatingSystemTitleBar;
    } else {
        flags.IsUseOperatingSystemTitleBar = !isWindowProbablyMaximised;
        flags.IsChromelessWindowDragRegionAvailable = !flags.IsUseOperatingSystemTitleBar;
    }
    const bool titleBarShown =
        titleBarState == ChromeItemVisualState::Docked || titleBarState == ChromeItemVisualState::Overlayed;
    flags.IsTitleBarVisible = flags.IsUseOperatingSystemTitleBar || (standard && titleBarShown);
    return flags;
}

void WorkspaceViewModel::SynchroniseChromeProperties(ChromeRevealStrategy strategy, bool isWindowProbablyMaximised,
                                                     bool isProximityShowAvailable, ChromeItemVisualState titleBarState)
{
    const ChromeFlags flags =
        ComputeChromeFlags(strategy, isWindowProbablyMaximised, isProximityShowAvailable, titleBarState);
    const ChromeFlags old = _chrome;
    _chrome = flags;
    if (old.IsUseOperatingSystemTitleBar != flags.IsUseOperatingSystemTitleBar)
        NotifyPropertyChanged("IsUseOperatingSystemTitleBar");
    if (old.IsChromelessWindowDragRegionAvailable != flags.IsChromelessWindowDragRegionAvailable)
        NotifyPropertyChanged("IsChromelessWindowDragRegionAvailable");
    if (old.IsTitleBarVisible != flags.IsTitleBarVisible)
        NotifyPropertyChanged("IsTitleBarVisible");
}

const std::vector<Data::ColorOption>& WorkspaceViewModel::ColorOptions()
{
    using Data::ColorOption;
    using Shared::Types::Color::ColorComponents;
    static const std::vector<ColorOption> options = [] {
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

DisplayedDocumentState WorkspaceViewModel::DocumentState() const
{
    if (!_documentHost)
        return DisplayedDocumentState::NoDocument;
    if (!_contextDoc)
        return DisplayedDocumentState::HostWithoutDocument;
    if (_isAccessDenied)
        return DisplayedDocumentState::AccessDenied;
    return _documentVM ? DisplayedDocumentState::Ready : DisplayedDocumentState::DocumentAttached;
}

QString WorkspaceViewModel::DocumentHostName() const
{
    return _documentHost ? _documentHost->DisplayName() : QString();
}

int WorkspaceViewModel::DocumentHostIndex() const
{
    return _documentHost ? Tabs()->IndexOf(_documentHost) : -1;
}

QString WorkspaceViewModel::DocumentHostId() const
{
    return _documentHost ? _documentHost->DocId().toString(QUuid::WithoutBraces) : QString();
}

void WorkspaceViewModel::SetActiveDocumentPageCount(int32_t value)
{
    if (SetProperty(_pageCount, std::max<int32_t>(0, value), "ActiveDocumentPageCount"))
        NotifyPropertyChanged("IsPageIndicatorEnabled");
    SynchroniseNavigationControls();
}

WorkspaceViewModel::PageArrows WorkspaceViewModel::ComputePageArrows(Shared::Document::Enumerations::DocLayoutMode layout,
                                                                     int32_t activePage, int32_t pageCount)
{
    using Shared::Document::Enumerations::DocLayoutMode;
    switch (layout) {
    case DocLayoutMode::Single:
    case DocLayoutMode::Cover:
        return {activePage < pageCount, activePage > 1};
    case DocLayoutMode::Double:
        return {activePage < pageCount - 1, activePage > 2};
    default:
        return {};
    }
}

void WorkspaceViewModel::SetDocumentLayoutMode(Shared::Document::Enumerations::DocLayoutMode layout)
{
    _layoutMode = layout;
    SynchroniseNavigationControls();
}

void WorkspaceViewModel::SynchroniseNavigationControls()
{
    const PageArrows arrows =
        _documentModel ? ComputePageArrows(_layoutMode, _activePageNumber, _pageCount) : PageArrows{};
    const PageArrows old = _pageArrows;
    _pageArrows = arrows;
    if (old.Next != arrows.Next)
        NotifyPropertyChanged("IsVisibleDocumentNavigationNext");
    if (old.Previous != arrows.Previous)
        NotifyPropertyChanged("IsVisibleDocumentNavigationPrevious");
}

void WorkspaceViewModel::SetActiveDocumentActivePageNumber(int32_t value)
{
    // The indicator lets the user type any number.
    if (_pageCount <= 0)
        return;
    const int32_t page = std::clamp<int32_t>(value, 1, _pageCount);
    if (SetProperty(_activePageNumber, page, "ActiveDocumentActivePageNumber")) {
        _services.DocumentHostDisplay->SetActivePageNumber(page, false);
        SynchroniseNavigationControls();
    }
    else if (page != value)
        NotifyPropertyChanged("ActiveDocumentActivePageNumber");
}

void WorkspaceViewModel::SetViewerScale(double value)
{
    if (std::abs(value - _viewerScale) <= ViewerScaleTolerance && !std::isnan(value))
        return;
    if (SetProperty(_viewerScale, value, "ViewerScale") && _documentVM)
        _documentVM->SetScale(value);
}

void WorkspaceViewModel::DoUndo()
{
    if (_documentVM && _documentVM->CanUndo())
        FireAndForget(_documentVM->Undo(), QStringLiteral("Unable to undo"));
}

void WorkspaceViewModel::DoRedo()
{
    if (_documentVM && _documentVM->CanRedo())
        FireAndForget(_documentVM->Redo(), QStringLiteral("Unable to redo"));
}

DocumentHostNotFoundException::DocumentHostNotFoundException(QUuid docId)
    : Shared::Diagnostics::Exception(QStringLiteral("No open document has the id %1.").arg(docId.toString(QUuid::WithoutBraces))),
      _docId(docId)
{
}

void WorkspaceViewModel::SetCommandServices(WorkspaceCommandServices services)
{
    _commandServices = std::move(services);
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
    SynchroniseVirtualShiftKeyVisible();
    SynchroniseIsSnappingEnabled();
    SynchroniseIsUtilityDisplayLocationOnUtilityBar();
    // The tool selector and edit mode follow these services too.
    ConnectWindowState();
}

void WorkspaceViewModel::SynchroniseIsSnappingEnabled()
{
    const auto& canvas = _commandServices.CanvasModel;
    SetProperty(_isSnappingEnabled, canvas && canvas->IsSnappingEnabled(), "IsSnappingEnabled");
}

void WorkspaceViewModel::SynchroniseIsUtilityDisplayLocationOnUtilityBar()
{
    const auto& chrome = _commandServices.ChromeState;
    SetProperty(_isUtilityDisplayLocationOnUtilityBar,
                chrome && chrome->UtilityDisplayLocation() == Enumerations::UtilityFeaturesDisplayLocation::UtilityBar,
                "IsUtilityDisplayLocationOnUtilityBar");
}

void WorkspaceViewModel::DoShowUtilityBar()
{
    if (const auto& chrome = _commandServices.ChromeState)
        chrome->SetUtilityDisplayLocation(Enumerations::UtilityFeaturesDisplayLocation::UtilityBar);
}

bool WorkspaceViewModel::IsZoomDisplayed() const
{
    const auto& settings = _commandServices.Settings;
    return !settings || settings->Get(AppData::Settings::Keys::DisplayZoom);
}

bool WorkspaceViewModel::IsNavigationHistoryEnabled() const
{
    const auto& settings = _commandServices.Settings;
    return !settings || settings->Get(AppData::Settings::Keys::DisplayNavigationHistory);
}

bool WorkspaceViewModel::IsPageIndicatorEnabled() const
{
    const auto& settings = _commandServices.Settings;
    return _pageCount > 0 && (!settings || settings->Get(AppData::Settings::Keys::DisplayPageIndicator));
}

void WorkspaceViewModel::DoHistoryBack()
{
    if (_documentVM)
        _documentVM->UndoPageNavigation();
}

void WorkspaceViewModel::DoHistoryForward()
{
    if (_documentVM)
        _documentVM->RedoPageNavigation();
}

void WorkspaceViewModel::SynchroniseVirtualShiftKeyVisible()
{
    const auto& canvas = _commandServices.CanvasModel;
    SetProperty(_isVirtualShiftKeyVisible, canvas && canvas->IsVirtualShiftKeyVisible(), "IsVirtualShiftKeyVisible");
}

void WorkspaceViewModel::SetIsVirtualShiftKeyPressed(bool value)
{
    if (!SetProperty(_isVirtualShiftKeyPressed, value, "IsVirtualShiftKeyPressed"))
        return;
    if (const auto& canvas = _commandServices.CanvasModel)
        canvas->SetIsVirtualShiftKeyPressed(value);
}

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

void WorkspaceViewModel::TrackDocumentEvent(const QString& action)
{
    if (_commandServices.Analytics)
        _commandServices.Analytics->TrackEvent(Enumerations::AnalyticsCategory::Document, action, std::nullopt);
}

void WorkspaceViewModel::TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<SaveAsOptions> options)
{
    if (!_commandServices.Campaign)
        return;
    std::optional<Services::CampaignSaveOptions> reported;
    if (options)
        reported = Services::CampaignSaveOptions{options->IsOptimized, options->IsAnnotatedPagesOnly};
    _commandServices.Campaign->TrackSaveEvent(saveEvent, reported);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::Save(QUuid docId)
{
    if (auto running = _savesInFlight.find(docId); running != _savesInFlight.end() && !running->IsCompleted())
        return running.value();
    auto task = SaveWorker(docId);
    if (!task.IsCompleted())
        _savesInFlight.insert(docId, task);
    return task;
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveWorker(QUuid docId)
{
    auto self = shared_from_this();
    bool saved = false;
    try {
        auto asking = _services.Workspace->IsDocumentSaveAllowed();
        if (co_await std::move(asking)) {
            // An undo or redo still running belongs in what is saved.
            if (auto documentVM = _documentVM; documentVM && documentVM->GetDocId() == docId) {
                auto steps = documentVM->WaitForEditorSteps();
                co_await std::move(steps);
            }
            auto saving = _services.DocumentSave->SaveDocument(LoadedHost(docId));
            saved = co_await std::move(saving);
            if (saved)
                TrackSaveEvent(Enumerations::CampaignSaveEvent::Save, std::nullopt);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Save"));
        saved = false;
    }
    _savesInFlight.remove(docId);
    co_return saved;
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveDisplayedDocument()
{
    if (!_documentHost || !_documentHost->Doc())
        co_return false;
    auto saving = Save(_documentHost->DocId());
    co_return co_await std::move(saving);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAs(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto saving = SaveAsWorker(docId, false);
        co_return co_await std::move(saving);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to SaveAs the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAsAdvanced(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto saving = SaveAsWorker(docId, true);
        co_return co_await std::move(saving);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        // The dialog went away with its window: the user saved nothing.
        co_return false;
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to SaveAsAdvanced the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAsWorker(QUuid docId, bool advanced)
{
    auto self = shared_from_this();
    auto asking = _services.Workspace->IsDocumentSaveAllowed();
    if (!co_await std::move(asking))
        co_return false;
    // A document unknown from the start is a caller's fault.
    LoadedHost(docId);
    SaveAsOptions options;
    options.IsOptimized = true;
    if (advanced) {
        if (!_commandServices.LegacyModals)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The legacy modal service is not set."));
        auto dialog = std::make_shared<Modals::SaveAdvancedViewModel>();
        _commandServices.LegacyModals->Enqueue(dialog);
        auto answering = dialog->Answer();
        if (!co_await std::move(answering))
            co_return false;
        options.IsOptimized = dialog->IsOptimized();
        options.IsAnnotatedPagesOnly = dialog->IsAnnotatedPagesOnly();
    }
    // The tab may have closed while the dialog was open: nothing to save.
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    if (!host)
        co_return false;
    auto saving = _services.DocumentSave->SaveDocumentAs(std::move(host), options);
    if (!co_await std::move(saving))
        co_return false;
    TrackDocumentEvent(QStringLiteral("Save As Document"));
    if (advanced)
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAsAdvanced, options);
    else
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAs, std::nullopt);
    co_return true;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::SaveAndCloseDocument(QUuid docId)
{
    auto self = shared_from_this();
    auto asking = _services.Workspace->IsDocumentSaveAllowed();
    if (!co_await std::move(asking))
        co_return;
    auto host = LoadedHost(docId);
    if (!host->Doc())
        co_return;
    auto saving = _services.DocumentSave->SaveDocument(host);
    if (!co_await std::move(saving))
        co_return;
    auto closing = DoCloseDocumentHostWithoutSavePromptTask(std::move(host));
    co_await std::move(closing);
}

void WorkspaceViewModel::SetSaveEnabled(bool value)
{
    if (_isSaveEnabled == value)
        return;
    _isSaveEnabled = value;
    CommandSave.Refresh();
}

void WorkspaceViewModel::SetSaveAsEnabled(bool value)
{
    if (_isSaveAsEnabled == value)
        return;
    _isSaveAsEnabled = value;
    CommandSaveAs.Refresh();
}

void WorkspaceViewModel::OnSave()
{
    SetSaveEnabled(false);
    try {
        const auto doc = _contextDoc;
        if (doc && !doc->IsCorrupt() && !doc->IsOnline())
            FireAndForget(Save(doc->DocId()), QStringLiteral("Unable to save"));
    } catch (...) {
        SetSaveEnabled(true);
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceVM - OnSave() failed to execute."));
        return;
    }
    SetSaveEnabled(true);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnSaveAs()
{
    auto self = shared_from_this();
    SetSaveAsEnabled(false);
    try {
        const auto doc = _contextDoc;
        if (doc && !doc->IsCorrupt()) {
            auto saving = SaveAs(doc->DocId());
            co_await std::move(saving);
        }
    } catch (...) {
        SetSaveAsEnabled(true);
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceVM - OnSaveAs() failed to execute."));
        co_return;
    }
    SetSaveAsEnabled(true);
}

void WorkspaceViewModel::DoSaveDocumentHost(HostPtr documentHost)
{
    DoLightDismiss();
    if (documentHost)
        FireAndForget(Save(documentHost->DocId()), QStringLiteral("Unable to save"));
}

void WorkspaceViewModel::DoSaveDocumentHosts(QList<HostPtr> documentHosts)
{
    for (auto& host : documentHosts)
        DoSaveDocumentHost(std::move(host));
}

void WorkspaceViewModel::SaveDocumentHost(HostPtr documentHost)
{
    if (documentHost)
        FireAndForget(Save(documentHost->DocId()), QStringLiteral("Unable to save"));
}

// Annotations of a whole document

namespace {

using Shared::Types::Async::SharedTask;

// Document work off the UI thread; the awaiting flow continues where it was.
SharedTask<void> RunOnPool(std::function<void()> work)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    work();
}

} // namespace

std::shared_ptr<WorkspaceViewModel::ContextDoc> WorkspaceViewModel::LoadedDoc(QUuid docId) const
{
    auto doc = LoadedHost(docId)->Doc();
    if (!doc)
        throw DocumentHostNotFoundException(docId);
    return doc;
}

std::shared_ptr<WorkspaceViewModel::ContextDoc> WorkspaceViewModel::StillLoadedDoc(QUuid docId) const
{
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    return host ? host->Doc() : nullptr;
}

QString WorkspaceViewModel::Localize(const QString& key) const
{
    if (!_commandServices.Localization)
        return key;
    return _commandServices.Localization->LocalizeByKeyOrDefault(key, {});
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ImportXfdf(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto importing = ImportXfdfWorker(docId);
        co_await std::move(importing);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to ImportXfdf into the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ImportXfdfWorker(QUuid docId)
{
    auto self = shared_from_this();
    LoadedDoc(docId);
    auto picking = _services.FileSystem->BrowseForFile({QStringLiteral(".xfdf")});
    auto file = co_await std::move(picking);
    if (!file)
        co_return;
    auto doc = StillLoadedDoc(docId);
    if (!doc)
        co_return;
    auto sizing = file->GetSize();
    const std::uint64_t size = co_await std::move(sizing);
    if (size > MaxXfdfFileBytes)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The XFDF file is too large."),
                                                     QStringLiteral("file"));
    auto reading = file->ReadText();
    QString text = co_await std::move(reading);
    auto importing = RunOnPool([doc, text = std::move(text)] { doc->DataEditor().ImportXfdf(text); });
    co_await std::move(importing);
    TrackDocumentEvent(QStringLiteral("Import XFDF"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ExportXfdf(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto exporting = ExportXfdfWorker(docId);
        co_await std::move(exporting);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to ExportXfdf from the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::FlattenAnnots(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto flattening = FlattenAnnotsWorker(docId);
        co_await std::move(flattening);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to flatten annotations on the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::FlattenAnnotsWorker(QUuid docId)
{
    auto self = shared_from_this();
    auto doc = LoadedDoc(docId);
    if (doc->DataEditor().IsReadOnly())
        co_return;
    if (!_commandServices.Dialogs)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The dialog service is not set."));
    auto asking = _commandServices.Dialogs->ShowYesNoConfirmation(Localize(QStringLiteral("DoYouWantToFlattenAllAnnotations")),
                                                                 Localize(QStringLiteral("FlattenAnnotationsWarning")));
    if (!co_await std::move(asking))
        co_return;
    doc = StillLoadedDoc(docId);
    if (!doc)
        co_return;
    const bool flattenFormFields =
        _commandServices.Settings && _commandServices.Settings->Get(AppData::Settings::Keys::FlattenFormFields);
    auto flattening = RunOnPool([doc, flattenFormFields] { doc->DataEditor().FlattenAnnotations(flattenFormFields); });
    co_await std::move(flattening);
    TrackDocumentEvent(QStringLiteral("Flatten Document Annotations"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ClearAnnots(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto clearing = ClearAnnotsWorker(docId);
        co_await std::move(clearing);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to clear annotations on the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ClearAnnotsWorker(QUuid docId)
{
    auto self = shared_from_this();
    // A read-only document would refuse the change: it is not offered.
    if (LoadedDoc(docId)->DataEditor().IsReadOnly())
        co_return;
    if (!_commandServices.Dialogs)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The dialog service is not set."));
    auto asking = _commandServices.Dialogs->Show2ButtonConfirmation(
        Localize(QStringLiteral("AreYouSureYouWantToClearAllAnnotations")),
        Localize(QStringLiteral("AnnotationsWillNoLongerExistOnThisDocument")), Localize(QStringLiteral("ClearAll")),
        Localize(QStringLiteral("Cancel")));
    if (!co_await std::move(asking))
        co_return;
    auto doc = StillLoadedDoc(docId);
    if (!doc)
        co_return;
    const std::uint32_t pageCount = doc->PageCount().Value();
    // No pages, nothing to clear (the range would run backwards).
    if (pageCount == 0)
        co_return;
    auto clearing = RunOnPool([doc, pageCount] {
        doc->DataEditor().ClearAnnotations(Shared::Types::Numerics::Range<std::uint32_t>(1, pageCount));
    });
    co_await std::move(clearing);
    TrackDocumentEvent(QStringLiteral("Clear Document Annotations"));
}

// The keys' tool and canvas behaviours

std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> WorkspaceViewModel::PanTool() const
{
    if (!_commandServices.ToolsState)
        return nullptr;
    for (const auto& tool : _commandServices.ToolsState->StaticTools()) {
        if (tool && tool->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::Pan)
            return tool;
    }
    return nullptr;
}

void WorkspaceViewModel::SetSpacePanMode(bool value)
{
    if (_commandServices.AppModelUI)
        _commandServices.AppModelUI->SetIsToolbarSpacePanModeActive(value);
}

namespace {

bool IsPan(const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& tool)
{
    return tool && tool->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::Pan;
}

} // namespace

void WorkspaceViewModel::DoTogglePanTool()
{
    const auto& canvas = _commandServices.CanvasModel;
    if (!canvas)
        return;
    SetSpacePanMode(true);
    if (IsPan(canvas->CurrentTool())) {
        canvas->SetCurrentTool(canvas->PreviousTool());
    } else if (auto pan = PanTool()) {
        canvas->SetCurrentTool(std::move(pan));
    }
    SetSpacePanMode(false);
}

void WorkspaceViewModel::DoHoldingPanTool()
{
    const auto& canvas = _commandServices.CanvasModel;
    if (!canvas)
        return;
    const auto current = canvas->CurrentTool();
    SetSpacePanMode(true);
    // Key repeat while held.
    if (_isHoldingDown)
        return;
    if (IsPan(current)) {
        _isPanToolSelectedOnHold = true;
    } else {
        _isPanToolSelectedOnHold = false;
        if (auto pan = PanTool())
            canvas->SetCurrentTool(std::move(pan));
    }
    _isHoldingDown = true;
}

void WorkspaceViewModel::DoReleasePanTool()
{
    const auto& canvas = _commandServices.CanvasModel;
    // A release whose hold never came (the key went down elsewhere) must not
    // change the user's tool.
    if (!canvas || !_isHoldingDown)
        return;
    if (!_isPanToolSelectedOnHold)
        canvas->SetCurrentTool(canvas->PreviousTool());
    _isHoldingDown = false;
    SetSpacePanMode(false);
}

void WorkspaceViewModel::DoToggleSnapping()
{
    if (const auto& canvas = _commandServices.CanvasModel)
        canvas->SetIsSnappingEnabled(!canvas->IsSnappingEnabled());
}

void WorkspaceViewModel::DoSetEditModeOnPageIndicator()
{
    if (const auto& canvas = _commandServices.CanvasModel)
        canvas->SetActiveEditMode(Shared::Canvas::Model::UI::State::EditMode::PageIndicator);
}

void WorkspaceViewModel::DoToggleToolbar()
{
    DoLightDismiss();
    const auto& ui = _commandServices.AppModelUI;
    if (!ui)
        return;
    using Enumerations::ToolSelectorType;
    ToolSelectorType next = ToolSelectorType::Toolbar;
    switch (ui->ActiveToolSelector()) {
    case ToolSelectorType::RadialMenu:
        next = ToolSelectorType::RadialMenuAndToolbar;
        break;
    case ToolSelectorType::RadialMenuAndToolbar:
        next = ToolSelectorType::RadialMenu;
        break;
    case ToolSelectorType::Toolbar:
        next = ToolSelectorType::None;
        break;
    case ToolSelectorType::None:
        next = ToolSelectorType::Toolbar;
        break;
    }
    ui->SetActiveToolSelector(next);
}

// Print and share

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::ShowPrintDialog(QUuid docId)
{
    auto self = shared_from_this();
    try {
        LoadedDoc(docId);
        if (!_commandServices.LegacyModals)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The legacy modal service is not set."));
        auto dialog = std::make_shared<Modals::PrintAdvancedViewModel>();
        // Print stays disabled until the form is answered or cancelled.
        struct PrintFormOpen
        {
            explicit PrintFormOpen(WorkspaceViewModel& vm) : ViewModel(vm) { ViewModel.SetIsPrintFormOpen(true); }
            ~PrintFormOpen() { ViewModel.SetIsPrintFormOpen(false); }
            WorkspaceViewModel& ViewModel;
        };
        std::optional<PrintFormOpen> open;
        open.emplace(*this);
        _commandServices.LegacyModals->Enqueue(dialog);
        auto answering = dialog->Answer();
        const bool confirmed = co_await std::move(answering);
        open.reset();
        if (!confirmed)
            co_return false;
        // The tab closed while the options were open: nothing to print.
        if (!StillLoadedDoc(docId))
            co_return false;
        auto printing = _services.DocumentsController->Print(docId, dialog->IsAnnotatedPagesOnly());
        if (!co_await std::move(printing))
            co_return false;
        TrackDocumentEvent(QStringLiteral("Print Document"));
        co_return true;
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return false;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("ShowPrintDialog"));
        co_return false;
    }
}

void WorkspaceViewModel::SetIsPrintFormOpen(bool value)
{
    if (_isPrintFormOpen == value)
        return;
    _isPrintFormOpen = value;
    CommandPrint.Refresh();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnPrint()
{
    auto self = shared_from_this();
    const auto doc = _contextDoc;
    if (!doc || doc->IsCorrupt())
        co_return;
    auto printing = ShowPrintDialog(doc->DocId());
    co_await std::move(printing);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ShareDoc(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto sharing = _services.DocumentsController->Share(docId);
        co_await std::move(sharing);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to share the current document"),
                                             std::current_exception());
    }
    TrackDocumentEvent(QStringLiteral("Shared Document"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoShowShare()
{
    auto self = shared_from_this();
    const auto doc = _contextDoc;
    if (!doc)
        co_return;
    auto sharing = ShareDoc(doc->DocId());
    co_await std::move(sharing);
}

WorkspaceViewModel::SharedTask<Shared::Foundation::LightweightBitmap> WorkspaceViewModel::GetDocumentAsBitmap()
{
    if (!_getDocumentAsBitmap)
        throw Shared::Diagnostics::ArgumentException(
            QStringLiteral("GetDocumentAsBitmapCallback must be set before method is called."));
    auto callback = _getDocumentAsBitmap;
    auto rendering = callback();
    co_return co_await std::move(rendering);
}

// The view model already has this scale: it is not handed back.
void WorkspaceViewModel::ScaleChanged(double scale)
{
    if (std::isnan(scale) || std::abs(scale - _viewerScale) <= ViewerScaleTolerance)
        return;
    SetProperty(_viewerScale, scale, "ViewerScale");
    if (_operationsItem)
        _operationsItem->SetViewerScale(scale);
}

void WorkspaceViewModel::ZoomLockChanged(bool isLocked) { SetProperty(_isZoomLocked, isLocked, "IsZoomLocked"); }

void WorkspaceViewModel::PageNavigationDetailsChanged(bool canMoveBack, bool canMoveForward)
{
    if (SetProperty(_canMovePageBack, canMoveBack, "CanMovePageBack"))
        CommandPageHistoryBack.Refresh();
    if (SetProperty(_canMovePageForward, canMoveForward, "CanMovePageForward"))
        CommandPageHistoryForward.Refresh();
}

const std::shared_ptr<AppData::Window::AppModelWindow::DocumentHostCollection>& WorkspaceViewModel::Tabs() const
{
    return _services.Window->DocumentHosts();
}

// Following the displayed tab

void WorkspaceViewModel::SynchroniseActiveDocumentHost()
{
    auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_services.DocumentHostDisplay->DocumentHost());
    if (host == _documentHost)
        return;
    ++_generation;
    _hostConnections.clear();
    _documentHost = std::move(host);
    if (_documentHost) {
        _hostConnections.push_back(Notifier(*_documentHost).PropertyChanged.Subscribe([this](const QString& name) {
            // A host may report from the flow that loaded its document.
            _services.UIThread->Invoke([weak = weak_from_this(), name] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (name.isEmpty() || name == u"Doc")
                    self->SynchroniseActiveContextDoc();
                if (name.isEmpty() || name == u"DocumentModel")
                    self->SynchroniseActiveDocumentModel();
                if (name.isEmpty() || name == u"DisplayName")
                    self->NotifyPropertyChanged("DocumentHostName");
                if (name.isEmpty() || name == u"OperationManager")
                    self->SynchroniseOperationManager();
            }, false);
        }));
    }
    NotifyPropertyChanged("DocumentHost", {"DocumentHostName", "DocumentHostId", "DocumentHostIndex"});
    SynchroniseStatusViewModels();
    SynchroniseDocumentHostIsLoading();
    SynchroniseActiveContextDoc();
    SynchroniseActiveDocumentModel();
}

void WorkspaceViewModel::SynchroniseActiveContextDoc()
{
    auto doc = _documentHost ? _documentHost->Doc() : nullptr;
    if (doc == _contextDoc && doc)
        return;
    if (_contextDoc)
        DetachContextDoc();
    ++_generation;
    _contextDoc = doc;
    {
        std::lock_guard lock(_shownDocument->Mutex);
        _shownDocument->UniqueDocId = doc ? std::optional<QUuid>(doc->UniqueDocId()) : std::nullopt;
    }
    if (!doc) {
        SynchroniseIsVisibleDocumentViewAccessDenied();
        NotifyPropertyChanged("DocumentState");
        return;
    }
    SubscribePageManagerSources(doc);
    SubscribeMainMenuSources(doc);
    auto loaded = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(doc->DocId());
    if (!loaded) {
        NotifyPropertyChanged("DocumentState");
        return;
    }
    FireAndForget(loaded->Initialise(), QStringLiteral("Unable to initialise the document host"));
    SynchroniseIsVisibleDocumentViewAccessDenied();
    if (doc->HasAccess())
        ShowAccessibleContextDoc(doc);
    else
        ShowContextDocWhenAccessible(doc);
    NotifyPropertyChanged("DocumentState");
}

void WorkspaceViewModel::ShowAccessibleContextDoc(const std::shared_ptr<ContextDoc>& doc)
{
    doc->SetLastAccessed(QDateTime::currentDateTimeUtc());
    FireAndForget(AttachContextDoc(doc, _generation), QStringLiteral("Unable to attach the document"));
    if (_commandServices.AppModelUI)
        _commandServices.AppModelUI->SetIsToolbarEnabled(doc->AreToolsEnabled());
    if (_selectedDocumentCache)
        FireAndForget(SaveSelectedDocAsync(_selectedDocumentCache, _selectedDocumentSaves, _shownDocument),
                      QStringLiteral("Unable to save the selected document"));
}

// A cloud document's access follows the user's document list, which a link
// just taken may not name yet: the document shows once access comes.
void WorkspaceViewModel::ShowContextDocWhenAccessible(const std::shared_ptr<ContextDoc>& doc)
{
    _accessConnection = Notifier(*doc).PropertyChanged.Subscribe(
        [weak = weak_from_this(), weakDoc = std::weak_ptr<ContextDoc>(doc)](const QString& name) {
            if (!name.isEmpty() && name != u"HasAccess")
                return;
            const auto self = weak.lock();
            if (!self)
                return;
            self->_services.UIThread->Invoke([weak, weakDoc] {
                const auto inner = weak.lock();
                const auto doc = weakDoc.lock();
                if (!inner || !doc || doc != inner->_contextDoc || !inner->_accessConnection.IsConnected() ||
                    !doc->HasAccess())
                    return;
                inner->_accessConnection.Disconnect();
                inner->SynchroniseIsVisibleDocumentViewAccessDenied();
                inner->ShowAccessibleContextDoc(doc);
                inner->NotifyPropertyChanged("DocumentState");
            }, false);
        });
}

void WorkspaceViewModel::DetachContextDoc()
{
    Logger::AsVerbose(QStringLiteral("Detach Document Handlers"))
        .WithProperty(QStringLiteral("DocId"), _contextDoc->DocId().toString())
        .Write();
    _contextDoc.reset();
    _docConnections.clear();
    _accessConnection.Disconnect();
    _pageManagerConnections.clear();
    DropPageManager();
    ClearMainMenuDocument();
    SetDocumentVM(nullptr);
    if (_protractor)
        _protractor->DisableProtractor();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::AttachContextDoc(std::shared_ptr<ContextDoc> doc,
                                                                          std::uint64_t generation)
{
    auto self = shared_from_this();
    Logger::AsVerbose(QStringLiteral("Attach Document Handlers"))
        .WithProperty(QStringLiteral("DocId"), doc->DocId().toString())
        .Write();
    if (_protractor)
        _protractor->EnsureProtractor();
    if (!_documentViewModelFactory)
        co_return;
    auto viewModel = _documentViewModelFactory(doc);
    if (!viewModel)
        co_return;
    try {
        co_await viewModel->Initialize();
    } catch (...) {
        viewModel->Dispose();
        throw;
    }
    // A switch meanwhile (A, B, A included) made this view model stale.
    if (generation != _generation || doc != _contextDoc || IsDisposed()) {
        viewModel->Dispose();
        co_return;
    }
    SetDocumentVM(viewModel);
    ShowReadOnlyNoticeIfNeeded(*doc, *viewModel);
    _docConnections.clear();
    _docConnections.push_back(SubscribeDocumentData(*doc));
    _docConnections.push_back(Notifier(*doc).PropertyChanged.Subscribe([weak = weak_from_this()](const QString& name) {
        if (!name.isEmpty() && name != u"HasAccess" && name != u"IsOnline" && name != u"IsMigrating" &&
            name != u"AreToolsEnabled")
            return;
        if (auto that = weak.lock()) {
            that->_services.UIThread->Invoke([weak, name] {
                auto inner = weak.lock();
                if (!inner)
                    return;
                inner->SynchroniseIsVisibleDocumentViewAccessDenied();
                if ((name.isEmpty() || name == u"AreToolsEnabled") && inner->_contextDoc &&
                    inner->_commandServices.AppModelUI)
                    inner->_commandServices.AppModelUI->SetIsToolbarEnabled(inner->_contextDoc->AreToolsEnabled());
            }, false);
        }
    }));
    ScaleChanged(viewModel->Scale());
}

void WorkspaceViewModel::SetDocumentVM(std::shared_ptr<IDocumentViewModel> value)
{
    if (value == _documentVM)
        return;
    auto old = std::exchange(_documentVM, std::move(value));
    NotifyPropertyChanged("DocumentVM", {"IsDocumentReady", "DocumentState"});
    if (old)
        old->Dispose();
}

void WorkspaceViewModel::SynchroniseDocumentHostIsLoading()
{
    const bool loading = _documentHost && _loadingHosts.contains(_documentHost.get());
    SetProperty(_isDocumentHostLoading, loading, "IsDocumentHostLoading");
}

namespace {

Shared::Types::Async::SharedTask<void> NothingToRefresh()
{
    co_return;
}

} // namespace

void WorkspaceViewModel::MakeStatusViewModels()
{
    // Closing from a status view closes the displayed tab without a prompt.
    auto closeActive = [weak = weak_from_this()] {
        auto self = weak.lock();
        if (self && self->_documentHost)
            FireAndForget(self->DoCloseDocumentHostWithoutSavePromptTask(self->_documentHost),
                          QStringLiteral("Unable to close the document"));
    };
    _statusViewModels.Loading = std::make_shared<LoadingViewModel>();
    _statusViewModels.Converting = std::make_shared<ConvertingViewModel>(_services.UIThread);
    // Its sign-in comes with the window's services.
    _statusViewModels.Unavailable = std::make_shared<UnavailableViewModel>(nullptr, closeActive);
    // Its refresh fetches the shown tab again; a workspace gone refreshes nothing.
    _statusViewModels.AccessDenied = std::make_shared<AccessDeniedViewModel>(
        [weak = weak_from_this()] {
            auto self = weak.lock();
            return self ? self->DoRefreshCurrentTab() : NothingToRefresh();
        },
        closeActive);
    if (_commandServices.Navigation)
        _statusViewModels.Migrating =
            std::make_shared<DocumentMigratingViewModel>(_commandServices.Navigation, closeActive, _commandServices.HelpHost);
    _convertingConnection = Notifier(*_statusViewModels.Converting).PropertyChanged.Subscribe(
        [weak = weak_from_this()](const QString& name) {
        if (!name.isEmpty() && name != u"IsVisible")
            return;
        if (auto self = weak.lock())
            self->SynchroniseIsVisibleDocumentViewConvertingDocument();
    });
    SynchroniseIsVisibleDocumentViewConvertingDocument();
    _statusViewModels.Operation = std::make_shared<ActiveDocumentOperationManagerViewModel>(
        _services.UIThread, [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self)
                return;
            if (auto host = std::dynamic_pointer_cast<Services::DocumentHost>(self->_documentHost))
                host->ClearOperationManager();
        });
    SynchroniseStatusViewModels();
}

void WorkspaceViewModel::SynchroniseStatusViewModels()
{
    if (_statusViewModels.Loading)
        _statusViewModels.Loading->SetDocumentHost(_documentHost);
    if (_statusViewModels.Converting)
        _statusViewModels.Converting->SetDocumentHost(_documentHost);
    SynchroniseOperationManager();
}

void WorkspaceViewModel::SynchroniseOperationManager()
{
    const auto host = std::dynamic_pointer_cast<Services::DocumentHost>(_documentHost);
    auto manager = host ? host->OperationManager() : nullptr;
    const bool visible = manager != nullptr;
    // One handler, on the manager shown; a new manager takes it over.
    if (manager != _shownOperationManager) {
        _operationManagerConnection.Disconnect();
        _shownOperationManager = manager;
        if (manager) {
            _operationManagerConnection = manager->PropertyChanged.Subscribe(
                [weak = weak_from_this(), ui = _services.UIThread](const QString& name) {
                ui->Invoke([weak, name] {
                    if (auto self = weak.lock())
                        self->OnOperationManagerPropertyChanged(name);
                }, false);
            });
        }
    }
    if (_statusViewModels.Operation)
        _statusViewModels.Operation->SetOperationManager(std::move(manager));
    SetProperty(_isOperationVisible, visible, "IsVisibleDocumentOperationManager");
}

void WorkspaceViewModel::SynchroniseIsVisibleDocumentViewAccessDenied()
{
    const bool denied = _contextDoc && !_contextDoc->HasAccess();
    if (SetProperty(_isAccessDenied, denied, "IsVisibleDocumentViewAccessDenied"))
        NotifyPropertyChanged("DocumentState");
    SynchroniseDocumentStatusFlags();
}

void WorkspaceViewModel::SynchroniseActiveDocumentModel()
{
    _modelConnections.clear();
    _documentModel = _documentHost ? _documentHost->DocumentModel() : nullptr;
    if (!_documentModel) {
        SynchroniseNavigationControls();
        return;
    }
    _modelConnections.push_back(_documentModel->PropertyChanged.Subscribe([weak = weak_from_this()](QString name) {
        if (!name.isEmpty() && name != u"PageCount")
            return;
        // The model reports from the thread that changed it.
        if (auto self = weak.lock()) {
            self->_services.UIThread->Invoke([weak] {
                if (auto inner = weak.lock(); inner && inner->_documentModel)
                    inner->SetActiveDocumentPageCount(inner->_documentModel->PageCount());
            }, false);
        }
    }));
    SetActiveDocumentPageCount(_documentModel->PageCount());
    SynchroniseActiveDocumentActivePageNumber();
}

// Not written back to the display: the value came from it.
void WorkspaceViewModel::SynchroniseActiveDocumentActivePageNumber()
{
    const int32_t page = _services.DocumentHostDisplay->ActivePageNumber();
    if (page >= 1 &&
        SetProperty(_activePageNumber, std::min(page, std::max<int32_t>(1, _pageCount)), "ActiveDocumentActivePageNumber"))
        SynchroniseNavigationControls();
}

void WorkspaceViewModel::SynchroniseWorkspaceFlags()
{
    const bool dashboard = _services.Workspace->IsDashboardActive();
    const bool builder = _services.Workspace->IsDocBuilderActive();
    const bool changedDashboard = SetProperty(_isDashboardActive, dashboard, "IsDashboardActive");
    const bool changedBuilder = SetProperty(_isDocBuilderActive, builder, "IsDocBuilderActive");
    if (changedDashboard || changedBuilder)
        NotifyPropertyChanged("IsChromeExpanderVisible");
}

void WorkspaceViewModel::SetLoading(const HostPtr& host, bool loading)
{
    if (loading)
        _loadingHosts.insert(host.get());
    else
        _loadingHosts.remove(host.get());
    SynchroniseDocumentHostIsLoading();
}

void WorkspaceViewModel::SynchroniseTabNames()
{
    _tabConnections.clear();
    QStringList names;
    for (const auto& host : *Tabs()) {
        names << (host ? host->DisplayName() : QString());
        if (!host)
            continue;
        // A tab's name follows its document once that is loaded.
        _tabConnections.push_back(Notifier(*host).PropertyChanged.Subscribe([weak = weak_from_this()](const QString& name) {
            if (!name.isEmpty() && name != u"DisplayName" && name != u"Doc")
                return;
            if (auto self = weak.lock()) {
                self->_services.UIThread->Invoke([weak] {
                    if (auto inner = weak.lock())
                        inner->SynchroniseTabNames();
                }, false);
            }
        }));
    }
    SetProperty(_tabNames, names, "TabNames");
}

void WorkspaceViewModel::RefreshCommands()
{
    CommandCloseAllDocuments.Refresh();
}

std::shared_ptr<WorkspaceViewModel::ContextDoc> WorkspaceViewModel::GetContextDocFromDocId(QUuid docId) const
{
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    if (!host || !host->Doc()) {
        Logger::AsWarning(QStringLiteral("Could not find context doc from docId"))
            .WithProperty(QStringLiteral("docId"), docId.toString())
            .Write();
        return nullptr;
    }
    return host->Doc();
}

// Tabs

void WorkspaceViewModel::DoSelectNextDocumentHostWithWrap()
{
    _services.Workspace->SelectNextDocumentHostWithWrap();
}

void WorkspaceViewModel::DoSelectPreviousDocumentHostWithWrap()
{
    _services.Workspace->SelectPreviousDocumentHostWithWrap();
}

void WorkspaceViewModel::SelectTab(int index)
{
    if (auto host = TabAt(index))
        _services.Workspace->SetDocumentHostById(host->DocId());
}

bool WorkspaceViewModel::CanAcceptTabMove(const Chrome::TabMoveDetails& details) const
{
    return Chrome::TabMove::CanAccept(&details, *_services.DocumentHosts);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::MoveDocumentHost(std::shared_ptr<Chrome::TabMoveDetails> details)
{
    return Chrome::TabMove::Move(std::move(details), _services.Workspace, _services.DocumentHosts);
}

WorkspaceViewModel::HostPtr WorkspaceViewModel::TabAt(int index) const
{
    const auto& tabs = Tabs();
    return index >= 0 && index < tabs->Count() ? tabs->At(index) : nullptr;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseDocument(QUuid docId)
{
    auto self = shared_from_this();
    // Disposing the document waits in a nested event loop, which deletes
    // what was let go before it; the control that asked (a tab's close
    // button, whose tab goes) has to be out of its handler first.
    auto yielding = _services.UIThread->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
    co_await std::move(yielding);
    const QList<HostPtr> hosts = Tabs()->ToList();
    const auto count = hosts.size();
    if (count == 0) {
        Logger::AsWarning(
            QStringLiteral("WorkspaceViewModel.CloseContextDoc() - Attempting to close document when doc count is 0"))
            .Write();
        co_return;
    }
    if (count == 1) {
        _services.Workspace->SetDocumentHostById(std::nullopt);
    } else if (_contextDoc && _contextDoc->DocId() == docId) {
        if (hosts.last()->DocId() == docId)
            _services.Workspace->SetDocumentHostById(hosts.at(count - 2)->DocId());
        else
            DoSelectNextDocumentHostWithWrap();
    }
    const QUuid permit = _services.DocumentsController->GetLicenseToKill(docId);
    // The controller removes the tab; awaited here so that the window's list
    // changes on this, the UI, thread.
    co_await _services.DocumentsController->KillContextDoc(docId, permit);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseDocumentHostWithoutSavePromptTask(HostPtr documentHost)
{
    if (!documentHost)
        co_return;
    auto self = shared_from_this();
    // Closing is not idempotent: a second close of the same tab, while the
    // first runs or after it, records and disposes nothing.
    if (_closingHosts.contains(documentHost.get()) || !Tabs()->Contains(documentHost))
        co_return;
    _closingHosts.insert(documentHost.get());
    std::exception_ptr failure;
    try {
        _services.TabPersistence->AddClosedDocumentHost(Services::ClosedDocumentHostData(
            documentHost->CloudId(), documentHost->UniqueDocId(), documentHost->DisplayName(),
            documentHost->SourceFileAccessToken()));
        co_await DoCloseDocument(documentHost->DocId());
    } catch (...) {
        failure = std::current_exception();
    }
    _closingHosts.remove(documentHost.get());
    if (failure)
        std::rethrow_exception(failure);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed)
{
    if (!documentHost || _closingHosts.contains(documentHost.get()))
        co_return;
    auto self = shared_from_this();
    if (!isSavePromptAllowed || documentHost->IsCloud()) {
        co_await DoCloseDocumentHostWithoutSavePromptTask(documentHost);
        co_return;
    }
    using Shared::Services::Localization::Localizer;
    const bool close = co_await _services.DocumentSave->SaveDocumentWithDiscardPrompt(
        documentHost, Localizer::Localize(QStringLiteral("SaveChangesQuestion")),
        Localizer::Localize(QStringLiteral("SaveChangesQuestionDescription")), Localizer::Localize(QStringLiteral("Save")),
        Localizer::Localize(QStringLiteral("Ignore")), Localizer::Localize(QStringLiteral("Cancel")));
    if (close)
        co_await DoCloseDocumentHostWithoutSavePromptTask(documentHost);
}

Services::IDocumentSaveService::CustomSaveAction WorkspaceViewModel::CloseWithoutPromptAction()
{
    return [weak = weak_from_this()](std::shared_ptr<Services::IDocumentHost> host) {
        auto that = weak.lock();
        return that ? CloseAndAnswer(that, std::move(host)) : CloseAndAnswer(nullptr, nullptr);
    };
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseAndAnswer(std::shared_ptr<WorkspaceViewModel> self,
                                                                        HostPtr host)
{
    if (self)
        co_await self->DoCloseDocumentHostWithoutSavePromptTask(std::move(host));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseDocumentHosts(QList<HostPtr> documentHosts)
{
    auto self = shared_from_this();
    QSet<QUuid> ids;
    for (const auto& host : documentHosts) {
        if (host)
            ids.insert(host->DocId());
    }
    QList<HostPtr> loaded;
    for (const auto& host : _services.DocumentHosts->GetLoadedDocuments()) {
        if (ids.contains(host->DocId()))
            loaded << host;
    }
    // A named action: g++ 12 mishandles closures made inside a co_await.
    const auto action = CloseWithoutPromptAction();
    co_await _services.DocumentSave->SaveDocumentsWithPrompt(loaded, action);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::CloseAllDocs(QList<HostPtr> except)
{
    auto self = shared_from_this();
    QSet<QUuid> kept;
    for (const auto& host : except) {
        if (host)
            kept.insert(host->DocId());
    }
    QList<HostPtr> prompted;
    QSet<QUuid> promptedIds;
    for (const auto& host : _services.DocumentHosts->GetLoadedDocuments()) {
        if (!kept.contains(host->DocId())) {
            prompted << host;
            promptedIds.insert(host->DocId());
        }
    }
    const auto action = CloseWithoutPromptAction();
    const bool goAhead = co_await _services.DocumentSave->SaveDocumentsWithPrompt(prompted, action);
    if (!goAhead)
        co_return false;
    // What is left of the prompted tabs failed to save: those stay. The
    // tabs never prompted for (still loading) close without a record.
    QList<QUuid> remaining;
    for (const auto& host : Tabs()->ToList()) {
        if (host && !kept.contains(host->DocId()) && !promptedIds.contains(host->DocId()))
            remaining << host->DocId();
    }
    for (const QUuid& id : remaining)
        co_await DoCloseDocument(id);
    co_return true;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseActiveDocumentHostWithPrompt()
{
    if (!_documentHost)
        co_return;
    auto self = shared_from_this();
    auto host = _documentHost;
    const bool close = co_await _services.DocumentSave->SaveDocumentWithDiscardPrompt(host);
    if (close && host == _documentHost) {
        co_await DoCloseActiveDocumentHost();
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveWhilstClosingTab, std::nullopt);
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseAllDocsAndReport(QList<HostPtr> except)
{
    auto self = shared_from_this();
    if (co_await CloseAllDocs(std::move(except)))
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveWhilstClosingAllTabs, std::nullopt);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseActiveDocumentHost()
{
    if (!_documentHost)
        co_return;
    auto self = shared_from_this();
    co_await DoCloseDocumentHostWithoutSavePromptTask(_documentHost);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ReopenLastDocumentHost()
{
    auto self = shared_from_this();
    const auto record = _services.TabPersistence->LatestClosedDocumentHost();
    if (!record)
        co_return;
    // Dropped whatever happens next, so repeated reopening walks back.
    _services.TabPersistence->RemoveLastClosedDocumentHost();
    if (record->IsCloud()) {
        Logger::AsWarning(QStringLiteral("Reopening a cloud document is not available"))
            .WithProperty(QStringLiteral("CloudId"), record->CloudId())
            .Write();
        co_return;
    }
    const QString token = record->SourceFileAccessToken();
    auto resolving = _services.FileSystem->GetFile(token);
    auto file = co_await std::move(resolving);
    if (!file)
        co_return;
    auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(file, record->SourceFileAccessToken());
    co_await OpenFile(userFile, true);
}

void WorkspaceViewModel::DoCloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed)
{
    FireAndForget(CloseDocumentHost(std::move(documentHost), isSavePromptAllowed),
                  QStringLiteral("Unable to close the tab"));
}

void WorkspaceViewModel::DoCloseDocumentHosts(QList<HostPtr> documentHosts)
{
    FireAndForget(CloseDocumentHosts(std::move(documentHosts)), QStringLiteral("Unable to close the tabs"));
}

void WorkspaceViewModel::DoCloseAllButThisDocumentHost(HostPtr documentHost)
{
    if (!documentHost)
        return;
    FireAndForget(CloseAllDocsAndReport({std::move(documentHost)}), QStringLiteral("Unable to close the other tabs"));
}

void WorkspaceViewModel::OnCloseAllDocuments()
{
    FireAndForget(CloseAllDocsAndReport({}), QStringLiteral("Unable to close all tabs"));
}

void WorkspaceViewModel::DoCommandCloseDocument()
{
    FireAndForget(CloseActiveDocumentHostWithPrompt(), QStringLiteral("Unable to close the tab"));
}

void WorkspaceViewModel::DoReopenLastDocumentHost()
{
    FireAndForget(ReopenLastDocumentHost(), QStringLiteral("Unable to reopen the closed tab"));
}

void WorkspaceViewModel::DoCreateNewWindow()
{
    FireAndForget(_services.NewWindow->TryCreateNewWindow(), QStringLiteral("Unable to open a new window"));
}

// Files

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFile(std::shared_ptr<UserFile> file, bool select)
{
    Shared::Diagnostics::Guard::IsNotNull(file, "file");
    auto self = shared_from_this();
    // Neither answer pretends the file opened: it waits in the queue.
    if (_services.AppModelApp->IsSelectingDefaultApplication() || !IsActive()) {
        Logger::AsInformation(QStringLiteral("WorkspaceVM.OpenFile() is working with enqueued startup files")).Write();
        _startupQueue.enqueue(file);
        // A file arriving while the default application is chosen ends the choice.
        if (_services.AppModelApp->IsSelectingDefaultApplication() && IsActive())
            FireAndForget(CheckDefaultAppSelection(), QStringLiteral("Unable to check the default application"));
        co_return OpenResponse::Create(ContextResponseType::None);
    }
    const QString path = file->Path();
    if (auto existing = _services.DocumentHostQuery->GetLoadedDocumentBySourceFilePath(path); existing && !path.isEmpty()) {
        _services.DocumentHosts->AddDocumentHostIfUnique(existing);
        if (select)
            _services.Workspace->SetDocumentHostById(existing->DocId());
        co_return OpenResponse(ContextResponseType::Successful, existing->Doc());
    }
    if (!path.isEmpty() && _openingPaths.contains(path)) {
        // A second open of the same file waits for the first and takes its tab.
        const auto pending = _openingPaths.value(path);
        OpenResponse first = co_await pending;
        if (!IsOpened(first.Status()))
            co_return first;
        if (auto existing = _services.DocumentHostQuery->GetLoadedDocumentBySourceFilePath(path)) {
            _services.DocumentHosts->AddDocumentHostIfUnique(existing);
            if (select)
                _services.Workspace->SetDocumentHostById(existing->DocId());
        }
        co_return OpenResponse(ContextResponseType::AlreadyExists, first.Result());
    }
    auto task = OpenFileFlow(file, select);
    if (!path.isEmpty())
        _openingPaths.insert(path, task);
    std::exception_ptr failure;
    OpenResponse response;
    try {
        response = co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!path.isEmpty())
        _openingPaths.remove(path);
    if (failure)
        std::rethrow_exception(failure);
    if (IsOpened(response.Status()) && _commandServices.Campaign) {
        // A bundled sample is told apart by its name alone.
        const bool isSample = _commandServices.Package &&
                              _commandServices.Package->GettingStartedFileNames().contains(file->Name(), Qt::CaseSensitive);
        if (isSample)
            _commandServices.Campaign->TrackSampledDocumentViewedEvent();
        else
            _commandServices.Campaign->TrackLocalDocumentViewedEvent();
    }
    co_return response;
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFileFlow(std::shared_ptr<UserFile> file, bool select)
{
    auto self = shared_from_this();
    auto placeholder = _services.DocumentHosts->CreateWithoutDocument(file->Name(), QString(), nullptr);
    SetLoading(placeholder, true);
    if (select)
        _services.Workspace->SetDocumentHostById(placeholder->DocId());
    OpenResponse response;
    try {
        auto opening = OpenFileWorker(file, QString(), false);
        response = co_await std::move(opening);
    } catch (...) {
        SetLoading(placeholder, false);
        _services.DocumentHosts->RemoveByDocumentId(placeholder->DocId());
        throw;
    }
    SetLoading(placeholder, false);
    auto* host = dynamic_cast<Services::DocumentHost*>(placeholder.get());
    if (IsOpened(response.Status()) && response.Result() && host) {
        // The file may already be a tab of another window: that host wins.
        auto existing = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(response.Result()->DocId());
        if (existing && existing != placeholder) {
            _services.DocumentHosts->RemoveByDocumentId(placeholder->DocId());
            _services.DocumentHosts->AddDocumentHostIfUnique(existing);
            if (select)
                _services.Workspace->SetDocumentHostById(existing->DocId());
        } else {
            host->SetDocument(response.Result());
            if (select)
                _services.Workspace->SetDocumentHostById(placeholder->DocId());
        }
    } else {
        _services.DocumentHosts->RemoveByDocumentId(placeholder->DocId());
    }
    co_return response;
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId)
{
    Shared::Diagnostics::Guard::IsNotNull(file, "file");
    auto self = shared_from_this();
    if (!cloudId.isEmpty()) {
        if (auto existing = _services.DocumentHostQuery->GetLoadedDocumentByCloudId(cloudId))
            co_return OpenResponse(ContextResponseType::Successful, existing->Doc());
    }
    OpenResponse response = co_await OpenFileWorker(file, cloudId, false);
    RecordRecentCloudDocument(response, cloudId);
    co_return response;
}

void WorkspaceViewModel::RecordRecentCloudDocument(const OpenResponse& response, const QString& cloudId) const
{
    const auto documents = _windowServices.Documents;
    const auto cloud = _windowServices.CloudState;
    if (cloudId.isEmpty() || !documents || !cloud || !cloud->IsAvailableOnlineApi() ||
        response.Status() != ContextResponseType::Successful)
        return;
    // The transfer runs on the cloud's network thread; nothing waits for the answer.
    Shared::Types::Async::FireAndForget(documents->AddRecentDocument(cloudId),
                                        QStringLiteral("Unable to record the recent document"));
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFileWorker(std::shared_ptr<UserFile> file, QString cloudId, bool asCopy)
{
    Q_UNUSED(asCopy);
    auto self = shared_from_this();
    Patterns::CodeTimer timer(QStringLiteral("Open file"));
    OpenResponse response = co_await _services.Files->Open(file, cloudId, false);
    Q_UNUSED(self);
    if (_services.Metrics) {
        const auto elapsed = std::chrono::duration_cast<Services::MetricDuration>(timer.Elapsed());
        QString documentType = file ? file->FileType() : QString();
        if (documentType.isEmpty() && file)
            documentType = file->Extension();
        std::uint64_t fileSize = 0;
        try {
            // A file known by its path alone has no storage item to ask.
            if (file && file->File())
                fileSize = co_await file->GetSize();
        } catch (...) {
            // A size the file cannot give is reported as none.
        }
        _services.Metrics->OnDocumentOpen(response.Status(), documentType, elapsed, fileSize);
    }
    co_return response;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OpenFilesBrowser()
{
    auto self = shared_from_this();
    try {
        // Each picked file opens as any other: a tab of its own, or the tab
        // that already shows it. The last one that opened is shown.
        const auto picked = co_await _services.Files->PickFiles();
        HostPtr last;
        for (const auto& file : picked) {
            if (!file)
                continue;
            auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(file);
            const OpenResponse response = co_await OpenFile(userFile, false);
            if (response.Status() == ContextResponseType::Successful && response.Result()) {
                if (auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(response.Result()->DocId()))
                    last = host;
            }
        }
        if (last)
            _services.Workspace->SetDocumentHostById(last->DocId());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceViewModel.OnOpenFilesBrowser()"));
    }
}

void WorkspaceViewModel::OnOpenFilesBrowser()
{
    FireAndForget(OpenFilesBrowser(), QStringLiteral("Unable to open the picked files"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DrainStartupQueue()
{
    auto self = shared_from_this();
    while (!_startupQueue.isEmpty() && IsActive() && !_services.AppModelApp->IsSelectingDefaultApplication()) {
        auto file = _startupQueue.dequeue();
        co_await OpenFile(file, true);
    }
}

// The chrome's delegates

WorkspaceOperations WorkspaceViewModel::Operations()
{
    const auto weak = weak_from_this();
    WorkspaceOperations operations;
#define KV_UNAVAILABLE_OPERATION(type, property, parameter) SetUnavailable(operations.property, #property);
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
    operations.CanUndo = [weak] {
        auto self = weak.lock();
        return self && self->CanUndo();
    };
    operations.CanRedo = [weak] {
        auto self = weak.lock();
        return self && self->CanRedo();
    };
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
    InitialiseWindowState();
    SynchroniseActiveDocumentHost();
    return Shared::Foundation::ActivationSteps::Completed();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnActivate()
{
    if (!_startupQueue.isEmpty()) {
        Logger::AsInformation(QStringLiteral("WorkspaceVM.OnActivate() is dequeueing startup file open commands.")).Write();
        FireAndForget(DrainStartupQueue(), QStringLiteral("Unable to open the queued files"));
    } else if (_dashboardVM && _services.DocumentHosts->GetLoadedDocuments().isEmpty()) {
        // A window started without a file opens on its home screen.
        _services.Workspace->ShowDashboard();
    }
    RefreshCommands();
    if (!_isInSelectionMode)
        SetWorkspaceShortcutContext();
    return Shared::Foundation::ActivationSteps::Completed();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnDeactivate()
{
    auto self = shared_from_this();
    // The documents' pending saves finish before the window lets go; a
    // failure here must not stop the deactivation.
    try {
        if (const auto& shortcuts = _windowServices.Shortcuts)
            shortcuts->RemoveContext(Services::Keyboard::ShortcutKeyContext::Workspace);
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
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnDispose()
{
    ++_generation;
    if (auto dashboard = std::exchange(_dashboardVM, nullptr))
        dashboard->Dispose();
    _hostConnections.clear();
    _docConnections.clear();
    _modelConnections.clear();
    _windowStateConnections.clear();
    _convertingConnection.Disconnect();
    _operationManagerConnection.Disconnect();
    _shownOperationManager.reset();
    _pageManagerConnections.clear();
    DropPageManager();
    DropMainMenu();
    _contextDoc.reset();
    SetDocumentVM(nullptr);
    return Shared::Foundation::ActivationSteps::Completed();
}

const Shared::Foundation::Qml::BindingTable<WorkspaceViewModel>& WorkspaceViewModel::Bindings()
{
    using VM = WorkspaceViewModel;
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
            .Property("IsVisibleDocumentNavigationNext", &VM::IsVisibleDocumentNavigationNext)
            .Property("IsVisibleDocumentNavigationPrevious", &VM::IsVisibleDocumentNavigationPrevious)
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
                        return QVariant(host ? host->DocId().toString(QUuid::WithoutBraces) : QString());
                    }}});
    return table;
}

} // namespace Kestrova::Views::Workspace
