#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessList.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFutureAccessListWrapper.h"

#include <memory>

namespace Kestrova::Services {

// The token table over its file; items come back as external storage wrappers.
class FutureAccessListWrapper final : public IFutureAccessListWrapper
{
public:
    // The table's file name in the local folder.
    static constexpr const char* FileName = "FutureAccessList.json";

    explicit FutureAccessListWrapper(std::shared_ptr<FutureAccessList> list);
    // The table in FutureAccessList.json of the given folder.
    static std::shared_ptr<FutureAccessListWrapper> InFolder(const QString& folderPath);

    const std::shared_ptr<FutureAccessList>& List() const { return _list; }

    int MaximumItemsAllowed() const override;
    std::vector<AccessListEntry> Entries() const override;
    QString Add(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item) override;
    QString Add(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item, const QString& metadata) override;
    bool CheckAccess(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item) const override;
    bool ContainsItem(const QString& token) const override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetFileAsync(QString token) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> GetFolderAsync(QString token) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>> GetItemAsync(QString token) override;
    void Remove(const QString& token) override;
    void Remove(const QStringList& tokens) override;
    void Clear() override;
    int64_t UseMark() const override;
    QStringList RemoveUnkept(const QStringList& tokensToKeep, int64_t useMark) override;
    // Swapped whole: a failure leaves the old table.
    std::vector<QString> ReplaceAll(const std::vector<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>>& items) override;

private:
    std::shared_ptr<FutureAccessList> _list;
};

} // namespace Kestrova::Services
