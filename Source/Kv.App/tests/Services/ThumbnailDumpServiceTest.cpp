#include "Services/FileRoadFixture.h"

#include "Kv.App/Services/ThumbnailDumpService.h"

#include <QImage>

namespace Kestrova::Services::FileRoad {
namespace thumbnail_dump_service_test {

namespace {

class ThumbnailDumpServiceTest : public FileRoadFixture
{
public:
    std::shared_ptr<ThumbnailDumpService> service = std::make_shared<ThumbnailDumpService>(files, kit);

    std::shared_ptr<FileWrapper> PdfFile(const QString& name, const std::string& bytes)
    {
        const QString path = WorkPath("user/" + name);
        Put(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }
};

TEST_F(ThumbnailDumpServiceTest, AStoredThumbnailComesBackForItsKeyPageAndSizeOnly)
{
    const QByteArray bytes("\xff\xd8 a thumbnail", 14);
    // Keys are the callers' own texts, paths and tokens among them.
    const QString key = QStringLiteral("token:/home/ada/../Report.pdf");
    WaitFor(service->CachedThumbnailWrite(bytes, key, 2, 90, 120, {}));
    EXPECT_EQ(WaitFor(service->CachedThumbnailRead(key, 2, 90, 120, {})), bytes);
    EXPECT_TRUE(WaitFor(service->CachedThumbnailRead(key, 2, 120, 90, {})).isNull());
    EXPECT_TRUE(WaitFor(service->CachedThumbnailRead(key, 3, 90, 120, {})).isNull());
    EXPECT_TRUE(WaitFor(service->CachedThumbnailRead(QStringLiteral("other"), 2, 90, 120, {})).isNull());
    // Everything stays inside the cache folder.
    EXPECT_TRUE(QFile::exists(WorkPath("app/Thumbnails/" + ThumbnailDumpService::FolderName(key) + "/2.90x120.jpg")));

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(WaitFor(service->CachedThumbnailRead(key, 2, 90, 120, stopped.get_token())),
                 Shared::Types::Async::OperationCanceledException);
}

TEST_F(ThumbnailDumpServiceTest, ThumbnailsAreRenderedForPagesThatExistOfReadableFiles)
{
    const auto plain = PdfFile(QStringLiteral("Plain.pdf"), kit_test::simple_pdf(3));
    const QByteArray image = WaitFor(service->CreateThumbnail(plain, 3, 60, 80, {}));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(image));
    // Exactly the box asked for: the Letter page fitted into it on white.
    EXPECT_EQ(decoded.size(), QSize(60, 80));
    EXPECT_TRUE(WaitFor(service->CreateThumbnail(plain, 4, 60, 80, {})).isNull());

    const auto encrypted = kit_test::encrypted_pdf(4 /* AES 128 */, "user", "owner");
    const auto locked = PdfFile(QStringLiteral("Locked.pdf"),
                                std::string(reinterpret_cast<const char*>(encrypted.data()), encrypted.size()));
    EXPECT_TRUE(WaitFor(service->CreateThumbnail(locked, 1, 60, 80, {})).isNull());
}

} // namespace

} // namespace thumbnail_dump_service_test
} // namespace Kestrova::Services::FileRoad
