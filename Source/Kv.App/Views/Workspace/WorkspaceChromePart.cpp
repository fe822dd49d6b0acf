/*
 * Drives the two bars around the workspace: puts the account picture on them, shows a read-only
 * notice on whichever bar suits the reveal strategy, and runs the account, shortcut, release-notes
 * and default-application actions. The bars arrive through their setters, possibly after a notice
 * was asked for, so each setter starts a picture refresh and retries a waiting notice. Cloud state
 * changes lead to the same refresh by way of the UI thread service. The coroutines that wait take
 * a shared pointer to this object, so it must be owned by a shared_ptr.
 */
#include "Kv.App/Views/Workspace/WorkspaceChromePart.h"

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Shared::Types::Async::FireAndForget;

WorkspaceChromePart::WorkspaceChromePart(ChromeServices services) : _services(std::move(services)) {}

void WorkspaceChromePart::SetLeftSideBar(std::weak_ptr<Chrome::LeftSideBarViewModel> leftSideBar)
{
    _leftSideBar = std::move(leftSideBar);
    FireAndForget(RefreshUserProfile(), QStringLiteral("Unable to refresh the user profile"));
    // The notice may have been asked for before this bar existed; under the compact strategy this
    // is the first moment it can show.
    ShowPendingReadOnlyNotice();
}

void WorkspaceChromePart::SetTitleBar(std::weak_ptr<Chrome::TitleBarViewModel> titleBar)
{
    _titleBar = std::move(titleBar);
    // One connection is kept: setting another title bar replaces the earlier subscription instead
    // of adding a second one.
    _profileCloudConnection = {};
    if (const auto& cloud = _services.CloudState) {
        // A strong capture would let the subscription keep this object alive. The weak one is
        // locked here and again inside the invoked call, because the object may be destroyed
        // between the two.
        _profileCloudConnection = cloud->PropertyChanged.Subscribe([weak = weak_from_this()](const QString& name) {
            if (name != u"IsAvailableOnlineApi" && name != u"User")
                return;
            auto self = weak.lock();
            if (!self || !self->_services.UIThread)
                return;
            self->_services.UIThread->Invoke(
                [weak] {
                    if (auto that = weak.lock())
                        FireAndForget(that->RefreshUserProfile(), QStringLiteral("Unable to refresh the user profile"));
                },
                false);
        });
    }
    FireAndForget(RefreshUserProfile(), QStringLiteral("Unable to refresh the user profile"));
    ShowPendingReadOnlyNotice();
}

WorkspaceChromePart::SharedTask<void> WorkspaceChromePart::RefreshUserProfile()
{
    // Held in the coroutine frame, so the members read after the wait still exist even if the
    // owner has let go.
    auto self = shared_from_this();
    // Numbers this refresh. If one refresh takes 1 and another takes 2 while the first still
    // waits, the first finds 1 != 2 on resuming and leaves the bars alone, whichever picture
    // arrives last.
    const uint64_t generation = ++_profileGeneration;
    const auto& cloud = _services.CloudState;
    const auto user = cloud ? cloud->User() : std::nullopt;
    // Stays a null image when there is no user or no resource service. It is still handed to the
    // bars below, which is how a sign-out replaces the former picture.
    QImage avatar;
    if (user && _services.Resources) {
        auto loading = _services.Resources->GetUserProfile(*user);
        avatar = co_await std::move(loading);
    }
    // A later refresh, or a sign-out meanwhile, decides.
    if (generation != _profileGeneration)
        co_return;
    if (auto leftSideBar = _leftSideBar.lock(); leftSideBar && leftSideBar->ProfileViewItem())
        leftSideBar->ProfileViewItem()->SetProfileAvatar(avatar);
    // The last use of the image, so it is moved. The side bar has to be served first, by copy, or
    // it would receive a moved-from image.
    if (auto titleBar = _titleBar.lock(); titleBar && titleBar->ProfileViewItem())
        titleBar->ProfileViewItem()->SetProfileAvatar(std::move(avatar));
}

void WorkspaceChromePart::ShowReadOnlyNoticeIfNeeded(ContextDoc& doc, const IDocumentViewModel& viewModel)
{
    // A local file the user may not write is told at once too: its edits
    // stay possible, but only Save as can keep them.
    const auto source = doc.IsTemporary() ? nullptr : doc.SourceFile();
    const auto file = source ? source->File() : nullptr;
    // The file's own flag counts only for documents that are not online. A temporary document has
    // no source here, so only its data editor can make it read-only.
    const bool fileIsReadOnly = !doc.IsOnline() && file && file->IsReadOnly();
    // Forgets a notice still waiting for an earlier document, so that it cannot appear over this
    // one.
    _readOnlyNoticePending = false;
    // The view model's "already notified" answer is only read here; this class does not set it.
    if (!(doc.DataEditor().IsReadOnly() || fileIsReadOnly) || viewModel.UserNotifiedDocIsReadOnly())
        return;
    // The first start makes its bars after its first page: the notice waits
    // for the bar that shows it.
    _readOnlyNoticePending = true;
    ShowPendingReadOnlyNotice();
}

