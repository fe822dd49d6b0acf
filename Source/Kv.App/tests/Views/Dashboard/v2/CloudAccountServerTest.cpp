/*
 * Runs the rename and upload e-mail view models against a cloud service on the local machine and
 * compares what each shows with what the service holds. The view models send their changes through
 * the fixture's document service, and the tests then read the result back with separate requests,
 * so a change made only on the client side would be noticed. The screen state, the signed-in
 * account and the clipboard are local objects. Setters and commands return before their requests
 * end, so the tests wait on the busy flags or poll the service before comparing.
 */
#include "Services/CloudEndpointFixture.h"
#include "Views/Dashboard/v2/AccountFakes.h"

#include "Kv.App/Views/Dashboard/v2/Email/EmailViewModel.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The rename dialog and the upload e-mail dialog against the reference
// cloud service on 127.0.0.1, through the real document service.
namespace cloud_account_server_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Views::Dashboard::v2::Email::EmailViewModel;
using Views::Dashboard::v2::RenameDocument::RenameDocumentViewModel;

// A modal with no behaviour of its own. It stands for the open rename dialog, so that closing it
// can be seen as the active modal becoming null.
class ShownDialog final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

class RenameDocumentServerTest : public Cloud::Testing::CloudEndpointFixture
{
};

TEST_F(RenameDocumentServerTest, TheNewTitleIsWhatTheDocumentListNamesAfterwards)
{
    const QString id = SeedDocument({{QStringLiteral("title"), QStringLiteral("Quarterly report")}});
    ASSERT_FALSE(id.isEmpty());
    auto screen = std::make_shared<AppData::UI::ActiveScreenState>();
    // The result is kept but not waited for, as the modal stays open until the update further down
    // closes it.
    auto showing = screen->SetActiveModalView(std::make_shared<ShownDialog>());
    (void)showing;
    Cloud::Data::DocumentMetaDataDto record;
    record.Id = id;
    record.Title = QStringLiteral("Quarterly report");
    auto vm = std::make_shared<RenameDocumentViewModel>(Documents, std::make_shared<Testing::Account::Pictures>(),
                                                        std::make_shared<Testing::Account::InlineUIThread>(), screen, record);
    // Setting the title only changes the view model; the request goes out with DoUpdate.
    vm->SetTitle(QStringLiteral("Quarterly report (final)"));
    Wait(vm->DoUpdate());
    EXPECT_FALSE(vm->IsActionError());
    EXPECT_EQ(screen->ActiveModalView(), nullptr) << "closed";
    EXPECT_EQ(StoredDocument(id).value(QStringLiteral("title")).toString(), QStringLiteral("Quarterly report (final)"));
    QStringList titles;
    for (const auto& listed : Wait(Documents->GetDocuments()))
        if (listed.Id == id)
            titles << listed.Title;
    // Filtering by id and comparing the whole list also shows that the document is listed once,
    // not under both its old and its new title.
    EXPECT_EQ(titles, QStringList{QStringLiteral("Quarterly report (final)")});
}

class EmailViewModelServerTest : public Cloud::Testing::CloudEndpointFixture
{
protected:
    // The service's own account of the feature, as the dialog would read it.
    // Its senders in order of name: two added at once go as two requests,
    // which may reach the service in either order.
    std::pair<QString, QStringList> Held()
    {
        // Asks the service anew on each call, so the answer never comes from the view model under
        // test.
        const auto info = Wait(Documents->GetUserInfo());
        QStringList senders = info.UploadWhitelist;
        senders.sort();
        return {info.UploadEmail, senders};
    }
    static QStringList Sorted(QStringList senders)
    {
        senders.sort();
        return senders;
    }

    QTemporaryDir folder;
    Shared::Types::Framework::Event<> activated;
    // Members are initialised in the order they are declared, and this one uses the folder and the
    // event above it, so it has to stay below them.
    std::shared_ptr<Services::ClipboardService> clipboard = std::make_shared<Services::ClipboardService>(
        folder.filePath(QStringLiteral("clipboard")), activated, nullptr, std::make_shared<Services::ClipboardFacade>());
};

TEST_F(EmailViewModelServerTest, EnablingAddingSendersRegeneratingAndDisablingLeaveTheServerAsTheDialogShows)
{
    auto cloud = std::make_shared<Testing::Account::AccountCloud>();
    cloud->SignIn(QStringLiteral("Ada"), QString(), QStringLiteral("ada@example.test"));
    auto vm = std::make_shared<EmailViewModel>(cloud, Documents, clipboard);
    Wait(vm->Initialize());
    EXPECT_FALSE(vm->IsFeatureEnabled());
    EXPECT_EQ(Held().first, QString());

    vm->SetIsFeatureEnabled(true);
    // The setter has to mark the view model busy before it returns, or this wait would end at
    // once.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !vm->IsBusy(); }, 20000));
    // An empty address would equal the service's answer for a disabled feature, and the comparison
    // below would then prove nothing.
    ASSERT_FALSE(vm->UploadEmail().isEmpty());
    EXPECT_TRUE(vm->IsFeatureEnabled());
    EXPECT_EQ(Held().first, vm->UploadEmail());

    vm->EmailList()->Add(QStringLiteral("bob@example.test"));
    vm->EmailList()->Add(QStringLiteral("cy@example.test"));
    // Adding a sender gives the test nothing to wait on, so it asks the service repeatedly until
    // both have arrived.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Held().second.size() == 2; }, 20000));
    EXPECT_EQ(Held().second, Sorted(vm->EmailList()->ToList()));

    const QString first = vm->UploadEmail();
    vm->CreateNewEmailCommand().Execute({});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !vm->IsCreateNewEmailInProgress(); }, 20000));
    EXPECT_NE(vm->UploadEmail(), first);
    EXPECT_TRUE(vm->IsFeatureEnabled());
    // The new address replaces the old one on the service too, and both senders survive the
    // change.
    EXPECT_EQ(Held(), std::make_pair(vm->UploadEmail(), Sorted(vm->EmailList()->ToList())));

    vm->SetIsFeatureEnabled(false);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !vm->IsBusy(); }, 20000));
    EXPECT_EQ(vm->UploadEmail(), QString());
    EXPECT_EQ(vm->EmailList()->Count(), 0);
    EXPECT_EQ(Held(), std::make_pair(QString(), QStringList()));
    // The requests are counted over the whole test, so this also shows that neither the new
    // address nor disabling sent the sender list again.
    EXPECT_EQ(Requests(QStringLiteral("update-whitelist")).size(), 2) << "one request per added sender";
}

} // namespace cloud_account_server_test
