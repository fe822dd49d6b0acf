/*
 * Drives the workspace's sharing operations against scripted services and checks the dialogs
 * opened, the uploads made, the invites sent and the messages told. For a tab that already has a
 * cloud record, the workspace looks the record up in the resource service and hands it to the
 * modal service. For a local tab, it opens the upload-and-share page, on which a callback plays
 * the user while the modal call is still running. What that callback leaves on the page then
 * decides the upload and the invites. The fakes record what reaches them, so a test sets up its
 * script first, runs the operation, and reads the records afterwards.
 */
#include "Views/Dashboard/v2/Share/SharingFakes.h"
#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/ReadableTab.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace Kestrova::Views::Workspace {
namespace workspace_sharing_test {

namespace {

using Chrome::Testing::ChromeHost;

// Records the sharing dialogs asked for, with the thumbnail given.
class SharingDialogModals final : public Kestrova::Services::Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Kestrova::Services::Modal::IModalContent>, bool) override
    {
        co_return;
    }
    Shared::Types::Async::SharedTask<void> ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document) override
    {
        // The prefix tells the two dialogs apart in one list, so a single comparison checks which
        // dialogs opened, for which document and in what order.
        Shown.append(QStringLiteral("share:") + document.Id);
        co_return;
    }
    Shared::Types::Async::SharedTask<void> ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document,
                                                                  QImage thumbnail) override
    {
        Shown.append(QStringLiteral("collaborators:") + document.Id);
        Thumbnail = thumbnail;
        co_return;
    }
    void Close() override {}
    void GoBack() override {}
    QStringList Shown;
    QImage Thumbnail;

protected:
    std::shared_ptr<Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Answers the listed record of one cloud document.
class ListedResources final : public Cloud::Services::IDocumentResourceService
{
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

public:
    Task<QImage> GetThumbnail(Cloud::Data::DocumentMetaDataDto) override { co_return QImage(); }
    // Returns an image of exactly the requested size, so the size later recorded by the modals
    // shows what the workspace asked for. The pixels are not filled in; only the size is read.
    Task<QImage> GetSizedThumbnail(Cloud::Data::DocumentMetaDataDto, std::uint32_t width, std::uint32_t height) override
    {
        co_return QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    }
    Task<QImage> GetUserProfile(QString, Cloud::Data::DocumentUserDto) override { co_return QImage(); }
    Task<QImage> GetUserProfile(Cloud::Data::AuthenticatedUser) override { co_return QImage(); }
    Task<QList<QImage>> GetUserProfiles(QString) override { co_return QList<QImage>(); }
    Task<QList<QImage>> GetUserProfiles(Cloud::Data::DocumentMetaDataDto) override { co_return QList<QImage>(); }
    // Only doc-1 has a record. Any other id gives no value, which is how an unlisted tab is
    // played.
    Task<std::optional<Cloud::Data::DocumentMetaDataDto>> GetMetaDataDto(QString id) override
    {
        if (id != u"doc-1")
            co_return std::nullopt;
        co_return ::Kestrova::Testing::Sharing::Metadata(QStringLiteral("me"));
    }
    Task<std::optional<Cloud::Data::DocumentDto>> GetLatestDocumentDto(QString) override { co_return std::nullopt; }
};

TEST(WorkspaceSharingTest, ACloudTabOpensItsSharingDialogsOverItsListedRecord)
{
    Testing::WorkspaceWindow window;
    auto workspace = window.MakeViewModel();
    auto modals = std::make_shared<SharingDialogModals>();
    WorkspaceWindowServices services;
    services.Modals = modals;
    services.Resources = std::make_shared<ListedResources>();
    workspace->SetWindowServices(services);
    const WorkspaceOperations operations = workspace->Operations();

    // The second argument is the cloud id: empty for a local tab, and doc-9 for one that
    // ListedResources does not know. The dialogs must stay closed for both, though for different
    // reasons.
    operations.DoShareDocumentHost(std::make_shared<ChromeHost>(QStringLiteral("Local"), QString()));
    operations.DoShareDocumentHost(std::make_shared<ChromeHost>(QStringLiteral("Unlisted"), QStringLiteral("doc-9")));
    EXPECT_TRUE(modals->Shown.isEmpty()) << "a local or unlisted tab opens nothing";

    const auto tab = std::make_shared<ChromeHost>(QStringLiteral("Report"), QStringLiteral("doc-1"));
    operations.DoShareDocumentHost(tab);
    operations.DoManageCollaboratorsForDocumentHost(tab);
    // Read without waiting, since the fakes' tasks do not wait on anything before they finish.
    EXPECT_EQ(modals->Shown, (QStringList{"share:doc-1", "collaborators:doc-1"}));
    EXPECT_EQ(modals->Thumbnail.size(), QSize(160, 160));
}

