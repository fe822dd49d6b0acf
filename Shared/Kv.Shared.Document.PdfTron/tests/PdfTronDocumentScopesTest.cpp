// Read and write scopes under threads, and disposal against them.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

namespace pdf_tron_document_scopes_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Types::Async::ThreadPool;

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

// The disposer holds the gate the holder waits on: a disposal that waited
// for the holder would never return.
TEST(PdfTronDocumentScopesTest, DisposalNeverWaitsForHoldersAndEndsAfterTheLastOne)
{
    auto document = NewDocument();
    std::atomic<bool> stillOpen{false};
    std::latch holderInside(1);
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    std::thread holder([&] {
        auto scope = document->GetReadLock("Holder");
        holderInside.count_down();
        std::lock_guard<std::mutex> wait(gate);
        // Still usable: disposal has not closed the kit document under it.
        stillOpen = document->TronDocument() && document->TronDocument()->page_count() == 4;
    });
    holderInside.wait();
    document->Dispose();
    // Disposal has started: renders are told to stop, no scope is granted.
    EXPECT_TRUE(document->IsDisposing());
    EXPECT_TRUE(document->RenderStopToken().stop_requested());
    EXPECT_FALSE(document->IsDisposed()) << "the kit document went while a scope held it";
    EXPECT_FALSE(document->GetReadLock("Late"));
    EXPECT_FALSE(document->GetWriteLock("Late"));
    held.unlock();
    holder.join();
    EXPECT_TRUE(stillOpen);
    // The holder's release ends the disposal off its thread.
    ASSERT_TRUE(ThreadPool::WaitUntilAllIdle(std::chrono::seconds(30)));
    EXPECT_TRUE(document->IsDisposed());
    EXPECT_EQ(document->TronDocument(), nullptr);
}

TEST(PdfTronDocumentScopesTest, DisposalWithNoHolderEndsAtOnce)
{
    auto document = NewDocument();
    document->Dispose();
    EXPECT_TRUE(document->IsDisposed());
    EXPECT_EQ(document->TronDocument(), nullptr);
}

// A member disposing inside its own write (a nested edit) keeps the kit
// document until the outer scope ends.
TEST(PdfTronDocumentScopesTest, DisposalInsideAWriteEndsAfterIt)
{
    auto document = NewDocument();
    {
        auto outer = document->GetWriteLock("Outer");
        document->Dispose();
        ASSERT_NE(document->TronDocument(), nullptr);
        EXPECT_EQ(document->TronDocument()->page_count(), 4);
    }
    ASSERT_TRUE(ThreadPool::WaitUntilAllIdle(std::chrono::seconds(30)));
    EXPECT_TRUE(document->IsDisposed());
}

} // namespace

} // namespace pdf_tron_document_scopes_test
