#pragma once

#include "Kv.App/Concepts/FileManagement/MonitoredFolder.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryItemViewModelBase.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderServices.h"

#include "Kv.DataModel/MenuItem.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserDirectory;
}

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

class DirectoryBrowserFileItem;
class DirectoryEntryThumbnails;

// A pinned folder, or a sub-folder opened from one, in the browser: its
// sub-folders and files watched live and kept in order (folders first,
// then by name; equal entries in arrival order), and the entry built for
// the one selected. A pinned folder that cannot be reached shows as
// unavailable and can still be unpinned. UI thread only.
class PinnedFolderViewItem final : public DirectoryItemViewModelBase,
                                   public std::enable_shared_from_this<PinnedFolderViewItem>
{
    struct PrivateToken
    {
    };

public:
    using UserDirectory = Shared::Canvas::Model::Data::Storage::UserDirectory;
    using EntryPtr = std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem>;
    using Entries = Shared::Types::Collections::ObservableCollectionX<EntryPtr>;

    // A pinned folder, found again through its access token. Throws
    // ArgumentNullException naming the missing service, or "directory".
    static std::shared_ptr<PinnedFolderViewItem> Create(PinnedFolderServices services,
                                                        std::shared_ptr<UserDirectory> directory);
    // A sub-folder entry of a watched folder, watched at once; no Data, no
    // Option. Throws ArgumentNullException as above, or "folder".
    static std::shared_ptr<PinnedFolderViewItem> Create(PinnedFolderServices services, EntryPtr folder);

    PinnedFolderViewItem(PrivateToken, PinnedFolderServices services);
    ~PinnedFolderViewItem() override;

    int Id() const override;
    const Entries& Items() const { return _items; }
    // The pinned folder's menu entry ("Unpin"); none for a sub-folder.
    const std::shared_ptr<MenuItem>& Option() const { return _option; }
    // The pinned folder could not be found or read.
    bool IsUnavailable() const { return _isUnavailable; }

    const EntryPtr& SelectedItem() const { return _selectedItem; }
    // Builds the selected entry's item, disposing the one before.
    void SetSelectedItem(EntryPtr item);
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    bool IsItemSelected() const { return _selectedItem != nullptr; }
    bool IsFileSelected() const;
    bool IsFolderSelected() const;
    const std::shared_ptr<DirectoryItemViewModelBase>& SelectedVM() const { return _selectedVM; }
    // The selected file's item; null when no file is selected.
    std::shared_ptr<DirectoryBrowserFileItem> SelectedFile() const;

    // Asks first; on yes the folder is unpinned.
    Shared::Types::Async::SharedTask<void> OnUnpin();
    // Completes once the pinned folder is watched or known unavailable.
    Shared::Types::Async::SharedTask<void> WhenResolved() const { return _resolving; }

    // Applies one batch of the watched folder's changes.
    void OnMonitoredFolderChanged(const Concepts::FileManagement::MonitoredFolderChangedArgs& args);

    static const Shared::Foundation::Qml::BindingTable<PinnedFolderViewItem>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    static Shared::Types::Async::SharedTask<void> Resolve(std::weak_ptr<PinnedFolderViewItem> weak, QString token);
    void Initialise(const QString& folder);
    void SetIsUnavailable();
    void SetSelectedVM(std::shared_ptr<DirectoryItemViewModelBase> value);
    void OnThumbnailArrived(const EntryPtr& entry);

    PinnedFolderServices _services;
    std::shared_ptr<Concepts::FileManagement::MonitoredFolder> _monitoredFolder;
    std::shared_ptr<DirectoryEntryThumbnails> _thumbnails;
    Entries _items;
    std::shared_ptr<MenuItem> _option;
    EntryPtr _selectedItem;
    std::shared_ptr<DirectoryItemViewModelBase> _selectedVM;
    Shared::Types::Async::SharedTask<void> _resolving;
    bool _isUnavailable = false;
};

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
