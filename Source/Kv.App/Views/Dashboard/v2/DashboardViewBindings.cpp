/*
 * Builds the tables through which QML reads the dashboard view model, its file items and their
 * file models by name. Each table maps a string to a getter, and where the view may write back, to
 * a setter as well; lists, nested view models and commands have their own kinds of entry. A table
 * holds member pointers and small functions that take the object as an argument, so one table
 * serves all instances of its class. The strings are not checked by the compiler: a property's
 * name here has to match the one the class passes when it announces a change.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"

namespace Kestrova::Views::Dashboard::v2 {

// A new property needs its entry here under the name given to SetValue, for example "Greeting" or
// "IsLoadFailed"; under another name it could be read but would not follow changes. Properties
// with one accessor are read-only to the view and change through commands or the view model's own
// work. The filter tag and the tags detail are handed over as a bool that tells whether one is
// set, and the zero-count entry tests for null first, so it reads false with no tag.
const Shared::Foundation::Qml::BindingTable<DashboardViewModel>& DashboardViewModel::Bindings()
{
    using M = DashboardViewModel;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost no rebuilding.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("Greeting", &M::Greeting)
            .Property("IsInitialized", &M::IsInitialized)
            .Property("IsLoadFailed", &M::IsLoadFailed)
            .Property("IsDisplayingAnyFile", &M::IsDisplayingAnyFile)
            .Property("AllFilesCount", &M::AllFilesCount)
            .Property("RefreshingDocuments", &M::RefreshingDocuments)
            .Property("IsDashboardActive", &M::IsDashboardActive)
            .Property("IsCloudFunctionalityAvailable", &M::IsCloudFunctionalityAvailable)
            .Property("IsListViewShown", &M::IsListViewShown, &M::SetIsListViewShown)
            .Property("IsOnboardingViewShown", &M::IsOnboardingViewShown)
            .Property("IsPromoBannerVisible", &M::IsPromoBannerVisible)
            .Property("ShowDeveloperSettings", &M::ShowDeveloperSettings)
            .Property("SearchText", &M::SearchText, &M::SetSearchText)
            .Property("IsFilterBySearchText", &M::IsFilterBySearchText)
            .Property("SelectedSortOption", &M::SelectedSortOption)
            .Property("IsSortOptionsOpen", &M::IsSortOptionsOpen, &M::SetIsSortOptionsOpen)
            .Property("SortOptionsList",
                      [](const M& m) {
                          // The enum values cross to the view as plain integers, in the order of
                          // the list. The same integer comes back through SortFileCommand, which
                          // casts it to SortOptions again, so the numbers must mean the same on
                          // both sides.
                          QVariantList options;
                          for (const auto option : m.SortOptionsList)
                              options.append(static_cast<int>(option));
                          return options;
                      })
            .Property("SelectedFilterTag", [](const M& m) { return static_cast<bool>(m.SelectedFilterTag()); })
            .Property("IsSelectedFilterTagZeroCount",
                      [](const M& m) { return m.SelectedFilterTag() && m.SelectedFilterTag()->IsZeroCount(); })
            .Property("SelectedFileTagsDetail", [](const M& m) { return static_cast<bool>(m.SelectedFileTagsDetail()); })
            .Property("IsFileSelected", &M::IsFileSelected)
            .Property("IsMultiSelect", &M::IsMultiSelect, &M::SetIsMultiSelect)
            .Property("IsSelectAllOn", &M::IsSelectAllOn)
            .Property("IsAddingTag", &M::IsAddingTag)
            .List("Files", &M::Files)
            .ViewModel("DocumentOperationManagersViewModel", &M::DocumentOperationManagersViewModel)
            .Command("LoginCommand", &M::LoginCommand)
            .Command("CreateAccountCommand", &M::CreateAccountCommand)
            .Command("HideOnboardingViewCommand", &M::HideOnboardingViewCommand)
            .Command("RemoveOnboardingViewCommand", &M::RemoveOnboardingViewCommand)
            .Command("NewFileWithAdvancedOptionsCommand", &M::NewFileWithAdvancedOptionsCommand)
            .Command("NewBlankDocumentCommand", &M::NewBlankDocumentCommand)
            .Command("NewNotebookPaperCommand", &M::NewNotebookPaperCommand)
            .Command("NewDocumentWithTemplateCommand", &M::NewDocumentWithTemplateCommand)
            .Command("SettingsCommand", &M::SettingsCommand)
            .Command("RefreshDocumentsCommand", &M::RefreshDocumentsCommand)
            .Command("RetryCommand", &M::RetryCommand)
            .Command("OpenLocalFileCommand", &M::OpenLocalFileCommand)
            .Command("UploadCloudFileCommand", &M::UploadCloudFileCommand)
            .Command("UploadNShareCloudFileCommand", &M::UploadNShareCloudFileCommand)
            .Command("CombineFilesCommand", &M::CombineFilesCommand)
            .Command("DismissPromoCommand", &M::DismissPromoCommand)
            .Command("PromoLearnMoreCommand", &M::PromoLearnMoreCommand)
            .Command("SortFileCommand", &M::SortFileCommand);
    return table;
}

namespace Files {

// IsSelected has no setter here, while the multi-select and hover flags can be written by the
// view. The file is entered as a nested view model and not flattened, so its name, author or
// thumbnail belong in the table of IDashboardFileModel and not in this one.
const Shared::Foundation::Qml::BindingTable<FileViewItem>& FileViewItem::Bindings()
{
    using M = FileViewItem;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsSelected", &M::IsSelected)
                                  .Property("IsMultiSelected", &M::IsMultiSelected, &M::SetIsMultiSelected)
                                  .Property("IsHovered", &M::IsHovered, &M::SetIsHovered)
                                  .Property("IsShowMultiSelectCheckBox", &M::IsShowMultiSelectCheckBox)
                                  .Property("HasTag", &M::HasTag)
                                  .ViewModel("File", &M::File)
                                  .Command("OpenFileCommand", &M::OpenFileCommand)
                                  .Command("ShowTagPanelCommand", &M::ShowTagPanelCommand)
                                  .Command("DeleteFileCommand", &M::DeleteFileCommand);
    return table;
}

// No entry has a setter, so the view cannot alter a file through this table. LastAccessed gives
// text already formatted as a short date, which makes it unfit for sorting or comparing in the
// view. GridThumbnail takes the model by non-const reference, unlike the other function entry, and
// wraps the result in a QVariant.
const Shared::Foundation::Qml::BindingTable<IDashboardFileModel>& IDashboardFileModel::Bindings()
{
    using M = IDashboardFileModel;
    // Each entry is named as the property it follows, so its change reaches it.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("Name", &M::Name)
            .Property("Author", &M::Author)
            .Property("LastAccessed", [](const M& m) { return GetShortDateString(m.LastAccessed()); })
            .Property("IsOnline", &M::IsOnline)
            .Property("IsDownloaded", &M::IsDownloaded)
            .Property("IsAvailableOffline", &M::IsAvailableOffline)
            .Property("IsEncrypted", &M::IsEncrypted)
            .Property("IsOwnedByMe", &M::IsOwnedByMe)
            .Property("UserCount", &M::UserCount)
            .Property("IsSelected", &M::IsSelected)
            .Property("TagsCount", &M::TagsCount)
            .Property("GridThumbnail", [](M& m) { return QVariant::fromValue(m.GridThumbnail()); });
    return table;
}

} // namespace Files

} // namespace Kestrova::Views::Dashboard::v2
