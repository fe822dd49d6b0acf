// The page template service and its upload against the reference cloud
// service on 127.0.0.1: what the service stores is read back from it.
#include "Services/CloudEndpointFixture.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplateFakes.h"

#include "AppStrings.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateOperations.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace document_template_service_cloud_test {

using namespace Kestrova::Testing::PageTemplates;
using Kestrova::AppData::User::AppUserKestrovaAccountSystemState;
using Kestrova::Cloud::Testing::CloudEndpointFixture;
using Kestrova::Enumerations::UserLoginStatus;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Services::Storage::FileWrapper;
using Kestrova::Shared::Services::Storage::StorageType;
using Kestrova::Views::Dashboard::v2::BlankDocument::DocumentTemplateOperations;
using Kestrova::Views::Dashboard::v2::BlankDocument::DocumentTemplateService;

// Runs the real service and upload operations over the fixture's Documents client, with fakes for
// settings, downloads, PDF writing and the file system.
class DocumentTemplateServiceCloudTest : public CloudEndpointFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the operations built below take its Documents client.
        CloudEndpointFixture::SetUp();
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        Kestrova::Testing::UseAppStrings();
        ASSERT_TRUE(dir.isValid());
        // Two separate folders, so a test can check that the cache holds no files without meeting
        // the service's local ones.
        QDir().mkpath(dir.filePath("local"));
        QDir().mkpath(dir.filePath("cache"));
        repository = std::make_shared<TemplateRepository>(dir.filePath("cache"));
        operations = std::make_shared<DocumentTemplateOperations>(Documents);
    }

    std::shared_ptr<DocumentTemplateService> SignedIn()
    {
        // The account is signed in before the service is created, so the service starts with a
        // user present.
        account->SetLoginStatus(UserLoginStatus::IsLoggedIn);
        auto service = DocumentTemplateService::Create(
            std::make_shared<TemplateSettings>(), account, std::make_shared<TemplateDownloads>(),
            std::make_shared<TemplatePdfService>(), operations, Documents, repository,
            std::make_shared<TemplateFileSystem>(dir.filePath("local")));
        Wait(service->WaitForInitialization());
        // Waiting for the initialisation is not enough on its own: work posted to the event loop
        // meanwhile is run here, before the test looks at the templates.
        QCoreApplication::processEvents();
        return service;
    }

    // The templates the service keeps, without their files.
    static QJsonArray StoredTemplates() { return StoredState().value(QStringLiteral("templates")).toArray(); }
    // The requests that changed the templates, in order.
    QStringList TemplateChanges() const
    {
        QStringList changes = Requests(Api1(QStringLiteral("/documents/templates")));
        // Reads are left out so that the exact comparisons below depend just on the requests that
        // change something.
        changes.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("GET ")); });
        return changes;
    }

    // Declared first and so destroyed last: the folder is still there while the repository goes.
    QTemporaryDir dir;
    std::shared_ptr<AppUserKestrovaAccountSystemState> account = std::make_shared<AppUserKestrovaAccountSystemState>();
    std::shared_ptr<TemplateRepository> repository;
    std::shared_ptr<DocumentTemplateOperations> operations;
};

