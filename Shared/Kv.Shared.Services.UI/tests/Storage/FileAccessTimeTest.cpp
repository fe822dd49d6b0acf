/*
 * Checks that MarkNow moves a file's access time to the present, leaves its modification time
 * alone, and answers false when there is no file to mark.
 */
#include "Kv.Shared.Services.UI/Storage/FileAccessTime.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Kestrova::Shared::Services::Storage {
namespace file_access_time_test {

namespace {

TEST(FileAccessTimeTest, AnOpenBecomesTheLastAccessAndLeavesTheModificationAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Report.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write("%PDF-1.4\n");
    // The bytes must reach the file before its times are set; a buffered write carried out at
    // close would renew the modification time.
    ASSERT_TRUE(file.flush());
    // Read two days ago, written three days ago: a later read within the
    // day would not move the access time under relatime.
    const QDateTime written = QDateTime::currentDateTimeUtc().addDays(-3);
    ASSERT_TRUE(file.setFileTime(written.addDays(1), QFileDevice::FileAccessTime));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    // One second of slack, because file systems may stamp times from a coarser clock than the one
    // read here.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    EXPECT_TRUE(FileAccessTime::MarkNow(path));

    const QFileInfo info(path);
    EXPECT_GE(info.lastRead().toUTC(), before);
    // Whole seconds are compared, so a file system that drops fractions doesn't fail the test.
    EXPECT_EQ(info.lastModified().toUTC().toSecsSinceEpoch(), written.toSecsSinceEpoch());
}

TEST(FileAccessTimeTest, AMissingFileIsRefused)
{
    QTemporaryDir folder;
    EXPECT_FALSE(FileAccessTime::MarkNow(folder.filePath(QStringLiteral("gone.pdf"))));
    EXPECT_FALSE(FileAccessTime::MarkNow(QString()));
}

} // namespace

} // namespace file_access_time_test
} // namespace Kestrova::Shared::Services::Storage
