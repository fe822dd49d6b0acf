/*
 * Turns a launch string into the file it refers to, in two steps: the tile operations decide
 * whether the string is a pinned token, then the file system service fetches the file. Exceptions
 * from the fetch are logged and end in a null result.
 */
#include "Kv.App/Services/Tiles/LaunchedFile.h"

#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <exception>

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::IFile;

Shared::Types::Async::SharedTask<std::shared_ptr<IFile>>
LaunchedFile(std::shared_ptr<IStartMenuTileOperations> tiles, std::shared_ptr<IFileSystemService> fileSystem,
             QString launchString)
{
    // Splitting drops empty parts, so " abc " still counts as the single argument "abc". A missing
    // service is treated like a start without a token.
    const auto token = tiles && fileSystem
                           ? tiles->LaunchedToken(launchString.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                           : std::nullopt;
    if (!token)
        co_return nullptr;
    std::shared_ptr<IFile> file;
    std::exception_ptr failure;
    try {
        auto getting = fileSystem->GetFile(*token);
        file = co_await std::move(getting);
    } catch (...) {
        // Kept until after the handler; file is still null then, so testing failure first tells an
        // error from a file that is merely gone.
        failure = std::current_exception();
    }
    if (failure)
        Logger::Write(failure, false, QStringLiteral("LaunchedFile"));
    else if (!file)
        Logger::AsWarning(QStringLiteral("A pinned file is no longer there")).Write();
    co_return file;
}

} // namespace Kestrova::Services
