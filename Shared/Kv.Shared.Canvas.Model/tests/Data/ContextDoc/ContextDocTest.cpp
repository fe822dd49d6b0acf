/*
 * Drives a ContextDoc through its life: construction, opening, unlocking, editing, saving, cloud
 * wrapping and disposal, with real files in a work folder. An edit first reaches a scratch copy by
 * a background write, and a save then brings the user's file level with that copy. Tests that read
 * the scratch copy after an edit therefore wait for the pending writes or for a save, and compare
 * bytes or revisions. Hooks such as onOpen, wrapScratchFolder and onlineFactoryInstead are set
 * before the context is made, because they act while it is being built or opened. Two cloud
 * factories defined here stand in for the fixture's own, one succeeding and one waiting for
 * cancellation.
 */
#include "Data/ContextDocFixture.h"
#include "Data/FailingScratchFolder.h"

#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/Document/OnlineDocument.h"

#include <QFile>

#include <stop_token>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace context_doc_test {

namespace {

using Data::DocLoadingState;
using Kestrova::Testing::WaitFor;

class ContextDocTest : public ContextDocFixture
{
};

// The default title is the one the tests compare Title() with. Passing another title marks a
// second copy, so a test can tell which of two files was opened.
FakePdf Pages(int pages, const QString& title = QStringLiteral("Quarterly"))
{
    FakePdf pdf;
    pdf.pages = pages;
    pdf.title = title;
    return pdf;
}

// Passes null for one factory at a time and checks that the exception names that parameter. FAIL()
// returns from the test body instead of throwing, so the catch below it cannot hide a constructor
// that accepted null.
TEST_F(ContextDocTest, ConstructionRefusesMissingFactories)
{
    auto userFile = PutUserFile(QStringLiteral("Report.pdf"), Pages(1).Bytes());
    auto source = Data::Storage::UserPdfFile::Create(userFile);
    auto editors = [this](Data::ContextDoc::IDataEditorDelegate& d, bool unsaved) {
        return std::make_unique<Data::ContextDoc::DataEditor>(d, unsaved, settings);
    };
    // Returning an empty scratch is enough, because both constructions are expected to be refused
    // before a scratch is of use.
    auto scratches = [](std::shared_ptr<Shared::Services::Storage::IDirectory>) {
        return std::shared_ptr<Data::Scratch::DocumentScratch>();
    };
    try {
        ContextDoc(Stub(), source, nullptr, scratches, editors);
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("onlineDocumentFactory"));
    }
    try {
        ContextDoc(Stub(), source, onlineFactory, nullptr, editors);
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("scratchDirectoryFactory"));
    }
}

// Stub's first argument marks a temporary document and its second one a modified document. Nothing
// is prepared here, so the loading state is still Closed and the modified flag comes from the stub
// alone.
TEST_F(ContextDocTest, AStubMarkedModifiedStartsUnsaved)
{
    auto context = Make(Stub(false, true), PutUserFile(QStringLiteral("Report.pdf"), Pages(2).Bytes()));
    EXPECT_TRUE(context->DataEditor().IsModified());
    EXPECT_TRUE(context->HasUnsavedChanges());
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Closed);
    EXPECT_EQ(context->SourcePath().Value(), UserPath());

    auto temporary = Make(Stub(true, false), PutUserFile(QStringLiteral("Imported.pdf"), Pages(2).Bytes()));
    // A temporary document has no path of the user's to show, yet it keeps the file's name for
    // display.
    EXPECT_EQ(temporary->SourcePath().Value(), QStringLiteral(""));
    EXPECT_EQ(temporary->SourceName().Value(), QStringLiteral("Imported.pdf"));
}