using Dashboard::v2::Share::UploadAndShareViewModel;
using ::Kestrova::Testing::Sharing::Invite;
using ::Kestrova::Testing::Sharing::UserRole;

// Uploads as told: the new cloud id, none, or a failure.
class ScriptedUploads final : public DocumentManagement::IDocumentOperations
{
public:
    void FinalizeConstruction(std::shared_ptr<IMain>) override {}
    // Notes the name before it decides to fail, so a broken upload still counts as one attempt.
    // The cases with a failing upload expect a count of 1 for that reason.
    SharedTask<QString> Upload(std::shared_ptr<IFile>, QString, QString name, ManagerPtr, bool, std::stop_token,
                               std::shared_ptr<Services::IDocumentHost>) override
    {
        Uploaded << name;
        if (Fails)
            throw std::runtime_error("the upload broke");
        co_return CloudId;
    }
    SharedTask<void> OpenCloudDocument(QString, QString) override { co_return; }
    SharedTask<std::shared_ptr<IFile>> GetPdfFile(QString, ProgressSink) override { co_return nullptr; }
    SharedTask<bool> DownloadAllDocumentData(QString, ManagerPtr, std::stop_token) override { co_return false; }
    SharedTask<void> ExportDocument(QString, std::shared_ptr<IFile>, ManagerPtr, std::stop_token) override { co_return; }

    QStringList Uploaded;
    // An empty id stands for an upload that ended without a document. The parameterized test
    // overwrites this value and Fails from its case.
    QString CloudId = QStringLiteral("cloud-7");
    bool Fails = false;
};

// The user on the upload-and-share page: does what the test says to it
// while it shows.
class UploadAndSharePage final : public Kestrova::Services::Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Kestrova::Services::Modal::IModalContent>, bool) override
    {
        co_return;
    }
    // Runs User before the task completes, so by the time the caller goes on, the choices are
    // already on the page. Without a User the page simply closes and nothing is sent. The page is
    // kept so that a test can read its title after it has closed.
    Shared::Types::Async::SharedTask<void> ShowUploadAndShareModal(std::shared_ptr<UploadAndShareViewModel> page) override
    {
        Shown = page;
        if (User)
            User(*page);
        co_return;
    }
    void Close() override {}
    void GoBack() override {}
    std::function<void(UploadAndShareViewModel&)> User;
    std::shared_ptr<UploadAndShareViewModel> Shown;

protected:
    std::shared_ptr<Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// One row of the table: first what the user and the services do, then what must follow. The rows
// are filled by position, so moving or inserting a field shifts the values after it.
struct UploadAndShareCase
{
    const char* name;
    // Addresses already added to the page's list, as opposed to typed, which is still in the entry
    // field when the invite is sent.
    QStringList committed;
    QString typed;
    // -1 leaves the page's own first choice.
    int roleIndex;
    // False closes the page without running its send command.
    bool sends;
    QString cloudId;
    bool uploadFails;
    QStringList refused;
    // What follows: the uploads, the invites made and the message told
    // (the part of it that names what went wrong).
    int uploads;
    QStringList invited;
    // Compared only as part of an expected invite, so it has no effect in a row where invited is
    // empty.
    UserRole role;
    // Empty means that no dialog at all may appear.
    QString told;
};

// GoogleTest finds this through argument-dependent lookup and uses it in failure messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const UploadAndShareCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorkspaceUploadAndShareTest : public ::testing::TestWithParam<UploadAndShareCase>
{
protected:
    // The app's strings are set up first, since the tests compare the text of messages. The
    // services are given to the workspace before the tab is added, and the member initializers
    // below have already made the fakes when this body runs.
    WorkspaceUploadAndShareTest()
    {
        ::Kestrova::Testing::UseAppStrings();
        workspace = window.MakeViewModel();
        WorkspaceCommandServices commands;
        commands.Dialogs = dialogs;
        workspace->SetCommandServices(commands);
        WorkspaceWindowServices services;
        services.Modals = page;
        services.Documents = documents;
        // The capture copies the shared pointer, so the workspace can hold this factory without
        // referring back to the fixture.
        services.UploadOperations = [uploads = uploads] { return uploads; };
        workspace->SetWindowServices(services);
        // The flag makes the document readable, which it must be for the page to open; the
        // first-page test below passes false to get the other path.
        tab = std::make_shared<Testing::ReadableTab>(window.docs.Make(QStringLiteral("Notes")), true);
        window.hosts->AddDocumentHostIfUnique(tab);
        // Gives the tab's file token a path in the fake file system, so that the token can be
        // resolved.
        window.fileSystem->Paths.insert(tab->SourceFileAccessToken(), QStringLiteral("/documents/Notes.pdf"));
    }

    Testing::WorkspaceWindow window;
    std::shared_ptr<WorkspaceViewModel> workspace;
    std::shared_ptr<UploadAndSharePage> page = std::make_shared<UploadAndSharePage>();
    std::shared_ptr<ScriptedUploads> uploads = std::make_shared<ScriptedUploads>();
    std::shared_ptr<::Kestrova::Testing::Sharing::SharingDocuments> documents =
        std::make_shared<::Kestrova::Testing::Sharing::SharingDocuments>();
    std::shared_ptr<::Kestrova::Testing::RecordingDialogs> dialogs = std::make_shared<::Kestrova::Testing::RecordingDialogs>();
    Testing::HostPtr tab;
};

