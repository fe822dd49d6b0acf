/*
 * Describes to QML which properties, lists, nested view models and commands each dashboard model
 * offers. Each table is a function-local static, built on first use, and the public Bind functions
 * pair a model with its table through Bound. Files and their items have three tables each: a full
 * one, and smaller ones for grid tiles and list rows, which are made in large numbers while
 * scrolling. A nested model is bound by a callback when its entry is read, so the tables do not
 * need each other while they are being built.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"

#include "Kv.App/Converters/TextNumberDateConverters.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include <QImage>
#include <QVariantList>

namespace Kestrova::Views::Dashboard::v2::DashboardBindings {

using Files::FileViewItem;
using Files::IDashboardFileModel;
using Shared::Foundation::ICommand;
using Shared::Foundation::Qml::BindingTable;
using Shared::Foundation::Qml::BoundViewModel;
using Shared::Foundation::Qml::ListModelRole;

namespace {

// Joins a model to the table that describes it. Both arguments share T, so a pointer can only be
// paired with a table for exactly that type; the entries depend on this, as the object travels on
// as a void pointer.
template <typename T>
BoundViewModel Bound(std::shared_ptr<T> model, const BindingTable<T>& table)
{
    // A model that is absent, such as a selection that is empty, becomes an empty binding, so the
    // callbacks below can pass on what they get without a check.
    if (!model)
        return {};
    // Taken before the move in the return statement, after which model is empty. The address is
    // that of the T object, the type the table was written for.
    void* object = static_cast<void*>(model.get());
    // Converted separately because the notifier base may sit at another address than the object
    // when a class has several bases.
    auto* notifier = static_cast<Shared::Foundation::INotifyPropertyChanged*>(model.get());
    // A second shared_ptr to the model, kept in a variant of its own type.
    QVariant self = QVariant::fromValue(model);
    // Only the address of the entries is stored, so the table must outlive the binding. The
    // function-local statics meet that; a temporary table would not.
    return {std::move(model), object, notifier, &table.Entries(), std::move(self)};
}

// Stands in for a command a model does not offer.
ICommand& NoCommand()
{
    // One do-nothing command serves all models. It is static because callers receive a reference
    // that must remain valid after the call.
    static Shared::Foundation::RelayCommand<> none([] {});
    return none;
}

// Used by the full, tile and row tables alike, so the date reads the same in all of them.
QVariant LastOpenedText(const IDashboardFileModel& m)
{
    // The parameter selects the converter's format. The result is turned into a string here, so
    // the markup receives finished text and not a date.
    return Converters::DateTimeConverter()
        .Convert(QVariant::fromValue(m.LastAccessed()), QStringLiteral("LastOpenedShort"))
        .toString();
}

// Turns the pictures of a file's users into a list QML can walk through.
QVariant UserPictures(const IDashboardFileModel& m)
{
    QVariantList pictures;
    // The model may return null in place of a list; the markup then gets an empty one. Wrapping a
    // QImage shares its pixels, so they are not copied.
    if (const auto* profiles = m.UserProfiles())
        for (const QImage& picture : *profiles)
            pictures.append(QVariant::fromValue(picture));
    return pictures;
}

// What the full table and a list row both show of a file, first.
BindingTable<IDashboardFileModel> FileSummaryTable()
{
    using M = IDashboardFileModel;
    // Returned by value, so each caller extends a copy of its own and the additions of one table
    // do not show up in the other.
    return BindingTable<M>()
        .Property("Name", &M::Name)
        .Property("Author", &M::Author)
        .Property("IsOnline", &M::IsOnline)
        .Property("IsEncrypted", &M::IsEncrypted)
        .Property("IsDownloaded", &M::IsDownloaded)
        .Property("UserCount", &M::UserCount)
        .Property("IsUploadFileAvailable", &M::IsUploadFileAvailable);
}

// The full set for a file. The tile and row tables offer a part of it, so an entry that those
// views need as well has to be added there too.
const BindingTable<IDashboardFileModel>& FileTable()
{
    using M = IDashboardFileModel;
    // Declared with auto, which stores the finished table as an object of its own and not as a
    // reference to the temporaries in the chain.
    static const auto table =
        FileSummaryTable()
            .Property("IsSharable", &M::IsSharable)
            .Property("IsRenameAllowed", &M::IsRenameAllowed)
            .Property("HasTag", &M::HasTag)
            .Property("FileLocationFolder", &M::FileLocationFolder)
            .Property("DirectoryDisplayPath", &M::DirectoryDisplayPath)
            .Property("DirectoryFullPath", &M::DirectoryFullPath)
            .Property("GridThumbnailWidth", &M::GridThumbnailWidth)
            .Property("GridThumbnailHeight", &M::GridThumbnailHeight)
            .Property("ListThumbnailWidth", &M::ListThumbnailWidth)
            .Property("ListThumbnailHeight", &M::ListThumbnailHeight)
            .Property("IsOpenInProgress", &M::IsOpenInProgress)
            .Property("IsDownloadInProgress", &M::IsDownloadInProgress)
            .Property("IsUploadInProgress", &M::IsUploadInProgress)
            .Property("IsExportInProgress", &M::IsExportInProgress)
            .Property("IsAvailableOffline", &M::IsAvailableOffline)
            .Property("IsOwnedByMe", &M::IsOwnedByMe)
            .Property("IsSelected", &M::IsSelected)
            .Property("TagsCount", &M::TagsCount)
            // Pictures go to the markup as images its DashboardThumbnail
            // draws: encoding one as a data address cost milliseconds of the
            // UI thread per file.
            .Property("GridThumbnail", [](M& m) { return QVariant::fromValue(m.GridThumbnail()); })
            // Texts under their sources' own names, so a change of the
            // source refreshes them.
            .Property("FileSize",
                      [](const M& m) {
                          // A negative size is shown as 0. Cast directly, -1 would become
                          // 18446744073709551615 and read as a huge file.
                          const auto bytes = m.FileSize();
                          return Shared::Types::Numerics::NumericExtensions::ReadableFileSize(
                              bytes < 0 ? 0u : static_cast<std::uint64_t>(bytes));
                      })
            .Property("LastAccessed", &LastOpenedText)
            .Property("ListThumbnail", [](M& m) { return QVariant::fromValue(m.ListThumbnail()); })
            .Property("DetailsThumbnail", [](M& m) { return QVariant::fromValue(m.DetailsThumbnail()); })
            .Property("UserProfiles", &UserPictures)
            .Command("OpenExternallyCommand", [](M& m) -> ICommand& {
                ICommand* command = m.OpenExternallyCommand();
                return command ? *command : NoCommand();
            });
    return table;
}

// Describes a tag for the markup. The type is passed as its integer value, so whatever compares it
// in QML depends on the order or values of the enumerators.
const BindingTable<Tags::Tag>& TagTable()
{
    using M = Tags::Tag;
    static const auto table = BindingTable<M>()
                                  .Property("Name", &M::Name)
                                  .Property("IsSelected", &M::IsSelected)
                                  .Property("Count", &M::Count)
                                  .Property("Type", [](const M& m) { return static_cast<int>(m.Type()); })
                                  .Property("IsZeroCount", &M::IsZeroCount);
    return table;
}

// The full set for a file item, with its whole file behind "File" and the commands that act on it.
const BindingTable<FileViewItem>& ItemTable()
{
    using M = FileViewItem;
    using TagSet = M::TagSet;
    // The shared_ptr for "Tags" is built over an empty owner, so it has a use count of 0 and does
    // not prolong the set's life: the item has to outlive whatever reads the list.
    static const auto table =
        BindingTable<M>()
            .ViewModel("File", [](const M& item) { return Bind(item.File()); })
            .Property("IsSelected", &M::IsSelected)
            .Property("IsMultiSelected", &M::IsMultiSelected)
            .Property("IsHovered", &M::IsHovered, &M::SetIsHovered)
            .Property("IsShowMultiSelectCheckBox", &M::IsShowMultiSelectCheckBox)
            .Property("HasTag", &M::HasTag)
            // The item keeps its set; the list only looks at it.
            .List("Tags", [](const M& item) { return std::shared_ptr<TagSet>(std::shared_ptr<void>(), item.Tags()); },
                  {ListModelRole<Tags::TagPtr>{"name", [](const Tags::TagPtr& tag) {
                       // A null tag in the set gives an empty name, so the list keeps one row for
                       // each element.
                       return QVariant(tag ? tag->Name() : QString());
                   }}})
            .Command("OpenFileCommand", &M::OpenFileCommand)
            .Command("OpenInNewWindowCommand", &M::OpenInNewWindowCommand)
            .Command("RenameCommand", &M::RenameCommand)
            .Command("ShareFileCommand", &M::ShareFileCommand)
            .Command("CollaboratorsCommand", &M::CollaboratorsCommand)
            .Command("ShowTagPanelCommand", &M::ShowTagPanelCommand)
            .Command("DownloadFileCommand", &M::DownloadFileCommand)
            .Command("UploadFileCommand", &M::UploadFileCommand)
            .Command("ExportPdfCommand", &M::ExportPdfCommand)
            .Command("CombinePdfCommand", &M::CombinePdfCommand)
            .Command("DeleteFileCommand", &M::DeleteFileCommand);
    return table;
}

// A grid tile's share of the two tables above: the grid makes a bridge for
// each file it scrolls in, and every entry of one is read as it is made.
const BindingTable<IDashboardFileModel>& TileFileTable()
{
    using M = IDashboardFileModel;
    // Leaves out Author, the file commands and the list and detail thumbnails, which saves reading
    // them for every tile that scrolls in. An entry a tile comes to use must be added here, even
    // if the full table already has it.
    static const auto table =
        BindingTable<M>()
            .Property("Name", &M::Name)
            .Property("IsOnline", &M::IsOnline)
            .Property("IsEncrypted", &M::IsEncrypted)
            .Property("IsDownloaded", &M::IsDownloaded)
            .Property("UserCount", &M::UserCount)
            .Property("UserProfiles", &UserPictures)
            .Property("HasTag", &M::HasTag)
            .Property("TagsCount", &M::TagsCount)
            .Property("IsSelected", &M::IsSelected)
            .Property("GridThumbnailWidth", &M::GridThumbnailWidth)
            .Property("GridThumbnailHeight", &M::GridThumbnailHeight)
            .Property("GridThumbnail", [](M& m) { return QVariant::fromValue(m.GridThumbnail()); })
            .Property("LastAccessed", &LastOpenedText);
    return table;
}

// The item's part of a tile: selection, hover and the tag panel.
const BindingTable<FileViewItem>& TileItemTable()
{
    using M = FileViewItem;
    // Calls Bound with the tile's own file table. Bind(item.File()) would compile as well, but
    // would attach the full table and lose the saving.
    static const auto table =
        BindingTable<M>()
            .ViewModel("File", [](const M& item) { return Bound(item.File(), TileFileTable()); })
            .Property("IsSelected", &M::IsSelected)
            .Property("IsMultiSelected", &M::IsMultiSelected)
            .Property("IsHovered", &M::IsHovered, &M::SetIsHovered)
            .Command("ShowTagPanelCommand", &M::ShowTagPanelCommand);
    return table;
}

// A list row's share, for the same reason: the list makes a bridge for each
// row it scrolls in.
const BindingTable<IDashboardFileModel>& RowFileTable()
{
    using M = IDashboardFileModel;
    // Begins with the same summary as the full table and adds what a row draws, with the list
    // thumbnail and its size in place of the grid one.
    static const auto table =
        FileSummaryTable()
            .Property("IsUploadInProgress", &M::IsUploadInProgress)
            .Property("FileLocationFolder", &M::FileLocationFolder)
            .Property("ListThumbnailWidth", &M::ListThumbnailWidth)
            .Property("ListThumbnailHeight", &M::ListThumbnailHeight)
            .Property("ListThumbnail", [](M& m) { return QVariant::fromValue(m.ListThumbnail()); })
            .Property("LastAccessed", &LastOpenedText)
            .Property("UserProfiles", &UserPictures);
    return table;
}

// The item's part of a list row. It has no hover entry, unlike the tile, but carries the commands
// for renaming, sharing, collaborators, tags, upload and deletion.
const BindingTable<FileViewItem>& RowItemTable()
{
    using M = FileViewItem;
    // As with the tiles, the file is bound to the smaller table directly and not through Bind.
    static const auto table =
        BindingTable<M>()
            .ViewModel("File", [](const M& item) { return Bound(item.File(), RowFileTable()); })
            .Property("IsSelected", &M::IsSelected)
            .Property("IsMultiSelected", &M::IsMultiSelected)
            .Property("HasTag", &M::HasTag)
            .Command("RenameCommand", &M::RenameCommand)
            .Command("ShareFileCommand", &M::ShareFileCommand)
            .Command("CollaboratorsCommand", &M::CollaboratorsCommand)
            .Command("ShowTagPanelCommand", &M::ShowTagPanelCommand)
            .Command("UploadFileCommand", &M::UploadFileCommand)
            .Command("DeleteFileCommand", &M::DeleteFileCommand);
    return table;
}

// Describes the dashboard as a whole: its lists, its state, the selected files and the commands.
// Only IsListViewShown, IsMultiSelect, SearchText and IsSortOptionsOpen have setters; the markup
// can read the other properties but has to go through a command to change them.
const BindingTable<DashboardViewModel>& DashboardTable()
{
    using M = DashboardViewModel;
    // The four lists are returned by reference, so the binding works on the view model's own
    // collections and not on copies. Names are plain strings the compiler does not check against
    // the markup; "AddMultileFilesTagCommand" is spelled like the member it stands for, and
    // renaming one side alone would break the pair.
    static const auto table =
        BindingTable<M>()
            .List("Files", [](M& vm) -> M::FileItems& { return vm.Files(); })
            .List("SelectedFiles", [](M& vm) -> M::FileItems& { return vm.SelectedFiles(); })
            .List("SelectedThumbnailFiles", [](M& vm) -> M::FileItems& { return vm.SelectedThumbnailFiles(); })
            .List("AllTagsList", [](M& vm) -> M::TagList& { return vm.AllTagsList(); })
            .Property("IsDisplayingAnyFile", &M::IsDisplayingAnyFile)
            .Property("IsListViewShown", &M::IsListViewShown, &M::SetIsListViewShown)
            .Property("IsMultiSelect", &M::IsMultiSelect, &M::SetIsMultiSelect)
            .Property("RefreshingDocuments", &M::RefreshingDocuments)
            .Property("SelectedSortOption", &M::SelectedSortOption)
            .Property("IsCloudFunctionalityAvailable", &M::IsCloudFunctionalityAvailable)
            .Property("IsSelectAllOn", &M::IsSelectAllOn)
            .Property("IsSingleFileMultiselect", &M::IsSingleFileMultiselect)
            .Property("IsShowAllLocalFiles", &M::IsShowAllLocalFiles)
            .Property("IsShowAllCloudFiles", &M::IsShowAllCloudFiles)
            .Property("IsShowSingleCloudFile", &M::IsShowSingleCloudFile)
            .Property("IsAddingTag", &M::IsAddingTag)
            .Property("SelectedTagCount", &M::SelectedTagCount)
            .Property("Greeting", &M::Greeting)
            .Property("IsInitialized", &M::IsInitialized)
            .Property("IsLoadFailed", &M::IsLoadFailed)
            .Property("AllFilesCount", &M::AllFilesCount)
            .Property("IsDashboardActive", &M::IsDashboardActive)
            .Property("IsOnboardingViewShown", &M::IsOnboardingViewShown)
            .Property("IsPromoBannerVisible", &M::IsPromoBannerVisible)
            .Property("ShowDeveloperSettings", &M::ShowDeveloperSettings)
            .Property("SearchText", &M::SearchText, &M::SetSearchText)
            .Property("IsFilterBySearchText", &M::IsFilterBySearchText)
            .Property("IsSortOptionsOpen", &M::IsSortOptionsOpen, &M::SetIsSortOptionsOpen)
            .Property("SortOptionsList",
                      [](const M& m) {
                          // The options are handed over as integers in the order of the view
                          // model's list, so a position in the drop-down matches a position there.
                          QVariantList options;
                          for (const auto option : m.SortOptionsList)
                              options.append(static_cast<int>(option));
                          return options;
                      })
            .Property("HasSelectedFilterTag", [](const M& m) { return static_cast<bool>(m.SelectedFilterTag()); })
            .Property("IsFileSelected", &M::IsFileSelected)
            .ViewModel("SelectedFilterTag", [](const M& vm) { return Bind(vm.SelectedFilterTag()); })
            .ViewModel("DocumentOperationManagersViewModel", &M::DocumentOperationManagersViewModel)
            .ViewModel("MarketingViewModel", &M::MarketingViewModel)
            .Command("LoginCommand", &M::LoginCommand)
            .Command("CreateAccountCommand", &M::CreateAccountCommand)
            .Command("HideOnboardingViewCommand", &M::HideOnboardingViewCommand)
            .Command("RemoveOnboardingViewCommand", &M::RemoveOnboardingViewCommand)
            .Command("NewFileWithAdvancedOptionsCommand", &M::NewFileWithAdvancedOptionsCommand)
            .Command("NewBlankDocumentCommand", &M::NewBlankDocumentCommand)
            .Command("NewNotebookPaperCommand", &M::NewNotebookPaperCommand)
            .Command("NewDocumentWithTemplateCommand", &M::NewDocumentWithTemplateCommand)
            .Command("SettingsCommand", &M::SettingsCommand)
            .Command("RetryCommand", &M::RetryCommand)
            .Command("OpenLocalFileCommand", &M::OpenLocalFileCommand)
            .Command("UploadCloudFileCommand", &M::UploadCloudFileCommand)
            .Command("UploadNShareCloudFileCommand", &M::UploadNShareCloudFileCommand)
            .Command("CombineFilesCommand", &M::CombineFilesCommand)
            .Command("OpenPinnedFolderCommand", &M::OpenPinnedFolderCommand)
            .Command("DismissPromoCommand", &M::DismissPromoCommand)
            .Command("PromoLearnMoreCommand", &M::PromoLearnMoreCommand)
            .ViewModel("SelectedFile", [](const M& vm) { return Bind(vm.SelectedFile()); })
            .ViewModel("MultiSelectFile1", [](const M& vm) { return Bind(vm.MultiSelectFile1()); })
            .ViewModel("MultiSelectFile2", [](const M& vm) { return Bind(vm.MultiSelectFile2()); })
            .ViewModel("MultiSelectFile3", [](const M& vm) { return Bind(vm.MultiSelectFile3()); })
            .ViewModel("SelectedFileTagsDetail",
                       [](const M& vm) { return Bind(std::shared_ptr<IDashboardFileModel>(vm.SelectedFileTagsDetail())); })
            .Command("SortFileCommand", &M::SortFileCommand)
            .Command("RefreshDocumentsCommand", &M::RefreshDocumentsCommand)
            .Command("OpenMultipleFilesCommand", &M::OpenMultipleFilesCommand)
            .Command("UploadMultipleFilesCommand", &M::UploadMultipleFilesCommand)
            .Command("DownloadMultipleFilesCommand", &M::DownloadMultipleFilesCommand)
            .Command("CombineMultipleFilesCommand", &M::CombineMultipleFilesCommand)
            .Command("DeleteMultipleFilesCommand", &M::DeleteMultipleFilesCommand)
            .Command("AddMultileFilesTagCommand", &M::AddMultileFilesTagCommand)
            .Command("ShowPreAddingTagsPromptCommand", &M::ShowPreAddingTagsPromptCommand)
            .Command("CloseFileTagsDetailCommand", &M::CloseFileTagsDetailCommand)
            .Command("AddFileTagCommand", &M::AddFileTagCommand)
            .Command("DeleteFileTagCommand", &M::DeleteFileTagCommand);
    return table;
}

} // namespace

// Entry point for the page itself; the lists, selections and nested view models are reached from
// this binding.
BoundViewModel Bind(std::shared_ptr<DashboardViewModel> viewModel)
{
    return Bound(std::move(viewModel), DashboardTable());
}

// Gives an item everything in the full table. Views that make many bindings while scrolling have
// BindTile and BindListRow instead.
BoundViewModel Bind(std::shared_ptr<FileViewItem> item)
{
    return Bound(std::move(item), ItemTable());
}

// For the grid. The result holds only the tile's entries, for the item and for the file inside it.
BoundViewModel BindTile(std::shared_ptr<FileViewItem> item)
{
    return Bound(std::move(item), TileItemTable());
}

// For the list view, with the row's entries for both item and file.
BoundViewModel BindListRow(std::shared_ptr<FileViewItem> item)
{
    return Bound(std::move(item), RowItemTable());
}

// Takes the interface pointer, because the file table is written for IDashboardFileModel. That is
// why SelectedFileTagsDetail is converted explicitly before it is passed on: the conversion
// selects this overload and gives Bound the matching type.
BoundViewModel Bind(std::shared_ptr<IDashboardFileModel> file)
{
    return Bound(std::move(file), FileTable());
}

// Also serves the dashboard's filter tag, which may be null when no filter is set; the binding is
// then empty.
BoundViewModel Bind(std::shared_ptr<Tags::Tag> tag)
{
    return Bound(std::move(tag), TagTable());
}

} // namespace Kestrova::Views::Dashboard::v2::DashboardBindings
