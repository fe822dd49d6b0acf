// Saving from the workspace: the save gate, save as with and without the
// options dialog, save and close, the save commands and what is recorded.
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_save_commands_test {

namespace {

using Enumerations::CampaignSaveEvent;
using Kestrova::Testing::WaitFor;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

SharedTask<bool> Refuse() { co_return false; }

class WorkspaceSaveCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Logger::Attach(log);
        viewModel = w.MakeViewModel();
        viewModel->SetCommandServices(commands.Services());
        WaitFor(viewModel->Activate());
    }
    void TearDown() override
    {
        viewModel.reset();
        Drain();
        Logger::Detach(log);
    }

    HostPtr ShowTab(const QString& name)
    {
        auto host = w.hosts->CreateWithDocument(w.docs.Make(name));
        w.workspace->SetDocumentHostById(host->DocId());
        Drain();
        return host;
    }
    int Logged(const QString& text) const
    {
        return static_cast<int>(std::count_if(log->Entries.begin(), log->Entries.end(), [&](const auto& entry) {
            return entry.Message == text || entry.OtherInfo == text;
        }));
    }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    WorkspaceWindow w;
    CommandServiceFakes commands;
    std::shared_ptr<WorkspaceViewModel> viewModel;
};

TEST_F(WorkspaceSaveCommandsTest, AClosedGateStopsEverySave)
{
    auto host = ShowTab(QStringLiteral("Gated"));
    w.workspace->RegisterIsDocumentSaveAllowedHandler(&Refuse);
    const QUuid id = host->DocId();

    EXPECT_FALSE(WaitFor(viewModel->Save(id)));
    EXPECT_FALSE(WaitFor(viewModel->SaveAs(id)));
    EXPECT_FALSE(WaitFor(viewModel->SaveAsAdvanced(id)));
    WaitFor(viewModel->SaveAndCloseDocument(id));

    EXPECT_EQ(w.saves->Saves, 0);
    EXPECT_EQ(w.saves->SavesAs, 0);
    EXPECT_TRUE(commands.modals->Enqueued.isEmpty()) << "no dialog";
    EXPECT_TRUE(commands.analytics->Events.isEmpty());
    EXPECT_TRUE(commands.campaign->Saves.empty());
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 1);
}