// Reached from the request itself and from both bar setters. The pending flag makes these calls
// harmless when nothing waits, and limits each request to one popup.
void WorkspaceChromePart::ShowPendingReadOnlyNotice()
{
    const auto& chrome = _services.ChromeState;
    if (!_readOnlyNoticePending || !chrome)
        return;
    // The compact strategy shows it on the left side bar instead.
    if (chrome->ChromeRevealStrategy() == Enumerations::ChromeRevealStrategy::Compact) {
        if (auto leftSideBar = _leftSideBar.lock()) {
            // Cleared before the popup starts, so that setting a bar while it is open does not
            // show it a second time.
            _readOnlyNoticePending = false;
            FireAndForget(leftSideBar->ShowIsReadOnlyPopup(), QStringLiteral("Unable to show the read-only notice"));
        }
        // Returns even without a side bar: the title bar is no substitute under the compact
        // strategy, and the notice stays pending until SetLeftSideBar retries it.
        return;
    }
    if (auto titleBar = _titleBar.lock()) {
        _readOnlyNoticePending = false;
        FireAndForget(titleBar->ShowIsReadOnlyPopup(), QStringLiteral("Unable to show the read-only notice"));
    }
}

void WorkspaceChromePart::DoLightDismiss()
{
    if (_services.LightDismiss)
        _services.LightDismiss->DoLightDismiss();
}

void WorkspaceChromePart::DoShowWhatsNew()
{
    DoLightDismiss();
    if (_services.WhatsNew)
        _services.WhatsNew->ShowWhatsNew();
}

void WorkspaceChromePart::DoShowKeyboardShortcuts()
{
    DoLightDismiss();
    if (_services.Modals)
        FireAndForget(_services.Modals->ShowKeyboardShortcutModal(),
                      QStringLiteral("Unable to show the keyboard shortcuts"));
}

// The menus close even when there is no login service to call. The frame then holds both the
// service and this object until the sign-in ends; the logout, profile and create-account actions
// below follow the same pattern.
WorkspaceChromePart::SharedTask<void> WorkspaceChromePart::DoLogin()
{
    DoLightDismiss();
    const std::shared_ptr<Services::ILoginService> login = _services.Login;
    if (!login)
        co_return;
    auto self = shared_from_this();
    auto signingIn = login->Login();
    co_await std::move(signingIn);
}

WorkspaceChromePart::SharedTask<void> WorkspaceChromePart::DoLogout()
{
    DoLightDismiss();
    const std::shared_ptr<Services::ILoginService> login = _services.Login;
    if (!login)
        co_return;
    auto self = shared_from_this();
    auto signingOut = login->Logout();
    co_await std::move(signingOut);
}

WorkspaceChromePart::SharedTask<void> WorkspaceChromePart::DoManageUserProfile()
{
    DoLightDismiss();
    const std::shared_ptr<Services::Modal::IModalService> modals = _services.Modals;
    if (!modals)
        co_return;
    auto self = shared_from_this();
    auto showing = modals->ShowUserDetailModal();
    co_await std::move(showing);
}

WorkspaceChromePart::SharedTask<void> WorkspaceChromePart::DoCreateAccount()
{
    DoLightDismiss();
    const std::shared_ptr<Services::ILoginService> login = _services.Login;
    if (!login)
        co_return;
    auto self = shared_from_this();
    auto creating = login->CreateAccount();
    co_await std::move(creating);
}

WorkspaceChromePart::SharedTask<void> WorkspaceChromePart::CheckDefaultAppSelection()
{
    auto self = shared_from_this();
    // Closes the offer that is already open before the system is asked, so a renewed offer does
    // not stack on the old one.
    if (_services.AppModelUI)
        _services.AppModelUI->Screen()->CloseActiveModalView();
    if (_services.AppModelApp)
        _services.AppModelApp->SetIsSelectingDefaultApplication(false);
    const auto info = _services.OperatingSystemInfo;
    if (!info)
        co_return;
    const bool isDefault = co_await info->IsKestrovaDefaultApp();
    const QString name = co_await info->GetDefaultPDFApplicationName();
    // Each check that gets this far is reported, before deciding whether to offer again. Still not
    // being the default gives "MakeAppDefault.Error" together with the name of the application
    // that is.
    const QString action = isDefault ? QStringLiteral("MakeAppDefault.Success") : QStringLiteral("MakeAppDefault.Error");
    if (_services.Campaign)
        _services.Campaign->TrackEventMakeAppDefaultEvent(action, name);
    if (_services.Analytics)
        _services.Analytics->TrackEvent(Enumerations::AnalyticsCategory::MakeAppDefault, action, std::nullopt);
    // The application model is required too, because its flag has to be set around the offer.
    if (isDefault || !_services.Modals || !_services.AppModelApp)
        co_return;
    // Raised before the modal is asked for and lowered after the wait, so it covers the time the
    // offer is open.
    _services.AppModelApp->SetIsSelectingDefaultApplication(true);
    auto showing = _services.Modals->ShowMakeDefaultAppViewWin10(false, name);
    co_await std::move(showing);
    _services.AppModelApp->SetIsSelectingDefaultApplication(false);
}

} // namespace Kestrova::Views::Workspace
