/*
 * Runs one folder of the browser, from finding it on disk to listing its entries and opening the
 * selected one. A pinned folder is first resolved from its access token, a sub-folder starts from
 * its path, and both end in Initialise, which sets up the picture maker and the folder monitor.
 * Batches from the monitor go into the sorted list, and pictures come back later to rows already
 * there. Selecting an entry builds its own item, which for a sub-folder is another object of this
 * class, so open folders form a chain that is disposed from the outside in.
 */
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderViewItem.h"

#include "Kv.App/Concepts/FileManagement/MonitoredFolderItemTemplateSelector.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserFileItem.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryEntryThumbnails.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/FileExplorerFutureAccessOperations.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QFileInfo>

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

using Concepts::FileManagement::MonitoredFolder;
using Concepts::FileManagement::MonitoredFolderChangedArgs;
using Concepts::FileManagement::MonitoredFolderItemType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

// The resolving task starts out completed, so waiting on a sub-folder, which has nothing to
// resolve, ends at once. A missing service throws here, before any watching begins.
PinnedFolderViewItem::PinnedFolderViewItem(PrivateToken, PinnedFolderServices services)
    : _services(std::move(services)), _resolving(Shared::Foundation::ActivationSteps::Completed())
{
    _services.CheckFolderServices();
}

std::shared_ptr<PinnedFolderViewItem> PinnedFolderViewItem::Create(PinnedFolderServices services,
                                                                   std::shared_ptr<UserDirectory> directory)
{
    // The object is built first and set up afterwards, because weak_from_this gives a usable
    // pointer only once a shared_ptr owns the object.
    auto item = std::make_shared<PinnedFolderViewItem>(PrivateToken{}, std::move(services));
    if (!directory)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("directory"));
    item->Data = directory;
    // Shown at once, and kept when the folder cannot be reached.
    item->SetName(directory->Name());
    item->SetFolder(directory->Path());
    item->_option = std::make_shared<MenuItem>();
    item->_option->SetLabel(Localizer::Localize(QStringLiteral("Unpin")));
    item->_option->SetType(Enumerations::CommandType::Unpin);
    // The item owns the option and the option owns the command, so a strong pointer in the command
    // would keep the item alive for good.
    const std::weak_ptr<PinnedFolderViewItem> weak = item;
    item->_option->SetCommand(std::make_shared<Shared::Foundation::RelayCommand<>>([weak] {
        if (auto self = weak.lock())
            FireAndForget(self->OnUnpin(), QStringLiteral("Unable to unpin a folder"));
    }));
    // Started last, because a successful resolve replaces the name and path set above with those
    // of the folder found on disk.
    item->_resolving = Resolve(item, directory->Key());
    return item;
}

std::shared_ptr<PinnedFolderViewItem> PinnedFolderViewItem::Create(PinnedFolderServices services, EntryPtr folder)
{
    auto item = std::make_shared<PinnedFolderViewItem>(PrivateToken{}, std::move(services));
    if (!folder)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("folder"));
    item->Initialise(folder->Path());
    return item;
}

// After OnDispose both pointers are null, so this covers an item that is destroyed without having
// been disposed.
PinnedFolderViewItem::~PinnedFolderViewItem()
{
    if (_monitoredFolder)
        _monitoredFolder->Dispose();
    if (_thumbnails)
        _thumbnails->Dispose();
}

int PinnedFolderViewItem::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Directory);
}

// Takes its arguments by value, since a coroutine outlives the call that starts it. The entry is
// held during the fetch, so it cannot be destroyed then, but it can be disposed.
SharedTask<void> PinnedFolderViewItem::Resolve(std::weak_ptr<PinnedFolderViewItem> weak, QString token)
{
    try {
        auto self = weak.lock();
        if (!self)
            co_return;
        auto fetching = self->_services.fileExplorerFutureAccessOperations->GetFolder(token);
        const auto folder = co_await std::move(fetching);
        if (!folder)
            throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("folderToObserve"));
        // An entry disposed during the fetch must not start a monitor, as its OnDispose has
        // already run and would not stop it.
        if (!self->IsDisposed())
            self->Initialise(folder->Path());
    } catch (...) {
        // Nobody waits on this: without the catch the entry would stay
        // empty with no word to the user.
        Logger::Write(std::current_exception(), false, QStringLiteral("A pinned folder cannot be reached"));
        // The pointer taken inside the try block is out of scope here, so the entry is locked
        // again.
        if (auto self = weak.lock())
            self->SetIsUnavailable();
    }
}