TEST_F(ContextDocTest, OpeningGivesReadyWithTheDocumentsFacts)
{
    auto context = Open(Pages(3));
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Ready);
    EXPECT_EQ(context->Title().Value(), QStringLiteral("Quarterly"));
    EXPECT_EQ(context->PageCount().Value(), 3u);
    // The expected size comes from building the same fake PDF again, which works as long as equal
    // FakePdf values give equally long bytes.
    EXPECT_EQ(context->FileSize().Value(), static_cast<std::uint64_t>(Pages(3).Bytes().size()));
    EXPECT_EQ(context->SourceName().Value(), QStringLiteral("Report.pdf"));
    EXPECT_TRUE(QFile::exists(ScratchPath(*context)));
    EXPECT_NE(context->ThumbCache(), nullptr);
    EXPECT_FALSE(context->HasUnsavedChanges());
    EXPECT_NE(context->GetPage(2), nullptr);
}

// A locked file is not a failure: opening ends normally in PasswordRequired, and the same context
// is unlocked later.
TEST_F(ContextDocTest, APasswordIsAskedForAndOnlyTheRightOneUnlocks)
{
    FakePdf locked = Pages(4);
    locked.password = QStringLiteral("secret");
    auto context = Open(locked);
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::PasswordRequired);
    EXPECT_TRUE(context->IsPasswordProtected());

    // A wrong password gives false rather than an exception and leaves the state as it was, so the
    // user can try again. The page count stays 0 because nothing has been loaded yet.
    EXPECT_FALSE(WaitFor(context->Unlock(QStringLiteral("wrong"))));
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::PasswordRequired);
    EXPECT_TRUE(context->IsPasswordProtected());
    EXPECT_EQ(context->PageCount().Value(), 0u);

    // The right password also finishes the loading: title and page count are filled in without
    // another call to prepare the document.
    EXPECT_TRUE(WaitFor(context->Unlock(QStringLiteral("secret"))));
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Ready);
    EXPECT_FALSE(context->IsPasswordProtected());
    EXPECT_EQ(context->Title().Value(), QStringLiteral("Quarterly"));
    EXPECT_EQ(context->PageCount().Value(), 4u);
}

// Corruption is reported through the loading state, so Prepare returns normally and callers have
// to check for it. Pages and the thumbnail cache are null in this state.
TEST_F(ContextDocTest, ACorruptFileGivesCorruptAndNoPages)
{
    auto context = Make(Stub(), PutUserFile(QStringLiteral("Report.pdf"), "not a pdf at all"));
    Prepare(context);
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Corrupt);
    EXPECT_TRUE(context->IsCorrupt());
    EXPECT_EQ(context->GetPage(1), nullptr);
    EXPECT_EQ(context->ThumbCache(), nullptr);
    // A corrupt document is never written back.
    WaitFor(context->SaveToSourceAndRefresh());
    EXPECT_EQ(Content(UserPath()), QByteArray("not a pdf at all"));
}

// Repeats both preparation steps on an open context. The open count stays at 1 and the cache is
// the same object, so holders of the cache pointer are not left with a stale one.
TEST_F(ContextDocTest, ASecondPreparationReusesTheScratchCopyAndTheCache)
{
    auto context = Open(Pages(2));
    auto cache = context->ThumbCache();
    WaitFor(context->InitializeScratchDirectoryAsync(scratchRoot));
    WaitFor(context->EnsurePdfDocIsReady());
    EXPECT_EQ(pdfService->OpenCount(), 1);
    EXPECT_EQ(context->ThumbCache(), cache);
}

