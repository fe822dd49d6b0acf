/*
 * Feeds batches of annotation records to a processor and checks what they leave in the cache.
 * Saved and failed records act on the page's pending commands, acknowledging them or putting one
 * back to be sent again, while preliminary records carry a command that changes the cached server
 * copies. Where an upload tracker is given, the record's correlation id decides which commands it
 * may touch. The helpers build the input and turn the repository's content into short strings, so
 * that a whole result is compared at once.
 */
#include "CloudCacheFixture.h"

#include "Kv.Cloud/Services/AnnotationChangeProcessor.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "KvTesting/Cloud/UnusedDataRepository.h"

namespace AnnotationChangeProcessorTest {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Data;
using namespace Kestrova::Cloud::Enumerations;
using Kestrova::Cloud::Data::Annotation::AnnotationSocketDto;
using Kestrova::Cloud::Services::AnnotationChangeProcessor;

const QString D = QStringLiteral("doc");

AnnotationDto Annot(const QString& id, int revision, const QString& content = {})
{
    AnnotationDto annotation;
    annotation.AnnotationId = id;
    annotation.Revision = revision;
    annotation.Content = content;
    // A fixed time, so that annotations differ in nothing but the arguments.
    annotation.LastEdited = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return annotation;
}

UploadAnnotationDto Command(const QString& id, const QString& annotation, int revision, CommandState state)
{
    // The annotation carries the revision after the edit and the command's id as its content.
    // Command("u1", "A", 1, ...) once applied therefore shows up in the cache as "A@2:u1", while
    // the command's own CurrentRevision stays 1.
    auto data = std::make_shared<AnnotationChangeCommandDto>(Annot(annotation, revision + 1, id),
                                                             AnnotationCommandType::UpdateAnnot);
    data->Id = id;
    UploadAnnotationDto entry(data);
    entry.State = state;
    return entry;
}

// Errors are pairs of code and property, in that order. The command defaults to JSON null, which
// is how the saved and failed records here are sent.
AnnotationSocketDto Record(const QString& page, const QString& annotation, AnnotationSaveStatusType status,
                           QList<std::pair<QString, QString>> errors = {}, nlohmann::json command = nullptr)
{
    AnnotationSocketDto record;
    record.DocumentId = D;
    record.PageId = page;
    record.AnnotationId = annotation;
    record.AnnotationSaveStatus = status;
    record.Command = std::move(command);
    for (const auto& [code, property] : errors) {
        Kestrova::Cloud::Data::Annotation::AnnotationErrorDto error;
        error.ErrorCode = code;
        error.PropertyName = property;
        record.Errors.append(error);
    }
    return record;
}

// A command as the service echoes it in a preliminary record.
nlohmann::json Wire(const BaseAnnotationCommandDto& command)
{
    Kestrova::Cloud::Serialization::RecordWriter writer(Kestrova::Cloud::Serialization::JsonStyle::Wire);
    command.WriteMembers(writer);
    // Goes through text and back, so the record holds a plain JSON value as if it had been
    // received.
    return nlohmann::json::parse(writer.Take().dump());
}
nlohmann::json Sent(const UploadAnnotationDto& entry)
{
    return Wire(*entry.Data);
}

// Writes of the page's annotations, "+ids" and "-ids", in order.
class WriteRecordingRepository final : public Kestrova::Cloud::Testing::UnusedDataRepository
{
public:
    Kestrova::Shared::Types::Async::SharedTask<void> AddAnnotations(QString, QString, QList<AnnotationDto> data) override
    {
        QStringList ids;
        for (const auto& annotation : data)
            ids.append(annotation.AnnotationId);
        // One entry for each call: two annotations written together would read "+A,B", so the list
        // shows the order of the writes as well as their size.
        Writes.append(QLatin1Char('+') + ids.join(QLatin1Char(',')));
        co_return;
    }
    Kestrova::Shared::Types::Async::SharedTask<void> RemoveAnnotations(QString, QString, QList<QString> data) override
    {
        Writes.append(QLatin1Char('-') + data.join(QLatin1Char(',')));
        co_return;
    }
    QStringList Writes;
};

// Code and property must both match. The cases that change either one expect the commands to stay
// as they were.
const std::pair<QString, QString> Conflict{QStringLiteral("Conflict"), QStringLiteral("CurrentVersion")};

class AnnotationChangeProcessingTest : public Kestrova::Cloud::Services::Testing::CloudCacheFixture
{
protected:
    void SetUp() override
    {
        // An annotation record takes the default font family.
        Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                                    QStringLiteral("KestrovaSans"));
        CloudCacheFixture::SetUp();
    }

