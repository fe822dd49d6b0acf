/*
 * Checks which holds DocumentLock grants, refuses or makes wait, mostly by running a second thread
 * against a hold taken on the test thread. The releasers carry the result: one that converts to
 * true has a hold, an empty one has none, and Dispose gives the hold back. Flags written by a
 * second thread are read only after join, which makes them visible without further locking.
 * Nothing is timed, so a lock that blocks where it should not can show up as a hanging test
 * instead of a failed check.
 */
#include "Kv.Shared.Document/DocumentLock.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace document_lock_test {

using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Document::DocumentLock;

namespace {

// Two copies of a releaser would both stand for one hold and could give it back twice, so copying
// must not compile. Moving must not throw, so that a hold can be passed on without failing
// halfway.
static_assert(!std::is_copy_constructible_v<DocumentLock::ReadReleaser>);
static_assert(!std::is_copy_constructible_v<DocumentLock::WriteReleaser>);
static_assert(std::is_nothrow_move_constructible_v<DocumentLock::ReadReleaser>);
static_assert(std::is_nothrow_move_constructible_v<DocumentLock::WriteReleaser>);

// Records the order of events on two threads. The mutex only protects the vector; the order of the
// entries has to come from the DocumentLock under test.
class Log
{
public:
    void Add(std::string entry)
    {
        std::lock_guard guard(_mutex);
        _entries.push_back(std::move(entry));
    }
    // The copy is made while the guard is still held, so the caller gets a list that no other
    // thread can change.
    std::vector<std::string> Entries()
    {
        std::lock_guard guard(_mutex);
        return _entries;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _entries;
};

TEST(DocumentLockTest, ReadersShareTheLock)
{
    DocumentLock lock;
    auto first = lock.LockRead();
    bool otherRead = false;
    // The first read is still held while this thread runs to its end. If readers shut each other
    // out, the join would never return.
    std::thread other([&] {
        auto read = lock.LockRead();
        otherRead = static_cast<bool>(read);
    });
    other.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(otherRead);
}

// Holds of one thread nest: after inner, read and fastRead are given back, outer still keeps the
// write, and only its release frees the lock.
TEST(DocumentLockTest, TheWriterTakesTheWriteAgainAndReadsInsideIt)
{
    DocumentLock lock;
    auto outer = lock.LockWrite();
    auto inner = lock.LockWrite();
    auto read = lock.LockRead();
    auto fastRead = lock.TryLockRead();
    EXPECT_TRUE(outer && inner && read && fastRead);

    inner.Dispose();
    read.Dispose();
    fastRead.Dispose();
    EXPECT_TRUE(lock.IsWriteHeldByCurrentThread());
    outer.Dispose();
    EXPECT_FALSE(lock.IsWriteInProgress());
}

// Waiting would be a deadlock, since the write could start only once this thread's own read was
// gone. After the read is released the same call succeeds.
TEST(DocumentLockTest, AReaderAskingForTheWriteIsRefusedInsteadOfWaitingForItself)
{
    DocumentLock lock;
    auto read = lock.LockRead();
    EXPECT_THROW(lock.LockWrite(), InvalidOperationException);
    read.Dispose();
    EXPECT_TRUE(lock.LockWrite());
}

TEST(DocumentLockTest, AReaderReadsAgain)
{
    DocumentLock lock;
    auto first = lock.LockRead();
    auto second = lock.LockRead();
    EXPECT_TRUE(second);
    second.Dispose();
    // One of two reads is released, and the thread must still count as a reader until the other
    // one is gone too.
    EXPECT_TRUE(lock.IsReadHeldByCurrentThread());
    first.Dispose();
    EXPECT_FALSE(lock.IsReadHeldByCurrentThread());
}

TEST(DocumentLockTest, TheFastReadYieldsNothingWhileAnotherThreadWrites)
{
    DocumentLock lock;
    auto write = lock.LockWrite();
    // Starts as true, so the false expected below can only come from the call on the other thread.
    bool otherGotRead = true;
    std::thread other([&] { otherGotRead = static_cast<bool>(lock.TryLockRead()); });
    other.join();
    EXPECT_FALSE(otherGotRead);

    write.Dispose();
    std::thread after([&] { otherGotRead = static_cast<bool>(lock.TryLockRead()); });
    after.join();
    EXPECT_TRUE(otherGotRead);
}

// The fast write is granted only when no other thread reads or writes; the
// writing thread gets it again.
TEST(DocumentLockTest, TheFastWriteYieldsNothingWhileAnotherThreadHoldsTheLock)
{
    DocumentLock lock;
    auto read = lock.LockRead();
    bool otherGotWrite = true;
    std::thread whileRead([&] { otherGotWrite = static_cast<bool>(lock.TryLockWrite()); });
    whileRead.join();
    EXPECT_FALSE(otherGotWrite);
    read.Dispose();

    auto write = lock.TryLockWrite();
    ASSERT_TRUE(write);
    // This extra hold lives in a temporary and is given back at the end of the statement;
    // otherwise the last thread could not get the write after write.Dispose().
    EXPECT_TRUE(lock.TryLockWrite()) << "the writer takes it again";
    std::thread whileWritten([&] { otherGotWrite = static_cast<bool>(lock.TryLockWrite()); });
    whileWritten.join();
    EXPECT_FALSE(otherGotWrite);
    write.Dispose();
    std::thread after([&] { otherGotWrite = static_cast<bool>(lock.TryLockWrite()); });
    after.join();
    EXPECT_TRUE(otherGotWrite);
}

TEST(DocumentLockTest, AWriteExcludesReadersOfOtherThreadsUntilItIsReleased)
{
    DocumentLock lock;
    Log log;
    auto write = lock.LockWrite();
    std::thread reader([&] {
        auto read = lock.LockRead();
        log.Add("read");
    });
    // Logged before Dispose, so the reader cannot get ahead of it, whichever thread runs first.
    // Logged after Dispose, the two entries could swap.
    log.Add("write released");
    write.Dispose();
    reader.join();
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"write released", "read"}));
}