// Plants a scratch copy with its own title and page count before the context exists, then sees
// which file wins by its title. The decision rests on modification times: a scratch copy newer
// than the user's file holds edits that were not saved yet and must survive.
TEST_F(ContextDocTest, ANewerScratchCopyIsKeptAndAnOlderOneReplaced)
{
    struct Case
    {
        const char* name;
        qint64 scratchAgeSeconds;   // negative: newer than the user's file
        QString expectedTitle;
    };
    const Case cases[] = {
        {"newer copy kept", -3600, QStringLiteral("Unsaved edits")},
        {"older copy replaced", 3600, QStringLiteral("Quarterly")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        auto userFile = PutUserFile(QStringLiteral("Report.pdf"), Pages(2).Bytes());
        // The folder is named after the id given to the stub below, without braces, so that the
        // context finds the planted copy as its own.
        const QString folder = WorkPath("scratch/" + id.toString(QUuid::WithoutBraces));
        QDir().mkpath(folder);
        Put(folder + "/Document.pdf", Pages(5, QStringLiteral("Unsaved edits")).Bytes());
        // The user's file is dated two hours back so that both scratch times lie in the past. An
        // age of -3600 puts the scratch copy one hour ago, which is newer, and 3600 puts it three
        // hours ago, which is older.
        const QDateTime userTime = QDateTime::currentDateTime().addSecs(-7200);
        {
            // setFileTime works on an open file, hence the ReadWrite opens. The enclosing block
            // closes both files before the context opens them.
            QFile user(UserPath());
            ASSERT_TRUE(user.open(QIODevice::ReadWrite));
            ASSERT_TRUE(user.setFileTime(userTime, QFileDevice::FileModificationTime));
            QFile scratch(folder + "/Document.pdf");
            ASSERT_TRUE(scratch.open(QIODevice::ReadWrite));
            ASSERT_TRUE(scratch.setFileTime(userTime.addSecs(-c.scratchAgeSeconds), QFileDevice::FileModificationTime));
        }
        auto context = Make(Stub(false, false, {}, id), userFile);
        Prepare(context);
        EXPECT_EQ(context->Title().Value(), c.expectedTitle);
    }
}

// A cloud id in the stub makes the context call the online factory once the local PDF is open.
// When that call fails the document must not fall back to a local one: it ends Closed, offline and
// without access.
TEST_F(ContextDocTest, AFailedCloudWrappingEndsClosedWithoutAccess)
{
    auto context = Open(Pages(2), Stub(false, false, QStringLiteral("cloud-7")));
    EXPECT_EQ(onlineFactory->calls.load(), 1);
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Closed);
    EXPECT_FALSE(context->HasAccess());
    EXPECT_FALSE(context->IsOnline());
}

// Wraps every opened PDF into a cloud document the test can change.
class WrappingOnlineDocumentFactory final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument> pdf, QString) override
    {
        // The wrapped document is kept in the factory so that the test can change its permissions
        // after the context has taken it.
        wrapped = Kestrova::Testing::Document::OnlineDocument::Wrap(std::move(pdf));
        wrapped->SetCanAdd(canAdd);
        co_return wrapped;
    }

    // Read once, when the document is wrapped. Later changes have to go through SetCanAdd on the
    // wrapped document.
    bool canAdd = false;
    std::shared_ptr<Kestrova::Testing::Document::OnlineDocument> wrapped;
};

TEST_F(ContextDocTest, ACloudDocumentTakesItsPermissionsFollowsTheirChangesAndIsNeverUnsaved)
{
    auto factory = std::make_shared<WrappingOnlineDocumentFactory>();
    // Has to be set before Open, which is where the factory gets called.
    onlineFactoryInstead = factory;
    auto context = Open(Pages(2), Stub(false, false, QStringLiteral("cloud-7")));
    ASSERT_TRUE(factory->wrapped);
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Ready);
    EXPECT_TRUE(context->IsOnline());
    EXPECT_FALSE(context->AreToolsEnabled());
    EXPECT_TRUE(context->IsReadOnly());

    // The context follows the permission without being opened again, and the new values are
    // visible as soon as the setter returns.
    factory->wrapped->SetCanAdd(true);
    EXPECT_TRUE(context->AreToolsEnabled());
    EXPECT_FALSE(context->IsReadOnly());
    factory->wrapped->SetIsMigrating(true);
    EXPECT_TRUE(context->IsMigrating());

    // Its changes go to the cloud: the user's file is never behind.
    auto page = context->GetPage(1);
    ASSERT_TRUE(page);
    const auto existing = page->GetAllAnnotations();
    ASSERT_FALSE(existing.isEmpty());
    // The edit needs a detached record, so an existing annotation is copied and moved to new
    // bounds instead of being built from nothing.
    auto record = std::dynamic_pointer_cast<Shared::Document::Data::DataMarkupBase>(
        Shared::Document::Data::DataPageElementBase::CreateCopy(existing.front()));
    record->SetBounds(Types::Geometry::Rectangle2D(40, 40, 50, 50));
    ASSERT_TRUE(context->DataEditor().AddAnnotation(record));
    // The higher count shows that the edit did reach the page, so the two checks below do not pass
    // merely because it was dropped.
    EXPECT_EQ(page->GetAnnotationCount(), existing.size() + 1);
    EXPECT_FALSE(context->IsModified());
    EXPECT_FALSE(context->HasUnsavedChanges());

    factory->wrapped->SetHasAccess(false);
    EXPECT_FALSE(context->HasAccess());
}

