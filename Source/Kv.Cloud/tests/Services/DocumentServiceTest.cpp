#include "CloudEndpointFixture.h"

#include <QRegularExpression>

namespace document_service_test {

using namespace Kestrova;
using namespace Kestrova::Cloud::Services;
using Kestrova::Cloud::Testing::CloudEndpointFixture;

class DocumentServiceTest : public CloudEndpointFixture
{
protected:
    void SeedTitles(const QStringList& titles)
    {
        for (const QString& title : titles)
            SeedDocument({{QStringLiteral("title"), title}});
    }
    static QStringList Titles(const QList<Cloud::Data::DocumentMetaDataDto>& documents)
    {
        QStringList titles;
        for (const auto& document : documents)
            titles.append(document.Title);
        return titles;
    }
};

TEST_F(DocumentServiceTest, AnAccountWithoutDocumentsIsOneRequestWithoutAQuery)
{
    EXPECT_TRUE(Wait(Documents->GetDocuments()).isEmpty());
    EXPECT_EQ(Requests(), QStringList{QStringLiteral("GET /api/v1/documents")});
}

TEST_F(DocumentServiceTest, PagesAreFetchedWithTheirEscapedTokensAndJoinedInOrder)
{
    Control("POST", QStringLiteral("/__test__/paging"),
            {{QStringLiteral("pageSize"), 2}, {QStringLiteral("tokens"), QJsonArray{QStringLiteral("t 1&/"), QStringLiteral("t2+?")}}});
    SeedTitles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    SeedDocument({{QStringLiteral("ownerId"), BobId()}, {QStringLiteral("title"), QStringLiteral("not Ada's")}});

    const auto documents = Wait(Documents->GetDocuments());

    EXPECT_EQ(Titles(documents), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                              QStringLiteral("d"), QStringLiteral("e")}));
    EXPECT_EQ(Requests(), (QStringList{QStringLiteral("GET /api/v1/documents"),
                                       QStringLiteral("GET /api/v1/documents?continuationToken=t%201%26%2F"),
                                       QStringLiteral("GET /api/v1/documents?continuationToken=t2%2B%3F")}));
}