TEST_P(WorkspaceUploadAndShareTest, TheChoiceOnThePageDecidesTheUploadAndTheInvites)
{
    const UploadAndShareCase& c = GetParam();
    uploads->CloudId = c.cloudId;
    uploads->Fails = c.uploadFails;
    documents->RefusedEmails = c.refused;
    // Called from ShowUploadAndShareModal while the operation runs. The case is captured by
    // reference, which holds because the parameter outlives the test body.
    page->User = [&c](UploadAndShareViewModel& shown) {
        for (const QString& address : c.committed)
            shown.EmailList().Add(address);
        // Set but not added to the list. A sent page must still count it: with anna and ben
        // committed and cy typed, three people are invited.
        shown.SetCurrentEmail(c.typed);
        if (c.roleIndex >= 0)
            shown.SetSelectedRoleIndex(c.roleIndex);
        if (c.sends)
            shown.SendInviteCommand.Execute(QVariant());
    };

    {
        // The capture covers only this one operation, so the log text cannot come from the set-up.
        // The comparison works both ways: the message must be there after a failed upload and
        // absent otherwise, and its text must match letter for letter.
        const ::Kestrova::Testing::Sharing::LogCapture log;
        ::Kestrova::Testing::WaitFor(workspace->DoUploadAndShareDocumentHost(tab));
        EXPECT_EQ(log.Text().contains(QStringLiteral("WorkspaceVM - Failed to upload doc dor UploadAndShareFlow.")),
                  c.uploadFails)
            << log.Text().toStdString();
    }

    // Asserted, because the next line reads through the pointer.
    ASSERT_NE(page->Shown, nullptr);
    EXPECT_EQ(page->Shown->Title(), QStringLiteral("Notes"));
    EXPECT_EQ(uploads->Uploaded.size(), c.uploads);
    QList<Invite> expected;
    // The expected invites share one document id and one role, and they are compared in order.
    for (const QString& address : c.invited)
        expected.append({c.cloudId, address, c.role});
    EXPECT_EQ(documents->Invites, expected);
    if (c.told.isEmpty()) {
        EXPECT_TRUE(dialogs->Shown.isEmpty()) << dialogs->Shown.join(u'|').toStdString();
    } else {
        // One send gives one message, however many addresses were refused.
        ASSERT_EQ(dialogs->Shown.size(), 1);
        EXPECT_TRUE(dialogs->Shown.first().contains(c.told)) << dialogs->Shown.first().toStdString();
        for (const QString& address : c.invited)
            EXPECT_FALSE(dialogs->Shown.first().contains(address)) << "only the refused are named";
    }
    // Checked in each case, so the tab's loading mark must also be gone after a failed upload or a
    // closed page.
    EXPECT_FALSE(tab->IsLoading());
}

// The malformed entry stands in the middle, so ben is invited only if the bad address is skipped
// and does not end the loop.
const QStringList Three{QStringLiteral("anna@example.com"), QStringLiteral("not an address"),
                        QStringLiteral("ben@example.com")};

// Role index 0 gives Reader and 1 gives Collaborator; -1 leaves the page alone and also expects
// Collaborator, so that is its first choice. In the first row, Three plus the typed address make
// four entries, the malformed one is dropped, and three invites follow one upload. The refused row
// has the same entries with ben rejected, leaving anna and cy invited and only ben named.
// GoogleTest accepts just letters, digits and underscores in the generated names, which limits
// what a case may be called.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkspaceUploadAndShareTest,
    ::testing::Values(
        UploadAndShareCase{"SentUploadsThenInvitesTheValidOnesInOrderAsReaders", Three, QStringLiteral("cy@example.com"), 0,
                           true, QStringLiteral("cloud-7"), false, {}, 1,
                           {QStringLiteral("anna@example.com"), QStringLiteral("ben@example.com"),
                            QStringLiteral("cy@example.com")},
                           UserRole::Reader, QString()},
        UploadAndShareCase{"SentWithTheFirstChoiceInvitesCollaborators", {}, QStringLiteral("anna@example.com"), -1, true,
                           QStringLiteral("cloud-7"), false, {}, 1, {QStringLiteral("anna@example.com")},
                           UserRole::Collaborator, QString()},
        UploadAndShareCase{"ClosedWithoutSendingUploadsNothing", Three, QStringLiteral("cy@example.com"), 0, false,
                           QStringLiteral("cloud-7"), false, {}, 0, {}, UserRole::Reader, QString()},
        UploadAndShareCase{"AnUploadWithoutADocumentInvitesNobodyAndSaysSo", {}, QStringLiteral("anna@example.com"), 1,
                           true, QString(), false, {}, 1, {}, UserRole::Collaborator,
                           QStringLiteral("nobody was invited")},
        UploadAndShareCase{"AFailedUploadInvitesNobodyAndSaysSo", {}, QStringLiteral("anna@example.com"), 1, true,
                           QStringLiteral("cloud-7"), true, {}, 1, {}, UserRole::Collaborator,
                           QStringLiteral("nobody was invited")},
        UploadAndShareCase{"ARefusedAddressIsNamedAndTheOthersAreStillInvited", Three, QStringLiteral("cy@example.com"), 1,
                           true, QStringLiteral("cloud-7"), false, {QStringLiteral("ben@example.com")}, 1,
                           {QStringLiteral("anna@example.com"), QStringLiteral("cy@example.com")},
                           UserRole::Collaborator, QStringLiteral("ben@example.com")}),
    [](const auto& info) { return std::string(info.param.name); });

