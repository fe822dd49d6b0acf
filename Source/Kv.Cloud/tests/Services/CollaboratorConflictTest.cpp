#include "CloudClientStack.h"
#include "CloudDownloadFixture.h"

#include "Kv.Cloud/Services/PollOperations.h"
#include "Kv.Cloud/Services/Private/SocketHandler.h"
#include "Kv.Cloud/Services/SocketOperations.h"

#include <gtest/gtest.h>

namespace collaborator_conflict_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
using Data::AnnotationChangeCommandDto;
using Data::AnnotationDto;
using Data::AnnotationUploadRootDto;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;
using Enumerations::CommandState;
using Services::CloudResource;

// A user's client whose edits the test queues and sends itself.
struct Client : ClientServices
{
    using ClientServices::ClientServices;

    std::optional<AnnotationDto> ServerCopy(const QString& document, const QString& page, const QString& id) const
    {
        return Kestrova::Testing::WaitFor(Repository->GetAnnotationFromServerOnly(document, page, id));
    }
    QList<UploadAnnotationDto> Pending(const QString& document, const QString& page) const
    {
        return Kestrova::Testing::WaitFor(Repository->GetPendingAnnotationCommands(document, page));
    }
    // Queued as an edit is; sent later.
    AnnotationChangeCommandDto& Edit(const QString& document, const QString& page, AnnotationDto edited)
    {
        auto command = std::make_shared<AnnotationChangeCommandDto>(std::move(edited), AnnotationCommandType::UpdateAnnot);
        Kestrova::Testing::WaitFor(Repository->AddPendingAnnotationCommands(document, page, {UploadAnnotationDto(command)}, {}));
        Edits.append(command);
        return *command;
    }
    // The queued edits go out in one request, marked Sent and named this
    // client's as the upload does.
    void SendEdits(const QString& document, const QString& page)
    {
        AnnotationCommandMap sent;
        AnnotationUploadRootDto root;
        QList<QString> annotations;
        for (const auto& command : Edits) {
            sent.insert(command->Id, command);
            root.Commands.append(command);
            annotations.append(command->AnnotId);
        }
        const QString correlationId = Data::NewCloudId();
        UploadTracker->Begin(correlationId, annotations);
        Kestrova::Testing::WaitFor(Repository->UpdatePendingAnnotationCommands(document, page, sent, {}, CommandState::Sent));
        UploadTracker->Answered(correlationId);
        const auto results = Kestrova::Testing::WaitFor(DataService->SendCommands(document, page, root, {}, correlationId));
        for (const auto& result : results)
            EXPECT_TRUE(result.IsSuccess) << result.Error.toStdString();
        Edits.clear();
    }

    QList<Data::AnnotationCommand> Edits;
};

class CollaboratorConflictTest : public CloudDownloadFixture
{
protected:
    // Connected, with the page listened to and its annotations in the cache.
    std::unique_ptr<Client> Open(const QString& userId, const QString& document, const QString& page)
    {
        auto client = std::make_unique<Client>(userId, TokenFor(userId), Api);
        EXPECT_TRUE(WaitUntilHolds([&] { return client->Sockets->State() == Services::ConnectionState::Connected; }));
        Wait(client->Sockets->StartResource(CloudResource::CreateAnnotationResource(document, page)));
        return client;
    }

    static AnnotationDto Edited(AnnotationDto annotation, int revision, const QString& content)
    {
        annotation.Revision = revision;
        annotation.Content = content;
        return annotation;
    }
};

TEST_F(CollaboratorConflictTest, TheLosersNewestSentEditGoesBackPendingAtTheServicesRevision)
{
    const QString page = QStringLiteral("p1");
    const QString id = QStringLiteral("A");
    const QString document = SeedDocument(
        {{QStringLiteral("users"), QJsonObject{{BobId(), QStringLiteral("Collaborator")}}},
         {QStringLiteral("pages"),
          QJsonArray{QJsonObject{{QStringLiteral("id"), page},
                                 {QStringLiteral("annotations"),
                                  QJsonArray{QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("revision"), 1}, {QStringLiteral("type"), 0}}}}}}}});
    auto ada = Open(AdaId(), document, page);
    auto bob = Open(BobId(), document, page);
    const auto adaBase = ada->ServerCopy(document, page, id);
    const auto bobBase = bob->ServerCopy(document, page, id);
    ASSERT_TRUE(adaBase && bobBase);
    ASSERT_EQ(adaBase->Revision, 1);

    // Ada edits the annotation three times in a row before any of it is sent;
    // Bob's one edit reaches the service first.
    const QString first = ada->Edit(document, page, Edited(*adaBase, 2, QStringLiteral("ada 1"))).Id;
    ada->Edit(document, page, Edited(*adaBase, 3, QStringLiteral("ada 2")));
    ada->Edit(document, page, Edited(*adaBase, 4, QStringLiteral("ada 3")));
    const QString newestId = ada->Edits.last()->Id;
    ASSERT_NE(first, newestId);
    bob->Edit(document, page, Edited(*bobBase, 2, QStringLiteral("bob")));
    bob->SendEdits(document, page);

    // Both hear of Bob's edit: his command is acknowledged, Ada's copy has it.
    EXPECT_TRUE(WaitUntilHolds([&] { return bob->Pending(document, page).isEmpty(); }));
    ASSERT_TRUE(WaitUntilHolds([&] {
        const auto copy = ada->ServerCopy(document, page, id);
        return copy && copy->Revision == 2 && copy->Content == QStringLiteral("bob");
    }));

    // Ada's first edit was based on revision 1 and conflicts; her newest goes
    // back to Pending, lowered to the copy's revision, and the older ones are
    // acknowledged with the saved records of the service.
    ada->SendEdits(document, page);
    const auto conflicts = StoredState().value(QStringLiteral("conflicts")).toArray();
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_EQ(conflicts[0].toObject().value(QStringLiteral("cmdId")).toString(), first);
    EXPECT_TRUE(WaitUntilHolds([&] {
        const auto pending = ada->Pending(document, page);
        return pending.size() == 1 && pending[0].State == CommandState::Pending;
    }));
    const auto pending = ada->Pending(document, page);
    ASSERT_EQ(pending.size(), 1);
    ASSERT_TRUE(pending[0].Data);
    EXPECT_EQ(pending[0].Data->Id, newestId);
    EXPECT_EQ(pending[0].Data->CurrentRevision, 2);
    EXPECT_EQ(pending[0].State, CommandState::Pending);
    // Bob's client had nothing sent for the annotation: the conflict left it alone.
    EXPECT_TRUE(bob->Pending(document, page).isEmpty());
}

} // namespace collaborator_conflict_test
