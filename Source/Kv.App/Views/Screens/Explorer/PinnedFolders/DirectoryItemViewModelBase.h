#pragma once

#include "Kv.Shared.Foundation/ViewModelPartBase.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserItemBase;
}

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

// An entry of the pinned-folder browser: a pinned folder, a sub-folder or a
// file.
class DirectoryItemViewModelBase : public Shared::Foundation::ViewModelPartBase
{
public:
    // A file entry's PDF record, a pinned folder's directory record; none
    // for a sub-folder. Cleared on disposal.
    std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserItemBase> Data;

    const QString& Name() const { return _name; }
    void SetName(const QString& value) { SetProperty(_name, value, "Name"); }
    // The folder's full path (folder entries).
    const QString& Folder() const { return _folder; }
    void SetFolder(const QString& value) { SetProperty(_folder, value, "Folder"); }

protected:
    DirectoryItemViewModelBase() = default;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    QString _name;
    QString _folder;
};

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
