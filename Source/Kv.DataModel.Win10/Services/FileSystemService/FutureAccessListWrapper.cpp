#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"

#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QDir>
#include <QFileInfo>

namespace Kestrova::Services {

using namespace Shared::Services::Storage;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

FutureAccessListWrapper::FutureAccessListWrapper(std::shared_ptr<FutureAccessList> list) : _list(std::move(list))
{
    Guard::IsNotNull(_list, "list");
}

std::shared_ptr<FutureAccessListWrapper> FutureAccessListWrapper::InFolder(const QString& folderPath)
{
    return std::make_shared<FutureAccessListWrapper>(
        std::make_shared<FutureAccessList>(QDir(folderPath).filePath(QString::fromLatin1(FileName))));
}

int FutureAccessListWrapper::MaximumItemsAllowed() const { return _list->MaximumItemsAllowed(); }

std::vector<AccessListEntry> FutureAccessListWrapper::Entries() const
{
    std::vector<AccessListEntry> entries;
    for (const auto& entry : _list->Entries())
        entries.push_back({entry.Token, entry.Metadata});
    return entries;
}

QString FutureAccessListWrapper::Add(const std::shared_ptr<IDirectoryItem>& item)
{
    Guard::IsNotNull(item, "item");
    return _list->Add(item->Path(), item->Name());
}

QString FutureAccessListWrapper::Add(const std::shared_ptr<IDirectoryItem>& item, const QString& metadata)
{
    Guard::IsNotNull(item, "item");
    return _list->Add(item->Path(), metadata);
}

bool FutureAccessListWrapper::CheckAccess(const std::shared_ptr<IDirectoryItem>& item) const
{
    return item != nullptr && _list->FindToken(item->Path()).has_value();
}

bool FutureAccessListWrapper::ContainsItem(const QString& token) const { return _list->ContainsItem(token); }

SharedTask<std::shared_ptr<IFile>> FutureAccessListWrapper::GetFileAsync(QString token)
{
    const auto path = _list->GetPath(token);
    if (!path)
        co_return nullptr;
    if (!QFileInfo(*path).isFile())
        throw Shared::Diagnostics::FileNotFoundException(QStringLiteral("The item of this token is not a file."), *path);
    co_return std::make_shared<FileWrapper>(*path, StorageType::External);
}

SharedTask<std::shared_ptr<IDirectory>> FutureAccessListWrapper::GetFolderAsync(QString token)
{
    const auto path = _list->GetPath(token);
    if (!path)
        co_return nullptr;
    if (!QFileInfo(*path).isDir())
        throw Shared::Diagnostics::FileNotFoundException(QStringLiteral("The item of this token is not a folder."), *path);
    co_return std::make_shared<DirectoryWrapper>(*path, StorageType::External);
}

SharedTask<std::shared_ptr<IDirectoryItem>> FutureAccessListWrapper::GetItemAsync(QString token)
{
    const auto path = _list->GetPath(token);
    if (!path)
        co_return nullptr;
    const QFileInfo info(*path);
    if (info.isDir())
        co_return std::make_shared<DirectoryWrapper>(*path, StorageType::External);
    if (info.isFile())
        co_return std::make_shared<FileWrapper>(*path, StorageType::External);
    co_return nullptr;
}

void FutureAccessListWrapper::Remove(const QString& token) { _list->Remove(token); }

void FutureAccessListWrapper::Remove(const QStringList& tokens) { _list->Remove(tokens); }

int64_t FutureAccessListWrapper::UseMark() const { return _list->UseMark(); }

QStringList FutureAccessListWrapper::RemoveUnkept(const QStringList& tokensToKeep, int64_t useMark)
{
    return _list->RemoveUnkept(tokensToKeep, useMark);
}

void FutureAccessListWrapper::Clear() { _list->Clear(); }

std::vector<QString> FutureAccessListWrapper::ReplaceAll(const std::vector<std::shared_ptr<IDirectoryItem>>& items)
{
    std::vector<std::pair<QString, QString>> entries;
    for (const auto& item : items) {
        Guard::IsNotNull(item, "item");
        entries.emplace_back(item->Path(), item->Name());
    }
    return _list->ReplaceAll(entries);
}

} // namespace Kestrova::Services