void PinnedFolderViewItem::Initialise(const QString& folder)
{
    // A path that is not an existing directory throws before anything is created; on the way
    // through Resolve this marks the entry unavailable.
    if (!QFileInfo(folder).isDir())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("folderToObserve"));
    const std::weak_ptr<PinnedFolderViewItem> weak = weak_from_this();
    // The picture maker comes before the monitor, so that the first batch of entries can already
    // ask for pictures. Both handlers hold the item weakly, because the item owns the two objects
    // that keep them.
    _thumbnails = DirectoryEntryThumbnails::Create(_services.thumbnails, _services.uiThreadService,
                                                   [weak](const EntryPtr& entry) {
                                                       if (auto self = weak.lock())
                                                           self->OnThumbnailArrived(entry);
                                                   });
    _monitoredFolder = MonitoredFolder::Create(_services.uiThreadService, _services.folderItemNameComparer, folder,
                                               [weak](MonitoredFolder&, const MonitoredFolderChangedArgs& args) {
                                                   if (auto self = weak.lock())
                                                       self->OnMonitoredFolderChanged(args);
                                               });
    SetName(QFileInfo(folder).fileName());
    SetFolder(QFileInfo(folder).absoluteFilePath());
}

// Goes one way: once set, the flag is not cleared again, and listeners are told a single time.
void PinnedFolderViewItem::SetIsUnavailable()
{
    if (_isUnavailable)
        return;
    _isUnavailable = true;
    NotifyPropertyChanged("IsUnavailable");
}

void PinnedFolderViewItem::OnMonitoredFolderChanged(const MonitoredFolderChangedArgs& args)
{
    for (const auto& added : args.NewItems()) {
        if (!added)
            continue;
        // From the end: the first entry not greater than the new one.
        int index = _items.Count();
        // The strict comparison keeps equal entries in arrival order. With rows b and d and a new
        // entry equal to b, the walk passes d, stops at b with index 1 and inserts behind the
        // first b.
        while (index > 0 && _items[index - 1]->CompareTo(added.get()) > 0)
            --index;
        _items.Insert(index, added);
        // Asked for after the insertion, because OnThumbnailArrived looks the entry up in the
        // list.
        if (_thumbnails)
            _thumbnails->Request(added);
    }
    for (const auto& gone : args.OldItems()) {
        for (int i = 0; i < _items.Count(); ++i) {
            // The batch may name an entry through a different object, so equality counts as well
            // as identity. The scan ends at the first match, so one reported entry removes at most
            // one row.
            if (_items[i] == gone || _items[i]->Equals(gone.get())) {
                // The selection is cleared while the row is still in the list, which also disposes
                // the item built for it.
                if (_items[i] == _selectedItem)
                    SetSelectedItem(nullptr);
                _items.RemoveAt(i);
                break;
            }
        }
    }
    // A batch can also mean that the watched folder itself has gone, which is checked after its
    // rows are updated.
    if (_monitoredFolder && !QFileInfo(_monitoredFolder->Folder()).isDir())
        SetIsUnavailable();
}

void PinnedFolderViewItem::OnThumbnailArrived(const EntryPtr& entry)
{
    // The same entry put back in its place tells the list its row changed.
    const int index = _items.IndexOf(entry);
    // The index is -1 when the entry was removed while its picture was being made; the picture is
    // then not shown.
    if (index >= 0)
        _items.Set(index, entry);
}

bool PinnedFolderViewItem::IsFileSelected() const
{
    return _selectedItem && _selectedItem->Type() == MonitoredFolderItemType::File;
}

bool PinnedFolderViewItem::IsFolderSelected() const
{
    return _selectedItem && _selectedItem->Type() == MonitoredFolderItemType::Folder;
}

int PinnedFolderViewItem::SelectedIndex() const
{
    return _selectedItem ? _items.IndexOf(_selectedItem) : -1;
}

// An index outside the list, such as -1, clears the selection.
void PinnedFolderViewItem::SetSelectedIndex(int index)
{
    SetSelectedItem(index >= 0 && index < _items.Count() ? _items[index] : nullptr);
}