    // "id:state@revision" of the page's pending commands.
    static QStringList Pending(IDataRepository& repository, const QString& page = QStringLiteral("p"))
    {
        QStringList out;
        for (const auto& entry : Wait(repository.GetPendingAnnotationCommands(D, page)))
            out.append(QStringLiteral("%1:%2@%3")
                           .arg(entry.Data->Id)
                           .arg(static_cast<int>(entry.State))
                           .arg(entry.Data->CurrentRevision));
        return out;
    }
    // Gives "id@revision:content" for each id asked for, in that order, or "id:none" where there
    // is no server copy.
    static QStringList Server(IDataRepository& repository, const QString& page, const QStringList& ids)
    {
        QStringList out;
        for (const auto& id : ids) {
            const auto copy = Wait(repository.GetAnnotationFromServerOnly(D, page, id));
            out.append(copy ? id + QLatin1Char('@') + QString::number(copy->Revision) + QLatin1Char(':') + copy->Content
                            : id + QStringLiteral(":none"));
        }
        return out;
    }

    Kestrova::Shared::Types::Async::AsyncLock<> PageLocks;
};

TEST_F(AnnotationChangeProcessingTest, ARevisionConflictPutsOnlyTheNewestSentCommandBack)
{
    // Pending: 0, Sent: 1; acknowledged commands leave the list.
    struct Case
    {
        const char* Name;
        // Left empty, no server copy is stored at all.
        std::optional<int> ServerRevision;
        QList<AnnotationSocketDto> Records;
        QStringList Expected;
    };
    const auto failed = [](QList<std::pair<QString, QString>> errors) {
        return Record(QStringLiteral("p"), QStringLiteral("A"), AnnotationSaveStatusType::Failed, std::move(errors));
    };
    // In the row that pairs it with a conflict, c5 is pending again and has to survive, while c3
    // is still sent and goes.
    const auto saved = Record(QStringLiteral("p"), QStringLiteral("A"), AnnotationSaveStatusType::Saved);
    const QStringList untouched{"c5:1@5", "c3:1@3", "cB:1@1", "c9:0@9"};
    // The newest sent command of A is c5. The newer c9 is still pending and cB belongs to B, so
    // neither may change. With the service at 4, c5 goes from revision 5 to 4 and from sent to
    // pending; with the service at 5 or 6, c5 leaves the list and c3 stays sent. Two conflicts in
    // one record must act once, as a second pass would find c3 the newest sent command.
    const std::vector<Case> cases{
        {"behind the service's copy: lowered to it and pending", 4, {failed({Conflict})}, {"c5:0@4", "c3:1@3", "cB:1@1", "c9:0@9"}},
        {"ahead of the newest: it gives way to the service's", 6, {failed({Conflict})}, {"c3:1@3", "cB:1@1", "c9:0@9"}},
        {"at the newest's revision: it gives way too", 5, {failed({Conflict})}, {"c3:1@3", "cB:1@1", "c9:0@9"}},
        {"another property", 4, {failed({{"Conflict", "Revision"}})}, untouched},
        {"another code", 4, {failed({{"Invalid", "CurrentVersion"}})}, untouched},
        {"no copy of the service's", std::nullopt, {failed({Conflict})}, untouched},
        {"no errors", 4, {failed({})}, untouched},
        {"two conflicts of one record", 4, {failed({Conflict, Conflict})}, {"c5:0@4", "c3:1@3", "cB:1@1", "c9:0@9"}},
        {"with a saved record the older are dropped", 4, {failed({Conflict}), saved}, {"c5:0@4", "cB:1@1", "c9:0@9"}},
        {"saved acknowledges every sent command of it", 4, {saved}, {"cB:1@1", "c9:0@9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Processing changes the pending list, so each case begins with a new repository.
        auto repository = FreshRepository();
        // Without a server copy there is no revision to compare c5 with, and the list has to stay
        // as it is.
        if (c.ServerRevision)
            Wait(repository->SetAnnotations(D, "p", {Annot("A", *c.ServerRevision, "server"), Annot("B", 1)}));
        Wait(repository->AddPendingAnnotationCommands(
            D, "p",
            {Command("c5", "A", 5, CommandState::Sent), Command("c3", "A", 3, CommandState::Sent),
             Command("cB", "B", 1, CommandState::Sent), Command("c9", "A", 9, CommandState::Pending)},
            {}));
        AnnotationChangeProcessor processor(repository);
        Wait(processor.DoProcessAnnotations(c.Records));
        EXPECT_EQ(Pending(*repository), c.Expected);
    }
}

TEST_F(AnnotationChangeProcessingTest, AConflictRepairsOnlyACommandOfThisClientsUpload)
{
    struct Case
    {
        const char* Name;
        QString CorrelationId;
        QStringList Expected;
    };
    // A known upload is repaired: c5 is lowered to the service's revision 4 and is pending again.
    // An id that the tracker has not begun leaves c5 sent at 5. A record that names no upload
    // cannot be told apart and is handled like one of this client's.
    const std::vector<Case> cases{
        {"this client's upload", QStringLiteral("mine"), {"c5:0@4"}},
        {"another client's upload of the same annotation", QStringLiteral("theirs"), {"c5:1@5"}},
        {"a record naming no upload", QString(), {"c5:0@4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto repository = FreshRepository();
        Wait(repository->SetAnnotations(D, "p", {Annot("A", 4, "server")}));
        Wait(repository->AddPendingAnnotationCommands(D, "p", {Command("c5", "A", 5, CommandState::Sent)}, {}));
        auto uploads = std::make_shared<Kestrova::Cloud::Services::AnnotationUploadTracker>();
        // Just this upload is begun and answered, so "theirs" stays unknown to the tracker.
        uploads->Begin(QStringLiteral("mine"), {QStringLiteral("A")});
        uploads->Answered(QStringLiteral("mine"));
        auto conflict = Record(QStringLiteral("p"), QStringLiteral("A"), AnnotationSaveStatusType::Failed, {Conflict});
        conflict.CorrelationId = c.CorrelationId;
        // The middle argument, which supplies a page lock in another test, is left empty.
        AnnotationChangeProcessor processor(repository, {}, uploads);
        Wait(processor.DoProcessAnnotations({conflict}));
        EXPECT_EQ(Pending(*repository), c.Expected);
    }
}

// A saved record was matched by its annotation alone: the service's record
// of one upload, or another client's, confirmed a sent edit of the same
// annotation the service had not seen yet, and a conflict of it then had no
// sent command left to send again.
TEST_F(AnnotationChangeProcessingTest, ASavedRecordConfirmsOnlyTheCommandsOfItsOwnUpload)
{
    struct Case
    {
        const char* Name;
        QString CorrelationId;
        QStringList Expected;
    };
    // The first upload's record clears c1 and leaves c2, and the second's does the reverse. An id
    // that the tracker does not know clears nothing. With no upload named there is just the
    // annotation to go by, so both sent commands are cleared.
    const std::vector<Case> cases{
        {"the first upload's record", QStringLiteral("first"), {"c2:1@2"}},
        {"the second upload's record", QStringLiteral("second"), {"c1:1@1"}},
        {"another client's record", QStringLiteral("theirs"), {"c1:1@1", "c2:1@2"}},
        {"a record naming no upload", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto repository = FreshRepository();
        Wait(repository->AddPendingAnnotationCommands(
            D, "p", {Command("c1", "A", 1, CommandState::Sent), Command("c2", "A", 2, CommandState::Sent)}, {}));
        auto uploads = std::make_shared<Kestrova::Cloud::Services::AnnotationUploadTracker>();
        // Names the command as well as the annotation. Both uploads concern A, so the annotation
        // alone could not tell c1 from c2.
        uploads->Begin(QStringLiteral("first"), {QStringLiteral("A")}, {QStringLiteral("c1")});
        uploads->Answered(QStringLiteral("first"));
        uploads->Begin(QStringLiteral("second"), {QStringLiteral("A")}, {QStringLiteral("c2")});
        uploads->Answered(QStringLiteral("second"));
        auto saved = Record(QStringLiteral("p"), QStringLiteral("A"), AnnotationSaveStatusType::Saved);
        saved.CorrelationId = c.CorrelationId;
        AnnotationChangeProcessor processor(repository, {}, uploads);
        Wait(processor.DoProcessAnnotations({saved}));
        EXPECT_EQ(Pending(*repository), c.Expected);
    }
}

TEST_F(AnnotationChangeProcessingTest, PreliminaryRecordsChangeTheCachedAnnotationsPageByPage)
{
    Wait(Repository->SetAnnotations(D, "p1", {Annot("A", 1, "old"), Annot("B", 1, "gone")}));
    Wait(Repository->SetAnnotations(D, "p2", {Annot("C", 1, "old")}));
    const auto update = Command("u1", "A", 1, CommandState::Sent);
    const auto other = Command("u2", "C", 1, CommandState::Sent);
    // A removal needs no annotation data, just the id and the revision it is based on.
    const nlohmann::json removal = Wire(BaseAnnotationCommandDto(AnnotationCommandType::DeleteAnnot, "B", 1));
    std::vector<QString> order;
    // Notes each request for a lock, so the test can tell how often and in what order pages are
    // locked. Both pages draw on the same lock object.
    AnnotationChangeProcessor processor(Repository, [&](const QString& document, const QString& page) {
        order.push_back(document + QLatin1Char('/') + page);
        return PageLocks.Lock();
    });
    // The records come as p1, p2, p1, p1, yet each page is locked once and p1 first. They are thus
    // gathered by page, in the order in which the pages first appear. The last record has the
    // status None and changes nothing.
    Wait(processor.DoProcessAnnotations({
        Record("p1", "A", AnnotationSaveStatusType::Preliminary, {}, Sent(update)),
        Record("p2", "C", AnnotationSaveStatusType::Preliminary, {}, Sent(other)),
        Record("p1", "B", AnnotationSaveStatusType::Preliminary, {}, removal),
        Record("p1", "A", AnnotationSaveStatusType::None),
    }));
    EXPECT_EQ(order, (std::vector<QString>{"doc/p1", "doc/p2"}));
    // A moved from revision 1 to 2 and took the command's content; B was removed by the third
    // record.
    EXPECT_EQ(Server(*Repository, "p1", {"A", "B"}), (QStringList{"A@2:u1", "B:none"}));
    EXPECT_EQ(Server(*Repository, "p2", {"C"}), (QStringList{"C@2:u2"}));
    // Zero means that every hold on the lock was given back by the end of the batch.
    EXPECT_EQ(PageLocks.ReferenceCount(), 0u);
}

// Each record of a busy page wrote everything its page had collected again,
// so a batch of n records wrote n(n+1)/2 annotations.
TEST_F(AnnotationChangeProcessingTest, ABusyPageWritesEachRecordsChangeOnceAndRemovalsStillWin)
{
    const auto add = [](const char* id) {
        return Record("p", id, AnnotationSaveStatusType::Preliminary, {}, Sent(Command(QStringLiteral("u"), id, 1, CommandState::Sent)));
    };
    const auto remove = [](const char* id) {
        return Record("p", id, AnnotationSaveStatusType::Preliminary, {},
                      Wire(BaseAnnotationCommandDto(AnnotationCommandType::DeleteAnnot, id, 1)));
    };
    // A is added, removed and added again, so the last record alone would bring it back. The
    // removal has to win all the same.
    const QList<AnnotationSocketDto> batch{add("A"), add("B"), remove("A"), add("C"), add("A")};

    auto recording = std::make_shared<WriteRecordingRepository>();
    Wait(AnnotationChangeProcessor(recording).DoProcessAnnotations(batch));
    // Each record's change is written once and in order, five writes in all. The sixth, "-A",
    // repeats the removal at the end because A was added again after it.
    EXPECT_EQ(recording->Writes, (QStringList{"+A", "+B", "-A", "+C", "+A", "-A"}));

    Wait(Repository->SetAnnotations(D, "p", {}));
    // The same batch against a real cache: the first half checks the calls, this one what they
    // leave behind. A stays away, while B and C are stored at revision 2.
    Wait(AnnotationChangeProcessor(Repository).DoProcessAnnotations(batch));
    EXPECT_EQ(Server(*Repository, "p", {"A", "B", "C"}), (QStringList{"A:none", "B@2:u", "C@2:u"}));
}

TEST_F(AnnotationChangeProcessingTest, AnUnreadableCommandEndsTheBatchWithWhatWasWrittenKept)
{
    Wait(Repository->SetAnnotations(D, "p1", {Annot("A", 1, "old")}));
    Wait(Repository->SetAnnotations(D, "p2", {Annot("C", 1, "old")}));
    AnnotationChangeProcessor processor(Repository);
    const auto update = Command("u1", "A", 1, CommandState::Sent);
    const auto later = Command("u2", "C", 1, CommandState::Sent);
    // The second record's command is a JSON string and not an object, so it cannot be read as a
    // command. The exception has to reach the caller and not be swallowed.
    EXPECT_THROW(Wait(processor.DoProcessAnnotations({
                     Record("p1", "A", AnnotationSaveStatusType::Preliminary, {}, Sent(update)),
                     Record("p1", "A", AnnotationSaveStatusType::Preliminary, {}, "not a command"),
                     Record("p2", "C", AnnotationSaveStatusType::Preliminary, {}, Sent(later)),
                 })),
                 Kestrova::Shared::Diagnostics::FormatException);
    // The change of the first record was written before the second was read, and it is not rolled
    // back.
    EXPECT_EQ(Server(*Repository, "p1", {"A"}), (QStringList{"A@2:u1"}));
    // This page's record comes after the unreadable one and is not reached, so C keeps revision 1
    // and its old content.
    EXPECT_EQ(Server(*Repository, "p2", {"C"}), (QStringList{"C@1:old"}));
}

} // namespace AnnotationChangeProcessorTest
