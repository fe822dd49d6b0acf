#include "Data/ContextDocFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QFile>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace {

using Data::Scratch::DocumentScratch;
using Kestrova::Testing::WaitFor;

class DocumentScratchTest : public ContextDocFixture
{
protected:
    std::shared_ptr<DocumentScratch> Scratch(const QString& key = QStringLiteral("doc-1"))
    {
        QDir().mkpath(WorkPath("scratch/" + key));
        return std::make_shared<DocumentScratch>(
            std::make_shared<DirectoryWrapper>(WorkPath("scratch/" + key), StorageType::LocalState), pdfService);
    }
};

TEST_F(DocumentScratchTest, AReadOnlyUserFileGivesAWritableCopy)
{
    auto source = PutUserFile(QStringLiteral("Locked.pdf"), "%PDF-fake\npages=2\n");
    QFile::setPermissions(source->File(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    auto scratch = Scratch();
    WaitFor(scratch->Initialize(source, {}));
    ASSERT_NE(scratch->ScratchFile(), nullptr);
    EXPECT_FALSE(scratch->ScratchFile()->IsReadOnly());
    EXPECT_EQ(Content(WorkPath("scratch/doc-1/Document.pdf")), QByteArray("%PDF-fake\npages=2\n"));
    EXPECT_EQ(scratch->Key(), QStringLiteral("doc-1"));
}

TEST_F(DocumentScratchTest, ASecondInitialisationAndAnEarlyOpenAreRefused)
{
    auto scratch = Scratch();
    try {
        WaitFor(scratch->OpenPdfFromScratch());
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Scratch file cannot be null"));
    }
    WaitFor(scratch->Initialize(PutUserFile(QStringLiteral("A.pdf"), "%PDF-fake\n"), {}));
    EXPECT_THROW(WaitFor(scratch->InitializeScratchFileFromScratchDir()), Diagnostics::InvalidOperationException);
}

TEST_F(DocumentScratchTest, ACancelledTokenFailsTheCopy)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(WaitFor(Scratch()->Initialize(PutUserFile(QStringLiteral("A.pdf"), "%PDF-fake\n"), stop.get_token())),
                 Types::Async::OperationCanceledException);
}

TEST_F(DocumentScratchTest, ATemporaryDocumentNeedsACopyInItsFolder)
{
    auto scratch = Scratch();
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
    Put(WorkPath("scratch/doc-1/1.160x136.jpg"), "thumb");
    scratch->Dispose();
    EXPECT_TRUE(QDir(WorkPath("scratch/doc-1")).exists());
    EXPECT_FALSE(QFile::exists(WorkPath("scratch/doc-1/Document.pdf")));
    EXPECT_FALSE(QFile::exists(TrashPath("Document.pdf")));
    EXPECT_TRUE(QFile::exists(WorkPath("scratch/doc-1/1.160x136.jpg")));
    EXPECT_EQ(scratch->ScratchFile(), nullptr);
    EXPECT_EQ(scratch->Directory(), nullptr);
    scratch->Dispose();
}

TEST_F(DocumentScratchTest, RenameMovesTheFolderAndFindsTheCopyAgain)
{
    auto scratch = Scratch();
    WaitFor(scratch->Initialize(PutUserFile(QStringLiteral("A.pdf"), "%PDF-fake\n"), {}));
    WaitFor(scratch->Rename(QStringLiteral("doc-2")));
    EXPECT_EQ(scratch->Key(), QStringLiteral("doc-2"));
    ASSERT_NE(scratch->ScratchFile(), nullptr);
    EXPECT_EQ(scratch->ScratchFile()->Path(), WorkPath("scratch/doc-2/Document.pdf"));
}

} // namespace
} // namespace Kestrova::Shared::Canvas::Model::Testing
