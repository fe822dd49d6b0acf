/*
 * Checks the upload email view model against a recording document service, without any view. A
 * test puts the service's state into the fake, loads a view model from it, changes the view model,
 * and then compares both the requests recorded in order and the state shown. Gates on the fake
 * hold an answer back so that the busy state can be observed, and failure flags make single
 * requests fail. A recording logger is attached for the length of each test, so failures can be
 * looked up and addresses proved absent from the log.
 */
#include "Views/Dashboard/v2/AccountFakes.h"

#include "Kv.App/Views/Dashboard/v2/Email/EmailViewModel.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace email_view_model_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Account;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Views::Dashboard::v2::Email::EmailViewModel;

class EmailViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Logger::Attach(log);
        cloud->SignIn(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@example.com"));
    }
    // Logging is shared by the whole process, so the recorder has to be taken off again or it
    // would stay attached during later tests.
    void TearDown() override { Logger::Detach(log); }

    // Loaded with the address and the senders the service holds.
    std::shared_ptr<EmailViewModel> Loaded(const QString& uploadEmail, const QStringList& senders = {})
    {
        // The service state has to be set before Initialize, which reads it.
        documents->Info.UploadEmail = uploadEmail;
        documents->Info.UploadWhitelist = senders;
        auto vm = std::make_shared<EmailViewModel>(cloud, documents, clipboard);
        Testing::WaitFor(vm->Initialize());
        // Loading records a request of its own. Dropping it lets a test compare Calls with just
        // the requests its own steps caused.
        documents->Calls.clear();
        return vm;
    }
    // The upload address and the senders appear in no log entry.
    void ExpectNoAddressLogged() const
    {
        // Looking for the at sign catches any address in the full line, not just the ones a test
        // happens to use.
        for (const auto& entry : log->Entries)
            EXPECT_FALSE(entry.Line().contains(QLatin1Char('@'))) << entry.Line().toStdString();
    }
    // The text may sit in either field of an entry, so both are compared, and the earliest match
    // wins. The pointer leads into the recorder's list, so use it before anything more is logged
    // or the list is cleared.
    const RecordingLoggingService::Entry* Logged(const QString& message) const
    {
        for (const auto& entry : log->Entries)
            if (entry.Message == message || entry.OtherInfo == message)
                return &entry;
        return nullptr;
    }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<RecordingDocuments> documents = std::make_shared<RecordingDocuments>();
    std::shared_ptr<AccountCloud> cloud = std::make_shared<AccountCloud>();
    QTemporaryDir folder;
    Shared::Types::Framework::Event<> activated;
    // Built from the folder and the event above it, which therefore must stay declared earlier.
    std::shared_ptr<Services::ClipboardService> clipboard = std::make_shared<Services::ClipboardService>(
        folder.filePath(QStringLiteral("clipboard")), activated, nullptr, std::make_shared<Services::ClipboardFacade>());
};

TEST_F(EmailViewModelTest, LoadingShowsTheServicesAddressAndSendersAndSendsNothingBack)
{
    struct Case
    {
        const char* Name;
        QString Address;
        QString Shown;
        bool On;
    };
    // In the third case the address has nothing before the at sign. It counts as no address, so
    // the feature shows as off and the text stays empty.
    const QList<Case> cases = {
        {"an address", QStringLiteral("box-9@upload.example.test"), QStringLiteral("box-9@upload.example.test"), true},
        {"no address", QString(), QString(), false},
        {"an address without its name", QStringLiteral("@upload.example.test"), QString(), false},
    };
    const QStringList senders{QStringLiteral("a@example.com"), QStringLiteral("b@example.com"), QStringLiteral("c@example.com")};
    for (const auto& c : cases) {
        documents->Info.UploadEmail = c.Address;
        documents->Info.UploadWhitelist = senders;
        documents->Calls.clear();
        auto vm = std::make_shared<EmailViewModel>(cloud, documents, clipboard);
        Testing::WaitFor(vm->Initialize());
        // Exactly one read and nothing else: filling the sender list while loading must not be
        // mistaken for an edit and sent back as an update.
        EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("info")}) << c.Name;
        EXPECT_EQ(vm->UploadEmail(), c.Shown) << c.Name;
        EXPECT_EQ(vm->IsFeatureEnabled(), c.On) << c.Name;
        EXPECT_EQ(vm->IsPanelEnabled(), c.On) << c.Name;
        EXPECT_FALSE(vm->IsBusy()) << c.Name;
        // The senders are listed even in the cases where the feature is off.
        EXPECT_EQ(vm->EmailList()->ToList(), senders) << c.Name;
        EXPECT_EQ(vm->UserEmail(), QStringLiteral("ann@example.com")) << c.Name;
    }
}

