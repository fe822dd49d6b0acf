/*
 * Checks the steps UploadHandler offers an upload one by one: sending pages, annotations and
 * bookmarks, waiting for the service to process them, queueing, and the checks made beforehand. A
 * test typically starts a step as a task, lets it settle, and compares its answer with what the
 * fakes recorded or the service stored. The waits are fed by hand through Cloud, either once the
 * wait is listening or before it starts, with the document registered as uploading. Tests that
 * send annotations or bookmarks upload a document first, so that the service has something to
 * attach them to.
 */
#include "Services/DocumentOperations/UploadFixture.h"

#include "Kv.Shared.Document/Data/DataBookmark.h"

#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"

#include <gtest/gtest.h>

#include <stop_token>

namespace UploadHandlerTest {

using namespace Kestrova;
using namespace Kestrova::Testing::Uploads;
using Kestrova::Cloud::Data::NewCloudId;
using StatusType = Kestrova::Enumerations::DocumentUploadStatusType;

// Adds the two things the sending tests share: a document the service really stores, and
// annotation commands that name its pages by id.
class UploadHandlerTest : public UploadFixture
{
protected:
    // A new cloud document of that many pages, uploaded as it is; its page ids.
    QStringList UploadDocument(const QString& id, int pages)
    {
        Cloud::Data::UploadPdfDto dto;
        dto.Id = id;
        QStringList pageIds;
        // The client chooses the page ids, and numbers start at 1, so entry 0 of the returned list
        // is the id of page 1. The record lists as many pages as the PDF has, since both follow
        // the same count.
        for (int number = 1; number <= pages; ++number) {
            Cloud::Data::UploadPdfPageDto page;
            page.Number = number;
            page.Id = NewCloudId();
            pageIds.append(page.Id);
            dto.Pages.append(page);
        }
        // Naming the file after the document id keeps the files of several uploads in one test
        // apart.
        auto uploading = Handler->UploadDocument(PdfFile(id + QStringLiteral(".pdf"), pages),
                                                 Enumerations::FileCompressionType::None, QStringLiteral("Pages"), dto,
                                                 NewCloudId(), {}, {});
        EXPECT_TRUE(Settles(uploading));
        // The order matters: Answer is only asked of a task that succeeded, so a failed upload
        // shows up as a failed check here.
        EXPECT_TRUE(uploading.IsCompletedSuccessfully() && Answer(uploading).has_value());
        return pageIds;
    }
    // Gives an add command with a fresh annotation id on each call, so a thousand of them are a
    // thousand different annotations. The page id is taken as given, which lets a test name a page
    // the service does not know.
    static Cloud::Data::AnnotationCommand Reference(const QString& pageId)
    {
        Cloud::Data::AnnotationDto record;
        record.AnnotationId = NewCloudId();
        record.PageId = pageId;
        record.ReferenceId = NewCloudId();
        record.Type = Cloud::Enumerations::CloudAnnotationType::DocumentReference;
        return std::make_shared<Cloud::Data::AnnotationChangeCommandDto>(record,
                                                                        Cloud::Enumerations::AnnotationCommandType::AddAnnot);
    }
};

TEST_F(UploadHandlerTest, ThousandAndOneCommandsGoInRequestsOf500500And1GroupedByPage)
{
    const QString id = NewCloudId();
    const QStringList pages = UploadDocument(id, 3);
    DocumentManagement::PageAnnotationCommands commands;
    // 400 + 400 + 201 = 1001, one more than two full requests hold, and no page boundary falls on
    // a multiple of 500.
    const int perPage[] = {400, 400, 201};
    for (int index = 0; index < 3; ++index) {
        QList<Cloud::Data::AnnotationCommand> list;
        for (int i = 0; i < perPage[index]; ++i)
            list.append(Reference(pages[index]));
        commands.append({pages[index], list});
    }

    auto sending = Handler->UploadAnnotations(id, commands, NewCloudId(), {});
    ASSERT_TRUE(Settles(sending));
    EXPECT_TRUE(Answer(sending));
    // The first request takes the 400 of page one and 100 of page two; the second takes the 300
    // left of page two and 200 of page three; the last takes the 1 that remains. A page may thus
    // be split across requests.
    const QList<QMap<QString, int>> expected = {
        {{pages[0], 400}, {pages[1], 100}},
        {{pages[1], 300}, {pages[2], 200}},
        {{pages[2], 1}},
    };
    EXPECT_EQ(Data->RecordedBatches(), expected);
    // Counted at the service as well, so the batches recorded on the client side are known to have
    // gone out as requests.
    EXPECT_EQ(Requests(QStringLiteral("bulk-annotations")).size(), 3);

    // Nothing to send sends nothing and succeeds.
    auto nothing = Handler->UploadAnnotations(id, {}, NewCloudId(), {});
    ASSERT_TRUE(Settles(nothing));
    EXPECT_TRUE(Answer(nothing));
    // The records cover the whole test, so still three means that the empty call added none.
    EXPECT_EQ(Data->RecordedBatches().size(), 3);
}

TEST_F(UploadHandlerTest, AFailedResponseFailsTheBatchAndIsLoggedByItsAnnotationId)
{
    const QString id = NewCloudId();
    const QStringList pages = UploadDocument(id, 1);
    const auto good = Reference(pages[0]);
    // No upload created this page, so the service refuses the command while it accepts the other
    // one.
    const auto lost = Reference(QStringLiteral("0123456789abcdef0123456789abcdef"));

    auto sending = Handler->UploadAnnotations(
        id, {{pages[0], {good}}, {QStringLiteral("0123456789abcdef0123456789abcdef"), {lost}}}, NewCloudId(), {});
    ASSERT_TRUE(Settles(sending));
    // One refused annotation is enough to fail the whole call, even though the other was accepted.
    EXPECT_FALSE(Answer(sending));
    const auto entries = Logged(QStringLiteral("Failed to send annotations during document upload"));
    ASSERT_EQ(entries.size(), 1u);
    // Fatal, because the checks below read through this pointer.
    ASSERT_TRUE(entries[0].Properties);
    EXPECT_EQ(entries[0].Properties->Value(lost->AnnotId), QStringLiteral("Page-NotFound"));
    // Only the refused annotation is listed, so the entry tells which one was lost.
    EXPECT_FALSE(entries[0].Properties->Contains(good->AnnotId));
    EXPECT_EQ(entries[0].Properties->Value(QStringLiteral("documentId")), id);
}

// Objects are numbered from 1 by their place in the list. Object 11 is a page that /Kids does not
// name, so the destination of Loose leads to no page of the document.
TEST_F(UploadHandlerTest, ABookmarkWithoutTargetIsDroppedAndItsChildrenComeUnparented)
{
    // Chapter (page 1) > Section (page 2); Loose (a page outside the document) > Orphan
    // (page 2); Appendix (page 2).
    const std::string pdf = kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] >>",
        "<< /Type /Outlines /First 6 0 R /Last 10 0 R /Count 5 >>",
        "<< /Title (Chapter) /Parent 5 0 R /Next 8 0 R /First 7 0 R /Last 7 0 R /Count 1 /Dest [3 0 R /Fit] >>",
        "<< /Title (Section) /Parent 6 0 R /Dest [4 0 R /Fit] >>",
        "<< /Title (Loose) /Parent 5 0 R /Prev 6 0 R /Next 10 0 R /First 9 0 R /Last 9 0 R /Count 1 /Dest [11 0 R /Fit] >>",
        "<< /Title (Orphan) /Parent 8 0 R /Dest [4 0 R /Fit] >>",
        "<< /Title (Appendix) /Parent 5 0 R /Prev 8 0 R /Dest [4 0 R /Fit] >>",
        "<< /Type /Page /MediaBox [0 0 600 800] >>",
    });
    auto pdfService = std::make_shared<Services::PdfTron::PdfFileService>();
    auto opening = pdfService->Open(BytesFile(QStringLiteral("outline.pdf"), QByteArray::fromStdString(pdf)), true);
    ASSERT_TRUE(Settles(opening));
    const auto document = Answer(opening);
    ASSERT_NE(document, nullptr);

    // Set before the reading, which copies the processing version into the upload record.
    Cloud->Version = 1;
    QList<int> progress;
    const auto data = Handler->GetUploadDataFromDocument(document, [&](int p) { progress.append(p); }, {});
    ASSERT_TRUE(data.UploadDto);
    ASSERT_EQ(data.UploadDto->Pages.size(), 2);
    EXPECT_EQ(data.UploadDto->AnnotationProcessingVersion, 1);
    EXPECT_TRUE(data.Commands.isEmpty());
    // Progress is a percentage of pages read: 1 of 2 gives 50, 2 of 2 gives 100.
    EXPECT_EQ(progress, (QList<int>{50, 100}));
    QHash<QString, Cloud::Data::BookmarkDto> byTitle;
    for (const auto& command : data.Bookmarks)
        byTitle.insert(command.Bookmark.Title, command.Bookmark);
    // Five outline entries less Loose leave four. The titles all differ, so the map loses none of
    // them.
    ASSERT_EQ(byTitle.size(), 4) << QStringList(byTitle.keys()).join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(byTitle.contains(QStringLiteral("Loose")));
    // Appendix is third at the top level, place 2 counted from zero, so its index is 2 * 1024 =
    // 2048. Dropping Loose does not move it up to 1024.
    EXPECT_EQ(byTitle[QStringLiteral("Appendix")].Index, 2 * 1024);
    EXPECT_EQ(byTitle[QStringLiteral("Chapter")].TargetPage, data.UploadDto->Pages[0].Id);
    // The link is by the id given to Chapter in this same reading.
    EXPECT_EQ(byTitle[QStringLiteral("Section")].Parent, byTitle[QStringLiteral("Chapter")].Id);
    EXPECT_TRUE(byTitle[QStringLiteral("Orphan")].Parent.isEmpty());
    EXPECT_EQ(byTitle[QStringLiteral("Orphan")].TargetPage, data.UploadDto->Pages[1].Id);
    EXPECT_EQ(data.Bookmarks.first().Bookmark.Title, QStringLiteral("Chapter"));

    // A cancelled reading gives no record.
    std::stop_source stop;
    // Stopped before the call, so the result is the same on every run; a missing UploadDto is how
    // the caller learns of the cancellation.
    stop.request_stop();
    EXPECT_FALSE(Handler->GetUploadDataFromDocument(document, {}, stop.get_token()).UploadDto);

    // Sent as they are, the service keeps them so.
    const QString id = NewCloudId();
    // This document gets page ids of its own, so the targets in the bookmarks, taken from the
    // earlier reading, name none of its pages. The service stores all four nevertheless.
    UploadDocument(id, 2);
    auto sending = Handler->UploadBookmarks(id, data.Bookmarks, NewCloudId(), {});
    ASSERT_TRUE(Settles(sending));
    EXPECT_TRUE(Answer(sending));
    const QJsonArray stored = StoredDocument(id).value(QStringLiteral("bookmarks")).toArray();
    EXPECT_EQ(stored.size(), 4);
    document->Dispose();
}

