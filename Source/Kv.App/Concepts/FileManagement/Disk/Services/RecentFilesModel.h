#pragma once

#include <QStringList>

#include <cstdint>

namespace Kestrova::Services {

// The recent-files file: its version and the tokens, most recent first.
struct RecentFilesModel
{
    int32_t Version = 0;
    QStringList SourceFileAccessTokens;

    bool operator==(const RecentFilesModel&) const = default;
};

} // namespace Kestrova::Services
