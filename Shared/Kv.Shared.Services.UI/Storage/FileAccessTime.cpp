#include "Kv.Shared.Services.UI/Storage/FileAccessTime.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace Kestrova::Shared::Services::Storage {

bool FileAccessTime::MarkNow(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Now for the access, the modification left alone: the one change a
    // read would make.
    const struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace Kestrova::Shared::Services::Storage
