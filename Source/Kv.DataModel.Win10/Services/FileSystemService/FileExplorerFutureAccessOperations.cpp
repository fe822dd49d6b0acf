/*
 * Remembers items of the folder browser in the future access list and looks up the token of one
 * already there. The lookup first narrows the entries by name and then compares the paths of the
 * items they lead to.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FileExplorerFutureAccessOperations.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessList.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Services::Storage::IDirectoryItem;

FileExplorerFutureAccessOperations::FileExplorerFutureAccessOperations(
    std::shared_ptr<IFutureAccessListWrapper> futureAccessList)
    : _futureAccessList(std::move(futureAccessList))
{
    Guard::IsNotNull(_futureAccessList, "futureAccessList");
}

QString FileExplorerFutureAccessOperations::Add(const std::shared_ptr<IDirectoryItem>& item)
{
    return _futureAccessList->Add(item);
}

Shared::Types::Async::SharedTask<QString>
FileExplorerFutureAccessOperations::GetExistingToken(std::shared_ptr<IDirectoryItem> item)
{
    if (item == nullptr || !_futureAccessList->CheckAccess(item))
        co_return QString();
    // Both sides are made canonical, so a link and its target count as the same item.
    const QString path = FutureAccessList::CanonicalPath(item->Path());
    for (const auto& entry : _futureAccessList->Entries()) {
        // The cheap name check comes first, so only namesakes are fetched.
        if (entry.Metadata != item->Name())
            continue;
        auto fetching = _futureAccessList->GetItemAsync(entry.Token);
        const auto found = co_await std::move(fetching);
        // An entry whose item comes back null is passed over and the search goes on.
        if (found != nullptr && FutureAccessList::CanonicalPath(found->Path()) == path)
            co_return entry.Token;
    }
    co_return QString();
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>>
FileExplorerFutureAccessOperations::GetFolder(QString token)
{
    return _futureAccessList->GetFolderAsync(std::move(token));
}

} // namespace Kestrova::Services