TEST_F(DocumentTemplateServiceCloudTest, AnUploadSendsTheFileWithItsIdNameAndPageType)
{
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.7\n% a ruled page\n%%EOF\n");
    const QString path = dir.filePath("Ruled.pdf");
    {
        // The inner block closes the file, which flushes its bytes to disk before the upload reads
        // them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    const auto file = std::make_shared<FileWrapper>(path, StorageType::LocalState);
    // Calls the upload directly, without a template service, so the id is the one given here and
    // not a generated one.
    ASSERT_TRUE(Wait(operations->Upload(file, id, QStringLiteral("Ruled"), PaperSize::USLetter(), {})));

    const auto stored = StoredTemplates();
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(stored.size(), 1);
    const QJsonObject entry = stored[0].toObject();
    EXPECT_EQ(entry.value(QStringLiteral("id")).toString(), id);
    EXPECT_EQ(entry.value(QStringLiteral("name")).toString(), QStringLiteral("Ruled"));
    EXPECT_EQ(entry.value(QStringLiteral("pageSize")).toString(), QStringLiteral("USLetter"));
    EXPECT_EQ(entry.value(QStringLiteral("userId")).toString(), AdaId());
    // Reading the PDF back shows that the bytes arrived unchanged and can be found under the id
    // sent.
    EXPECT_EQ(Wait(Documents->DownloadPageTemplatePdf(id))->ReadAll(), pdf);
    // A single POST: an upload sent twice would add a second line here even if the stored list
    // looked right.
    EXPECT_EQ(TemplateChanges(), QStringList{QStringLiteral("POST ") + Api1(QStringLiteral("/documents/templates"))});
}

TEST_F(DocumentTemplateServiceCloudTest, ATemplateIsUploadedRenamedAndDeletedOnce)
{
    const auto service = SignedIn();
    auto page = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 595, 842}})->GetPage(1);
    ASSERT_TRUE(Wait(service->AddTemplate(page, 1, QStringLiteral("Lined"), PaperSize::A4(), false, nullptr)));
    // Fatal, because taking the first entry of an empty list is undefined.
    ASSERT_EQ(service->DocumentTemplates().size(), 1);
    // The service chose this id. It is copied out because the template is gone from the list by
    // the end of the test.
    const QString id = service->DocumentTemplates().constFirst()->Id;
    ASSERT_EQ(StoredTemplates().size(), 1);
    EXPECT_EQ(StoredTemplates()[0].toObject().value(QStringLiteral("id")).toString(), id);
    EXPECT_EQ(StoredTemplates()[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Lined"));
    EXPECT_EQ(StoredTemplates()[0].toObject().value(QStringLiteral("pageSize")).toString(), QStringLiteral("A4"));
    // These are the bytes the fake PDF service wrote for the page, so the upload took them from
    // the cached file.
    EXPECT_EQ(Wait(Documents->DownloadPageTemplatePdf(id))->ReadAll(), QByteArray("%PDF-1.7 page"));

    ASSERT_TRUE(Wait(service->EditTemplateName(id, QStringLiteral("Dotted"))));
    EXPECT_EQ(StoredTemplates()[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Dotted"));
    // The held copy has to follow the cloud's: both sides are checked after each change.
    EXPECT_EQ(service->DocumentTemplates().constFirst()->Name, QStringLiteral("Dotted"));

    ASSERT_TRUE(Wait(service->RemoveTemplate(id)));
    EXPECT_TRUE(StoredTemplates().isEmpty());
    EXPECT_TRUE(service->DocumentTemplates().isEmpty());
    EXPECT_FALSE(QFile::exists(repository->PdfPath(id))) << "the cached file goes too";

    const QString templates = Api1(QStringLiteral("/documents/templates"));
    // The POST goes to the collection, while the PUT and the DELETE carry the template's id in
    // their path. Comparing the whole list also proves the order and that each was sent once.
    EXPECT_EQ(TemplateChanges(), (QStringList{QStringLiteral("POST ") + templates,
                                                QStringLiteral("PUT ") + templates + QLatin1Char('/') + id,
                                                QStringLiteral("DELETE ") + templates + QLatin1Char('/') + id}));
}

TEST_F(DocumentTemplateServiceCloudTest, AnUploadTheServiceFailsKeepsNothingOnEitherSide)
{
    const auto service = SignedIn();
    // Six answers of 500 for the POST alone, so repeated attempts fail as well, up to the sixth.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                      {QStringLiteral("path"), Api1(QStringLiteral("/documents/templates"))},
                      {QStringLiteral("statuses"), QJsonArray{500, 500, 500, 500, 500, 500}}});
    auto page = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 595, 842}})->GetPage(1);
    // The failure comes back as false and not as an exception, with null standing for no
    // thumbnail.
    EXPECT_FALSE(Wait(service->AddTemplate(page, 1, QStringLiteral("Lined"), PaperSize::A4(), false, nullptr)));
    EXPECT_TRUE(service->DocumentTemplates().isEmpty());
    EXPECT_TRUE(StoredTemplates().isEmpty());
    EXPECT_TRUE(QDir(dir.filePath("cache")).entryList(QDir::Files).isEmpty()) << "the cache file is deleted";
}

} // namespace document_template_service_cloud_test
