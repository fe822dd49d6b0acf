/*
 * Maps the names used by the title bar's markup to getters, setters and commands of four model
 * types. Each Bind overload pairs its model with the table for that type, and Bound packs the two
 * into a BoundViewModel. The tables are static and shared by all models of a type, while the model
 * pointer differs per call. Entries that expose a nested model call Bind again, so the title bar
 * leads to its active document's actions and its profile, and a tab leads to its own actions.
 */
#include "Kv.App/Views/Workspace/Chrome/TitleBarBindings.h"

#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/PictureSource.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"

#include <QImage>

namespace Kestrova::Views::Workspace::Chrome::TitleBarBindings {

using Shared::Foundation::Qml::BindingTable;
using Shared::Foundation::Qml::BoundViewModel;

namespace {

// Packs a model with its table. Both use the same T, which matters because the object pointer
// loses its type on the way: the entries were built for members of T and have to be given a T.
template <typename T>
BoundViewModel Bound(std::shared_ptr<T> model, const BindingTable<T>& table)
{
    // A null model gives a default BoundViewModel, so a nested entry whose getter returns null,
    // such as a title bar without an active document, needs no check of its own.
    if (!model)
        return {};
    // The raw pointers and the variant are taken before the return, since the braced list is
    // evaluated from left to right and its first element already moves the model away.
    void* object = static_cast<void*>(model.get());
    // The cast starts from the typed pointer, as the base may lie at another address than the
    // object; casting the void pointer instead would skip that adjustment.
    auto* notifier = static_cast<Shared::Foundation::INotifyPropertyChanged*>(model.get());
    // The variant holds its own copy of the shared pointer, so it has to be made while model is
    // still filled.
    QVariant self = QVariant::fromValue(model);
    // The address of the table's entries goes out with the result, so the table must outlive it. A
    // table built as a plain local would leave a dangling pointer, which is why the functions
    // below keep theirs static.
    return {std::move(model), object, notifier, &table.Entries(), std::move(self)};
}

// Serves both a tab's own actions and those of the active document in the title bar, so an entry
// added or renamed here changes both places. It has no nested models, which ends the chain of Bind
// calls.
const BindingTable<DocumentActionViewItem>& ActionTable()
{
    using M = DocumentActionViewItem;
    // Built once, on the first call, and then shared. The names are plain strings that the
    // compiler does not compare with the markup, so a rename has to be made on both sides.
    static const auto table = BindingTable<M>()
                                  .Property("IsBusy", &M::IsBusy)
                                  .Property("IsError", &M::IsError)
                                  .Property("IsCloudDocument", &M::IsCloudDocument)
                                  .Property("IsDiskDocumentWithUnsavedChanges", &M::IsDiskDocumentWithUnsavedChanges)
                                  .Property("IsDiskDocumentUploadAllowed", &M::IsDiskDocumentUploadAllowed)
                                  .Property("IsEnabledDiskDocumentCloudActions", &M::IsEnabledDiskDocumentCloudActions)
                                  .Property("IsCloudDocumentShareAllowed", &M::IsCloudDocumentShareAllowed)
                                  .Property("IsEnabledCloudDocumentCloudActions", &M::IsEnabledCloudDocumentCloudActions)
                                  .Property("IsCloudDocumentReadOnly", &M::IsCloudDocumentReadOnly)
                                  .Property("IsCloudDocumentManageCollaboratorsAllowed",
                                            &M::IsCloudDocumentManageCollaboratorsAllowed)
                                  // Under the list's own name, so each change of it shows.
                                  .Property("Collaborators", [](const M& item) { return PictureSources(item.Collaborators()); })
                                  .Command("UploadDocumentHostCommand", &M::UploadDocumentHostCommand)
                                  .Command("ShareDiskDocumentHostCommand", &M::ShareDiskDocumentHostCommand)
                                  .Command("UploadAndShareDocumentHostCommand", &M::UploadAndShareDocumentHostCommand)
                                  .Command("ShareCloudDocumentHostCommand", &M::ShareCloudDocumentHostCommand)
                                  .Command("ManageCollaboratorsForDocumentHostCommand",
                                           &M::ManageCollaboratorsForDocumentHostCommand)
                                  .Command("CopyDocumentCommand", &M::CopyDocumentCommand)
                                  .Command("SaveDocumentHostCommand", &M::SaveDocumentHostCommand)
                                  .Command("CloseDocumentHostCommand", &M::CloseDocumentHostCommand)
                                  .Command("CloseAllOtherDocumentHostsCommand", &M::CloseAllOtherDocumentHostsCommand)
                                  .Command("CloseAllDocumentHostsCommand", &M::CloseAllDocumentHostsCommand)
                                  .Command("ReopenLastDocumentHostCommand", &M::ReopenLastDocumentHostCommand)
                                  .Command("OpenInNewWindowCommand", &M::OpenInNewWindowCommand)
                                  .Command("SendDocumentHostToDocumentBuilderCommand",
                                           &M::SendDocumentHostToDocumentBuilderCommand)
                                  .Command("ShowDiskDocumentHostInFileExplorerCommand",
                                           &M::ShowDiskDocumentHostInFileExplorerCommand)
                                  .Command("ShowCloudDocumentHostInWebBrowserCommand",
                                           &M::ShowCloudDocumentHostInWebBrowserCommand)
                                  .Command("ReportDocumentHostCommand", &M::ReportDocumentHostCommand);
    return table;
}

// One table for all tabs; TitleBarTabListModel binds each tab of the strip through it.
const BindingTable<TitleBarViewItem>& TabTable()
{
    using M = TitleBarViewItem;
    // ActiveFlyoutBase and IsContextMenuOpen are given a setter besides the getter, so the markup
    // can write them back; the other properties are read-only here. The nested actions are bound
    // when the lambda is called, not while this table is being built, so building it does not
    // touch ActionTable.
    static const auto table =
        BindingTable<M>()
            .Property("DisplayName", &M::DisplayName)
            .Property("IsCloud", &M::IsCloud)
            .Property("IsPasswordLocked", &M::IsPasswordLocked)
            .Property("IsThumbnailUnavailable", &M::IsThumbnailUnavailable)
            .Property("ThumbnailToolTip", &M::ThumbnailToolTip)
            // Under the picture's own name, so its change refreshes it.
            .Property("ThumbnailImageDocumentsManager",
                      [](const M& tab) { return PictureSource(tab.ThumbnailImageDocumentsManager()); })
            .Property("IsRecordingSound", &M::IsRecordingSound)
            .Property("ActiveFlyoutBase", &M::ActiveFlyoutBase, &M::SetActiveFlyoutBase)
            .Property("IsContextMenuOpen", &M::IsContextMenuOpen, &M::SetIsContextMenuOpen)
            .ViewModel("DocumentActionViewItem", [](const M& tab) { return Bind(tab.DocumentActionViewItem()); });
    return table;
}

// The profile part of the title bar, reached through the ProfileViewItem entry of TitleBarTable.
const BindingTable<ProfileViewItem>& ProfileTable()
{
    using M = ProfileViewItem;
    // The avatar goes through PictureSource in a lambda but keeps the name ProfileAvatar, so a
    // change reported under that name also refreshes the converted picture.
    static const auto table = BindingTable<M>()
                                  .Property("ProfileInitials", &M::ProfileInitials)
                                  .Property("ProfileAvatar", [](const M& p) { return PictureSource(p.ProfileAvatar()); })
                                  .Property("IsLoginStateChanging", &M::IsLoginStateChanging)
                                  .Property("IsInternetAvailable", &M::IsInternetAvailable)
                                  .Property("IsKestrovaAccountLoggedIn", &M::IsKestrovaAccountLoggedIn)
                                  .Property("IsKestrovaAccountLoginVisible", &M::IsKestrovaAccountLoginVisible)
                                  .Command("LoginCommand", &M::LoginCommand)
                                  .Command("ManageUserProfileCommand", &M::ManageUserProfileCommand);
    return table;
}

// The root table of the title bar. The tabs themselves are not listed here: they reach the markup
// as rows of TitleBarTabListModel.
const BindingTable<TitleBarViewModel>& TitleBarTable()
{
    using M = TitleBarViewModel;
    // The properties have getters alone, so the markup changes this model through its commands.
    // The two nested models are fetched from the view model each time their lambda runs, so after
    // a switch of document the next read binds the new document's actions.
    static const auto table =
        BindingTable<M>()
            .Property("SelectedViewItemIndex", &M::SelectedViewItemIndex)
            .Property("IsDashboardActive", &M::IsDashboardActive)
            .Property("IsWorkspaceActive", &M::IsWorkspaceActive)
            .Property("IsDocBuilderActive", &M::IsDocBuilderActive)
            .Property("IsDocumentSelected", &M::IsDocumentSelected)
            .Property("IsAddButtonVisible", &M::IsAddButtonVisible)
            .Property("IsAnyDocument", &M::IsAnyDocument)
            .Property("IsDocumentsManagerAvailable", &M::IsDocumentsManagerAvailable)
            .Property("IsDocumentsManagerOpen", &M::IsDocumentsManagerOpen)
            .Property("DocumentsManagerTitle", &M::DocumentsManagerTitle)
            .Property("DocumentsManagerSelectedItemIndex", &M::DocumentsManagerSelectedItemIndex)
            .Property("IsSelectedDocumentsManagerList", &M::IsSelectedDocumentsManagerList)
            .Property("DocumentsManagerMaxHeight", &M::DocumentsManagerMaxHeight)
            .Property("IsAvailableDocumentActions", &M::IsAvailableDocumentActions)
            .Property("IsFullScreenMode", &M::IsFullScreenMode)
            .ViewModel("ActiveDocumentActionViewItem", [](const M& vm) { return Bind(vm.ActiveDocumentActionViewItem()); })
            .ViewModel("ProfileViewItem", [](const M& vm) { return Bind(vm.ProfileViewItem()); })
            .Command("AddDocumentCommand", &M::AddDocumentCommand)
            .Command("CreateAccountCommand", &M::CreateAccountCommand)
            .Command("NewWindowCommand", &M::NewWindowCommand)
            .Command("DocumentsManagerOpenedCommand", &M::DocumentsManagerOpenedCommand)
            .Command("DocumentsManagerSelectListViewCommand", &M::DocumentsManagerSelectListViewCommand)
            .Command("DocumentsManagerSelectGridViewCommand", &M::DocumentsManagerSelectGridViewCommand)
            .Command("CloseAllDocumentsCommand", &M::CloseAllDocumentsCommand)
            .Command("ToggleFullScreenCommand", &M::ToggleFullScreenCommand)
            .Command("ToggleDocBuilderCommand", &M::ToggleDocBuilderCommand)
            .Command("UploadAndShareActiveDocumentCommand", &M::UploadAndShareActiveDocumentCommand)
            .Command("UploadActiveDocumentCommand", &M::UploadActiveDocumentCommand);
    return table;
}

} // namespace

// The pointer's type picks the overload and with it the table. A further model type needs its own
// table and its own overload here, declared in the header so that the lambdas above can call it.
BoundViewModel Bind(std::shared_ptr<TitleBarViewModel> viewModel) { return Bound(std::move(viewModel), TitleBarTable()); }
BoundViewModel Bind(std::shared_ptr<TitleBarViewItem> tab) { return Bound(std::move(tab), TabTable()); }
BoundViewModel Bind(std::shared_ptr<DocumentActionViewItem> actions) { return Bound(std::move(actions), ActionTable()); }
BoundViewModel Bind(std::shared_ptr<ProfileViewItem> profile) { return Bound(std::move(profile), ProfileTable()); }

} // namespace Kestrova::Views::Workspace::Chrome::TitleBarBindings
