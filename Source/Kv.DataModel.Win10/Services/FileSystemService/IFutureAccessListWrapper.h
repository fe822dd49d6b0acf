#pragma once

#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrova::Services {

struct AccessListEntry
{
    QString Token;
    QString Metadata;
};

// The future-access token table as the services see it.
class IFutureAccessListWrapper
{
public:
    virtual ~IFutureAccessListWrapper() = default;

    virtual int MaximumItemsAllowed() const = 0;
    // IOException when the table could not be read.
    virtual std::vector<AccessListEntry> Entries() const = 0;
    virtual QString Add(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item) = 0;
    virtual QString Add(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item, const QString& metadata) = 0;
    // Whether the item is reachable through the table.
    virtual bool CheckAccess(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item) const = 0;
    virtual bool ContainsItem(const QString& token) const = 0;
    // FileNotFoundException / UnauthorizedAccessException when the file is gone or unreadable.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetFileAsync(QString token) = 0;
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> GetFolderAsync(QString token) = 0;
    // The item, or null when the token is unknown or names neither a file nor a folder.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>> GetItemAsync(QString token) = 0;
    virtual void Remove(const QString& token) = 0;
    virtual void Remove(const QStringList& tokens) = 0;
    virtual void Clear() = 0;
    // The table's uses so far: entries added or used later compare greater.
    // A table that counts no uses answers 0.
    virtual int64_t UseMark() const { return 0; }
    // Removes every entry whose token is not kept, sparing those added or
    // used after the mark; the tokens removed. This default cannot tell uses
    // and removes every unkept entry.
    virtual QStringList RemoveUnkept(const QStringList& tokensToKeep, int64_t /*useMark*/)
    {
        QStringList removed;
        for (const auto& entry : Entries())
            if (!tokensToKeep.contains(entry.Token))
                removed.append(entry.Token);
        Remove(removed);
        return removed;
    }
    // Makes the table exactly these items, in order, and returns their new
    // tokens in that order. A table that can swap whole keeps its old
    // entries when this fails; this default rebuilds in place.
    virtual std::vector<QString> ReplaceAll(const std::vector<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>>& items)
    {
        Clear();
        std::vector<QString> tokens;
        for (const auto& item : items)
            tokens.push_back(Add(item));
        return tokens;
    }
};

} // namespace Kestrova::Services