TEST_F(EmailViewModelTest, EachChangeOfTheSendersIsOneUpdate)
{
    auto vm = Loaded(QStringLiteral("box-9@upload.example.test"), {QStringLiteral("a@example.com")});
    vm->EmailList()->Add(QStringLiteral("b@example.com"));
    // The list holds two senders by now, so index 1 is the one just added.
    vm->EmailList()->RemoveAt(vm->EmailList()->Count() - 1);
    EXPECT_EQ(documents->Calls, (QStringList{QStringLiteral("update +b@example.com -"), QStringLiteral("update + -b@example.com")}));
    EXPECT_FALSE(vm->IsAllowListError());
    ExpectNoAddressLogged();
}

TEST_F(EmailViewModelTest, SwitchingOffEmptiesTheListWithoutAListRequest)
{
    auto vm = Loaded(QStringLiteral("box-9@upload.example.test"), {QStringLiteral("a@example.com"), QStringLiteral("b@example.com")});
    vm->SetIsFeatureEnabled(false);
    // Emptying the list is a local effect of switching off. Had it been treated as an edit, an
    // update removing both senders would be recorded here too.
    EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("disable")});
    EXPECT_EQ(vm->EmailList()->Count(), 0);
    EXPECT_EQ(vm->UploadEmail(), QString());
    EXPECT_FALSE(vm->IsFeatureEnabled());
    EXPECT_FALSE(vm->IsPanelEnabled());
}

TEST_F(EmailViewModelTest, SwitchingOnShowsTheReturnedAddressOnceTheServiceAnswers)
{
    auto vm = Loaded(QString());
    // The gate goes in after loading and keeps the enable request unanswered, so the state between
    // asking and answering can be checked.
    documents->Hold = Gate();
    vm->SetIsFeatureEnabled(true);
    EXPECT_TRUE(vm->IsBusy());
    EXPECT_FALSE(vm->IsPanelEnabled()) << "covered while switching";
    documents->Hold->TrySetResult();
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return !vm->IsBusy(); }, 15000));
    EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("enable")});
    // The test never puts this address into the service's info. It comes from the fake's answer to
    // the enable request.
    EXPECT_EQ(vm->UploadEmail(), QStringLiteral("box-1@upload.example.test"));
    EXPECT_TRUE(vm->IsFeatureEnabled());
    EXPECT_TRUE(vm->IsPanelEnabled());
}

TEST_F(EmailViewModelTest, CopyPutsTheAddressOnTheClipboard)
{
    auto vm = Loaded(QStringLiteral("box-9@upload.example.test"));
    // A known earlier text makes a copy that does nothing fail the comparison, whatever the
    // clipboard held before.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    vm->CopyEmailCommand().Execute({});
    Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("box-9@upload.example.test"));
}

TEST_F(EmailViewModelTest, ANewAddressReplacesTheOldAndAFailedRequestKeepsItAndTheFeature)
{
    struct Case
    {
        const char* Name;
        bool Fail;
        QString Answer;
        QString Shown;
    };
    // A refusal and an answer without a usable address both leave box-9 in place, but only the
    // refusal is expected in the log.
    const QList<Case> cases = {
        {"answered", false, QStringLiteral("box-2@upload.example.test"), QStringLiteral("box-2@upload.example.test")},
        {"refused", true, QString(), QStringLiteral("box-9@upload.example.test")},
        {"answered without an address", false, QStringLiteral("@upload.example.test"), QStringLiteral("box-9@upload.example.test")},
    };
    for (const auto& c : cases) {
        auto vm = Loaded(QStringLiteral("box-9@upload.example.test"));
        // Loading clears the recorded requests but not the log, so without this the entry from the
        // refused case would still be found in the case after it.
        log->Entries.clear();
        documents->FailRegenerate = c.Fail;
        documents->RegeneratedMailBox = c.Answer;
        documents->Hold = Gate();
        vm->CreateNewEmailCommand().Execute({});
        EXPECT_TRUE(vm->IsCreateNewEmailInProgress()) << c.Name;
        documents->Hold->TrySetResult();
        // The gate is removed so that the next case loads without one.
        documents->Hold.reset();
        ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return !vm->IsCreateNewEmailInProgress(); }, 15000)) << c.Name;
        // Showing the new address must not pass through the on/off switch, which would record an
        // enable or disable request as well.
        EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("regenerate")}) << c.Name << ": nothing switched";
        EXPECT_EQ(vm->UploadEmail(), c.Shown) << c.Name;
        EXPECT_TRUE(vm->IsFeatureEnabled()) << c.Name;
        EXPECT_EQ(Logged(QStringLiteral("Failed to regenerate upload email")) != nullptr, c.Fail) << c.Name;
    }
    ExpectNoAddressLogged();
}