// Follows one edit through both stages: the document's revision must appear in the scratch copy
// first, then the user's file must match that copy byte for byte.
TEST_F(ContextDocTest, AnEditReachesTheScratchCopyAndASaveMakesTheUsersFileEqualToIt)
{
    auto context = Open(Pages(2));
    Edit(*context);
    WaitFor(context->WaitForScratchWrites());
    auto document = std::dynamic_pointer_cast<FileDocument>(context->Document());
    const auto written = FakePdf::Parse(Content(ScratchPath(*context)));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->revision, document->Inner().Revision());
    // Writing the scratch copy does not count as saving. The changes stay unsaved until the user's
    // own file has them.
    EXPECT_TRUE(context->HasUnsavedChanges());

    WaitFor(context->SaveToSourceAndRefresh());
    EXPECT_EQ(Content(UserPath()), Content(ScratchPath(*context)));
    EXPECT_FALSE(context->HasUnsavedChanges());
    EXPECT_EQ(context->FileSize().Value(), static_cast<std::uint64_t>(Content(UserPath()).size()));
}

TEST_F(ContextDocTest, TwoQuickEditsThenASaveAlwaysIncludeTheSecond)
{
    // The delay of 20 ms before a write gives the second edit time to arrive while the first write
    // is still under way. A save that settled for that first write would miss the later revision.
    pdfService->onOpen = [](FileDocument& document) {
        document.beforeWrite = [] { return Types::Async::Delay(std::chrono::milliseconds(20)); };
    };
    auto context = Open(Pages(2));
    auto document = std::dynamic_pointer_cast<FileDocument>(context->Document());
    Edit(*context);
    Edit(*context);
    WaitFor(context->SaveToSourceAndRefresh());
    const auto saved = FakePdf::Parse(Content(UserPath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->revision, document->Inner().Revision());
    WaitFor(context->WaitForScratchWrites());
    EXPECT_EQ(FakePdf::Parse(Content(ScratchPath(*context)))->revision, document->Inner().Revision());
}

// A refused target must be left untouched and must not clear the unsaved mark, or closing the
// document could lose the edit.
TEST_F(ContextDocTest, AReadOnlyTargetFailsAndKeepsTheUnsavedChanges)
{
    auto context = Open(Pages(2));
    Edit(*context);
    auto target = PutUserFile(QStringLiteral("Locked.pdf"), "old");
    QFile::setPermissions(target->File(), QFileDevice::ReadOwner);
    try {
        WaitFor(context->SaveScratchAndCopyTo(target));
        FAIL();
    } catch (const Diagnostics::UnauthorizedAccessException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("File is read-only."));
    }
    EXPECT_TRUE(context->HasUnsavedChanges());
    EXPECT_EQ(Content(target->File()), QByteArray("old"));
}

TEST_F(ContextDocTest, AFailingScratchWriteSetsLoadFailedAndKeepsTheChanges)
{
    auto context = Open(Pages(2));
    auto document = std::dynamic_pointer_cast<FileDocument>(context->Document());
    // Starts from a saved state, so the unsaved changes checked at the end come from the edit
    // whose write fails.
    WaitFor(context->SaveToSourceAndRefresh());
    ASSERT_FALSE(context->HasUnsavedChanges());
    document->failSaves = true;
    Edit(*context);
    // The wait ends normally even though the write failed. The failure shows in SavingState
    // instead of being thrown here.
    WaitFor(context->WaitForScratchWrites());
    EXPECT_EQ(context->SavingState().Value(), Data::LoadingState::LoadFailed);
    EXPECT_TRUE(context->HasUnsavedChanges());
}