// One case of a wait that is already listening. The statuses are sent in list order, and one
// marked false goes out under a fresh id, as if it belonged to another upload.
struct StatusRow
{
    const char* Name;
    // Decides what is enough: at version 0 the Upload status ends the wait, at version 2
    // UploadReady must come as well.
    int Version;
    QList<std::tuple<bool, StatusType, QString>> Statuses; // (this document, type, reason)
    std::optional<std::pair<bool, QString>> Expected;      // none: still waiting
};

TEST_F(UploadHandlerTest, ProcessingStatusesEndTheWaitAsTheyShould)
{
    const QList<StatusRow> rows = {
        {"upload at version 0", 0, {{true, StatusType::Upload, {}}}, std::pair{true, QString()}},
        {"version 2 waits for ready", 2, {{true, StatusType::Upload, {}}}, std::nullopt},
        {"version 2 with both", 2, {{true, StatusType::Upload, {}}, {true, StatusType::UploadReady, {}}},
         std::pair{true, QString()}},
        {"a failure of another document", 0, {{false, StatusType::Fail, QStringLiteral("Broken")}}, std::nullopt},
        {"a failure of this document", 0,
         {{false, StatusType::Upload, {}}, {true, StatusType::Fail, QStringLiteral("Virus found")}},
         std::pair{false, QStringLiteral("Virus found")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Cloud->Version = row.Version;
        // A new id for each row keeps the statuses of earlier rows from answering this one.
        const QString id = NewCloudId();
        std::stop_source stop;
        auto waiting = Handler->WaitForUpload(id, 60, stop.get_token());
        // The id is not registered as uploading here, so the statuses must come after the wait has
        // subscribed.
        ASSERT_TRUE(Waiting());
        for (const auto& [own, type, reason] : row.Statuses)
            Cloud->AddUploadStatus({type, reason, own ? id : NewCloudId()});
        // Gives a wait that should go on the chance to end wrongly; without these passes the check
        // for "still waiting" would prove little.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (row.Expected) {
            ASSERT_TRUE(Settles(waiting));
            EXPECT_EQ(Answer(waiting), *row.Expected);
        } else {
            EXPECT_FALSE(waiting.IsCompleted());
            // A wait left open is stopped so that it does not run on into the next row. Cancelling
            // gives an ordinary answer, false with a reason, and not a failed task.
            stop.request_stop();
            ASSERT_TRUE(Settles(waiting));
            EXPECT_EQ(Answer(waiting), (std::pair{false, QStringLiteral("Cancelled")}));
        }
    }
}

// One case of reports that come before the wait. Every row ends the wait, so unlike in StatusRow
// the expected answer is not optional.
struct EarlyReportRow
{
    const char* Name;
    int Version;
    QList<std::pair<StatusType, QString>> Statuses; // reported of the document before the wait starts
    std::pair<bool, QString> Expected;
};

// The service reports as it stores the PDF, before the upload's answer
// reaches the client: a wait that starts afterwards must still see it.
TEST_F(UploadHandlerTest, AProcessingReportThatCameBeforeTheWaitStartedEndsIt)
{
    const QList<EarlyReportRow> rows = {
        {"stored", 1, {{StatusType::Upload, {}}}, {true, QString()}},
        {"stored and ready at version 2", 2, {{StatusType::Upload, {}}, {StatusType::UploadReady, {}}}, {true, QString()}},
        {"refused", 1, {{StatusType::Fail, QStringLiteral("Virus found")}}, {false, QStringLiteral("Virus found")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Cloud->Version = row.Version;
        const QString id = NewCloudId();
        // Registering comes before the reports, so that they are kept for a wait that does not
        // exist yet.
        Cloud->AddUploadingDocumentId(id);
        for (const auto& [type, reason] : row.Statuses)
            Cloud->AddUploadStatus({type, reason, id});
        // Virtual time stands still: only the kept reports can end the wait.
        auto waiting = Handler->WaitForUpload(id, 60, {});
        ASSERT_TRUE(Settles(waiting));
        EXPECT_EQ(Answer(waiting), row.Expected);
        // Undoes the registration above, so each row begins with no document uploading.
        Cloud->RemoveUploadingDocumentId(id);
    }
}

// The service's "done" comes in the message that lists the new document,
// before the upload starts waiting for its annotations to be processed.
TEST_F(UploadHandlerTest, AnAnnotationsDoneReportThatCameBeforeTheWaitStartedEndsIt)
{
    Cloud->Version = 1;
    const QString id = NewCloudId();
    Cloud->AddUploadingDocumentId(id);
    // The last value says that processing is done.
    Cloud->AddAnnotationUploadStatus({id, {}, true});
    // A later report that is not done does not undo it.
    Cloud->AddAnnotationUploadStatus({id, {}, false});
    QList<int> progress;
    auto waiting = Handler->WaitForAnnotationsProcessed(id, 2, [&](int p) { progress.append(p); }, NewCloudId(), {});
    ASSERT_TRUE(Settles(waiting));
    EXPECT_TRUE(Answer(waiting));
    // A single 100 and no steps before it: the kept report ends the wait at once.
    EXPECT_EQ(progress, QList<int>{100});
    EXPECT_TRUE(Requests(QStringLiteral("upload-annotation-status")).isEmpty()) << "no poll was needed";
    Cloud->RemoveUploadingDocumentId(id);
}

// Nothing is ever reported for this id and no list shows it, so only the clock can end the wait.
TEST_F(UploadHandlerTest, WithoutAnyAnswerTheWaitTimesOutAtTheFirstTickAfterTheDeadline)
{
    auto waiting = Handler->WaitForUpload(NewCloudId(), 60, {});
    // The timer must be set before the clock moves, or the 59 seconds below would not all count.
    ASSERT_TRUE(Waiting());
    Advance(std::chrono::seconds(59));
    EXPECT_FALSE(waiting.IsCompleted());
    // Every tick before the deadline asked for a fresh list.
    EXPECT_EQ(Downloads->Refreshes.load(), 2);
    // 59 + 21 = 80 seconds in all. The deadline is only looked at on a tick, so the wait may run
    // past its 60 seconds until the next one comes.
    Advance(std::chrono::seconds(21));
    ASSERT_TRUE(Settles(waiting));
    EXPECT_EQ(Answer(waiting), (std::pair{false, QStringLiteral("Timed out")}));
}

// Covers the second way out of a wait: at version 2 the Upload status alone is not enough, and
// UploadReady never comes, but the document is already stored and a refreshed list shows it.
TEST_F(UploadHandlerTest, TheDocumentsListShowingTheDocumentEndsTheWait)
{
    Cloud->Version = 2;
    const QString id = SeedDocument();
    auto waiting = Handler->WaitForUpload(id, 60, {});
    ASSERT_TRUE(Waiting());
    Cloud->AddUploadStatus({StatusType::Upload, {}, id});
    // Long enough for one tick, whose refresh finds the document, and well short of the 60 second
    // limit.
    Advance(std::chrono::seconds(20));
    ASSERT_TRUE(Settles(waiting));
    EXPECT_EQ(Answer(waiting), (std::pair{true, QString()}));
}

TEST_F(UploadHandlerTest, UploadsOfOneWindowPassOneAtATimeInArrivalOrder)
{
    QStringList order;
    // A turn lasts as long as its slot is held, so the slots are kept outside the flows that
    // obtain them.
    std::shared_ptr<DocumentManagement::UploadSlot> held[3];
    QList<Shared::Types::Async::SharedTask<void>> flows;
    for (int index = 0; index < 3; ++index) {
        // The lambda captures nothing on purpose. A coroutine copies its parameters into its own
        // frame, but captures stay in the lambda object, which is gone at the end of each round of
        // the loop while the flow still waits.
        auto flow = [](std::shared_ptr<DocumentManagement::UploadHandler> handler, QStringList* order,
                       std::shared_ptr<DocumentManagement::UploadSlot>* slot, int index) -> Shared::Types::Async::SharedTask<void> {
            auto queueing = handler->QueueUpload({});
            *slot = co_await queueing;
            order->append(QString::number(index));
        };
        flows.append(flow(Handler, &order, &held[index], index));
    }
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // All three have asked by now, and only the first got its turn.
    EXPECT_EQ(order, QStringList{QStringLiteral("0")});
    // Disposing the slot gives the turn back even though the pointer to it is still held.
    held[0]->Dispose();
    ASSERT_TRUE(Settles(flows[1]));
    EXPECT_EQ(order, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_FALSE(flows[2].IsCompleted());
    // Dropping the last reference to a slot gives the turn back as well, without a call to
    // Dispose.
    held[1].reset();
    ASSERT_TRUE(Settles(flows[2]));
    EXPECT_EQ(order, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));

    // A wait cancelled while queued ends cancelled and takes no slot.
    std::stop_source stop;
    // The third slot is still held, so this request really has to queue before it is cancelled.
    auto queued = Handler->QueueUpload(stop.get_token());
    stop.request_stop();
    ASSERT_TRUE(Settles(queued));
    EXPECT_TRUE(queued.IsCanceled() || queued.IsFaulted());
    // Had the cancelled request kept its place, freeing this slot would pass the turn to it, and
    // the request below would never settle.
    held[2].reset();
    auto next = Handler->QueueUpload({});
    EXPECT_TRUE(Settles(next) && next.IsCompletedSuccessfully());
}

TEST_F(UploadHandlerTest, ChecksBeforeAnUpload)
{
    // The account's limits, at their full width.
    User->SetFileUploadCount(4);
    User->SetMaximumFileUploadCount(5);
    EXPECT_TRUE(Handler->HasQuota());
    User->SetFileUploadCount(5);
    EXPECT_FALSE(Handler->HasQuota());
    const auto file = PdfFile(QStringLiteral("small.pdf"), 1);
    // The limit is exclusive: a file of exactly the maximum size is refused, and one byte more of
    // allowance lets it through.
    User->SetMaximumUploadFileSize(static_cast<int>(QFileInfo(file->Path()).size()));
    auto equal = Handler->HasFileSizeQuota(file);
    ASSERT_TRUE(Settles(equal));
    EXPECT_FALSE(Answer(equal));
    User->SetMaximumUploadFileSize(static_cast<int>(QFileInfo(file->Path()).size()) + 1);
    auto smaller = Handler->HasFileSizeQuota(file);
    ASSERT_TRUE(Settles(smaller));
    EXPECT_TRUE(Answer(smaller));

    // A file no tab holds is saved already; one in a tab asks.
    auto untouched = Handler->EnsureFileIsSaved(file);
    ASSERT_TRUE(Settles(untouched));
    EXPECT_TRUE(Answer(untouched));
    EXPECT_EQ(Saves->Prompts, 0);
    // The host needs no content: that a tab is listed under the path of the file is enough to
    // bring up the question.
    Hosts->ByPath.insert(file->Path(), std::make_shared<Services::DashboardHost>(nullptr));
    Saves->Answer = false;
    auto refused = Handler->EnsureFileIsSaved(file);
    ASSERT_TRUE(Settles(refused));
    // The user's refusal is passed on as the answer, so the caller knows not to go on.
    EXPECT_FALSE(Answer(refused));
    EXPECT_EQ(Saves->Prompts, 1);

    // The recent key of the file, or none.
    Recent->Tokens = {QStringLiteral("other"), QStringLiteral("mine")};
    Disk->Files.insert(QStringLiteral("other"), PdfFile(QStringLiteral("other.pdf"), 1));
    Disk->Files.insert(QStringLiteral("mine"), file);
    auto key = Handler->GetRecentFileKey(file);
    ASSERT_TRUE(Settles(key));
    EXPECT_EQ(Answer(key), QStringLiteral("mine"));
    // This file exists on disk but no recent token leads to it.
    auto none = Handler->GetRecentFileKey(PdfFile(QStringLiteral("elsewhere.pdf"), 1));
    ASSERT_TRUE(Settles(none));
    EXPECT_EQ(Answer(none), QString());

    // Signed out: the sign-in runs, and its outcome answers.
    Cloud->SetUserId(QString());
    auto signingIn = Handler->EnsureLoggedIn();
    ASSERT_TRUE(Settles(signingIn));
    EXPECT_FALSE(Answer(signingIn));
    EXPECT_EQ(Login->Logins, 1);
}

} // namespace UploadHandlerTest
