#pragma once

#include <QString>

namespace Kestrova::Services {

// Brings "RecentFiles.json" from the bare array of {"Key"} objects to
// {"Version": 2, "SourceFileAccessTokens": [...]}.
class RecentFilesUpgradeManager
{
public:
    static constexpr int CurrentVersion = 2;

    struct UpgradeResults
    {
        bool IsUpgradeOccurred = false;
        QString NewJson;
    };
    static const UpgradeResults NoUpgradeOccurred;

    // A text of another version comes back unchanged as an upgrade; a version
    // 1 text that is not an array throws (logged).
    static UpgradeResults Upgrade(const QString& json);
};

} // namespace Kestrova::Services