TEST_F(ContextDocTest, ParallelSavesRunOneAfterAnother)
{
    auto context = Open(Pages(2));
    std::vector<int> order;
    // Pushes its number on entering and on leaving the lock, so saves that overlapped would give
    // 1, 2, 1, 2 instead of 1, 1, 2, 2. The closure and the list are used by reference after a
    // suspension, so both tasks are waited for before the test ends.
    auto save = [&](int n) -> Types::Async::SharedTask<void> {
        // The guard lives in the coroutine until its end, and the save below runs while it is
        // held. SaveToSourceAndRefresh must therefore not wait for this same lock, or it would
        // never finish.
        auto held = co_await context->LockSave();
        order.push_back(n);
        co_await Types::Async::Delay(std::chrono::milliseconds(5));
        auto saving = context->SaveToSourceAndRefresh();
        co_await std::move(saving);
        order.push_back(n);
    };
    auto first = save(1);
    auto second = save(2);
    WaitFor(second);
    WaitFor(first);
    WaitFor(context->WaitForOutstandingSaves());
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2, 2}));
}

// Saving as takes two steps: the content is copied to the target first, then UpdateSourceFile
// makes that target the context's source. After the second step the document is no longer
// temporary and path, name and token are the target's.
TEST_F(ContextDocTest, SaveAsRebindsTheContext)
{
    auto context = Open(Pages(2), Stub(true, false));
    Edit(*context);
    auto target = PutUserFile(QStringLiteral("Saved as.pdf"), "");
    WaitFor(context->SaveScratchAndCopyTo(target));
    context->UpdateSourceFile(QStringLiteral("token-2"), Data::Storage::UserPdfFile::Create(target, QStringLiteral("token-2")));
    EXPECT_FALSE(context->IsTemporary());
    EXPECT_EQ(context->SourceFileAccessToken(), QStringLiteral("token-2"));
    EXPECT_EQ(context->SourceName().Value(), QStringLiteral("Saved as.pdf"));
    EXPECT_EQ(context->SourcePath().Value(), target->File());
    // Copies made for sharing and printing are named after the new file.
    EXPECT_EQ(context->DisplayName(), QStringLiteral("Saved as.pdf"));
    EXPECT_FALSE(context->HasUnsavedChanges());
    EXPECT_EQ(Content(target->File()), Content(ScratchPath(*context)));
}

TEST_F(ContextDocTest, ALayoutChangeWritesTheScratchCopyThenCountsThenRaises)
{
    auto context = Open(Pages(2));
    auto document = std::dynamic_pointer_cast<FileDocument>(context->Document());
    std::vector<QString> seen;
    // Records what a listener sees at the moment of the event. Raised before the write or before
    // the count, it would show 2 for one of the numbers, and a second event would add another
    // entry. A file that cannot be parsed shows as -1.
    auto connection = context->DocLayoutModified.Subscribe([&] {
        const auto written = FakePdf::Parse(Content(ScratchPath(*context)));
        seen.push_back(QStringLiteral("%1 pages on disk, %2 counted").arg(written ? written->pages : -1).arg(context->PageCount().Value()));
    });
    context->DataEditor().CreatePages(Shared::Document::PagesAddArgs(
        3, 2, Shared::Document::PaperSize(Types::Numerics::UDouble(612), Types::Numerics::UDouble(792)), Types::Color::ColorComponents(0xFFFFFFFFu),
        Shared::Document::Enumerations::PageOverlayMode::None, std::nullopt));
    WaitFor(context->WaitForScratchWrites());
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("4 pages on disk, 4 counted")}));
}

TEST_F(ContextDocTest, AnnotationsOfAPageOutsideTheDocumentAreRefused)
{
    auto context = Open(Pages(3));
    // Page numbers start at 1, so 0 and 4 are the nearest values outside a document of three
    // pages.
    for (const int page : {0, 4}) {
        try {
            context->GetAllAnnotationsForPage(page);
            FAIL() << page;
        } catch (const Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("pageNumber"));
        }
    }
    // Page 1 of the fake PDF carries one annotation and page 3 none, so a valid page without
    // annotations gives an empty list and no error.
    EXPECT_EQ(context->GetAllAnnotationsForPage(1).size(), 1);
    EXPECT_TRUE(context->GetAllAnnotationsForPage(3).isEmpty());
}

