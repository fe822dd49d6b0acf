/*
 * Fills the folder pointers one step at a time; the getters return them as they stand, so each is
 * null until its step has finished.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/CommonFolders.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

namespace Kestrova::Services {

using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::IDirectory;

Shared::Types::Async::SharedTask<void> CommonFolders::Initialise()
{
    _localState = DirectoryWrapper::CreateLocal();
    _roamingState = DirectoryWrapper::CreateRoaming();
    _tempState = DirectoryWrapper::CreateTemporary();
    // The literal is not derived from FolderVersion, so both must change together.
    auto local = _localState->CreateOrOpenDirectory(QStringLiteral("v2"));
    _localVFolder = co_await std::move(local);
    auto roaming = _roamingState->CreateOrOpenDirectory(QStringLiteral("v2"));
    _roamingVFolder = co_await std::move(roaming);
    // Needs _localVFolder, so it must follow the await that stores it.
    auto scratch = _localVFolder->CreateOrOpenDirectory(QStringLiteral("Scratch"));
    _scratchFolder = co_await std::move(scratch);
}

} // namespace Kestrova::Services
