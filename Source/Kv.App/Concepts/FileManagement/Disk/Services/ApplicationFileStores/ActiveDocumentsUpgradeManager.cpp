/*
 * Rewrites the text of an active documents list into the current layout and reports the scratch
 * folder renames that go with it. Upgrade lets UpgradeVersion::Detect parse the text, then passes
 * only version 1 to ConvertFromVersion1, which builds a fresh JSON tree and the rename list in one
 * pass. No folder is renamed here: the caller gets both parts in UpgradeResults.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/ActiveDocumentsUpgradeManager.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/UpgradeVersion.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QUuid>

namespace Kestrova::Services {

// The flag is false and NewJson is null, so a caller must check the flag before using the text.
const ActiveDocumentsUpgradeManager::UpgradeResults ActiveDocumentsUpgradeManager::NoUpgradeOccurred{};

namespace {

ActiveDocumentsUpgradeManager::UpgradeResults ConvertFromVersion1(const nlohmann::ordered_json& token)
{
    if (!token.is_array())
        throw Shared::Diagnostics::FormatException(QStringLiteral("A version 1 document list must be an array."));
    ActiveDocumentsUpgradeManager::UpgradeResults results;
    results.IsUpgradeOccurred = true;
    nlohmann::ordered_json documents = nlohmann::ordered_json::array();
    for (const auto& element : token) {
        // A non-object is kept as it is but adds no rename entry, so positions in the two lists
        // can differ.
        if (!element.is_object()) {
            documents.push_back(element);
            continue;
        }
        const auto key = element.find("SourceKey");
        nlohmann::ordered_json sourceKey = key == element.end() ? nlohmann::ordered_json() : *key;
        // Read before sourceKey is moved into the document below. A key such as 7 stays 7 as the
        // token but gives a null former name.
        const QString former = sourceKey.is_string() ? QString::fromStdString(sourceKey.get<std::string>()) : QString();
        const QString uniqueDocId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        nlohmann::ordered_json document = nlohmann::ordered_json::object();
        document["UniqueDocId"] = uniqueDocId.toStdString();
        document["SourceFileAccessToken"] = std::move(sourceKey);
        // The two new names are skipped so that old members cannot overwrite them:
        // {"SourceKey":"a","Page":3} becomes a new UniqueDocId, SourceFileAccessToken "a" and Page
        // 3, in that order.
        for (auto it = element.begin(); it != element.end(); ++it)
            if (it.key() != "SourceKey" && it.key() != "UniqueDocId" && it.key() != "SourceFileAccessToken")
                document[it.key()] = it.value();
        documents.push_back(std::move(document));
        results.ScratchRepoFolderRenamesOrCreate.append({former, uniqueDocId});
    }
    nlohmann::ordered_json upgraded = nlohmann::ordered_json::object();
    upgraded["Version"] = ActiveDocumentsUpgradeManager::CurrentVersion;
    upgraded["Documents"] = std::move(documents);
    results.NewJson = UpgradeVersion::Write(upgraded);
    return results;
}

} // namespace

ActiveDocumentsUpgradeManager::UpgradeResults ActiveDocumentsUpgradeManager::Upgrade(const QString& json)
{
    const auto detected = UpgradeVersion::Detect(json);
    if (!detected || detected->Version == CurrentVersion)
        return NoUpgradeOccurred;
    if (detected->Version != 1)
        return {true, json, {}};
    try {
        return ConvertFromVersion1(detected->Token);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("Upgrade"));
        throw;
    }
}

} // namespace Kestrova::Services
