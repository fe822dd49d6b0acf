#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/IFutureAccessListWrapper.h"

namespace Kestrova::Services {

// Finds the token a folder or file of the folder browser is remembered under.
class FileExplorerFutureAccessOperations final
{
public:
    explicit FileExplorerFutureAccessOperations(std::shared_ptr<IFutureAccessListWrapper> futureAccessList);

    QString Add(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item);
    // Of the entries named like the item, the first whose item has its path;
    // a null text when none has.
    Shared::Types::Async::SharedTask<QString> GetExistingToken(std::shared_ptr<Shared::Services::Storage::IDirectoryItem> item);
    // The folder remembered under token; null for an unknown token. Fails
    // with FileNotFoundException when the item is no folder.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> GetFolder(QString token);

private:
    std::shared_ptr<IFutureAccessListWrapper> _futureAccessList;
};

} // namespace Kestrova::Services
