// The workspace's chrome and navigation: the chrome's reveal flags, the
// displayed document's state, the page arrows, undo and redo, the utility
// bar and the virtual shift key; the chrome's bars and actions forwarded to
// their part.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceChromePart.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Views/Screens/TermsAndConditionsView.h"
#include "Kv.App/Views/Screens/TermsAndConditionsViewModel.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>
#include <utility>

namespace Kestrova::Views::Workspace {

using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Shared::Types::Async::FireAndForget;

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

DisplayedDocumentState WorkspaceViewModel::DocumentState() const
{
    if (!DocumentHost())
        return DisplayedDocumentState::NoDocument;
    if (!_contextDoc)
        return DisplayedDocumentState::HostWithoutDocument;
    if (_isAccessDenied)
        return DisplayedDocumentState::AccessDenied;
    return _documentVM ? DisplayedDocumentState::Ready : DisplayedDocumentState::DocumentAttached;
}

QString WorkspaceViewModel::DocumentHostName() const
{
    return DocumentHost() ? DocumentHost()->DisplayName() : QString();
}

int WorkspaceViewModel::DocumentHostIndex() const
{
    return DocumentHost() ? Tabs()->IndexOf(DocumentHost()) : -1;
}

QString WorkspaceViewModel::DocumentHostId() const
{
    return DocumentHost() ? DocumentHost()->DocId().toString(QUuid::WithoutBraces) : QString();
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
    // The previous arrow sits in the side bar's void; the chrome reveals
    // the side bar there only while the arrow shows.
    if (const auto& chrome = _commandServices.ChromeState)
        chrome->SetIsProximityShowVoidAllowedLeftSideBar(arrows.Previous);
}

void WorkspaceViewModel::SetIsVisibleDocumentNavigationNext(bool value)
{
    if (std::exchange(_pageArrows.Next, value) != value)
        NotifyPropertyChanged("IsVisibleDocumentNavigationNext");
}

void WorkspaceViewModel::SetIsVisibleDocumentNavigationPrevious(bool value)
{
    if (std::exchange(_pageArrows.Previous, value) != value)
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

// The chrome: forwarded to its part.

void WorkspaceViewModel::MakeChromePart()
{
    WorkspaceChromePart::ChromeServices services{_services.UIThread,          _commandServices.LightDismiss,
                                                 _commandServices.ChromeState, _windowServices.CloudState,
                                                 _windowServices.Resources,    _windowServices.WhatsNew,
                                                 _windowServices.Login,        _windowServices.Modals,
                                                 _commandServices.AppModelUI,  _services.AppModelApp,
                                                 _windowServices.OperatingSystemInfo,
                                                 _commandServices.Campaign,    _commandServices.Analytics};
    auto made = std::make_shared<WorkspaceChromePart>(std::move(services));
    // Bars given before the services stay given.
    if (_chromePart) {
        if (auto leftSideBar = _chromePart->LeftSideBar(); !leftSideBar.expired())
            made->SetLeftSideBar(std::move(leftSideBar));
        if (auto titleBar = _chromePart->TitleBar(); !titleBar.expired())
            made->SetTitleBar(std::move(titleBar));
    }
    _chromePart = std::move(made);
}

void WorkspaceViewModel::DoShowWhatsNew() { _chromePart->DoShowWhatsNew(); }

void WorkspaceViewModel::DoShowTermsAndConditions()
{
    const auto ui = _commandServices.AppModelUI;
    if (!ui || !_commandServices.Settings || !_services.AppModelApp)
        return;
    DoLightDismiss();
    auto viewModel =
        std::make_shared<Screens::TermsAndConditionsViewModel>(ui, _commandServices.Settings, _services.AppModelApp);
    // Nobody waits: the modal stays until the terms are accepted.
    Shared::Types::Async::FireAndForget(ui->Screen()->SetActiveModalView(std::make_shared<Screens::TermsAndConditionsView>(viewModel)),
                                        QStringLiteral("Unable to show the terms and conditions"));
}
void WorkspaceViewModel::DoShowKeyboardShortcuts() { _chromePart->DoShowKeyboardShortcuts(); }
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoLogin() { return _chromePart->DoLogin(); }
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoLogout() { return _chromePart->DoLogout(); }
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCreateAccount() { return _chromePart->DoCreateAccount(); }
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoManageUserProfile()
{
    return _chromePart->DoManageUserProfile();
}
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CheckDefaultAppSelection()
{
    return _chromePart->CheckDefaultAppSelection();
}
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::RefreshUserProfile()
{
    return _chromePart->RefreshUserProfile();
}

void WorkspaceViewModel::SetLeftSideBar(std::weak_ptr<Chrome::LeftSideBarViewModel> leftSideBar)
{
    _chromePart->SetLeftSideBar(std::move(leftSideBar));
}

void WorkspaceViewModel::SetTitleBar(std::weak_ptr<Chrome::TitleBarViewModel> titleBar)
{
    _chromePart->SetTitleBar(std::move(titleBar));
}

void WorkspaceViewModel::ShowReadOnlyNoticeIfNeeded(ContextDoc& doc, const IDocumentViewModel& viewModel)
{
    _chromePart->ShowReadOnlyNoticeIfNeeded(doc, viewModel);
}

void WorkspaceViewModel::RevealNavigationMenuFromShortcut()
{
    const auto& chrome = _commandServices.ChromeState;
    if (!chrome)
        return;
    if (chrome->LeftSideBarState() == ChromeItemVisualState::Dismissed)
        chrome->SetLeftSideBarState(ChromeItemVisualState::Overlayed);
    chrome->DoRequestFocusOnActiveSearchBar();
    if (chrome->LeftSideMenuState() == ChromeItemVisualState::Docked)
        return;
    chrome->SetIsProximityHoldLeftSideBar(true);
    if (const auto& lightDismiss = _commandServices.LightDismiss) {
        // Replaces the side bar's own dismissal, which put only the menu away.
        lightDismiss->StartLightDismissDetection([weak = std::weak_ptr(chrome)] {
            const auto state = weak.lock();
            if (!state)
                return;
            state->SetIsProximityHoldLeftSideBar(false);
            if (state->LeftSideBarState() != ChromeItemVisualState::Docked)
                state->SetLeftSideBarState(ChromeItemVisualState::Dismissed);
            if (state->LeftSideMenuState() != ChromeItemVisualState::Docked)
                state->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
        });
    }
}

} // namespace Kestrova::Views::Workspace
