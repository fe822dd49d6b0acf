/*
 * Checks that a cloud cache whose writer is killed in mid-write can still be read and holds one
 * whole version of its tags. KillWriterAfter runs the writer program as a child process, counts
 * the writes it reports through a pipe, and kills it a random moment later. The test then opens
 * the same folder with a new repository and counts the tags through a new FileTagService. It
 * repeats this so that the kill lands at different points of a write.
 */
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Views/Dashboard/v2/Tags/FileTagService.h"

#include "Kv.Cloud/Services/DataRepository.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace file_tag_service_durability_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Views::Dashboard::v2::Tags::FileTagService;

// Starts the writer over folder and kills it after it reported so many
// whole writes and then some more work; the writes it reported.
int KillWriterAfter(const QString& folder, int writes)
{
    const QByteArray program = QByteArrayLiteral(KV_DASHBOARD_TAG_WRITER);
    const QByteArray path = folder.toLocal8Bit();
    // execv needs a null-terminated array of mutable pointers. The byte arrays own the text, and
    // all of it is made before the fork, so the child has only system calls left to make.
    std::array<char*, 3> arguments{const_cast<char*>(program.constData()), const_cast<char*>(path.constData()), nullptr};
    int output[2];
    if (::pipe(output) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execv(arguments[0], arguments.data());
        ::_exit(127);
    }
    ::close(output[1]);
    // The parent's copy of the write end is closed by now, so fgets reports the end once the child
    // is gone; a writer that never starts ends the loop instead of blocking it.
    FILE* lines = ::fdopen(output[0], "r");
    int written = 0;
    char line[64];
    while (lines && written < writes && std::fgets(line, sizeof line, lines))
        std::sscanf(line, "wrote %d", &written);
    // Somewhere inside the next write.
    for (int i = QRandomGenerator::global()->bounded(20000); i > 0; --i)
        ::sched_yield();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (lines)
        std::fclose(lines);
    // A writer that ended by itself keeps its own exit status, such as 127 after a failed execv,
    // and gives -1 here, so a run without a real kill cannot pass.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? written : -1;
}

TEST(FileTagServiceDurabilityTest, ATaggedRecordCutByAKillComesBackWithItsOldOrNewTags)
{
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Runs 0, 1 and 2 wait for 1, 2 and 3 whole writes, then the cycle starts again, so the
        // cut falls into both an old and a new version.
        const int written = KillWriterAfter(folder.path(), 1 + run % 3);
        ASSERT_GE(written, 1) << "the writer did not write, or ended before it was killed";

        // The next start: the cache read again, the tag service rebuilt from it.
        auto root = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(folder.path(),
                                                                                 Shared::Services::Storage::StorageType::LocalState);
        // The folder, both settings names and the user id are the ones the writer uses, so that
        // this repository reads the writer's cache.
        auto settings = std::make_shared<AppData::Settings::AppSettings>(QDir(folder.path()).filePath("local.json"),
                                                                         QDir(folder.path()).filePath("roaming.json"));
        auto repository = std::make_shared<Cloud::Services::DataRepository>(
            root, std::make_shared<Kestrova::Testing::CloudStateStub>(QStringLiteral("user-a")), settings);
        auto stream = Kestrova::Testing::WaitFor(repository->GetDocuments());
        ASSERT_TRUE(stream);
        Cloud::DocumentListEvent last;
        auto subscription = stream->Subscribe([&](const Cloud::DocumentListEvent& e) { last = e; });
        // The first event may carry no list yet, so the wait goes on until one does.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return last && last->List; }, 20000));
        ASSERT_EQ(last->List->size(), 500);
        FileTagService tags(std::make_shared<Cloud::Services::DashboardUnusedWeb>(),
                            std::make_shared<Cloud::Services::DashboardAddresses>());
        for (const auto& record : *last->List) {
            ASSERT_EQ(record.Tags.size(), 1) << record.Id.toStdString() << ": never none";
            tags.AddDocumentTags(record.Tags, record.Id);
        }
        // The sum shows that no record lost its tag or got another. A mix such as 300 old and 200
        // new would pass this line and fail the next.
        EXPECT_EQ(tags.GetTagCount(QStringLiteral("old")) + tags.GetTagCount(QStringLiteral("new")), 500);
        EXPECT_TRUE(tags.GetTagCount(QStringLiteral("old")) == 500 || tags.GetTagCount(QStringLiteral("new")) == 500)
            << "one whole version";
        // The callback writes to last by reference, so it is ended while last still exists.
        subscription.Dispose();
    }
}

} // namespace file_tag_service_durability_test
