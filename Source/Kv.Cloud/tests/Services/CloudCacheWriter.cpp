// Rewrites the document list of a cloud cache again and again, printing
// "wrote <n>" after each version: a test kills it part way through.
//
//   kv_cloud_cache_writer <cache folder> <versions> <entries>
#include "KvTesting/Cloud/CloudStateStub.h"
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace cloud_cache_writer {

class WriterCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    WriterCloudState() : CloudStateStub(QStringLiteral("user-a")) {}
};

// Every entry of one version names it, so a reader sees a mixed file.
QList<Kestrova::Cloud::Data::DocumentMetaDataDto> Version(int version, int entries)
{
    QList<Kestrova::Cloud::Data::DocumentMetaDataDto> list;
    const QString padding(4800, QLatin1Char('x'));
    for (int i = 0; i < entries; ++i) {
        Kestrova::Cloud::Data::DocumentMetaDataDto entry;
        entry.Id = QStringLiteral("doc-%1").arg(i);
        entry.Title = QStringLiteral("version %1").arg(version);
        entry.Thumbnail = padding;
        list.append(entry);
    }
    return list;
}

int Run(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    const QString folder = arguments[1];
    const int versions = arguments[2].toInt();
    const int entries = arguments[3].toInt();
    auto root = std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
        folder, Kestrova::Shared::Services::Storage::StorageType::LocalState);
    auto settings = std::make_shared<Kestrova::AppData::Settings::AppSettings>(QDir(folder).filePath("local.json"),
                                                                               QDir(folder).filePath("roaming.json"));
    auto repository = std::make_shared<Kestrova::Cloud::Services::DataRepository>(
        root, std::make_shared<WriterCloudState>(), settings);
    for (int version = 1; version <= versions; ++version) {
        Kestrova::Testing::WaitFor(repository->SetDocuments(Version(version, entries)));
        std::printf("wrote %d\n", version);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace cloud_cache_writer

int main(int argc, char** argv)
{
    return cloud_cache_writer::Run(argc, argv);
}