TEST_F(DocumentServiceTest, ABlankTokenEndsTheListAndARepeatedOneFails)
{
    struct Row
    {
        QJsonArray Tokens;
        int Requests;
        bool Fails;
    };
    const Row rows[] = {
        {QJsonArray{QStringLiteral("  ")}, 1, false},
        {QJsonArray{QStringLiteral("t1"), QStringLiteral("t1")}, 2, true},
    };
    for (const Row& row : rows) {
        Server->Reset();
        Ada = Server->AddUser(QStringLiteral("ada@example.test"), QStringLiteral("pw-a"));
        Auth->Token = TokenFor(AdaId());
        Control("POST", QStringLiteral("/__test__/paging"), {{QStringLiteral("pageSize"), 2}, {QStringLiteral("tokens"), row.Tokens}});
        SeedTitles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
        if (row.Fails) {
            try {
                Wait(Documents->GetDocuments());
                ADD_FAILURE() << "a repeated token was followed";
            } catch (const WebServiceException& error) {
                EXPECT_EQ(error.Message(), QStringLiteral("The document list repeated a continuation token"));
            }
        } else {
            EXPECT_EQ(Titles(Wait(Documents->GetDocuments())), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        }
        EXPECT_EQ(Requests().size(), row.Requests);
    }
}

TEST_F(DocumentServiceTest, TheVersionHeaderDecidesVersionAndAccess)
{
    struct Row
    {
        const char* Name;
        QJsonValue Header;
        int Version;
        bool Access;
    };
    const Row rows[] = {
        {"without the header", QJsonValue::Null, -1, true},
        {"not a number", QStringLiteral("abc"), 0, false},
        {"a number", QStringLiteral("42"), 42, true},
    };
    for (const Row& row : rows) {
        const QString id = SeedDocument({{QStringLiteral("versionHeader"), row.Header}});
        EXPECT_EQ(Wait(Documents->GetDocumentVersion(id)), row.Version) << row.Name;
        EXPECT_EQ(Wait(Documents->HasAccess(id)), row.Access) << row.Name;
    }
    const QString missing(32, QLatin1Char('0'));
    EXPECT_FALSE(Wait(Documents->HasAccess(missing)));
    EXPECT_THROW(Wait(Documents->GetDocumentVersion(missing)), WebServiceException);
    // Nobody else's document is reachable, whatever its id.
    const QString bobs = SeedDocument({{QStringLiteral("ownerId"), BobId()}});
    EXPECT_FALSE(Wait(Documents->HasAccess(bobs)));
    try {
        Wait(Documents->GetDocument(bobs));
        ADD_FAILURE() << "another user's document was read";
    } catch (const WebServiceException& error) {
        ASSERT_TRUE(error.Response());
        EXPECT_EQ(error.Response()->StatusCode, 403);
    }
}

TEST_F(DocumentServiceTest, RenamingSendsTheCallersCorrelationIdOrAFreshOne)
{
    const QString id = SeedDocument({{QStringLiteral("title"), QStringLiteral("Old")}});
    const QString given = QStringLiteral("0123456789abcdef0123456789abcdef");

    Wait(Documents->RenameDocument(id, QStringLiteral("With id"), given));
    EXPECT_EQ(StoredDocument(id).value(QStringLiteral("renameCorrelationId")).toString(), given);

    Wait(Documents->RenameDocument(id, QStringLiteral("Without id")));
    const QJsonObject stored = StoredDocument(id);
    EXPECT_EQ(stored.value(QStringLiteral("title")).toString(), QStringLiteral("Without id"));
    const QString fresh = stored.value(QStringLiteral("renameCorrelationId")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(fresh).hasMatch()) << fresh.toStdString();
    EXPECT_NE(fresh, given);
    EXPECT_EQ(Wait(Documents->GetDocument(id)).Version, 3);
}

TEST_F(DocumentServiceTest, EmptyAllowListsStillSendBothFields)
{
    // The service refuses a body that lacks either array.
    Wait(Documents->UpdateEmailAllowList({}, {}));
    const QJsonObject mail = StoredState().value(QStringLiteral("mail")).toObject().value(AdaId()).toObject();
    EXPECT_EQ(mail.value(QStringLiteral("allowList")).toArray(), QJsonArray());

    Wait(Documents->UpdateEmailAllowList({QStringLiteral("a@example.test"), QStringLiteral("b@example.test")}, {}));
    Wait(Documents->UpdateEmailAllowList({}, {QStringLiteral("a@example.test")}));
    const QJsonObject after = StoredState().value(QStringLiteral("mail")).toObject().value(AdaId()).toObject();
    EXPECT_EQ(after.value(QStringLiteral("allowList")).toArray(), QJsonArray{QStringLiteral("b@example.test")});
}

TEST_F(DocumentServiceTest, RecentDocumentsStatisticsAndConfigurationComeBackTyped)
{
    const QString first = SeedDocument({{QStringLiteral("title"), QStringLiteral("First")}});
    const QString second = SeedDocument({{QStringLiteral("title"), QStringLiteral("Second")}});
    Wait(Documents->AddRecentDocument(first));
    Wait(Documents->AddRecentDocument(second));
    const auto recent = Wait(Documents->GetRecentDocuments());
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0].Id, second);
    EXPECT_EQ(recent[1].Title, QStringLiteral("First"));
    EXPECT_EQ(Wait(Documents->GetUserStatistics()).TotalDocuments, 2);
    EXPECT_EQ(Wait(Documents->GetConfig()).AnnotationProcessingVersion, 1);
    EXPECT_FALSE(Wait(Documents->EnableEmailUpload()).MailBox.isEmpty());
    Wait(Documents->DeleteDocument(first));
    EXPECT_FALSE(Wait(Documents->HasAccess(first)));
}

} // namespace document_service_test
