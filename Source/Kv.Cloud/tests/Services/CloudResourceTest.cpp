/*
 * Pins down the value rules of cloud resources and endpoint requests, with no service or network
 * involved. Resources act as keys, so the tests fix which members take part in equality and
 * hashing and which, like the version, are just carried along. The factory tests check that a
 * resource gets its kind and the given members, with stated defaults for the rest. The request
 * tests cover the correlation id, the default state of a request, the body's encoding and the
 * credentials flag.
 */
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/EndpointRequest.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <unordered_set>

namespace Kestrova::Cloud::Services {
namespace cloud_resource_test {

namespace {

using Enumerations::CloudResourceType;

// Compares pairs from a table, then looks a key up in a hash set, which needs the hash and the
// equality to agree.
TEST(CloudResourceTest, EqualityAndHashFollowTheIdentifyingMembers)
{
    const QString doc = QStringLiteral("d1");
    const struct
    {
        const char* name;
        CloudResource a;
        CloudResource b;
        bool equal;
    } cases[] = {
        {"versions do not count", CloudResource::CreateDocumentResource(doc, 3),
         CloudResource::CreateDocumentResource(doc, 7), true},
        {"template ids do not count", CloudResource::CreatePageTemplateResource(QStringLiteral("t1")),
         CloudResource::CreatePageTemplateResource(QStringLiteral("t2")), true},
        {"the kind counts", CloudResource::CreateAnnotationResource(doc, QStringLiteral("p")),
         CloudResource::CreateCalibrationResource(doc, QStringLiteral("p")), false},
        {"the page counts", CloudResource::CreateAnnotationResource(doc, QStringLiteral("p1")),
         CloudResource::CreateAnnotationResource(doc, QStringLiteral("p2")), false},
        {"ids are compared with case", CloudResource::CreateBookmarksResource(QStringLiteral("D1")),
         CloudResource::CreateBookmarksResource(doc), false},
        {"the link counts", CloudResource::CreateThumbnailResource(doc, QStringLiteral("a")),
         CloudResource::CreateThumbnailResource(doc, QStringLiteral("b")), false},
        {"the annotation counts",
         CloudResource::CreateAnnotationDownloadResource(doc, QStringLiteral("p"), QStringLiteral("r"), QStringLiteral("a1")),
         CloudResource::CreateAnnotationDownloadResource(doc, QStringLiteral("p"), QStringLiteral("r"), QStringLiteral("a2")),
         false},
        {"an absent id is the empty one", CloudResource::CreateUserProfileResource(QString(), QString()),
         CloudResource::CreateUserProfileResource(QStringLiteral(""), QStringLiteral("")), true},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, as the assertions are the same for the whole
        // table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Hashes are compared just for equal pairs. Two different resources may share a hash
        // without breaking a hash set.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
    // The set holds the document at version 3 and is asked for it at version -1. It is found
    // because neither the hash nor the comparison looks at the version.
    std::unordered_set<CloudResource> keys{CloudResource::CreateDocumentResource(doc, 3)};
    EXPECT_TRUE(keys.contains(CloudResource::CreateDocumentResource(doc, -1)));
}

TEST(CloudResourceTest, FactoriesSetTheirKindAndOnlyTheirMembers)
{
    std::stop_source stop;
    // Starts at a value the callback is not given, so the 40 read later must have come through
    // Progress.
    int reported = -1;
    const CloudResource document = CloudResource::CreateDocumentResource(QStringLiteral("d"), 4, stop.get_token());
    EXPECT_EQ(document.Type, CloudResourceType::Document);
    EXPECT_EQ(document.Version, 4);
    EXPECT_TRUE(document.Token.stop_possible());
    const CloudResource pdf =
        CloudResource::CreateDocumentPdfResource(QStringLiteral("d"), [&](int percent) { reported = percent; },
                                                 stop.get_token());
    // The PDF factory was handed a token that can be stopped, yet the resource's Token has no stop
    // state. A caller cannot cancel through that member, unlike with the document resource above.
    EXPECT_FALSE(pdf.Token.stop_possible());
    // Fatal when it fails, because the next line calls the callback.
    ASSERT_TRUE(pdf.Progress);
    pdf.Progress(40);
    EXPECT_EQ(reported, 40);
    const CloudResource profile = CloudResource::CreateDocumentUserProfileResource(QStringLiteral("d"), QStringLiteral("u"),
                                                                                   QStringLiteral("https://x.example/a"));
    EXPECT_EQ(profile.Type, CloudResourceType::DocumentUserProfile);
    EXPECT_EQ(profile.PageId, QStringLiteral(""));
    // Qt compares a null string equal to an empty one, so the line above would pass for both. This
    // check tells them apart: the page id must be empty but not null.
    EXPECT_FALSE(profile.PageId.isNull());
    // The version of a resource whose factory was given none.
    EXPECT_EQ(profile.Version, -1);
    const std::pair<CloudResource, CloudResourceType> kinds[] = {
        {CloudResource::CreateDocumentsResource(), CloudResourceType::Documents},
        {CloudResource::CreateRecentDocumentsResource(), CloudResourceType::RecentDocuments},
        {CloudResource::CreateUsersResource(), CloudResourceType::Users},
        {CloudResource::CreateUsageResource(), CloudResourceType::Usage},
        {CloudResource::CreateConfigResource(), CloudResourceType::Config},
        {CloudResource::CreateDocumentTemplatesResource(), CloudResourceType::DocumentTemplates},
        {CloudResource::CreateUserSignaturesResource(), CloudResourceType::UserSignatures},
    };
    for (const auto& [resource, kind] : kinds)
        EXPECT_EQ(resource.Type, kind);
}

TEST(CloudResourceTest, RequestsLeaveTheFactoryWithACorrelationId)
{
    const QUrl uri(QStringLiteral("https://us-prod-prod.api.kestrova.example/api/v1/documents"));
    // The generated form is 32 lowercase hex digits without dashes or braces.
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    // Null, empty and whitespace-only ids all count as not given, so the factory makes one up in
    // their place.
    for (const QString& blank : {QString(), QStringLiteral(""), QStringLiteral("   ")}) {
        const EndpointRequest request = EndpointRequestFactory::CreateGetRequest(uri, blank);
        EXPECT_TRUE(hex.match(request.CorrelationId).hasMatch()) << request.CorrelationId.toStdString();
    }
    // Two requests for the same address get different ids, so a generated id is neither fixed nor
    // derived from the address.
    EXPECT_NE(EndpointRequestFactory::CreateGetRequest(uri).CorrelationId,
              EndpointRequestFactory::CreateGetRequest(uri).CorrelationId);
    // An id with visible text is kept as the caller wrote it, even when it does not have the
    // generated form.
    EXPECT_EQ(EndpointRequestFactory::CreateDeleteRequest(uri, QStringLiteral("upload-7")).CorrelationId,
              QStringLiteral("upload-7"));

    // A request built without the factory has an empty correlation id, because generating one is
    // the factory's work.
    const EndpointRequest fresh;
    EXPECT_TRUE(fresh.RequiresCredentials);
    EXPECT_TRUE(fresh.Headers.Entries().empty());
    EXPECT_EQ(fresh.CorrelationId, QStringLiteral(""));
    EXPECT_EQ(fresh.Type, HttpRequestType::Patch);

    const auto body = std::make_shared<::Kestrova::Services::StringContent>(QStringLiteral("{\"title\":\"é\"}"),
                                                                            QByteArrayLiteral("application/json"));
    const EndpointRequest put = EndpointRequestFactory::CreatePutRequest(uri, {}, body);
    EXPECT_EQ(put.Type, HttpRequestType::Put);
    EXPECT_TRUE(put.RequiresCredentials);
    // The text goes out as UTF-8: the single character é becomes the two bytes C3 A9. The content
    // adds the matching charset to the plain media type it was given.
    EXPECT_EQ(put.Content->Bytes(), QByteArray("{\"title\":\"\xC3\xA9\"}"));
    EXPECT_EQ(put.Content->ContentType(), QByteArrayLiteral("application/json; charset=utf-8"));
    // The last argument switches the credentials off. The put request above leaves it out and
    // keeps them on.
    EXPECT_FALSE(EndpointRequestFactory::CreatePostRequest(uri, {}, {}, {}, false).RequiresCredentials);
}

} // namespace

} // namespace cloud_resource_test
} // namespace Kestrova::Cloud::Services
