/*
 * Checks the rename view model without a view: how the title drives the counter, the length error
 * and the command, and what a request does to the dialog. The fixture puts a placeholder modal on
 * the screen state, so a closed dialog shows up as a missing modal. Requests land in a recording
 * document service that can be told to fail or to wait at a gate. The logger is attached for the
 * length of each test, which lets a failure be checked in the log too.
 */
#include "Views/Dashboard/v2/AccountFakes.h"

#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace rename_document_view_model_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Account;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Views::Dashboard::v2::RenameDocument::RenameDocumentViewModel;

class ShownDialog final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

class RenameDocumentViewModelTest : public ::testing::Test
{
protected:
    // The modal has to be set here, otherwise IsOpen would be false from the start and the checks
    // for a closed dialog would pass without any closing.
    void SetUp() override
    {
        Logger::Attach(log);
        auto showing = screen->SetActiveModalView(std::make_shared<ShownDialog>());
        (void)showing;
    }
    // The logger is reached through static calls and outlives the fixture, so the recorder is
    // detached again to keep later tests from writing into it.
    void TearDown() override { Logger::Detach(log); }

    // The id is fixed as doc-7, which the expected request strings and log properties repeat.
    std::shared_ptr<RenameDocumentViewModel> Make(const QString& title)
    {
        Cloud::Data::DocumentMetaDataDto record;
        record.Id = QStringLiteral("doc-7");
        record.Title = title;
        return std::make_shared<RenameDocumentViewModel>(documents, pictures, std::make_shared<InlineUIThread>(), screen,
                                                         record);
    }
    bool IsOpen() const { return screen->ActiveModalView() != nullptr; }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<RecordingDocuments> documents = std::make_shared<RecordingDocuments>();
    std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = std::make_shared<AppData::UI::ActiveScreenState>();
};

TEST_F(RenameDocumentViewModelTest, TheCounterTheLengthErrorAndTheCommandFollowTheTitle)
{
    struct Case
    {
        const char* Name;
        QString Title;
        QString Counter;
        bool FormError;
        bool CanRename;
    };
    // The counter takes the title as typed, blanks included: " Plan " is 4 letters plus 2 blanks,
    // so 6. Only excess length is a form error; an empty or blank title merely disables the
    // command.
    const QList<Case> cases = {
        {"an ordinary title", QStringLiteral("Site plan"), QStringLiteral("9 / 150"), false, true},
        {"at the limit", QString(150, QLatin1Char('a')), QStringLiteral("150 / 150"), false, true},
        {"over the limit", QString(151, QLatin1Char('a')), QStringLiteral("151 / 150"), true, false},
        {"empty", QString(), QStringLiteral("0 / 150"), false, false},
        {"blanks only", QStringLiteral("   "), QStringLiteral("3 / 150"), false, false},
        {"padded", QStringLiteral(" Plan "), QStringLiteral("6 / 150"), false, true},
    };
    for (const auto& c : cases) {
        auto vm = Make(QStringLiteral("Quarterly report"));
        int refreshed = 0;
        // Subscribed after construction, so what is counted comes from SetTitle. At least one
        // refresh is required, and more are allowed.
        auto counting = vm->UpdateCommand().CanExecuteChanged.Subscribe([&] { ++refreshed; });
        vm->SetTitle(c.Title);
        EXPECT_EQ(vm->TitleLimitText(), c.Counter) << c.Name;
        EXPECT_EQ(vm->IsFormError(), c.FormError) << c.Name;
        EXPECT_EQ(vm->UpdateCommand().CanExecute({}), c.CanRename) << c.Name;
        EXPECT_GE(refreshed, 1) << c.Name;
    }
}