TEST(DocumentLockTest, AWriterWaitsForTheReadersOfOtherThreads)
{
    DocumentLock lock;
    Log log;
    auto read = lock.LockRead();
    std::thread writer([&] {
        auto write = lock.LockWrite();
        log.Add("write");
    });
    log.Add("read released");
    read.Dispose();
    writer.join();
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"read released", "write"}));
}

TEST(DocumentLockTest, AReadReleasedOnAnotherThreadIsGone)
{
    DocumentLock lock;
    auto read = lock.LockRead();
    // The read must be cleared for the thread that took it, not for the one that releases it. If
    // it stayed recorded, the LockWrite below would be refused as a reader asking for the write.
    std::thread releaser([released = std::move(read)]() mutable { released.Dispose(); });
    releaser.join();
    EXPECT_FALSE(lock.IsReadHeldByCurrentThread());
    EXPECT_TRUE(lock.LockWrite());
}

TEST(DocumentLockTest, MovingAReleaserMovesTheHoldAndASecondDisposeDoesNothing)
{
    DocumentLock lock;
    auto write = lock.LockWrite();
    auto moved = std::move(write);
    EXPECT_FALSE(write);
    EXPECT_TRUE(moved);
    // Disposing the emptied releaser must not touch the hold that now belongs to moved.
    write.Dispose();
    EXPECT_TRUE(lock.IsWriteInProgress());
    moved.Dispose();
    moved.Dispose();
    EXPECT_FALSE(lock.IsWriteInProgress());
    EXPECT_TRUE(lock.LockRead());
}

// All four calls answer with an empty releaser instead of waiting or throwing, so a caller has to
// test the result.
TEST(DocumentLockTest, NothingIsTakenAfterDispose)
{
    DocumentLock lock;
    lock.Dispose();
    EXPECT_FALSE(lock.LockRead());
    EXPECT_FALSE(lock.TryLockRead());
    EXPECT_FALSE(lock.LockWrite());
    EXPECT_FALSE(lock.TryLockWrite());
}

TEST(DocumentLockTest, DisposeWakesAWaitingWriterEmptyHanded)
{
    DocumentLock lock;
    auto read = lock.LockRead();
    bool gotWrite = true;
    std::thread writer([&] { gotWrite = static_cast<bool>(lock.LockWrite()); });
    // The read is held to the end of the test, so only this call can let the writer return. The
    // result is the same whether the writer is already waiting or asks later. read is declared
    // after lock and is therefore destroyed before it.
    lock.Dispose();
    writer.join();
    EXPECT_FALSE(gotWrite);
}

} // namespace

} // namespace document_lock_test
