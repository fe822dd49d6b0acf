#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome {
namespace document_action_view_item_test {

namespace {

using namespace Testing;
using Cloud::Data::DocumentDto;
using Cloud::Data::DocumentUserDto;

DocumentUserDto User(QString id, QString first, QString last, QString email)
{
    DocumentUserDto user;
    user.Id = std::move(id);
    user.FirstName = std::move(first);
    user.LastName = std::move(last);
    user.Email = std::move(email);
    return user;
}

DocumentDto Record(QString ownerId, QList<DocumentUserDto> users)
{
    DocumentDto record;
    record.OwnerId = std::move(ownerId);
    record.Users = std::move(users);
    return record;
}

QString Unknown()
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("_LinkContextMenuUnknown"));
}

class DocumentActionViewItemTest : public ::testing::Test
{
protected:
    std::shared_ptr<DocumentActionViewItem> Make(HostPtr host)
    {
        auto item = Window.MakeActionItem(std::move(host));
        Window.UIThread->RunPosted();
        return item;
    }

    ChromeWindow Window;
    ::Kestrova::Services::ContextDocs Docs;
};

TEST_F(DocumentActionViewItemTest, PermissionsFollowAccessOwnershipAndOtherUsers)
{
    struct Case
    {
        const char* Name;
        bool HasContext, HasAccess, IsSharable, IsReadOnly, IsCloud, AnyUsers;
        bool Share, ReadOnly, Manage;
    };
    const Case cases[] = {
        {"owner alone", true, true, true, false, true, false, true, false, false},
        {"owner with others", true, true, true, false, true, true, false, false, true},
        {"editor with others", true, true, false, false, true, true, false, false, true},
        {"read-only with others", true, true, false, true, true, true, false, true, false},
        {"no access", true, false, true, true, true, true, false, false, false},
        {"local document", true, true, false, false, false, false, false, false, false},
        {"not open", false, true, true, true, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        const auto p = DocumentActionViewItem::ComputePermissions(c.HasContext, c.HasAccess, c.IsSharable, c.IsReadOnly,
                                                                  c.IsCloud, c.AnyUsers);
        EXPECT_EQ(p.IsShareAllowed, c.Share) << c.Name;
        EXPECT_EQ(p.IsReadOnly, c.ReadOnly) << c.Name;
        EXPECT_EQ(p.IsManageCollaboratorsAllowed, c.Manage) << c.Name;
    }

    // A read-only cloud document with other users, through its context.
    auto host = Window.AddHost(QStringLiteral("Shared.pdf"), QStringLiteral("cloud-1"));
    auto doc = Docs.Make(QStringLiteral("Shared.pdf"));
    doc->SetHasAccess(true);
    doc->DataEditor().SetIsReadOnly(true);
    host->SetDoc(doc);
    Window.Resources->Pictures = ChromeResources::Make(2);
    Window.Repository->Push(QStringLiteral("cloud-1"), Record(QStringLiteral("u1"), {User("u1", "Ada", "Lovelace", "ada@example.com")}));
    auto item = Make(host);
    EXPECT_EQ(item->Collaborators().Count(), 2);
    EXPECT_TRUE(item->IsCloudDocumentReadOnly());
    EXPECT_FALSE(item->IsCloudDocumentManageCollaboratorsAllowed());
    EXPECT_FALSE(item->IsCloudDocumentShareAllowed());
    EXPECT_FALSE(item->IsDiskDocumentUploadAllowed());
}

TEST_F(DocumentActionViewItemTest, TheOverlayCountsTheOtherUsers)
{
    const std::pair<int, std::optional<QString>> cases[] = {
        {0, QStringLiteral("0")}, {1, std::nullopt},           {2, QStringLiteral("2")},
        {9, QStringLiteral("9")}, {10, QStringLiteral("9+")}, {12, QStringLiteral("9+")},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(DocumentActionViewItem::OverlayText(count), text) << count;

    for (const int count : {0, 1, 12}) {
        ChromeWindow window;
        auto host = window.AddHost(QStringLiteral("Team.pdf"), QStringLiteral("team"));
        window.Resources->Pictures = ChromeResources::Make(count);
        window.Repository->Push(QStringLiteral("team"), Record(QStringLiteral("u1"), {}));
        auto item = window.MakeActionItem(host);
        window.UIThread->RunPosted();
        EXPECT_EQ(item->Collaborators().Count(), count);
        EXPECT_EQ(item->CollaboratorsOverlayText(), DocumentActionViewItem::OverlayText(count));
        EXPECT_EQ(item->FirstCollaborator().isNull(), count == 0);
    }
}

TEST_F(DocumentActionViewItemTest, TheOwnerIsNamedByNameThenEMailThenAsUnknown)
{
    const auto ada = User("u1", "Ada", "Lovelace", "ada@example.com");
    const auto blank = User("u1", " ", "  ", "ada@example.com");
    const auto nameless = User("u1", "", "", "");
    const auto other = User("u2", "Bo", "Ek", "bo@example.com");
    const std::pair<DocumentDto, QString> cases[] = {
        {Record("u1", {other, ada}), QStringLiteral("Ada Lovelace")},
        {Record("u1", {blank}), QStringLiteral("ada@example.com")},
        {Record("u1", {nameless}), Unknown()},
        {Record("u1", {other}), Unknown()},
        {Record("", {ada}), Unknown()},
    };
    for (const auto& [record, name] : cases)
        EXPECT_EQ(DocumentActionViewItem::OwnerName(std::make_shared<const DocumentDto>(record)), name) << name.toStdString();
    EXPECT_EQ(DocumentActionViewItem::OwnerName(nullptr), Unknown());

    auto host = Window.AddHost(QStringLiteral("Owned.pdf"), QStringLiteral("owned"));
    Window.Repository->Push(QStringLiteral("owned"), Record("u1", {ada}));
    auto item = Make(host);
    EXPECT_EQ(item->DocumentOwner(), QStringLiteral("Ada Lovelace"));
}

TEST_F(DocumentActionViewItemTest, GoingOfflineDisablesTheCloudAndBrowserCommands)
{
    auto host = Window.AddHost(QStringLiteral("Cloud.pdf"), QStringLiteral("c"));
    auto item = Make(host);
    EXPECT_TRUE(item->IsEnabledCloudDocumentCloudActions());
    EXPECT_TRUE(item->ShareCloudDocumentHostCommand().CanExecute({}));
    EXPECT_TRUE(item->ManageCollaboratorsForDocumentHostCommand().CanExecute({}));
    EXPECT_TRUE(item->ShowCloudDocumentHostInWebBrowserCommand().CanExecute({}));
    int refreshes = 0;
    auto connection = item->ShowCloudDocumentHostInWebBrowserCommand().CanExecuteChanged.Subscribe([&] { ++refreshes; });

    Window.Connection->SetHasInternetConnection(false);
    Window.UIThread->RunPosted();
    EXPECT_FALSE(item->IsInternetAvailable());
    EXPECT_FALSE(item->IsKestrovaCloudApiAvailable());
    EXPECT_FALSE(item->IsEnabledCloudDocumentCloudActions());
    EXPECT_FALSE(item->IsEnabledDiskDocumentCloudActions());
    EXPECT_FALSE(item->ShareCloudDocumentHostCommand().CanExecute({}));
    EXPECT_FALSE(item->ManageCollaboratorsForDocumentHostCommand().CanExecute({}));
    EXPECT_FALSE(item->UploadDocumentHostCommand().CanExecute({}));
    EXPECT_FALSE(item->ShowCloudDocumentHostInWebBrowserCommand().CanExecute({}));
    EXPECT_GE(refreshes, 1);
}

TEST_F(DocumentActionViewItemTest, TwoCopiesInARowShowOneClipboardBanner)
{
    auto host = Window.AddHost(QStringLiteral("Copy.pdf"));
    auto item = Make(host);
    EXPECT_FALSE(item->CopyDocumentCommand().CanExecute({})) << "nothing to copy before the document opens";
    host->SetDoc(Docs.Make(QStringLiteral("Copy.pdf")));
    Window.UIThread->RunPosted();
    ASSERT_TRUE(item->CopyDocumentCommand().CanExecute({}));

    item->CopyDocumentCommand().Execute({});
    item->CopyDocumentCommand().Execute({});
    Window.UIThread->RunPosted();
    EXPECT_EQ(Window.Clipboard->Copied.size(), 2);
    EXPECT_EQ(Window.Banners->Requests, 2);
    EXPECT_EQ(Window.Banners->Shown.size(), 1);
    EXPECT_EQ(Window.Banners->Shown.value(QStringLiteral("Clipboard")), std::chrono::milliseconds(2500));

    // A clipboard that fails shows nothing and ends nothing.
    Window.Clipboard->Fails = true;
    Window.Banners->Shown.clear();
    EXPECT_NO_THROW(item->CopyDocumentCommand().Execute({}));
    EXPECT_TRUE(Window.Banners->Shown.isEmpty());
}

TEST_F(DocumentActionViewItemTest, ALongOperationTurnsOffOnlyTheDiskActions)
{
    auto host = Window.AddHost(QStringLiteral("Disk.pdf"));
    auto item = Make(host);
    ASSERT_TRUE(item->IsEnabledDiskDocumentCloudActions());
    ASSERT_TRUE(item->UploadDocumentHostCommand().CanExecute({}));
    host->SetOperation(std::make_shared<::Kestrova::Services::DocumentOperationManager>(
        Window.UIThread, ::Kestrova::Services::DocumentOperationType::Exporting, QStringLiteral("Export")));
    Window.UIThread->RunPosted();
    EXPECT_FALSE(item->IsEnabledDiskDocumentCloudActions());
    EXPECT_TRUE(item->IsEnabledCloudDocumentCloudActions());
    EXPECT_FALSE(item->UploadDocumentHostCommand().CanExecute({}));
    EXPECT_FALSE(item->ShareDiskDocumentHostCommand().CanExecute({}));
    EXPECT_TRUE(item->UploadAndShareDocumentHostCommand().CanExecute({}));
}

TEST_F(DocumentActionViewItemTest, ADiskHostThatBecomesACloudHostFollowsItsRecord)
{
    auto host = Window.AddHost(QStringLiteral("Upload.pdf"));
    auto item = Make(host);
    EXPECT_TRUE(item->IsDiskDocumentUploadAllowed());
    EXPECT_EQ(Window.Repository->Reads, 0);
    Window.Resources->Pictures = ChromeResources::Make(3);
    Window.Repository->Push(QStringLiteral("up"), Record("u1", {User("u1", "Ada", "Lovelace", "")}));

    host->SetCloudId(QStringLiteral("up"));
    Window.UIThread->RunPosted();
    EXPECT_TRUE(item->IsCloudDocument());
    EXPECT_FALSE(item->IsDiskDocumentUploadAllowed());
    EXPECT_FALSE(item->UploadDocumentHostCommand().CanExecute({}));
    EXPECT_GE(Window.Repository->Reads, 1);
    EXPECT_EQ(item->DocumentOwner(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(item->Collaborators().Count(), 3);

    // A later change of the record reaches the item.
    Window.Resources->Pictures = ChromeResources::Make(1);
    Window.Repository->Push(QStringLiteral("up"), Record("u1", {User("u1", "Ada", "King", "")}));
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->DocumentOwner(), QStringLiteral("Ada King"));
    EXPECT_EQ(item->Collaborators().Count(), 1);
}

TEST_F(DocumentActionViewItemTest, CloseOthersAndNewWindowNeedASecondHost)
{
    auto host = Window.AddHost(QStringLiteral("One.pdf"));
    auto item = Make(host);
    EXPECT_FALSE(item->CloseAllOtherDocumentHostsCommand().CanExecute({}));
    EXPECT_FALSE(item->OpenInNewWindowCommand().CanExecute({}));
    Window.AddHost(QStringLiteral("Two.pdf"));
    Window.UIThread->RunPosted();
    EXPECT_TRUE(item->CloseAllOtherDocumentHostsCommand().CanExecute({}));
    EXPECT_TRUE(item->OpenInNewWindowCommand().CanExecute({}));
    item->OpenInNewWindowCommand().Execute({});
    item->CloseAllOtherDocumentHostsCommand().Execute({});
    EXPECT_EQ(Window.NewWindows->Moved, (QList<HostPtr>{host}));
    EXPECT_TRUE(Window.Calls.contains(QStringLiteral("DoCloseAllButThisDocumentHost")));
}

TEST_F(DocumentActionViewItemTest, OverlappingLoadsLeaveOneListWithoutDuplicates)
{
    auto host = Window.AddHost(QStringLiteral("Busy.pdf"), QStringLiteral("busy"));
    Window.Resources->Hold = true;
    Window.Repository->Push(QStringLiteral("busy"), Record("u1", {}));
    auto item = Make(host);
    Window.Repository->Push(QStringLiteral("busy"), Record("u1", {}));
    Window.UIThread->RunPosted();
    ASSERT_GE(Window.Resources->Pending.size(), 2u);

    // The newest answers first, then the older ones with a stale list.
    const auto pending = Window.Resources->Pending;
    pending.back()->TrySetResult(ChromeResources::Make(2));
    for (auto it = pending.rbegin() + 1; it != pending.rend(); ++it)
        (*it)->TrySetResult(ChromeResources::Make(5));
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->Collaborators().Count(), 2);
    EXPECT_EQ(item->CollaboratorsOverlayText(), QStringLiteral("2"));
}

TEST_F(DocumentActionViewItemTest, CloudFailuresKeepWhatWasShown)
{
    auto host = Window.AddHost(QStringLiteral("Flaky.pdf"), QStringLiteral("flaky"));
    Window.Resources->Pictures = ChromeResources::Make(2);
    Window.Repository->Push(QStringLiteral("flaky"), Record("u1", {User("u1", "Ada", "Lovelace", "")}));
    auto item = Make(host);
    ASSERT_EQ(item->Collaborators().Count(), 2);

    Window.Resources->Fails = true;
    Window.Repository->Push(QStringLiteral("flaky"), Record("u1", {User("u1", "Ada", "Lovelace", "")}));
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->Collaborators().Count(), 2);
    EXPECT_EQ(item->DocumentOwner(), QStringLiteral("Ada Lovelace"));

    Window.Repository->Fails = true;
    EXPECT_NO_THROW(item->InitialiseCloud());
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->DocumentOwner(), QStringLiteral("Ada Lovelace"));
}

