#pragma once

#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderViewItem.h"

#include "Kv.App/Services/Contracts/IFiles.h"

#include "Kv.Shared.Foundation/Collections/DependentCollectionSingleSelect.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelPartBase.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::Views::Screens::Explorer {

// "My Folders": one entry per pinned folder, following the pinned list
// while active, with one selected entry that is remembered while inactive.
// Changes of the pinned list are handled one after another, in the order
// they came. UI thread only.
class PinnedFoldersViewModel final : public Shared::Foundation::ViewModelPartBase,
                                     public std::enable_shared_from_this<PinnedFoldersViewModel>
{
public:
    using Entry = PinnedFolders::PinnedFolderViewItem;
    using EntryPtr = std::shared_ptr<Entry>;
    using UserDirectory = Services::IFiles::UserDirectory;
    // Makes an entry for a pinned folder; the folders' owner registers it.
    using EntryFactory = std::function<EntryPtr(std::shared_ptr<UserDirectory> directory, Workspace::IMain* main)>;
    using Folders = Shared::Foundation::Collections::DependentCollectionSingleSelect<Shared::Foundation::ViewModelBase, Entry>;

    // Without an entry factory no folder is listed. Throws
    // ArgumentNullException naming "fileController" or "uiThreadService".
    PinnedFoldersViewModel(std::shared_ptr<Services::IFiles> fileController,
                           std::shared_ptr<Services::IUIThreadService> uiThreadService, EntryFactory entryFactory);
    ~PinnedFoldersViewModel() override;

    // Throws ArgumentNullException ("main").
    void FinalizeConstruction(Workspace::IMain* main);

    int Id() const override;
    QString Name() const { return QStringLiteral("My Folders"); }
    const Folders& FolderEntries() const { return *_folders; }
    Folders& FolderEntries() { return *_folders; }
    EntryPtr SelectedFolder() const { return _folders->SelectedItem().Value(); }
    int SelectedIndex() const { return _folders->SelectedIndex().Value(); }
    void SetSelectedIndex(int index);

    // Lets the user pick a folder to pin; a folder pinned already is
    // selected, a new one arrives (selected) through the pinned list.
    Shared::Types::Async::SharedTask<void> AddDirectory();
    Shared::Foundation::RelayCommand<> CommandAddDirectory{[this] {
        Shared::Types::Async::FireAndForget(AddDirectory(), QStringLiteral("Unable to pin a folder"));
    }};

    // Completes once every change of the pinned list seen so far is handled.
    Shared::Types::Async::SharedTask<void> WhenChangesHandled();

    static const Shared::Foundation::Qml::BindingTable<PinnedFoldersViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;
    Shared::Types::Async::SharedTask<void> OnDeactivate() override;

private:
    using ChangeArgs = Shared::Types::Collections::CollectionChangedEventArgs<std::shared_ptr<UserDirectory>>;

    EntryPtr MakeEntry(const std::shared_ptr<UserDirectory>& directory) const;
    void SaveSelection();
    void RestoreSelection();
    static Shared::Types::Async::SharedTask<void> HandleDirectoriesChanged(std::weak_ptr<PinnedFoldersViewModel> weak,
                                                                           ChangeArgs args);

    std::shared_ptr<Services::IFiles> _fileController;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    EntryFactory _entryFactory;
    Workspace::IMain* _main = nullptr;
    std::shared_ptr<Folders> _folders;
    int _lastSelection = -1;
    std::shared_ptr<const Services::IFiles::DirectoryCollection> _directories;
    Shared::Types::Framework::EventConnection _directoriesChanged;
    Shared::Types::Framework::EventConnection _selectionChanged;
    // One change of the pinned list at a time, in order.
    Shared::Types::Async::AsyncLock<> _changeQueue;
};

} // namespace Kestrova::Views::Screens::Explorer
