#include "CloudCacheFixture.h"

#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/ReceivedDataHandlers.h"

#include "KvTesting/RecordingLoggingService.h"

#include <mutex>

namespace ReceivedDataHandlersTest {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Data;
using namespace Kestrova::Cloud::Enumerations;
using Kestrova::Cloud::Services::CloudResource;
using Kestrova::Cloud::Services::ReceivedDataHandlers;
using Kestrova::Shared::Types::Async::SharedTask;

// Writes down which kinds of resource were to be refreshed, in order, and finishes at once.
// Nothing is fetched, so a change seen in the repository comes from the message itself.
class RecordingDownloads final : public Services::IDownloadOperations
{
public:
    SharedTask<void> Refresh(CloudResource resource) override
    {
        // The coroutine never suspends while it holds the lock, so the lock is released on the
        // thread that took it.
        std::lock_guard lock(Mutex);
        Kinds.append(static_cast<int>(resource.Type));
        co_return;
    }
    std::mutex Mutex;
    QList<int> Kinds;
};

// Keeps what the handlers report as plain lists. Version is both returned and set, so a version
// written by one message is the one the next message meets.
class UploadingCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    using CloudStateStub::CloudStateStub;
    int32_t AnnotationProcessingVersion() const override { return Version; }
    void AddUploadStatus(const Kestrova::AppData::User::DocumentUploadStatus& status) override
    {
        Uploads.append(static_cast<int>(status.Type));
    }
    void AddAnnotationUploadStatus(const Kestrova::AppData::User::AnnotationUploadStatus& status) override
    {
        AnnotationUploads.append(status.Done);
    }
    bool IsDocumentIdUploading(const QString&) const override { return Uploading; }
    void SetAnnotationProcessingVersion(int32_t version) override { Version = version; }

    // Decides where upload progress goes: in the upload test it is reported as an annotation
    // status at 1 and as a document status at 2.
    int32_t Version = 1;
    bool Uploading = false;
    QList<int> Uploads;
    QList<bool> AnnotationUploads;
};

// The sender is fixed as bob, who is not the signed-in user "me"; the user a message is about
// stands in its payload.
RootSocketDto Message(SocketNotificationType type, nlohmann::json payload)
{
    RootSocketDto message;
    message.NotificationType = type;
    message.SourceUserId = QStringLiteral("bob");
    message.Payload = std::move(payload);
    return message;
}

DocumentUserDto User(const QString& id)
{
    DocumentUserDto user;
    user.Id = id;
    return user;
}

class ReceivedDataTest : public Kestrova::Cloud::Services::Testing::CloudCacheFixture
{
protected:
    void SetUp() override
    {
        CloudCacheFixture::SetUp();
        // Payloads that name "me" are therefore about the current user, and u1, u2 and u9 are
        // other people.
        Cloud->SetUserId(QStringLiteral("me"));
    }
    ReceivedDataHandlers Handlers(std::shared_ptr<IDataRepository> repository)
    {
        ReceivedDataHandlers handlers(std::move(repository), Cloud, Downloads);
        // A fixed clock lets the access time be compared exactly, as 2026-05-01T12:00:00Z.
        handlers.UtcNow = [] { return QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC); };
        return handlers;
    }
    // "title|role|tags|recent users|accessed|apv" of the listed document, or "gone".
    static QString Listed(IDataRepository& repository)
    {
        const auto stream = Wait(repository.GetDocuments());
        // The repository answers with a stream of list events; the last one recorded is the
        // current state. A missing list and a list without d1 both come out as "gone".
        Kestrova::Cloud::Services::Testing::Recorder<DocumentListEvent> events(stream);
        const auto& list = events.Last()->List;
        if (!list)
            return QStringLiteral("gone");
        for (const auto& entry : *list) {
            if (entry.Id != QLatin1String("d1"))
                continue;
            QStringList tags(entry.Tags.cbegin(), entry.Tags.cend());
            // Tags are sorted so that their order does not matter. Recent users keep theirs,
            // because the order is part of what is checked.
            tags.sort();
            QStringList recent;
            // The list of recent users may be null, which gives an empty field just like an empty
            // list.
            if (entry.RecentUserActivityFrom)
                for (const auto& user : *entry.RecentUserActivityFrom)
                    recent.append(user.Id);
            const QString accessed =
                entry.LastAccessedUtc.isValid() ? entry.LastAccessedUtc.toString(Qt::ISODate) : QString();
            const QStringList parts{entry.Title, QString::number(static_cast<int>(entry.Role)), tags.join(QLatin1Char(',')),
                                    recent.join(QLatin1Char(',')), accessed,
                                    QString::number(entry.AnnotationProcessingVersion)};
            return parts.join(QLatin1Char('|'));
        }
        return QStringLiteral("gone");
    }

    std::shared_ptr<UploadingCloudState> Cloud = std::make_shared<UploadingCloudState>();
    std::shared_ptr<RecordingDownloads> Downloads = std::make_shared<RecordingDownloads>();
};