TEST_F(DocumentActionViewItemTest, WithoutAHostEveryHostCommandIsOff)
{
    auto item = Make(nullptr);
    EXPECT_TRUE(item->IsDiskDocumentUploadAllowed());
    EXPECT_TRUE(item->IsEnabledDiskDocumentCloudActions());
    EXPECT_FALSE(item->IsCloudDocument());
    EXPECT_FALSE(item->IsBusy());
    for (auto* command : {&item->CloseDocumentHostCommand(), &item->SaveDocumentHostCommand(), &item->UploadDocumentHostCommand(),
                          &item->ShareCloudDocumentHostCommand(), &item->UploadAndShareDocumentHostCommand(),
                          &item->CopyDocumentCommand(), &item->SendDocumentHostToDocumentBuilderCommand(),
                          &item->ReportDocumentHostCommand(), &item->OpenInNewWindowCommand()}) {
        EXPECT_FALSE(command->CanExecute({}));
        command->Execute({});
    }
    EXPECT_TRUE(Window.Calls.isEmpty());
    EXPECT_TRUE(item->CloseAllDocumentHostsCommand().CanExecute({}));
    item->CloseAllDocumentHostsCommand().Execute({});
    EXPECT_EQ(Window.Calls, QStringList{QStringLiteral("DoCloseAllDocumentHosts")});
}

} // namespace

} // namespace document_action_view_item_test
} // namespace Kestrova::Views::Workspace::Chrome