// A document that cannot be read has no first page to show: it is uploaded
// at once, without the page.
class WorkspaceUploadAndShareFirstPageTest : public WorkspaceUploadAndShareTest
{
};

// Uses the set-up of the parameterized fixture but runs without a parameter, so GetParam must not
// be called here.
TEST_F(WorkspaceUploadAndShareFirstPageTest, ATabWhoseDocumentCannotBeReadIsUploadedWithoutThePage)
{
    const auto unreadable = std::make_shared<Testing::ReadableTab>(window.docs.Make(QStringLiteral("Locked")), false);
    // This host has no document at all, so there is neither a page to show nor a file to upload.
    const auto stillOpening = window.hosts->CreateWithoutDocument(QStringLiteral("Opening"), QString(), nullptr);
    window.hosts->AddDocumentHostIfUnique(unreadable);
    window.fileSystem->Paths.insert(unreadable->SourceFileAccessToken(), QStringLiteral("/documents/Locked.pdf"));
    // User is never set here, so the page shown for the readable tab closes without sending. That
    // is why its row expects a page and no upload.
    const struct
    {
        const char* Name;
        Testing::HostPtr Tab;
        bool Shown;
        QStringList Uploaded;
    } rows[] = {
        {"readable", tab, true, {}},
        {"unreadable", unreadable, false, {QStringLiteral("Locked")}},
        {"no document yet", stillOpening, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The rows share the fakes, so both records are emptied before each run.
        page->Shown.reset();
        uploads->Uploaded.clear();
        ::Kestrova::Testing::WaitFor(workspace->DoUploadAndShareDocumentHost(row.Tab));
        // The upload may end later than the awaited call, so it is waited for separately. A row
        // that expects none has no count to wait for.
        if (!row.Uploaded.isEmpty()) {
            ASSERT_TRUE(::Kestrova::Testing::QuickWindow::WaitUntil(
                [&] { return uploads->Uploaded.size() == row.Uploaded.size(); }, 30000));
        }
        EXPECT_EQ(page->Shown != nullptr, row.Shown);
        EXPECT_EQ(uploads->Uploaded, row.Uploaded);
        EXPECT_TRUE(dialogs->Shown.isEmpty());
    }
}

TEST(WorkspaceSharingTest, TheOperationsItemOpensTheUploadAndSharePageForATab)
{
    Testing::WorkspaceWindow window;
    auto workspace = window.MakeViewModel();
    auto page = std::make_shared<UploadAndSharePage>();
    // No upload factory is given, so this also shows that opening the page does not need one.
    WorkspaceWindowServices services;
    services.Modals = page;
    services.Documents = std::make_shared<::Kestrova::Testing::Sharing::SharingDocuments>();
    workspace->SetWindowServices(services);
    const auto tab = std::make_shared<Testing::ReadableTab>(window.docs.Make(QStringLiteral("Plan")), true);
    window.hosts->AddDocumentHostIfUnique(tab);
    // The operation returns nothing to wait on here, so the next line polls until the page has
    // been shown.
    workspace->Operations().DoUploadAndShareDocumentHost(tab);
    ASSERT_TRUE(::Kestrova::Testing::QuickWindow::WaitUntil([&] { return page->Shown != nullptr; }, 30000));
    EXPECT_EQ(page->Shown->Title(), QStringLiteral("Plan"));
    // Nobody acts on the page, so it must not report that it was closed by sending.
    EXPECT_FALSE(page->Shown->ClosedBySendingInvite());
}

} // namespace
} // namespace workspace_sharing_test
} // namespace Kestrova::Views::Workspace