TEST_F(WorkspaceSaveCommandsTest, EventsAreRecordedWhateverTheSaveServiceAnswered)
{
    const struct
    {
        const char* name;
        bool answer;
        std::function<SharedTask<bool>(WorkspaceViewModel&, QUuid)> run;
        int saves;
        int savesAs;
        QStringList events;
        std::vector<CampaignSaveEvent> campaign;
    } cases[] = {
        {"save", true, [](auto& vm, QUuid id) { return vm.Save(id); }, 1, 0, {}, {CampaignSaveEvent::Save}},
        {"refused save", false, [](auto& vm, QUuid id) { return vm.Save(id); }, 1, 0, {}, {CampaignSaveEvent::Save}},
        {"save as", true, [](auto& vm, QUuid id) { return vm.SaveAs(id); }, 0, 1, {"Save As Document"},
         {CampaignSaveEvent::SaveAs}},
        {"picker left without a file", false, [](auto& vm, QUuid id) { return vm.SaveAs(id); }, 0, 1,
         {"Save As Document"}, {CampaignSaveEvent::SaveAs}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        commands.Reset();
        w.saves->Saves = w.saves->SavesAs = 0;
        auto host = ShowTab(QString::fromLatin1(row.name));
        w.saves->Answer = row.answer;
        EXPECT_EQ(WaitFor(row.run(*viewModel, host->DocId())), row.answer);
        EXPECT_EQ(w.saves->Saves, row.saves);
        EXPECT_EQ(w.saves->SavesAs, row.savesAs);
        EXPECT_EQ(commands.analytics->Events, row.events);
        EXPECT_EQ(commands.campaign->EventsOnly(), row.campaign);
    }
    // Plain save as: an optimised copy of every page, no options reported.
    ASSERT_TRUE(w.saves->LastOptions);
    EXPECT_TRUE(w.saves->LastOptions->IsOptimized);
    EXPECT_FALSE(w.saves->LastOptions->IsAnnotatedPagesOnly);
}

TEST_F(WorkspaceSaveCommandsTest, SaveAsAdvancedTakesTheDialogsChoices)
{
    auto host = ShowTab(QStringLiteral("Advanced"));

    // Cancelled: no picker, nothing recorded.
    auto cancelled = viewModel->SaveAsAdvanced(host->DocId());
    ASSERT_EQ(commands.modals->Enqueued.size(), 1);
    auto dialog = std::dynamic_pointer_cast<Modals::SaveAdvancedViewModel>(commands.modals->Enqueued.last());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsOptimized());
    EXPECT_FALSE(dialog->IsAnnotatedPagesOnly());
    dialog->CommandCancel.Execute({});
    EXPECT_FALSE(dialog->CommandSaveAs.CanExecute({})) << "answered once";
    EXPECT_FALSE(WaitFor(cancelled));
    EXPECT_EQ(w.saves->SavesAs, 0);
    EXPECT_TRUE(commands.analytics->Events.isEmpty());

    // Accepted with the defaults, then with annotated pages only.
    for (const bool annotatedOnly : {false, true}) {
        commands.Reset();
        auto saving = viewModel->SaveAsAdvanced(host->DocId());
        auto shown = std::dynamic_pointer_cast<Modals::SaveAdvancedViewModel>(commands.modals->Enqueued.last());
        shown->SetIsAnnotatedPagesOnly(annotatedOnly);
        shown->CommandSaveAs.Execute({});
        EXPECT_TRUE(WaitFor(saving));
        ASSERT_TRUE(w.saves->LastOptions);
        EXPECT_TRUE(w.saves->LastOptions->IsOptimized);
        EXPECT_EQ(w.saves->LastOptions->IsAnnotatedPagesOnly, annotatedOnly);
        EXPECT_EQ(commands.analytics->Events, QStringList{"Save As Document"});
        ASSERT_EQ(commands.campaign->Saves.size(), 1u);
        EXPECT_EQ(commands.campaign->Saves[0].first, CampaignSaveEvent::SaveAsAdvanced);
        ASSERT_TRUE(commands.campaign->Saves[0].second);
        EXPECT_TRUE(commands.campaign->Saves[0].second->IsOptimized);
        EXPECT_EQ(commands.campaign->Saves[0].second->IsAnnotatedPagesOnly, annotatedOnly);
    }
}

TEST_F(WorkspaceSaveCommandsTest, ATabClosedWhileTheDialogIsOpenEndsQuietly)
{
    auto host = ShowTab(QStringLiteral("Closing"));
    const int before = w.saves->SavesAs;
    auto saving = viewModel->SaveAsAdvanced(host->DocId());
    WaitFor(viewModel->DoCloseDocumentHostWithoutSavePromptTask(host));
    auto dialog = std::dynamic_pointer_cast<Modals::SaveAdvancedViewModel>(commands.modals->Enqueued.last());
    dialog->CommandSaveAs.Execute({});
    EXPECT_FALSE(WaitFor(saving));
    EXPECT_EQ(w.saves->SavesAs, before);
    EXPECT_TRUE(commands.campaign->Saves.empty());
}

TEST_F(WorkspaceSaveCommandsTest, UnknownDocumentsFailAsEachMemberSays)
{
    const QUuid unknown = QUuid::createUuid();
    EXPECT_FALSE(WaitFor(viewModel->Save(unknown)));
    EXPECT_EQ(Logged(QStringLiteral("Save")), 1) << "logged, not thrown";

    const struct
    {
        const char* message;
        std::function<SharedTask<bool>()> run;
    } wrapped[] = {
        {"Failed to SaveAs the current document", [&] { return viewModel->SaveAs(unknown); }},
        {"Failed to SaveAsAdvanced the current document", [&] { return viewModel->SaveAsAdvanced(unknown); }},
    };
    for (const auto& row : wrapped) {
        try {
            WaitFor(row.run());
            ADD_FAILURE() << row.message;
        } catch (const Shared::Diagnostics::Exception& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(row.message));
            EXPECT_THROW(std::rethrow_exception(error.InnerException()), DocumentHostNotFoundException);
        }
    }
    EXPECT_THROW(WaitFor(viewModel->SaveAndCloseDocument(unknown)), DocumentHostNotFoundException);
    EXPECT_TRUE(commands.modals->Enqueued.isEmpty());
    EXPECT_EQ(w.saves->Saves + w.saves->SavesAs, 0);
}

