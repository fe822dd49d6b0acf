/*
 * Checks what a cloud document on the dashboard does when it is opened, deleted, downloaded,
 * exported or turned into a web address. Each test adds a document to a home fixture of fakes,
 * runs one operation to its end, and compares what the fakes recorded with the state left on the
 * model. Download and export work is replaced by small coroutines, which decide the outcome and
 * report through the operation manager they are handed. Log entries are gathered by one recorder
 * for the whole test, including those from fixtures created inside a loop.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace cloud_file_operations_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Cloud::Enumerations::UserRole;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Kestrova::Views::Dashboard::v2::Files::DashboardDocumentOperations;
using Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel;
using Manager = DashboardDocumentOperations::ManagerPtr;

class CloudFileOperationsTest : public ::testing::Test
{
protected:
    // The members, the recorder among them, are already built when the constructor body runs and
    // still exist in the destructor body, so attaching and detaching here is in step with their
    // lifetime.
    CloudFileOperationsTest() { Logger::Attach(log); }
    ~CloudFileOperationsTest() override { Logger::Detach(log); }

    bool Logged(const QString& text) const
    {
        return std::any_of(log->Entries.begin(), log->Entries.end(),
                           [&text](const auto& e) { return e.Message == text || e.OtherInfo == text; });
    }
    // Waits for the task and drops its result. Tests that need the result call WaitFor themselves.
    template <typename T>
    void Run(T task)
    {
        Kestrova::Testing::WaitFor(task);
    }

    HomeFixture home;
    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
};

TEST_F(CloudFileOperationsTest, OpeningNeedsTheNetworkOrADownload)
{
    // With no user id and no downloaded copy there is nothing to open from, and the attempt ends
    // without opening anything. The same model opens once the id is set.
    home.Cloud->SetUserId(QString());
    auto model = home.AddCloud(QStringLiteral("d"));
    Run(model->OpenFile(home.Tabs, home.Operations));
    EXPECT_TRUE(home.Opened.isEmpty());
    home.Cloud->SetUserId(QStringLiteral("me"));
    Run(model->OpenFile(home.Tabs, home.Operations));
    EXPECT_EQ(home.Opened, QStringList{"d Cloud d"});
    EXPECT_FALSE(model->IsOpenInProgress());
}

TEST_F(CloudFileOperationsTest, DeleteAsksTheOwnerAndTheReaderDifferently)
{
    struct Case
    {
        UserRole role;
        bool answer;
        bool warn;
        // The fake dialog records a question as title, text, accept button and cancel button
        // joined by bars. An empty string here means that no question may be asked.
        QString question;
        bool deleted;
    };
    // In the third case the answer is set to no, yet the document is deleted: without the warning
    // nobody is asked, so the answer has no effect.
    const QList<Case> cases{
        {UserRole::Owner, true, true, "Delete?|The document will be deleted for you and everyone it is shared with.|Delete|Cancel", true},
        {UserRole::Reader, false, true, "Remove?|The document will be removed from your documents. Its owner keeps it.|Remove|Cancel", false},
        {UserRole::Reader, false, false, "", true},
    };
    for (const auto& c : cases) {
        // The fakes add to their lists, so each case gets its own fixture and its counts start at
        // zero.
        HomeFixture each;
        auto model = each.AddCloud(QStringLiteral("d"), {}, c.role);
        each.Dialogs->Answer = c.answer;
        Kestrova::Testing::WaitFor(model->DeleteFile(each.Documents, each.Repository, each.Dialogs, c.warn));
        EXPECT_EQ(each.Dialogs->Questions, c.question.isEmpty() ? QStringList{} : QStringList{c.question});
        EXPECT_EQ(each.Documents->Deleted.size(), c.deleted ? 1 : 0);
        EXPECT_EQ(each.Repository->Removed.size(), c.deleted ? 1 : 0);
        EXPECT_EQ(each.Tags->Forgotten.size(), c.deleted ? 1 : 0);
        EXPECT_FALSE(model->IsDeleteInProgress());
    }
}

TEST_F(CloudFileOperationsTest, AFailedDeleteIsLoggedAndTold)
{
    auto model = home.AddCloud(QStringLiteral("d"));
    home.Documents->Fail = true;
    // The warning is switched off, so the message checked below can come only from the failure.
    Run(model->DeleteFile(home.Documents, home.Repository, home.Dialogs, false));
    EXPECT_TRUE(Logged(QStringLiteral("Failed to delete cloud file")));
    EXPECT_EQ(home.Dialogs->Messages, QStringList{"Not deleted|Cloud d could not be deleted. Try again later."});
    EXPECT_FALSE(model->IsDeleteInProgress());
}

TEST_F(CloudFileOperationsTest, OnlyACompleteDownloadCounts)
{
    enum class Outcome
    {
        Complete,
        Incomplete,
        Cancelled,
        Throws,
    };
    for (const auto outcome : {Outcome::Complete, Outcome::Incomplete, Outcome::Cancelled, Outcome::Throws}) {
        HomeFixture each;
        auto model = each.AddCloud(QStringLiteral("d"));
        Manager seen;
        each.Operations->DownloadAllDocumentData = [&](QString, Manager manager, std::stop_token) -> SharedTask<bool> {
            // Keeps the manager so that its final state can be read after the download has ended.
            seen = manager;
            if (outcome == Outcome::Throws)
                throw std::runtime_error("the network went away");
            // Cancelling goes through the manager's own command, and the coroutine then returns
            // false just as an incomplete download does. Only the manager's state tells the two
            // apart.
            if (outcome == Outcome::Cancelled)
                manager->CancelCommand.Execute(QVariant());
            co_return outcome == Outcome::Complete;
        };
        Kestrova::Testing::WaitFor(model->DownloadFile(each.Operations, each.Status, [] {}, [] {}));
        ASSERT_TRUE(seen);
        EXPECT_EQ(model->IsDownloaded(), outcome == Outcome::Complete);
        EXPECT_EQ(seen->IsOperationFailed(), outcome == Outcome::Incomplete || outcome == Outcome::Throws);
        // Complete means ended, whatever the result. A cancelled download is therefore complete
        // but neither failed nor succeeded.
        EXPECT_EQ(seen->IsOperationComplete(), true);
        EXPECT_EQ(seen->IsOperationSucceeded(), outcome == Outcome::Complete);
        if (outcome == Outcome::Complete) {
            EXPECT_EQ(seen->FurtherActionText(), "Open");
        }
        if (outcome == Outcome::Incomplete || outcome == Outcome::Throws) {
            EXPECT_EQ(seen->FurtherActionText(), "Retry");
        }
        EXPECT_FALSE(model->IsDownloadInProgress());
    }
    // The exception thrown by the fake ends up in the log and does not reach the caller, which is
    // why the loop above could wait on that case like the others.
    EXPECT_TRUE(Logged(QStringLiteral("Exception downloading document")));
}

TEST_F(CloudFileOperationsTest, ACancelledSavePickerEndsTheExport)
{
    auto model = home.AddCloud(QStringLiteral("d"));
    int exports = 0;
    home.Operations->ExportDocument = [&](QString, std::shared_ptr<Kestrova::Shared::Services::Storage::IFile>, Manager,
                                          std::stop_token) -> SharedTask<void> {
        ++exports;
        co_return;
    };
    Run(model->ExportPdf(home.Operations, home.Status));
    // The export never starts and leaves no entry in the status list. The suggested name shows
    // that the picker was still reached.
    EXPECT_EQ(exports, 0);
    EXPECT_EQ(home.Status->ExportOperationsList()->Count(), 0);
    EXPECT_EQ(home.FileSystem->SuggestedName, "Cloud d");
    EXPECT_FALSE(model->IsExportInProgress());
}

TEST_F(CloudFileOperationsTest, TheBuildersCopyHasAUniqueNameAndAFailedOneIsDropped)
{
    QTemporaryDir temp;
    home.FileSystem->Folders->Temp = std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
        temp.path(), Kestrova::Shared::Services::Storage::StorageType::TempState);
    auto model = home.AddCloud(QStringLiteral("d"));
    // Occupies the name the copy would otherwise take, so the export has to choose another one in
    // the same folder.
    QFile existing(temp.filePath(QStringLiteral("Cloud d")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    bool fail = false;
    home.Operations->ExportDocument = [&](QString, std::shared_ptr<Kestrova::Shared::Services::Storage::IFile>, Manager manager,
                                          std::stop_token) -> SharedTask<void> {
        // The failure is reported through the manager and not thrown, so the model has to look at
        // the manager's state to notice it.
        if (fail)
            manager->SetOperationCompletedWithFailure(QStringLiteral("no pages"));
        co_return;
    };
    auto file = Kestrova::Testing::WaitFor(model->GetExportFile(home.Operations, home.Status));
    ASSERT_TRUE(file);
    EXPECT_NE(file->Path(), temp.filePath(QStringLiteral("Cloud d")));
    EXPECT_EQ(QFileInfo(file->Path()).path(), temp.path());
    fail = true;
    auto failed = Kestrova::Testing::WaitFor(model->GetExportFile(home.Operations, home.Status));
    EXPECT_FALSE(failed);
    // The two files are the one made above and the first copy. A failed copy left behind would
    // make three.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 2) << "the failed copy is deleted";
}

TEST_F(CloudFileOperationsTest, TheWebPageIsOnlyAnHttpsAddressUnderTheWebApplication)
{
    struct Case
    {
        QString base;
        QString id;
        QString expected;
    };
    // The base may end in a slash or not. The id is escaped into a single path segment, so in
    // "a/../b?c" each slash becomes %2F and the question mark %3F, and the id can neither climb
    // out of the documents path nor start a query. Another scheme or an empty id gives an empty
    // address.
    const QList<Case> cases{
        {"https://web.invalid/app/", "d1", "https://web.invalid/app/documents/d1"},
        {"https://web.invalid", "a/../b?c", "https://web.invalid/documents/a%2F..%2Fb%3Fc"},
        {"http://web.invalid", "d1", ""},
        {"javascript:alert(1)", "d1", ""},
        {"https://web.invalid", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashboardOnlineFileModel::WebAddressOf(c.base, c.id).toString(QUrl::FullyEncoded), c.expected)
            << c.base.toStdString() << ' ' << c.id.toStdString();
}

} // namespace cloud_file_operations_test
