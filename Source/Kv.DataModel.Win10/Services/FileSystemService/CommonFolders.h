#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// Local, roaming and temporary state, "v2" in the local and the roaming
// folder, and "v2/Scratch".
class CommonFolders final : public ICommonFolders
{
public:
    static constexpr uint32_t FolderVersion = 2;

    // Opens the platform folders, then creates or opens "v2", roaming "v2"
    // and "v2/Scratch", one after the other.
    Shared::Types::Async::SharedTask<void> Initialise();

    uint32_t CurrentVersionVFolder() const override { return FolderVersion; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return _localState; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return _roamingState; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return _tempState; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return _localVFolder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return _roamingVFolder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return _scratchFolder; }

private:
    std::shared_ptr<Shared::Services::Storage::IDirectory> _localState;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _roamingState;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _tempState;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _localVFolder;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _roamingVFolder;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _scratchFolder;
};

} // namespace Kestrova::Services