TEST_F(RenameDocumentViewModelTest, AFittingTitleIsSentAsTypedAndTheDialogCloses)
{
    auto vm = Make(QStringLiteral("Quarterly report"));
    Testing::WaitFor(vm->Initialize());
    EXPECT_EQ(pictures->Asked, QStringList{QStringLiteral("doc-7 185x185")});
    EXPECT_FALSE(vm->Thumbnail().isNull());
    // "Quarterly report" is 9 letters, a blank and 6 letters, so the counter has the loaded
    // title's length of 16 before anything is typed.
    EXPECT_EQ(vm->TitleLimitText(), QStringLiteral("16 / 150"));

    // Four characters plus 146 make exactly 150, the longest title accepted. The leading blank
    // must reach the request, which shows that the title is not trimmed.
    const QString title = QStringLiteral(" Q3 ") + QString(146, QLatin1Char('x'));
    ASSERT_EQ(title.size(), 150);
    vm->SetTitle(title);
    Testing::WaitFor(vm->DoUpdate());
    EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("rename doc-7|") + title});
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(vm->IsUpdating());
    EXPECT_FALSE(vm->IsActionError());
}

TEST_F(RenameDocumentViewModelTest, ABlankTitleSendsNothing)
{
    auto vm = Make(QStringLiteral("Quarterly report"));
    vm->SetTitle(QStringLiteral("  "));
    // Goes through the command and not DoUpdate, as a key press or button would, with a title for
    // which the command is disabled.
    vm->UpdateCommand().Execute({});
    EXPECT_TRUE(documents->Calls.isEmpty());
    EXPECT_TRUE(IsOpen());
}

TEST_F(RenameDocumentViewModelTest, CancelClosesWithoutARequest)
{
    auto vm = Make(QStringLiteral("Quarterly report"));
    vm->CancelCommand().Execute({});
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(documents->Calls.isEmpty());
}

TEST_F(RenameDocumentViewModelTest, AFailedRequestIsShownAndLoggedAndTheNextAttemptHidesItWhileItRuns)
{
    auto vm = Make(QStringLiteral("Quarterly report"));
    vm->SetTitle(QStringLiteral("Budget"));
    documents->FailRename = true;
    Testing::WaitFor(vm->DoUpdate());
    EXPECT_TRUE(vm->IsActionError());
    EXPECT_FALSE(vm->IsUpdating());
    EXPECT_TRUE(IsOpen());
    // The typed title survives the failure and the command stays enabled, so the user can try
    // again without retyping.
    EXPECT_EQ(vm->Title(), QStringLiteral("Budget"));
    EXPECT_TRUE(vm->UpdateCommand().CanExecute({}));
    // Asserted, not just expected, because front() below needs an entry.
    ASSERT_EQ(log->Entries.size(), 1u);
    const auto& entry = log->Entries.front();
    EXPECT_EQ(entry.OtherInfo, QStringLiteral("Failed to rename document"));
    ASSERT_TRUE(entry.Properties.has_value());
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("documentId")), QStringLiteral("doc-7"));
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("title")), QStringLiteral("Budget"));

    documents->FailRename = false;
    // The gate holds the second request open. Without it the rename could finish before the state
    // in between is looked at.
    documents->Hold = Gate();
    auto renaming = vm->DoUpdate();
    EXPECT_FALSE(vm->IsActionError());
    EXPECT_TRUE(vm->IsUpdating());
    EXPECT_FALSE(vm->UpdateCommand().CanExecute({}));
    // Tried while the first request is still held, so it must be ignored. The final count of 2 is
    // the failed request plus the held one.
    vm->UpdateCommand().Execute({});
    // The gate has to open before the wait below, since the task cannot finish while the request
    // is held.
    documents->Hold->TrySetResult();
    Testing::WaitFor(std::move(renaming));
    EXPECT_FALSE(vm->IsUpdating());
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(documents->Calls.size(), 2) << "a second Enter while renaming sends nothing";
}

TEST_F(RenameDocumentViewModelTest, MissingServicesAreNamed)
{
    auto ui = std::make_shared<InlineUIThread>();
    // Returns the parameter name carried by the exception, or an empty string when the constructor
    // does not throw, so a missing check fails the comparison.
    const auto name = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(name([&] { RenameDocumentViewModel(nullptr, pictures, ui, screen, {}); }), QStringLiteral("documentService"));
    EXPECT_EQ(name([&] { RenameDocumentViewModel(documents, nullptr, ui, screen, {}); }),
              QStringLiteral("documentResourceService"));
    EXPECT_EQ(name([&] { RenameDocumentViewModel(documents, pictures, ui, nullptr, {}); }), QStringLiteral("screen"));
}

} // namespace rename_document_view_model_test