TEST_F(ContextDocTest, ACopyThatFailsHalfWayLeavesTheUsersFileAsItWas)
{
    // Shared between the wrapped folder and the test, so reads can be made to fail after the
    // document has opened normally.
    auto failReads = std::make_shared<std::atomic<bool>>(false);
    wrapScratchFolder = [failReads](std::shared_ptr<Shared::Services::Storage::IDirectory> folder) {
        return std::make_shared<FailingScratchFolder>(std::move(folder), failReads);
    };
    auto context = Open(Pages(2));
    const QByteArray before = Content(UserPath());
    Edit(*context);
    *failReads = true;
    EXPECT_ANY_THROW(WaitFor(context->SaveToSourceAndRefresh()));
    EXPECT_EQ(Content(UserPath()), before);
    EXPECT_TRUE(context->HasUnsavedChanges());
    // The failed copy must not leave a partial file behind next to the user's document.
    EXPECT_EQ(QDir(WorkPath("user")).entryList(QDir::Files), QStringList{QStringLiteral("Report.pdf")});

    *failReads = false;
    // The same save succeeds once reads work again, so the earlier failure has left no lock or
    // state behind that blocks a retry.
    WaitFor(context->SaveToSourceAndRefresh());
    EXPECT_EQ(Content(UserPath()), Content(ScratchPath(*context)));
    EXPECT_FALSE(context->HasUnsavedChanges());
}

// Waits for its caller's token to stop, as the cloud's factory waits for a
// record that may never come; says which form it was called in.
class WaitingOnlineDocumentFactory final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString) override
    {
        // Reports the wrong form before throwing, so a test waiting on calledWithToken gets false
        // at once instead of waiting for a call that will not come.
        calledWithToken.TrySetResult(false);
        throw Diagnostics::InvalidOperationException(QStringLiteral("Called without a token"));
        // Not reached, but a co_return is what makes this function a coroutine. Without it the
        // exception would leave the call itself instead of ending the task.
        co_return nullptr;
    }

    Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString, std::stop_token token) override
    {
        Types::Async::TaskCompletionSource<bool> stopped;
        // Registered before the call is reported, so a stop that follows the report is caught. If
        // the token has already stopped, the callback runs right here and the wait below ends at
        // once.
        std::stop_callback onStop(token, [stopped] { stopped.TrySetResult(true); });
        calledWithToken.TrySetResult(true);
        auto waiting = stopped.Task();
        co_await waiting;
        throw Types::Async::OperationCanceledException();
    }

    Types::Async::TaskCompletionSource<bool> calledWithToken;
};

// Disposes the context while its preparation hangs in the cloud factory. Disposal has to stop the
// token, let the preparation end without an error and dispose the local PDF, which no cloud
// document has taken over.
TEST_F(ContextDocTest, ClosingWhileTheCloudDocumentIsAwaitedEndsTheWaitAndReleasesThePdf)
{
    auto factory = std::make_shared<WaitingOnlineDocumentFactory>();
    onlineFactoryInstead = factory;
    auto context = Make(Stub(false, false, QStringLiteral("cloud-7")), PutUserFile(QStringLiteral("Report.pdf"), Pages(2).Bytes()));
    // The two preparation steps are called separately because the second one must be left pending.
    WaitFor(context->InitializeScratchDirectoryAsync(scratchRoot));
    auto preparing = context->EnsurePdfDocIsReady();
    // Waiting for the factory's call ensures that the local PDF is already open, so LastOpened
    // below has something to return.
    ASSERT_TRUE(WaitFor(factory->calledWithToken.Task()));
    const auto local = pdfService->LastOpened();
    ASSERT_TRUE(local);

    context->Dispose();
    WaitFor(preparing);
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Closed);
    EXPECT_FALSE(context->IsOnline());
    EXPECT_TRUE(local->IsDisposed());
}

} // namespace

} // namespace context_doc_test
} // namespace Kestrova::Shared::Canvas::Model::Testing