TEST_F(EmailViewModelTest, AFailedSwitchShowsWhatTheServiceHolds)
{
    struct Case
    {
        const char* Name;
        bool Wanted;
        QString Held;
        QString Message;
    };
    const QList<Case> cases = {
        {"on refused, still off", true, QString(), QStringLiteral("Failed to enable email upload")},
        {"on refused, on after all", true, QStringLiteral("box-5@upload.example.test"), QStringLiteral("Failed to enable email upload")},
        {"off refused, still on", false, QStringLiteral("box-9@upload.example.test"), QStringLiteral("Failed to disable email upload")},
    };
    for (const auto& c : cases) {
        // Each case starts in the state opposite to the wanted one, because the switch has to
        // change for a request to be sent.
        auto vm = Loaded(c.Wanted ? QString() : QStringLiteral("box-9@upload.example.test"), {QStringLiteral("a@example.com")});
        documents->FailEnable = c.Wanted;
        documents->FailDisable = !c.Wanted;
        // Changed after loading, so the view model learns of it only by reading again. In the
        // second case it loads with no address, enabling fails, and the new read finds box-5, so
        // the feature ends on despite the failure.
        documents->Info.UploadEmail = c.Held;
        log->Entries.clear();
        vm->SetIsFeatureEnabled(c.Wanted);
        ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return !vm->IsBusy(); }, 15000)) << c.Name;
        EXPECT_EQ(documents->Calls.last(), QStringLiteral("info")) << c.Name << ": read again";
        // Putting the switch to what the service holds must not count as a user's change.
        // Otherwise a refused enable would be followed by a disable.
        EXPECT_EQ(documents->Calls.count(QStringLiteral("enable")) + documents->Calls.count(QStringLiteral("disable")), 1)
            << c.Name << ": no second switch";
        EXPECT_EQ(vm->UploadEmail(), c.Held) << c.Name;
        EXPECT_EQ(vm->IsFeatureEnabled(), !c.Held.isEmpty()) << c.Name;
        EXPECT_EQ(vm->EmailList()->ToList(), QStringList{QStringLiteral("a@example.com")}) << c.Name;
        EXPECT_NE(Logged(c.Message), nullptr) << c.Name;
        ExpectNoAddressLogged();
        // The fake is shared by all cases, so its failure flags are cleared before the next one.
        documents->FailEnable = documents->FailDisable = false;
    }
}

TEST_F(EmailViewModelTest, ARefusedSenderChangeIsPutBackAndSaid)
{
    const QStringList senders{QStringLiteral("a@example.com"), QStringLiteral("b@example.com")};
    auto vm = Loaded(QStringLiteral("box-9@upload.example.test"), senders);
    documents->FailUpdate = true;
    vm->EmailList()->Add(QStringLiteral("c@example.com"));
    EXPECT_EQ(vm->EmailList()->ToList(), senders);
    EXPECT_TRUE(vm->IsAllowListError());
    // Removing the first sender tests the position as well: a sender merely appended again would
    // leave b before a.
    vm->EmailList()->RemoveAt(0);
    EXPECT_EQ(vm->EmailList()->ToList(), senders) << "back in its place";
    // The two are the refused add and the refused removal. Each was also undone in the list, and
    // those undo steps would raise the count if they were sent.
    EXPECT_EQ(documents->Calls.size(), 2) << "putting back sends nothing";
    const auto* entry = Logged(QStringLiteral("Failed to update allowed email list"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->Properties.has_value());
    // The search returns the earliest matching entry, which belongs to the refused add, and that
    // add carried one new address. The log gives the count in place of the address.
    EXPECT_EQ(entry->Properties->Value(QStringLiteral("NewEmailCount")), QStringLiteral("1"));
    ExpectNoAddressLogged();

    documents->FailUpdate = false;
    // The next change that succeeds clears the error.
    vm->EmailList()->Add(QStringLiteral("c@example.com"));
    EXPECT_FALSE(vm->IsAllowListError());
}

TEST_F(EmailViewModelTest, AFailedLoadEndsOff)
{
    documents->FailInfo = true;
    auto vm = std::make_shared<EmailViewModel>(cloud, documents, clipboard);
    Testing::WaitFor(vm->Initialize());
    EXPECT_FALSE(vm->IsFeatureEnabled());
    EXPECT_FALSE(vm->IsBusy());
    EXPECT_EQ(vm->EmailList()->Count(), 0);
    // A single read: the failed load is not tried again.
    EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("info")});
    EXPECT_NE(Logged(QStringLiteral("Failed to get user info")), nullptr);
}

TEST_F(EmailViewModelTest, EntriesMustBeAddresses)
{
    const QList<std::pair<QString, bool>> cases = {
        {QStringLiteral("ann@example.com"), true},
        {QStringLiteral("ann"), false},
        {QStringLiteral("  "), false},
        {QStringLiteral("@example.com"), false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(EmailViewModel::EmailValidator(text), valid) << text.toStdString();
}

TEST_F(EmailViewModelTest, MissingServicesAreNamed)
{
    // Runs the construction and returns the parameter name carried by the exception. If nothing is
    // thrown the result is empty and the comparison fails, while an exception of another type
    // escapes and fails the test.
    const auto name = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(name([&] { EmailViewModel(nullptr, documents, clipboard); }), QStringLiteral("appCloudState"));
    EXPECT_EQ(name([&] { EmailViewModel(cloud, nullptr, clipboard); }), QStringLiteral("documentService"));
    EXPECT_EQ(name([&] { EmailViewModel(cloud, documents, nullptr); }), QStringLiteral("clipboardService"));
}

} // namespace email_view_model_test
