#pragma once

#include <QString>

namespace Kestrova::Shared::Services::Storage {

// A file's last access as the app's "last opened": the system records reads
// only now and then (once a day under relatime, never under noatime), so an
// open through the app sets it itself. The content and the modification
// time stay as they were.
class FileAccessTime
{
public:
    // Sets the file's access time to now; false when the system refused
    // (a read-only disk, a file of another user).
    static bool MarkNow(const QString& path);
};

} // namespace Kestrova::Shared::Services::Storage
