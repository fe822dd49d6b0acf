#pragma once

#include "Kv.Shared.Services/Storage/IDirectoryItem.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Services::Storage {

// A folder. Names are relative to it and may not leave it.
class IDirectory : public virtual IDirectoryItem
{
public:
    // Callbacks run, without arguments, when the folder's files change.
    // The cookie removes the callback again.
    virtual uint64_t AddChanged(std::function<void()> callback) = 0;
    virtual void RemoveChanged(uint64_t cookie) = 0;

    virtual QCoro::Task<std::shared_ptr<IFile>> GetFile(QString name) = 0;
    virtual QCoro::Task<std::shared_ptr<IFile>> CreateFile(QString name, CollisionOption option) = 0;
    virtual QCoro::Task<bool> Delete(QString name) = 0;
    virtual QCoro::Task<int32_t> DeleteAny(QString regexPattern) = 0;
    virtual QCoro::Task<bool> Exists(QString name) = 0;
    virtual QCoro::Task<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) = 0;
    virtual QCoro::Task<void> Rename(QString newName) = 0;
    virtual QCoro::Task<std::vector<std::shared_ptr<IDirectoryItem>>> GetItems() = 0;
};

} // namespace Kestrova::Shared::Services::Storage
