/*
 * Checks with real threads that readers share a StorageLock and that a writer waits for them. Each
 * hold ends through Dispose on the releaser handed out.
 */
#include "Kv.Shared.Services/Storage/StorageLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace Kestrova::Shared::Services::Storage {
namespace {

TEST(StorageLockTest, ReadersShareAndAWriterWaitsForThem)
{
    auto lock = StorageLock::Create();
    auto first = lock->Read();
    auto second = lock->Read();
    std::atomic<bool> written{false};
    std::thread writer([&] {
        auto releaser = lock->Write();
        written = true;
        releaser->Dispose();
    });
    first->Dispose();
    // The second reader still holds the lock, so this is false whether or not the writer's thread
    // has reached Write yet.
    EXPECT_FALSE(written.load());
    second->Dispose();
    writer.join();
    EXPECT_TRUE(written.load());
}

TEST(StorageLockTest, ReleaserReleasesOnceFromAnyThread)
{
    auto lock = StorageLock::Create();
    auto writer = lock->Write();
    // Released on a thread that did not take the lock, which a lock owned by its thread, such as
    // std::mutex, would not allow.
    std::thread([&] { writer->Dispose(); writer->Dispose(); }).join();
    auto reader = lock->Read();
    reader->Dispose();
    auto again = lock->Write();   // a double release would have let it count wrongly
    again->Dispose();
    SUCCEED();
}

} // namespace
} // namespace Kestrova::Shared::Services::Storage
