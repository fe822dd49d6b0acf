#pragma once

#include "Kv.App/Concepts/FileManagement/MonitoredFolder.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelPartBase.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QQueue>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserDirectory;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::Views::Dashboard::v2::Files {

// One pinned folder as the explorer lists it: while active, its folder is
// watched and its items kept in order (folders first, then by name);
// choosing a file opens it in the workspace.
class PinnedFolderViewItem : public Shared::Foundation::ViewModelPartBase,
                             public std::enable_shared_from_this<PinnedFolderViewItem>
{
public:
    using UserDirectory = Shared::Canvas::Model::Data::Storage::UserDirectory;
    using ItemPtr = std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem>;
    using Items = Shared::Types::Collections::ObservableCollectionX<ItemPtr>;

    // main may be null: then nothing opens. Throws ArgumentNullException
    // naming "directory", "uiThreadService" or "folderItemNameComparer".
    PinnedFolderViewItem(std::shared_ptr<UserDirectory> directory,
                         std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         Concepts::FileManagement::FolderItemNameComparer folderItemNameComparer,
                         Workspace::IMain* main);
    ~PinnedFolderViewItem() override;

    int Id() const override;
    const std::shared_ptr<UserDirectory>& Data() const { return _directory; }
    QString Name() const;
    QString Path() const;
    const Items& FolderItems() const { return _items; }

    // The rest of the remembered selection path, for the entry's own list.
    QQueue<int> SelectionQueue;

    // A file opens as a new tab (the tab shows); a folder does nothing here.
    void OpenItem(int index);
    Shared::Foundation::DelegateCommand<int> CommandOpenItem{[this](int index) { OpenItem(index); }};

    static const Shared::Foundation::Qml::BindingTable<PinnedFolderViewItem>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;
    Shared::Types::Async::SharedTask<void> OnDeactivate() override;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    void StopMonitoring();
    void OnFolderChanged(const Concepts::FileManagement::MonitoredFolderChangedArgs& args);

    std::shared_ptr<UserDirectory> _directory;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    Concepts::FileManagement::FolderItemNameComparer _folderItemNameComparer;
    Workspace::IMain* _main;
    std::shared_ptr<Concepts::FileManagement::MonitoredFolder> _monitor;
    Items _items;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