TEST_F(WorkspaceSaveCommandsTest, SaveAndCloseKeepsTheTabWhenTheSaveIsRefused)
{
    auto kept = ShowTab(QStringLiteral("Kept"));
    w.saves->Answer = false;
    WaitFor(viewModel->SaveAndCloseDocument(kept->DocId()));
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 1);

    w.saves->Answer = true;
    WaitFor(viewModel->SaveAndCloseDocument(kept->DocId()));
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 0);
    EXPECT_TRUE(commands.campaign->Saves.empty()) << "save and close records nothing";
}

TEST_F(WorkspaceSaveCommandsTest, RepeatedSavesOfOneDocumentAreEachAsked)
{
    auto host = ShowTab(QStringLiteral("Repeated"));
    auto other = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Other")));
    w.saves->SaveGate.emplace();
    std::vector<SharedTask<bool>> saves;
    for (int i = 0; i < 3; ++i)
        saves.push_back(viewModel->Save(host->DocId()));
    saves.push_back(viewModel->Save(other->DocId()));
    // A save asked while another runs must still write what changed since:
    // the document's save lock takes them in turn.
    EXPECT_EQ(w.saves->Saves, 4) << "none joins a running one";
    w.saves->SaveGate->TrySetResult();
    for (auto& save : saves)
        EXPECT_TRUE(WaitFor(save));
    EXPECT_EQ(commands.campaign->Saves.size(), 4u);
}

TEST_F(WorkspaceSaveCommandsTest, SaveCommandsActOnTheShownDocumentAndStayEnabled)
{
    // Nothing shown: nothing saved.
    viewModel->CommandSave.Execute({});
    WaitFor(viewModel->OnSaveAs());
    EXPECT_EQ(w.saves->Saves + w.saves->SavesAs, 0);
    EXPECT_TRUE(viewModel->CommandSave.CanExecute({}));
    EXPECT_TRUE(viewModel->CommandSaveAs.CanExecute({}));

    auto host = ShowTab(QStringLiteral("Shown"));
    viewModel->CommandSave.Execute({});
    Drain();
    EXPECT_EQ(w.saves->Saves, 1);
    EXPECT_EQ(w.saves->SavedHosts.last(), host);
    viewModel->CommandSaveAs.Execute({});
    Drain();
    EXPECT_EQ(w.saves->SavesAs, 1);
    EXPECT_TRUE(viewModel->CommandSave.CanExecute({}));
    EXPECT_TRUE(viewModel->CommandSaveAs.CanExecute({}));

    // A failing save as is logged; the command is enabled again.
    w.saves->ThrowOnSaveAs = true;
    commands.Reset();
    WaitFor(viewModel->OnSaveAs());
    EXPECT_EQ(Logged(QStringLiteral("WorkspaceVM - OnSaveAs() failed to execute.")), 1);
    EXPECT_TRUE(viewModel->CommandSaveAs.CanExecute({}));
    EXPECT_TRUE(commands.analytics->Events.isEmpty()) << "nothing recorded for a failed save as";
}

TEST_F(WorkspaceSaveCommandsTest, HostSaveActionsStartOneSavePerHostSideBySide)
{
    auto first = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("First")));
    auto second = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Second")));
    w.saves->SaveGate.emplace();
    auto operations = viewModel->Operations();
    operations.DoSaveDocumentHosts({first, second, nullptr});
    EXPECT_EQ(w.saves->Saves, 2) << "the second did not wait for the first";
    EXPECT_EQ(commands.lightDismiss->Dismissed, 3);
    viewModel->SaveDocumentHost(first);
    EXPECT_EQ(commands.lightDismiss->Dismissed, 3) << "the main menu's save does not dismiss";
    w.saves->SaveGate->TrySetResult();
    Drain();
    EXPECT_EQ(w.saves->Saves, 3) << "the main menu's save is asked too, not joined to the running one";
}

} // namespace

} // namespace workspace_save_commands_test
} // namespace Kestrova::Views::Workspace::Testing
