/*
 * Forwards change subscriptions to the folder held in Data, which must be a directory by then. The
 * cast is repeated on each call, so a cookie is meaningful only while Data still holds the folder
 * that issued it.
 */
#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"

#include "Kv.Shared.Services/Storage/IDirectory.h"

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

std::shared_ptr<Shared::Services::Storage::IDirectory> UserDirectory::Folder() const
{
    return std::dynamic_pointer_cast<Shared::Services::Storage::IDirectory>(Data);
}

std::uint64_t UserDirectory::AddChanged(std::function<void()> callback)
{
    return Folder()->AddChanged(std::move(callback));
}

void UserDirectory::RemoveChanged(std::uint64_t cookie)
{
    Folder()->RemoveChanged(cookie);
}

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
