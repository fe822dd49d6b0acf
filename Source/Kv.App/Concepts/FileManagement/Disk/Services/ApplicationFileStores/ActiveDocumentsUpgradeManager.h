#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Kestrova::Services {

// Brings "ActiveDocuments.json" from the bare array of documents named by
// "SourceKey" to {"Version": 2, "Documents": [...]}, each document named by a
// new "UniqueDocId" and carrying its token as "SourceFileAccessToken".
class ActiveDocumentsUpgradeManager
{
public:
    static constexpr int CurrentVersion = 2;

    struct UpgradeResults
    {
        bool IsUpgradeOccurred = false;
        QString NewJson;
        // (former scratch folder name, new name), in document order; a
        // document without "SourceKey" gives a null former name.
        QList<QPair<QString, QString>> ScratchRepoFolderRenamesOrCreate;
    };
    static const UpgradeResults NoUpgradeOccurred;

    static UpgradeResults Upgrade(const QString& json);
};

} // namespace Kestrova::Services