TEST_F(ReceivedDataTest, DocumentMessagesChangeTheListedDocument)
{
    // The entry as each case stores it: title Old, role 0, tag a, recent users u1 and u2, no
    // access time, annotation version 0.
    const QString untouched = QStringLiteral("Old|0|a|u1,u2||0");
    const int usage = static_cast<int>(CloudResourceType::Usage);
    const int documents = static_cast<int>(CloudResourceType::Documents);
    const int document = static_cast<int>(CloudResourceType::Document);
    struct Case
    {
        const char* Name;
        nlohmann::json Payload;
        QString Listed;
        // Compared in order: "shared" expects the list to be refreshed first and the document
        // after it.
        QList<int> Refreshed;
    };
    // Some rows rest on small rules. When u9 opens the document, u9 takes the place of u2 and the
    // list stays at two, while u1, already in it, changes nothing. An empty title is ignored. A
    // role change with no users named leaves role 0, although the payload says Owner; one that
    // names me gives Collaborator, shown as 1. Losing my own share removes the entry, but for
    // another user's the document is only refreshed.
    const std::vector<Case> cases{
        {"renamed", {{"actionPerformed", "Changed"}, {"title", "New"}}, "New|0|a|u1,u2||0", {}},
        {"renamed to nothing", {{"actionPerformed", "Changed"}, {"title", ""}}, untouched, {}},
        {"opened by me", {{"actionPerformed", "DocumentAccessed"}, {"actionUser", "me"}}, "Old|0|a|u1,u2|2026-05-01T12:00:00Z|0", {}},
        {"opened by a recent user", {{"actionPerformed", "DocumentAccessed"}, {"actionUser", "u1"}}, untouched, {}},
        {"opened by another user", {{"actionPerformed", "DocumentAccessed"}, {"actionUser", "u9"}}, "Old|0|a|u1,u9||0", {}},
        {"listed for me", {{"actionPerformed", "DocumentListReady"}, {"actionUser", "me"}}, untouched, {usage}},
        {"listed for another without a model", {{"actionPerformed", "DocumentListReady"}, {"actionUser", "u9"}}, untouched, {}},
        {"role of nobody", {{"actionPerformed", "RoleChanged"}, {"actionUsers", nlohmann::json::array()}, {"role", "Owner"}}, untouched, {}},
        {"my role", {{"actionPerformed", "RoleChanged"}, {"actionUsers", {"me"}}, {"role", "Collaborator"}}, "Old|1|a|u1,u2||0", {}},
        {"shared", {{"actionPerformed", "Shared"}}, untouched, {documents, document}},
        {"unshared from me", {{"actionPerformed", "ShareRemoved"}, {"actionUsers", {"me"}}}, "gone", {documents}},
        {"unshared from another", {{"actionPerformed", "ShareRemoved"}, {"actionUsers", {"u9"}}}, untouched, {documents, document}},
        {"deleted", {{"actionPerformed", "Delete"}}, "gone", {usage}},
        {"access revoked", {{"actionPerformed", "AccessRevoked"}}, "gone", {}},
        {"migrated", {{"actionPerformed", "DocumentMigrated"}}, "Old|0|a|u1,u2||2", {}},
        {"tagged", {{"actionPerformed", "Tagged"}, {"addTags", {"b", "c"}}, {"removeTags", {"a"}}}, "Old|0|b,c|u1,u2||0", {}},
        {"ready", {{"actionPerformed", "DocumentReady"}}, untouched, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Some cases delete the document, so each starts from a repository of its own.
        auto repository = FreshRepository();
        DocumentMetaDataDto entry;
        entry.Id = QStringLiteral("d1");
        entry.Title = QStringLiteral("Old");
        entry.Tags = {QStringLiteral("a")};
        entry.RecentUserActivityFrom = std::make_shared<QList<DocumentUserDto>>(QList<DocumentUserDto>{User("u1"), User("u2")});
        Wait(repository->SetDocuments({entry}));
        // The full record is stored beside the list entry, as the two are kept separately and a
        // message may have to change both.
        DocumentDto full;
        full.Id = entry.Id;
        full.Title = entry.Title;
        full.Users = {User("me")};
        Wait(repository->SetDocument(full));
        // The recorder is shared by the cases, so the kinds left by the previous one are dropped
        // before the message is handled.
        Downloads->Kinds.clear();
        nlohmann::json payload = c.Payload;
        // The table leaves out the document id, as it is the same in each row; it is added to a
        // copy of the payload.
        payload["documentId"] = "d1";
        auto handlers = Handlers(repository);
        Wait(handlers.HandleDocumentsData(Message(SocketNotificationType::Document, payload)));
        EXPECT_EQ(Listed(*repository), c.Listed);
        EXPECT_EQ(Downloads->Kinds, c.Refreshed);
        // Only the rename case expects a title that starts with New. There the full record must
        // carry the new title as well as the list entry.
        if (c.Listed.startsWith(QLatin1String("New"))) {
            Kestrova::Cloud::Services::Testing::Recorder<CachedDocument> document(Wait(repository->GetDocument("d1")));
            EXPECT_EQ(document.Last()->Title, QStringLiteral("New"));
        }
    }
}

// A document only listed has no full record: renaming it failed the whole message.
TEST_F(ReceivedDataTest, AChangeOfADocumentOnlyListedChangesItsEntryAndMakesNoRecord)
{
    // The stored entry has no tags, users or access time, so three fields in a row are empty:
    // "New|0||||0" is title New, role 0 and version 0.
    const struct
    {
        const char* name;
        nlohmann::json payload;
        QString listed;
    } rows[] = {
        {"renamed", {{"actionPerformed", "Changed"}, {"title", "New"}}, "New|0||||0"},
        {"migrated", {{"actionPerformed", "DocumentMigrated"}}, "Old|0||||2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto repository = FreshRepository();
        DocumentMetaDataDto entry;
        entry.Id = QStringLiteral("d1");
        entry.Title = QStringLiteral("Old");
        // SetDocument is left out on purpose here, so the repository knows d1 from the list alone.
        Wait(repository->SetDocuments({entry}));
        nlohmann::json payload = row.payload;
        payload["documentId"] = "d1";
        auto handlers = Handlers(repository);

        EXPECT_NO_THROW(Wait(handlers.HandleDocumentsData(Message(SocketNotificationType::Document, payload))));

        EXPECT_EQ(Listed(*repository), row.listed);
        // A message holds too little to make a full record from, so the handler must leave it
        // absent and not store one with just a title.
        EXPECT_FALSE(Wait(repository->HasDocument("d1")));
    }
}

TEST_F(ReceivedDataTest, UploadProgressIsPublishedWhileTheDocumentUploads)
{
    auto handlers = Handlers(Repository);
    // The same message is sent three times; only the cloud state differs between them.
    const nlohmann::json progress{{"documentId", "d1"}, {"actionPerformed", "DocumentUploadProgress"}, {"done", false}};
    Wait(handlers.HandleDocumentsData(Message(SocketNotificationType::Document, progress)));
    // Nothing is uploading yet, so the progress is dropped.
    EXPECT_TRUE(Cloud->AnnotationUploads.isEmpty());
    Cloud->Uploading = true;
    Wait(handlers.HandleDocumentsData(Message(SocketNotificationType::Document, progress)));
    EXPECT_EQ(Cloud->AnnotationUploads, QList<bool>{false});
    // At version 2 this progress message and the failed upload after it leave UploadReady and then
    // Fail, although the progress payload says that it is not done.
    Cloud->Version = 2;
    Wait(handlers.HandleDocumentsData(Message(SocketNotificationType::Document, progress)));
    Wait(handlers.HandleDocumentsData(
        Message(SocketNotificationType::Document, {{"documentId", "d1"}, {"actionPerformed", "Upload"}, {"success", false}})));
    EXPECT_EQ(Cloud->Uploads, (QList<int>{static_cast<int>(::Kestrova::Enumerations::DocumentUploadStatusType::UploadReady),
                                          static_cast<int>(::Kestrova::Enumerations::DocumentUploadStatusType::Fail)}));
    EXPECT_EQ(Listed(*Repository), QStringLiteral("gone"));

    // The broadcast carries a new annotation version, which replaces the 2 set above.
    Wait(handlers.HandleBroadcastData(Message(SocketNotificationType::Broadcast, {{"apv", 7}})));
    EXPECT_EQ(Cloud->Version, 7);
}

TEST_F(ReceivedDataTest, ACollaboratorsBookmarkAcknowledgesOnlyWhatWasSentOfThatBookmark)
{
    const auto command = [](const QString& id, CommandState state) {
        BookmarkDto bookmark;
        bookmark.Id = id;
        bookmark.Title = QStringLiteral("mine");
        UploadBookmarkDto entry(BookmarkCommandDto(bookmark, BookmarkAction::Update));
        entry.State = state;
        return entry;
    };
    // Three commands are queued: b1 sent, b1 edited again but not yet sent, and b2 sent. The
    // message about b1 may remove the first only.
    Wait(Repository->AddPendingBookmarkCommand("d1", command("b1", CommandState::Sent)));
    Wait(Repository->AddPendingBookmarkCommand("d1", command("b1", CommandState::Pending)));
    Wait(Repository->AddPendingBookmarkCommand("d1", command("b2", CommandState::Sent)));
    auto handlers = Handlers(Repository);
    Wait(handlers.HandleBookmarkData(Message(
        SocketNotificationType::Bookmark,
        {{"documentId", "d1"}, {"id", "b1"}, {"bookmarkAction", "Add"}, {"bookmark", {{"title", "theirs"}}}})));
    // Each remaining command is written as id and state, with 0 for Pending and 1 for Sent.
    QStringList left;
    const auto commands = Wait(Repository->GetBookmarkCommands("d1"));
    ASSERT_TRUE(commands.has_value());
    for (const auto& entry : *commands)
        left.append(entry.Data.Bookmark.Id + QLatin1Char(':') + QString::number(static_cast<int>(entry.State)));
    // The edit not yet sent stays, to be sent.
    EXPECT_EQ(left, (QStringList{"b1:0", "b2:1"}));
}

TEST_F(ReceivedDataTest, ACalibrationAcknowledgesTheSentCommandOnlyWhenItIsTheSameValue)
{
    struct Case
    {
        const char* Name;
        CommandState State;
        double Received;
        bool Acknowledged;
    };
    // The pending calibration runs from 1.0 to 2.0. The received one has the same start, so the
    // end value and the state of the command decide: a sent command with 2.0 is acknowledged, with
    // 3.0 it is not, and an unsent one stays even when the values are equal.
    const std::vector<Case> cases{
        {"sent and equal", CommandState::Sent, 2.0, true},
        {"sent and different", CommandState::Sent, 3.0, false},
        {"not sent yet", CommandState::Pending, 2.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto repository = FreshRepository();
        CalibrationDto mine;
        mine.FromValue = 1.0;
        mine.ToValue = 2.0;
        UploadCalibrationDto pending(mine);
        pending.State = c.State;
        Wait(repository->SetPendingCalibrationCommand("d1", "p1", pending));
        auto handlers = Handlers(repository);
        Wait(handlers.HandleCalibrationData(Message(
            SocketNotificationType::Calibration,
            {{"documentId", "d1"}, {"pageId", "p1"}, {"calibration", {{"fromValue", 1.0}, {"toValue", c.Received}}}})));
        const auto left = Wait(repository->GetPendingCalibrationCommand("d1", "p1"));
        // Removing the command and keeping it marked as acknowledged both count, so the test does
        // not depend on which of the two the handler does.
        const bool acknowledged = !left || left->State == CommandState::Acknowledged;
        EXPECT_EQ(acknowledged, c.Acknowledged);
    }
}

} // namespace ReceivedDataHandlersTest
