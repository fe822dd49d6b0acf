// Read and write scopes under threads, and disposal against them.
#include "PdfTronTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

namespace pdf_tron_document_scopes_test {

namespace {

using namespace PdfTronTest;

std::shared_ptr<PdfTronDocument> NewDocument()
{
    const std::string bytes = kit_test::simple_pdf(4);
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end())));
}

TEST(PdfTronDocumentScopesTest, ReadersShareTheDocument)
{
    auto document = NewDocument();
    std::latch bothInside(2);
    std::atomic<int> pages{0};
    auto reader = [&] {
        auto scope = document->GetReadLock("Reader");
        ASSERT_TRUE(scope);
        // Neither leaves before both are in: they hold the scope together.
        bothInside.arrive_and_wait();
        pages += document->TronDocument()->page_count();
    };
    std::thread one(reader);
    std::thread two(reader);
    one.join();
    two.join();
    EXPECT_EQ(pages.load(), 8);
}

TEST(PdfTronDocumentScopesTest, AWriterMayTakeTheWriteAgain)
{
    auto document = NewDocument();
    EXPECT_FALSE(document->IsWriteLockTaken());
    {
        auto outer = document->GetWriteLock("Outer");
        ASSERT_TRUE(outer);
        EXPECT_TRUE(document->IsWriteLockTaken());
        auto inner = document->GetWriteLock("Inner");
        ASSERT_TRUE(inner);
        inner.Dispose();
        EXPECT_TRUE(document->IsWriteLockTaken()) << "the outer scope still holds it";
        auto read = document->GetReadLock("ReadInside");
        EXPECT_TRUE(read);
    }
    EXPECT_FALSE(document->IsWriteLockTaken());
}

TEST(PdfTronDocumentScopesTest, AWriterWaitsForReaders)
{
    auto document = NewDocument();
    std::atomic<bool> readerDone{false};
    std::atomic<bool> writerSawReaderDone{false};
    std::latch readerInside(1);
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    std::thread reader([&] {
        auto scope = document->GetReadLock("Reader");
        readerInside.count_down();
        std::lock_guard<std::mutex> wait(gate); // released by the test thread
        readerDone = true;
    });
    readerInside.wait();
    std::thread writer([&] {
        auto scope = document->GetWriteLock("Writer");
        writerSawReaderDone = readerDone.load();
    });
    held.unlock();
    reader.join();
    writer.join();
    EXPECT_TRUE(writerSawReaderDone);
}

TEST(PdfTronDocumentScopesTest, DisposalWaitsForHoldersAndGrantsNothingOnceStarted)
{
    auto document = NewDocument();
    std::atomic<bool> holderReleased{false};
    std::atomic<bool> closedAfterRelease{false};
    std::latch holderInside(1);
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    std::thread holder([&] {
        auto scope = document->GetReadLock("Holder");
        holderInside.count_down();
        std::lock_guard<std::mutex> wait(gate);
        // Still usable: disposal has not closed the kit document.
        EXPECT_EQ(document->TronDocument()->page_count(), 4);
        holderReleased = true;
    });
    holderInside.wait();
    std::thread disposer([&] {
        document->Dispose();
        closedAfterRelease = holderReleased.load();
    });
    // Disposal has started once IsDisposing is set; from then on no scope.
    while (!document->IsDisposing())
        std::this_thread::yield();
    EXPECT_FALSE(document->GetReadLock("Late"));
    EXPECT_FALSE(document->GetWriteLock("Late"));
    held.unlock();
    holder.join();
    disposer.join();
    EXPECT_TRUE(closedAfterRelease);
    EXPECT_TRUE(document->IsDisposed());
}

} // namespace

} // namespace pdf_tron_document_scopes_test