// Announces the new selection first and then swaps the opened item, which SetSelectedVM announces
// separately. Setting the same entry again builds its item anew.
void PinnedFolderViewItem::SetSelectedItem(EntryPtr item)
{
    _selectedItem = std::move(item);
    NotifyPropertyChanged("SelectedItem");
    NotifyPropertyChanged("SelectedIndex");
    NotifyPropertyChanged("IsItemSelected");
    NotifyPropertyChanged("IsFileSelected");
    NotifyPropertyChanged("IsFolderSelected");
    if (!_selectedItem)
        SetSelectedVM(nullptr);
    else if (_selectedItem->Type() == MonitoredFolderItemType::File)
        SetSelectedVM(DirectoryBrowserFileItem::Create(_services, _selectedItem));
    else
        SetSelectedVM(Create(_services, _selectedItem));
}

void PinnedFolderViewItem::SetSelectedVM(std::shared_ptr<DirectoryItemViewModelBase> value)
{
    // The old item is taken out of the field before its disposal starts, so a reader does not meet
    // an item being closed. Its disposal is not waited for.
    if (auto previous = std::exchange(_selectedVM, nullptr))
        FireAndForget(previous->DisposeAsync(), QStringLiteral("Unable to close a folder entry"));
    _selectedVM = std::move(value);
    NotifyPropertyChanged("SelectedVM");
    NotifyPropertyChanged("SelectedFile");
}

std::shared_ptr<DirectoryBrowserFileItem> PinnedFolderViewItem::SelectedFile() const
{
    return std::dynamic_pointer_cast<DirectoryBrowserFileItem>(_selectedVM);
}

// The item holds itself while the question is open. Data is read after the answer, so an item
// disposed meanwhile has no directory and nothing is removed. The item does not take itself out of
// the list that shows it.
SharedTask<void> PinnedFolderViewItem::OnUnpin()
{
    auto self = shared_from_this();
    auto asking = _services.dialogService->ShowYesNoConfirmation(
        Localizer::LocalizeByKeyOrDefault(QStringLiteral("AreYouSure")),
        Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("YoureAboutToUnpinTheFolderX"), Name()));
    const bool yes = co_await std::move(asking);
    const auto directory = std::dynamic_pointer_cast<UserDirectory>(Data);
    if (!yes || !directory)
        co_return;
    auto removing = _services.fileController->RemoveDirectory(directory);
    co_await std::move(removing);
}

// The monitor goes first, so that no new batch arrives while the rest is closed. Clearing the
// opened item passes the disposal on to an open sub-folder, and the base class drops Data last.
SharedTask<void> PinnedFolderViewItem::OnDispose()
{
    SetIsSelected(false);
    if (auto monitor = std::exchange(_monitoredFolder, nullptr))
        monitor->Dispose();
    if (auto thumbnails = std::exchange(_thumbnails, nullptr))
        thumbnails->Dispose();
    SetSelectedVM(nullptr);
    return DirectoryItemViewModelBase::OnDispose();
}

const Shared::Foundation::Qml::BindingTable<PinnedFolderViewItem>& PinnedFolderViewItem::Bindings()
{
    using VM = PinnedFolderViewItem;
    using Role = Shared::Foundation::Qml::ListModelRole<EntryPtr>;
    // Built on the first call and shared by all items, so the accessors take the item as an
    // argument and capture nothing. Those for the option allow for a sub-folder, which has none.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Name", &VM::Name)
            .Property("Folder", &VM::Folder)
            .Property("IsUnavailable", &VM::IsUnavailable)
            .Property("IsSelected", &VM::IsSelected)
            .Property("HasOption", [](const VM& vm) { return vm.Option() != nullptr; })
            .Property("OptionLabel", [](const VM& vm) { return vm.Option() ? vm.Option()->Label() : QString(); })
            .Command("OptionCommand", [](VM& vm) { return vm.Option() ? vm.Option()->Command() : nullptr; })
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Property("IsFileSelected", &VM::IsFileSelected)
            .Property("IsFolderSelected", &VM::IsFolderSelected)
            .ViewModel("SelectedFile", &VM::SelectedFile)
            .List("Items", &VM::Items,
                  {Role{"name", [](const EntryPtr& item) { return QVariant(item->Name()); }},
                   Role{"thumbnail", [](const EntryPtr& item) { return QVariant(item->Thumbnail()); }},
                   // The row's face, as the listing's selector picks it.
                   Role{"isFolder", [](const EntryPtr& item) {
                            using Selector = Concepts::FileManagement::MonitoredFolderItemTemplateSelector;
                            return QVariant(Selector::SelectTemplateCore(item) == Selector::Template::FolderTemplate);
                        }}});
    return table;
}

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
