#pragma once

#include "Kv.Shared.Canvas.Model/Data/Storage/UserItemBase.h"

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

// A folder of the user's. Change callbacks live on the wrapped folder: the
// record keeps no list of its own.
class UserDirectory : public UserItemBase
{
public:
    DirectoryItemType ItemType() const override { return DirectoryItemType::Directory; }

    // The folder's Changed event; the cookie removes the callback again.
    std::uint64_t AddChanged(std::function<void()> callback);
    void RemoveChanged(std::uint64_t cookie);

private:
    std::shared_ptr<Shared::Services::Storage::IDirectory> Folder() const;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
