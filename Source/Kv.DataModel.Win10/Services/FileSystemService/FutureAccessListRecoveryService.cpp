#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListRecoveryService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <optional>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;

FutureAccessListRecoveryService::FutureAccessListRecoveryService(Sources sources,
                                                                 std::shared_ptr<IFileSystemService> fileSystemService)
    : _sources(std::move(sources)), _fileSystemService(std::move(fileSystemService))
{
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    if (!_sources.LoadStubs || !_sources.SaveStubs || !_sources.ReadRecentFiles || !_sources.WriteRecentFiles)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("sources"));
}

FutureAccessListRecoveryService::SharedTask<void> FutureAccessListRecoveryService::RecoverFutureAccessList()
{
    auto loading = _sources.LoadStubs();
    auto stubs = co_await std::move(loading);

    // Found items, the tabs' first, in order; the tabs they belong to.
    QList<std::shared_ptr<IFileSystemService::IDirectoryItem>> items;
    QList<qsizetype> stubOfItem;
    for (qsizetype i = 0; i < stubs.size(); ++i) {
        auto finding = _fileSystemService->GetItem(stubs[i].SourceFileAccessToken);
        if (auto item = co_await std::move(finding)) {
            items.push_back(std::move(item));
            stubOfItem.push_back(i);
        }
    }
    const qsizetype tabItems = items.size();

    auto reading = _sources.ReadRecentFiles();
    const auto read = co_await std::move(reading);
    std::optional<RecentFiles> recent;
    if (read)
        recent = *read;
    if (recent) {
        for (const QString& token : recent->SourceFileAccessTokens) {
            auto finding = _fileSystemService->GetItem(token);
            if (auto item = co_await std::move(finding))
                items.push_back(std::move(item));
        }
    }

    // Built aside and swapped in: nothing is lost until the new list stands.
    auto replacing = _fileSystemService->ReplaceFutureAccess(items);
    const QStringList tokens = co_await std::move(replacing);
    if (tokens.size() != items.size())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The rebuilt list lost items"));

    for (qsizetype i = 0; i < tabItems; ++i)
        stubs[stubOfItem[i]].SourceFileAccessToken = tokens[i];
    if (!stubs.isEmpty()) {
        auto saving = _sources.SaveStubs(stubs);
        co_await std::move(saving);
    }
    if (recent) {
        recent->SourceFileAccessTokens = tokens.mid(tabItems);
        auto writing = _sources.WriteRecentFiles(*recent);
        co_await std::move(writing);
    }
}

} // namespace Kestrova::Services
