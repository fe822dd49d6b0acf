/*
 * Checks the retry arguments and the outcomes of StorageExtensions::OpenAsync. WaitFor blocks on
 * each task and passes its error on as an exception, so the tests can catch it directly. The last
 * two arguments are the number of attempts and the delay.
 */
#include "Kv.Shared.Services/Storage/StorageExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace Kestrova::Shared::Services::Storage {
namespace storage_extensions_test {

namespace {

using namespace Kestrova::Shared::Diagnostics;
using Kestrova::Testing::WaitFor;

TEST(StorageExtensionsTest, RefusesBadRetryCounts)
{
    try {
        WaitFor(StorageExtensions::OpenAsync("/nowhere", QIODevice::ReadOnly, 0, 10));
        FAIL();
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "attempts");
        EXPECT_EQ(error.Message(), "Must be greater than zero.");
    }
    try {
        // One attempt is valid, so only the negative delay can cause this error.
        WaitFor(StorageExtensions::OpenAsync("/nowhere", QIODevice::ReadOnly, 1, -1));
        FAIL();
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "delay");
        EXPECT_EQ(error.Message(), "Cannot be less than zero.");
    }
}

TEST(StorageExtensionsTest, OneAttemptPassesTheFirstErrorOnAndSuccessYieldsTheFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.txt");
    // After the only attempt there is nothing left to wait for. If the delay were served anyway,
    // the test would stall here.
    EXPECT_THROW(WaitFor(StorageExtensions::OpenAsync(missing, QIODevice::ReadOnly, 1, 100000)),
                 FileNotFoundException);
    // Opening for ReadWrite creates the file, so the path that just failed now succeeds.
    auto file = WaitFor(StorageExtensions::OpenAsync(missing, QIODevice::ReadWrite, 3, 0));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isOpen());
    EXPECT_TRUE(file->isWritable());
}

} // namespace

} // namespace storage_extensions_test
} // namespace Kestrova::Shared::Services::Storage
