/*
 * Tests the working folder that holds a writable copy of a user's document. Each test makes a
 * DocumentScratch over a real folder, initialises it from a user file, and then looks at the files
 * on disk. They cover when an existing copy is kept or made again, which calls are refused, and
 * what disposal and renaming leave behind. Two objects made with the same key share one folder,
 * and that is how a restart is simulated.
 */
#include "Data/ContextDocFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QFile>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace document_scratch_test {

namespace {

using Data::Scratch::DocumentScratch;
using Kestrova::Testing::WaitFor;

class DocumentScratchTest : public ContextDocFixture
{
protected:
    // Creates the folder before wrapping it. The start function is optional and lets a test choose
    // the time at which the system seems to have started.
    std::shared_ptr<DocumentScratch> Scratch(const QString& key = QStringLiteral("doc-1"),
                                             DocumentScratch::SystemStartFunc systemStart = {})
    {
        QDir().mkpath(WorkPath("scratch/" + key));
        return std::make_shared<DocumentScratch>(
            std::make_shared<DirectoryWrapper>(WorkPath("scratch/" + key), StorageType::LocalState), pdfService,
            std::move(systemStart));
    }
};

TEST_F(DocumentScratchTest, AReadOnlyUserFileGivesAWritableCopy)
{
    auto source = PutUserFile(QStringLiteral("Locked.pdf"), "%PDF-fake\npages=2\n");
    // A copy that took over the source's permissions would now be read-only and fail the check
    // below.
    QFile::setPermissions(source->File(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    auto scratch = Scratch();
    WaitFor(scratch->Initialize(source, {}));
    ASSERT_NE(scratch->ScratchFile(), nullptr);
    EXPECT_FALSE(scratch->ScratchFile()->IsReadOnly());
    EXPECT_EQ(Content(WorkPath("scratch/doc-1/Document.pdf")), QByteArray("%PDF-fake\npages=2\n"));
    EXPECT_EQ(scratch->Key(), QStringLiteral("doc-1"));
}

TEST_F(DocumentScratchTest, ACopyThatACrashMayHaveTornIsMadeAgain)
{
    const QByteArray user = "%PDF-fake\npages=2\nAAAAAAAAAAAAAAAA\n";
    // As long as the user's text but different, so size alone cannot tell them apart. Finding the
    // B's afterwards proves that the old copy was kept, while the A's prove that it was made anew.
    const QByteArray sameSize = "%PDF-fake\npages=2\nBBBBBBBBBBBBBBBB\n";
    const QByteArray edited = "%PDF-fake\npages=2\nAAAAAAAAAAAAAAAA\n%edit\n";
    // As a system start, a year ago lies before the copy is made, so no restart has happened
    // since. An hour ahead lies after it, which looks like a restart.
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addYears(-1);
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(3600);
    struct Case
    {
        const char* name;
        QByteArray left;          // what the folder holds at the next start
        bool keepsCopyTime;       // false: written into since it was copied
        QDateTime systemStart;
        QByteArray expected;
    };
    // The first two rows differ only in the system start, so they show that an unmodified copy is
    // trusted only within the same run of the system. The last row has the later start too, but
    // its changed time marks it as the user's work, which must not be overwritten.
    const Case cases[] = {
        {"untouched, made since the system started: kept", sameSize, true, longAgo, sameSize},
        {"untouched, made before the system started: made again", sameSize, true, later, user},
        {"cut short: made again", user.left(9), true, longAgo, user},
        {"the empty placeholder of a copy that never finished: made again", {}, false, longAgo, user},
        {"written into: kept across a restart", edited, false, later, edited},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new key for each round, torn-1 to torn-5, so no case finds the folder of the one
        // before.
        const QString key = QStringLiteral("torn-%1").arg(++round);
        auto source = PutUserFile(QStringLiteral("Torn.pdf"), user);
        {
            QFile file(source->File());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Makes the user's file older than the copy and than both start times, so its own age
            // cannot decide the outcome.
            ASSERT_TRUE(file.setFileTime(longAgo.addDays(-1), QFileDevice::FileModificationTime));
        }
        auto first = Scratch(key);
        WaitFor(first->Initialize(source, {}));
        const QString copy = WorkPath("scratch/" + key + "/Document.pdf");
        // Read before Put, which rewrites the file and so changes its time; the rows that keep the
        // copy time put this value back.
        const QDateTime copied = QFileInfo(copy).lastModified();
        Put(copy, c.left);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(c.keepsCopyTime ? copied : QDateTime::currentDateTimeUtc(),
                                     QFileDevice::FileModificationTime));
        // Closed before the second start, so that the content and time are settled when it
        // examines the copy.
        file.close();

        auto next = Scratch(key, [start = c.systemStart] { return start; });
        WaitFor(next->Initialize(source, {}));
        EXPECT_EQ(Content(copy), c.expected);
        WaitFor(next->MakeDurable());
    }
}

TEST_F(DocumentScratchTest, ASecondInitialisationAndAnEarlyOpenAreRefused)
{
    auto scratch = Scratch();
    // Caught by hand, not with EXPECT_THROW, because the message is checked as well.
    try {
        WaitFor(scratch->OpenPdfFromScratch());
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Scratch file cannot be null"));
    }
    WaitFor(scratch->Initialize(PutUserFile(QStringLiteral("A.pdf"), "%PDF-fake\n"), {}));
    // The first Initialize has already set the scratch file, so looking for one in the folder must
    // fail.
    EXPECT_THROW(WaitFor(scratch->InitializeScratchFileFromScratchDir()), Diagnostics::InvalidOperationException);
}

TEST_F(DocumentScratchTest, ACancelledTokenFailsTheCopy)
{
    std::stop_source stop;
    // Stopped before the copy starts, so the result does not depend on timing.
    stop.request_stop();
    EXPECT_THROW(WaitFor(Scratch()->Initialize(PutUserFile(QStringLiteral("A.pdf"), "%PDF-fake\n"), stop.get_token())),
                 Types::Async::OperationCanceledException);
}

TEST_F(DocumentScratchTest, ATemporaryDocumentNeedsACopyInItsFolder)
{
    auto scratch = Scratch();
    // An empty folder is an ordinary false here, but the context below turns the same situation
    // into an exception.
    EXPECT_FALSE(WaitFor(scratch->InitializeScratchFileFromScratchDir()));

    auto context = Make(Stub(true, false), nullptr);
    try {
        WaitFor(context->InitializeScratchDirectoryAsync(scratchRoot));
        FAIL();
    } catch (const Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to initialize scratch file from scratch directory"));
    }
}

TEST_F(DocumentScratchTest, DisposeDeletesOnlyTheCopy)
{
    auto scratch = Scratch();
    WaitFor(scratch->Initialize(PutUserFile(QStringLiteral("A.pdf"), "%PDF-fake\n"), {}));
    // A thumbnail next to the copy, which must survive the disposal.
    Put(WorkPath("scratch/doc-1/1.160x136.jpg"), "thumb");
    scratch->Dispose();
    EXPECT_TRUE(QDir(WorkPath("scratch/doc-1")).exists());
    EXPECT_FALSE(QFile::exists(WorkPath("scratch/doc-1/Document.pdf")));
    // The copy is removed outright and must not turn up in the trash.
    EXPECT_FALSE(QFile::exists(TrashPath("Document.pdf")));
    EXPECT_TRUE(QFile::exists(WorkPath("scratch/doc-1/1.160x136.jpg")));
    EXPECT_EQ(scratch->ScratchFile(), nullptr);
    EXPECT_EQ(scratch->Directory(), nullptr);
    // With both pointers already null, a second call must do no harm.
    scratch->Dispose();
}

TEST_F(DocumentScratchTest, RenameMovesTheFolderAndFindsTheCopyAgain)
{
    auto scratch = Scratch();
    WaitFor(scratch->Initialize(PutUserFile(QStringLiteral("A.pdf"), "%PDF-fake\n"), {}));
    WaitFor(scratch->Rename(QStringLiteral("doc-2")));
    EXPECT_EQ(scratch->Key(), QStringLiteral("doc-2"));
    ASSERT_NE(scratch->ScratchFile(), nullptr);
    // The old path is gone with the folder's old name, so the file object has to point into doc-2.
    EXPECT_EQ(scratch->ScratchFile()->Path(), WorkPath("scratch/doc-2/Document.pdf"));
}

} // namespace

} // namespace document_scratch_test
} // namespace Kestrova::Shared::Canvas::Model::Testing
