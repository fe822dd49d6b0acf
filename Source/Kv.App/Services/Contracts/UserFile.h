#pragma once

#include <memory>
#include <utility>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserFile;
}

namespace Kestrova::Services {

// A file the user opened from disk, as the window services hand it on (a
// new window opens it).
class UserFile
{
public:
    using StorageFile = Shared::Canvas::Model::Data::Storage::UserFile;

    UserFile() = default;
    explicit UserFile(std::shared_ptr<StorageFile> file) : _file(std::move(file)) {}
    virtual ~UserFile() = default;

    // The file to open; null when none was given.
    const std::shared_ptr<StorageFile>& File() const { return _file; }

private:
    std::shared_ptr<StorageFile> _file;
};

} // namespace Kestrova::Services
