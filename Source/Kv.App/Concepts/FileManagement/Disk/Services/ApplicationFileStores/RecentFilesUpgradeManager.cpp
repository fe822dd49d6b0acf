/*
 * Turns the text of a recent files list into the current layout, leaving the version decision to
 * UpgradeVersion::Detect. Upgrade sends only version 1 to the converter, which reduces each object
 * to its bare token and serialises the result through UpgradeVersion::Write. No state is kept
 * between calls.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/RecentFilesUpgradeManager.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/UpgradeVersion.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services {

const RecentFilesUpgradeManager::UpgradeResults RecentFilesUpgradeManager::NoUpgradeOccurred{};

namespace {

QString ConvertRecentFilesFromVersion1(const nlohmann::ordered_json& token)
{
    if (!token.is_array())
        throw Shared::Diagnostics::FormatException(QStringLiteral("A version 1 recent files list must be an array."));
    nlohmann::ordered_json tokens = nlohmann::ordered_json::array();
    // Order is kept and non-objects are dropped: [{"Key":"a"},5,{"Key":7},{}] gives
    // ["a","7",null].
    for (const auto& element : token) {
        if (!element.is_object())
            continue;
        const auto key = element.find("Key");
        if (key == element.end() || key->is_null())
            tokens.push_back(nullptr);
        else if (key->is_string())
            tokens.push_back(key->get<std::string>());
        else
            tokens.push_back(key->dump());
    }
    nlohmann::ordered_json upgraded = nlohmann::ordered_json::object();
    upgraded["Version"] = RecentFilesUpgradeManager::CurrentVersion;
    upgraded["SourceFileAccessTokens"] = std::move(tokens);
    return UpgradeVersion::Write(upgraded);
}

} // namespace

RecentFilesUpgradeManager::UpgradeResults RecentFilesUpgradeManager::Upgrade(const QString& json)
{
    const auto detected = UpgradeVersion::Detect(json);
    if (!detected || detected->Version == CurrentVersion)
        return NoUpgradeOccurred;
    if (detected->Version != 1)
        return {true, json};
    try {
        // An object without "Version" also counts as version 1, so {"a":1} gets this far and
        // throws in the converter.
        return {true, ConvertRecentFilesFromVersion1(detected->Token)};
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("Upgrade"));
        throw;
    }
}

} // namespace Kestrova::Services
