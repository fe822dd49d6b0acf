#include "CloudEndpointFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace document_sharing_test {

using namespace Kestrova;
using namespace Kestrova::Cloud::Services;
using Kestrova::Cloud::Enumerations::UserRole;
using Kestrova::Cloud::Testing::CloudEndpointFixture;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;

class DocumentSharingTest : public CloudEndpointFixture
{
protected:
    void SignInAsBob()
    {
        Auth->UserId = BobId();
        Auth->Token = TokenFor(BobId());
    }
};

TEST_F(DocumentSharingTest, OwnerLinksAreRefusedBeforeAnyRequestAndReaderLinksAnswerTheirLocation)
{
    const QString id = SeedDocument();
    try {
        Wait(Documents->CreateLink(id, UserRole::Owner));
        ADD_FAILURE() << "an owner link was asked for";
    } catch (const Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("role"));
    }
    EXPECT_TRUE(Requests().isEmpty());

    const QUrl link = Wait(Documents->CreateLink(id, UserRole::Reader));
    EXPECT_EQ(Requests(), QStringList{QStringLiteral("POST ") + Api1(QStringLiteral("/documents/%1/links/Reader").arg(id))});
    const QJsonObject links = StoredState().value(QStringLiteral("links")).toObject();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(link, QUrl(Server->Url() + QStringLiteral("/share/") + links.keys().first()));
}

TEST_F(DocumentSharingTest, RevokingALinkPutsTheFlagAfterASlash)
{
    const QString id = SeedDocument();
    Wait(Documents->CreateLink(id, UserRole::Collaborator));
    Wait(Documents->RevokeLink(id, UserRole::Collaborator, false));
    EXPECT_EQ(Requests(QStringLiteral("DELETE")),
              QStringList{QStringLiteral("DELETE ") +
                          Api1(QStringLiteral("/documents/%1/links/Collaborator/?removeUsers=False").arg(id))});
    EXPECT_TRUE(StoredState().value(QStringLiteral("links")).toObject().isEmpty());
}

TEST_F(DocumentSharingTest, ALinkToADocumentAlreadyHeldOpensItWithoutALogEntry)
{
    const QString id = SeedDocument({{QStringLiteral("users"), QJsonObject{{BobId(), QStringLiteral("Reader")}}}});
    const QString linkId = Control("POST", QStringLiteral("/__test__/links"), {{QStringLiteral("documentId"), id}})
                               .value(QStringLiteral("id"))
                               .toString();
    SignInAsBob();

    EXPECT_EQ(Wait(Documents->ConsumeLink(linkId)), id);
    // The transport tracks the 409 itself; the opener adds nothing.
    for (const auto& entry : Entries(SeverityLevel::Error))
        EXPECT_NE(entry.OtherInfo, QStringLiteral("Unable to consume share link"));
    const QStringList requests = Requests(QStringLiteral("/links/"));
    ASSERT_FALSE(requests.isEmpty());
    for (const QString& request : requests)
        EXPECT_EQ(request, QStringLiteral("GET ") + Api1(QStringLiteral("/documents/links/") + linkId));
}

TEST_F(DocumentSharingTest, AnUnknownLinkAnswersEmptyAndLogsItsId)
{
    EXPECT_EQ(Wait(Documents->ConsumeLink(QStringLiteral("no-such-link"))), QString());
    const auto errors = Entries(SeverityLevel::Error);
    std::vector<QString> described;
    for (const auto& entry : errors)
        if (entry.OtherInfo == QStringLiteral("Unable to consume share link")) {
            ASSERT_TRUE(entry.Properties);
            EXPECT_EQ(entry.Properties->Value(QStringLiteral("linkId")), QStringLiteral("no-such-link"));
            EXPECT_TRUE(entry.IsHandled);
            EXPECT_EQ(entry.Member, QStringLiteral("ConsumeLink")) << "the operation that failed, not its helper";
            described.push_back(entry.OtherInfo);
        }
    EXPECT_EQ(described.size(), 1u);
}

TEST_F(DocumentSharingTest, AnInvitationWithoutAnAnswerIsLoggedAndEmpty)
{
    // An expired session: the request never leaves, so no response comes.
    Auth->Token.clear();
    EXPECT_EQ(Wait(Documents->AcceptInvite(QStringLiteral("invite-1"))), QString());
    int logged = 0;
    for (const auto& entry : Entries(SeverityLevel::Error)) {
        if (entry.OtherInfo != QStringLiteral("Unable to accept invite link"))
            continue;
        ++logged;
        EXPECT_EQ(entry.Member, QStringLiteral("AcceptInvite")) << "the operation that failed, not its helper";
    }
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(DocumentSharingTest, InvitationsAndCollaboratorsGoByRoleName)
{
    const QString id = SeedDocument();
    Wait(Documents->InviteUser(id, QStringLiteral("bob@example.test"), UserRole::Collaborator));
    const QJsonObject invitations = StoredState().value(QStringLiteral("invitations")).toObject();
    ASSERT_EQ(invitations.size(), 1);
    const QJsonObject invitation = invitations.begin()->toObject();
    EXPECT_EQ(invitation.value(QStringLiteral("role")).toString(), QStringLiteral("Collaborator"));
    EXPECT_EQ(invitation.value(QStringLiteral("invitee")).toString(), QStringLiteral("bob@example.test"));

    SignInAsBob();
    EXPECT_EQ(Wait(Documents->AcceptInvite(invitations.keys().first())), id);
    Auth->UserId = AdaId();
    Auth->Token = TokenFor(AdaId());
    Wait(Documents->ChangeUserRole(id, BobId(), UserRole::Reader));
    EXPECT_EQ(StoredDocument(id).value(QStringLiteral("users")).toObject().value(BobId()).toString(), QStringLiteral("Reader"));
    Wait(Documents->RevokeUser(id, BobId()));
    EXPECT_FALSE(StoredDocument(id).value(QStringLiteral("users")).toObject().contains(BobId()));
}

} // namespace document_sharing_test
