/*
 * Runs the page template calls of Documents against the fixture's test server, from upload through
 * listing, renaming and download to removal. Templates get there either through Control or through
 * an upload, and results are read back from a new listing or from the server's stored state. The
 * two refused calls are checked from both sides: the status inside the thrown WebServiceException
 * and the entries left in Log.
 */
#include "CloudEndpointFixture.h"

namespace page_templates_test {

using namespace Kestrova;
using namespace Kestrova::Cloud::Services;
using Kestrova::Cloud::Testing::CloudEndpointFixture;
using Kestrova::Enumerations::FileCompressionType;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Services::Storage::ByteStream;

class PageTemplatesTest : public CloudEndpointFixture
{
protected:
    // The id and page size are fixed and the name varies. An empty name produces the record that
    // the server refuses, and Record({}).Id gives the id to expect in a listing.
    static Cloud::Data::Document::UploadPageTemplatePdfDto Record(const QString& name)
    {
        Cloud::Data::Document::UploadPageTemplatePdfDto record;
        record.Id = QStringLiteral("abcdefabcdefabcdefabcdefabcdef01");
        record.Name = name;
        record.PageSize = QStringLiteral("A4");
        return record;
    }
};

TEST_F(PageTemplatesTest, RemovingATemplateTheServiceNoLongerHasIsTrueAndSilent)
{
    // The wanted end state, no such template, already holds, so a missing id counts as success and
    // not as an error.
    EXPECT_TRUE(Wait(Documents->RemovePageTemplate(QStringLiteral("gone"))));
    // No entry may name this member, whatever its level, so even a warning about the missing
    // template would fail.
    for (const auto& entry : Log->Entries)
        EXPECT_NE(entry.Member, QStringLiteral("RemovePageTemplate"));
    for (const auto& entry : Entries(SeverityLevel::Error))
        EXPECT_FALSE(entry.IsError) << entry.OtherInfo.toStdString();
}

TEST_F(PageTemplatesTest, ARemovalAnswered500IsLoggedAndThrown)
{
    // Created through the server's control path for the signed-in user's id, so this test doesn't
    // depend on uploading; the answer carries the id to remove.
    const QString id = Control("POST", QStringLiteral("/__test__/templates"),
                               {{QStringLiteral("userId"), AdaId()}, {QStringLiteral("name"), QStringLiteral("Grid")}})
                           .value(QStringLiteral("id"))
                           .toString();
    // Each request uses up one status, so a removal that is retried as many as three times still
    // ends with a 500.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("DELETE")},
                      {QStringLiteral("path"), Api1(QStringLiteral("/documents/templates/") + id)},
                      {QStringLiteral("statuses"), QJsonArray{500, 500, 500, 500}}});
    try {
        Wait(Documents->RemovePageTemplate(id));
        ADD_FAILURE() << "a failed removal passed";
    } catch (const WebServiceException& error) {
        // The response is optional in the exception, so it must be there before its status is
        // read.
        ASSERT_TRUE(error.Response());
        EXPECT_EQ(error.Response()->StatusCode, 500);
    }
    int logged = 0;
    // The whole && chain is the condition, so an entry adds 1 when it is an error, is handled and
    // names the call. The total must be exactly 1, however many attempts were made.
    for (const auto& entry : Log->Entries)
        logged += entry.IsError && entry.IsHandled && entry.Member.contains(QStringLiteral("RemovePageTemplate")) ? 1 : 0;
    EXPECT_EQ(logged, 1);
    // The failed removal must leave the template in place.
    EXPECT_EQ(StoredState().value(QStringLiteral("templates")).toArray().size(), 1);
}

TEST_F(PageTemplatesTest, AnUploadRefusedWith400IsWarnedWithTheServicesBody)
{
    auto stream = ByteStream::FromBytes(QByteArrayLiteral("%PDF-1.4\n%%EOF\n"));
    try {
        // Record({}) has no name, which is the reason the server gives in its 400 answer.
        Wait(Documents->UploadPageTemplatePdf(stream, FileCompressionType::None, QStringLiteral("t.pdf"), Record({}), {}, {},
                                              {}));
        ADD_FAILURE() << "a refused upload passed";
    } catch (const WebServiceException& error) {
        ASSERT_TRUE(error.Response());
        EXPECT_EQ(error.Response()->StatusCode, 400);
    }
    int warned = 0;
    // The expected message is a fixed text followed by the body of the answer, unchanged, and the
    // entry is a warning that isn't marked as an error.
    for (const auto& entry : Log->Entries)
        warned += !entry.IsError && entry.Level == SeverityLevel::Warning &&
                          entry.Message == QStringLiteral("Unable to create new document template {\"error\":\"A template needs a name\"}")
                      ? 1
                      : 0;
    EXPECT_EQ(warned, 1);
}

TEST_F(PageTemplatesTest, UploadedTemplatesAreListedRenamedAndDownloaded)
{
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n% a template\n%%EOF\n");
    auto stream = ByteStream::FromBytes(pdf);
    EXPECT_TRUE(Wait(Documents->UploadPageTemplatePdf(stream, FileCompressionType::None, QStringLiteral("Grid.pdf"),
                                                      Record(QStringLiteral("Grid")), {}, {}, {})));
    auto templates = Wait(Documents->GetPageTemplates());
    ASSERT_EQ(templates.size(), 1);
    // The id sent with the upload is kept, so later calls can use the one the client chose.
    EXPECT_EQ(templates[0].Id, Record({}).Id);
    EXPECT_EQ(templates[0].PageSize, QStringLiteral("A4"));

    EXPECT_TRUE(Wait(Documents->EditPageTemplateName(templates[0].Id, QStringLiteral("Dots"))));
    // templates is the list from before the renaming, so the new name needs a new listing.
    EXPECT_EQ(Wait(Documents->GetPageTemplates())[0].Name, QStringLiteral("Dots"));
    // Renaming must leave the content alone: the download still gives the uploaded bytes.
    EXPECT_EQ(Wait(Documents->DownloadPageTemplatePdf(templates[0].Id))->ReadAll(), pdf);
    EXPECT_TRUE(Wait(Documents->RemovePageTemplate(templates[0].Id)));
    EXPECT_TRUE(Wait(Documents->GetPageTemplates()).isEmpty());
}

} // namespace page_templates_test
