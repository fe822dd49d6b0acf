#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderDtos.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/IDocBuilderSerializationService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/BackgroundList.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Kestrova::Services {
class IFileSystemService;
class IPdfFileService;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}
namespace Kestrova::DocumentBuilder::Data {
class DocBuilderSourceDocument;
}

namespace Kestrova::DocumentBuilder::Serialization {

struct DocBuilderRootDto;

// "DocBuilder/builds.json" in the versioned local folder, beside one folder
// per build holding a copy of each source PDF ("Documents/<PdfId>"), written
// once. Saves run one at a time off the UI thread and write only the newest
// build queued; the builds file is replaced whole, so a failed write keeps
// the old one. Ids read from the file name folders only when they are 32
// hexadecimal digits.
class DocBuilderSerializationService final : public IDocBuilderSerializationService
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;

    static constexpr const char16_t* RootFolderName = u"DocBuilder";
    static constexpr const char16_t* BuildsFileName = u"builds.json";
    static constexpr const char16_t* DocumentsFolderName = u"Documents";
    static constexpr const char16_t* ThumbnailFolderName = u"DocumentBuilderThumbs";

    // Throws ArgumentNullException ("fileSystemService", "pdfFileService").
    DocBuilderSerializationService(std::shared_ptr<Services::IFileSystemService> fileSystemService,
                                   std::shared_ptr<Services::IPdfFileService> pdfFileService);
    ~DocBuilderSerializationService() override;

    SharedTask<void> Serialize(const Data::DocBuilderBuildModel& model) override;
    SharedTask<std::shared_ptr<Data::DocBuilderBuildModel>> Deserialize() override;
    SharedTask<void> RemoveUnusedFolders() override;

    // The builds' ids in file order; IsComplete is false when the file could
    // not be read whole.
    struct ActiveBuilds
    {
        QStringList Ids;
        bool IsComplete = true;
    };
    SharedTask<ActiveBuilds> GetActiveBuilds();

private:
    struct PendingSave
    {
        QString BuildId;
        DocBuilderRootDto Root;
        QList<std::pair<QString, std::shared_ptr<Data::DocBuilderSourceDocument>>> Copies;
        Shared::Types::Async::TaskCompletionSource<void> Done;
    };

    SharedTask<std::shared_ptr<IDirectory>> Initialize();
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetActiveDocumentFile();
    SharedTask<std::shared_ptr<DocBuilderRootDto>> GetRootDto();
    SharedTask<std::shared_ptr<Data::DocBuilderBuildModel>> Load();
    void SerializeWorker(std::vector<std::shared_ptr<PendingSave>> batch);
    SharedTask<void> Save(std::shared_ptr<PendingSave> save);

    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Services::IPdfFileService> _pdfFileService;
    std::mutex _initializeMutex;
    std::shared_ptr<IDirectory> _root;
    std::optional<SharedTask<std::shared_ptr<IDirectory>>> _initializing;
    std::unique_ptr<Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::BackgroundList<std::shared_ptr<PendingSave>>> _queue;
};

} // namespace Kestrova::DocumentBuilder::Serialization
