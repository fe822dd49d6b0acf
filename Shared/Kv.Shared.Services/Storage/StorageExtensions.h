#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include <QFile>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Services::Storage {

class StorageExtensions
{
public:
    // Opens the file with retries: attempts is the total number of tries,
    // delay the milliseconds between them; the last error is thrown
    // (FileNotFoundException, UnauthorizedAccessException or IOException).
    static Types::Async::SharedTask<std::shared_ptr<QFile>> OpenAsync(QString path, QIODevice::OpenMode mode,
                                                         int attempts, int delay);
    // The same, blocking the calling (storage) thread.
    static std::unique_ptr<QFile> Open(const QString& path, QIODevice::OpenMode mode, int attempts, int delay);
    // One try; the error kind follows why the file did not open.
    static std::unique_ptr<QFile> OpenOnce(const QString& path, QIODevice::OpenMode mode);
};

} // namespace Kestrova::Shared::Services::Storage
