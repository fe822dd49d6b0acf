// Rewrites one tagged cloud record again and again in a cloud cache, its
// tags switching between "old" and "new", printing "wrote <n>" after each
// write: a test kills it part way through.
//
//   kv_dashboard_tag_writer <cache folder>
#include "KvTesting/Cloud/CloudStateStub.h"
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace dashboard_tag_writer {

// Many records, so that a write takes long enough to be cut.
QList<Kestrova::Cloud::Data::DocumentMetaDataDto> TaggedList(int version)
{
    QList<Kestrova::Cloud::Data::DocumentMetaDataDto> list;
    const QString padding(4000, QLatin1Char('x'));
    for (int i = 0; i < 500; ++i) {
        Kestrova::Cloud::Data::DocumentMetaDataDto entry;
        entry.Id = QStringLiteral("doc-%1").arg(i);
        entry.Title = QStringLiteral("Plan %1").arg(i);
        entry.Thumbnail = padding;
        entry.Tags = {version % 2 ? QStringLiteral("old") : QStringLiteral("new")};
        list.append(entry);
    }
    return list;
}

int Run(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2)
        return 2;
    const QString folder = arguments[1];
    auto root = std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
        folder, Kestrova::Shared::Services::Storage::StorageType::LocalState);
    auto settings = std::make_shared<Kestrova::AppData::Settings::AppSettings>(QDir(folder).filePath("local.json"),
                                                                               QDir(folder).filePath("roaming.json"));
    auto repository = std::make_shared<Kestrova::Cloud::Services::DataRepository>(
        root, std::make_shared<Kestrova::Testing::CloudStateStub>(QStringLiteral("user-a")), settings);
    for (int version = 1;; ++version) {
        Kestrova::Testing::WaitFor(repository->SetDocuments(TaggedList(version)));
        std::printf("wrote %d\n", version);
        std::fflush(stdout);
    }
}

} // namespace dashboard_tag_writer

int main(int argc, char** argv)
{
    return dashboard_tag_writer::Run(argc, argv);
}
