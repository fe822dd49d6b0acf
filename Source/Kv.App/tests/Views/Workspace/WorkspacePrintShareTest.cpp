// Printing and sharing from the workspace, over a fake documents controller.
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_print_share_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class WorkspacePrintShareTest : public ::testing::Test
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
    std::shared_ptr<Modals::PrintAdvancedViewModel> Dialog() const
    {
        return commands.modals->Enqueued.isEmpty()
                   ? nullptr
                   : std::dynamic_pointer_cast<Modals::PrintAdvancedViewModel>(commands.modals->Enqueued.last());
    }
    int Logged(const QString& text) const
    {
        return static_cast<int>(std::count_if(log->Entries.begin(), log->Entries.end(),
                                              [&](const auto& entry) { return entry.OtherInfo == text; }));
    }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    WorkspaceWindow w;
    CommandServiceFakes commands;
    std::shared_ptr<WorkspaceViewModel> viewModel;
};

TEST_F(WorkspacePrintShareTest, PrintRecordsOnlyWhatTheControllerPrinted)
{
    auto host = ShowTab(QStringLiteral("Printed"));
    const struct
    {
        const char* name;
        bool confirm;
        bool annotatedOnly;
        bool controllerAnswer;
        bool fails;
        bool result;
        int printed;
        QStringList events;
    } cases[] = {
        {"cancelled", false, false, true, false, false, 0, {}},
        {"all pages", true, false, true, false, true, 1, {"Print Document"}},
        {"annotated pages only", true, true, true, false, true, 1, {"Print Document"}},
        {"no annotations, prompt cancelled", true, true, false, false, false, 1, {}},
        {"printer failed", true, false, true, true, false, 1, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        commands.Reset();
        w.controller->Printed.clear();
        w.controller->PrintAnswer = row.controllerAnswer;
        w.controller->PrintFails = row.fails;
        auto printing = viewModel->ShowPrintDialog(host->DocId());
        auto dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->IsAnnotatedPagesOnly());
        dialog->SetIsAnnotatedPagesOnly(row.annotatedOnly);
        if (row.confirm)
            dialog->CommandConfirm.Execute({});
        else
            dialog->CommandCancel.Execute({});
        EXPECT_EQ(WaitFor(printing), row.result);
        ASSERT_EQ(w.controller->Printed.size(), row.printed);
        if (row.printed) {
            EXPECT_EQ(w.controller->Printed[0], qMakePair(host->DocId(), row.annotatedOnly));
        }
        EXPECT_EQ(commands.analytics->Events, row.events);
    }
    EXPECT_EQ(Logged(QStringLiteral("ShowPrintDialog")), 1) << "the failure it swallowed";
}

TEST_F(WorkspacePrintShareTest, PrintAndShareCommandsNeedADocument)
{
    WaitFor(viewModel->OnPrint());
    WaitFor(viewModel->DoShowShare());
    EXPECT_TRUE(commands.modals->Enqueued.isEmpty());
    EXPECT_TRUE(w.controller->SharedDocs.isEmpty());

    auto host = ShowTab(QStringLiteral("Shared"));
    viewModel->CommandShowShare.Execute({});
    Drain();
    EXPECT_EQ(w.controller->SharedDocs, QList<QUuid>{host->DocId()});
    EXPECT_EQ(commands.analytics->Events, QStringList{"Shared Document"});

    viewModel->CommandPrint.Execute({});
    EXPECT_NE(Dialog(), nullptr);
    Dialog()->CommandCancel.Execute({});
}

TEST_F(WorkspacePrintShareTest, AFailedShareIsWrappedAndRecordsNothing)
{
    auto host = ShowTab(QStringLiteral("Unshared"));
    w.controller->ShareFails = true;
    try {
        WaitFor(viewModel->ShareDoc(host->DocId()));
        ADD_FAILURE() << "shared";
    } catch (const Shared::Diagnostics::Exception& error) {
        EXPECT_EQ(error.Message(), "Failed to share the current document");
    }
    EXPECT_TRUE(commands.analytics->Events.isEmpty());
}

TEST_F(WorkspacePrintShareTest, ATabClosedWhileThePrintOptionsAreOpenPrintsNothing)
{
    auto host = ShowTab(QStringLiteral("Closing"));
    auto printing = viewModel->ShowPrintDialog(host->DocId());
    WaitFor(viewModel->DoCloseDocumentHostWithoutSavePromptTask(host));
    Dialog()->CommandConfirm.Execute({});
    EXPECT_FALSE(WaitFor(printing));
    EXPECT_TRUE(w.controller->Printed.isEmpty());
    EXPECT_EQ(Logged(QStringLiteral("ShowPrintDialog")), 0) << "a closed tab is no failure";
}

TEST_F(WorkspacePrintShareTest, TheDocumentBitmapNeedsTheViewsRenderer)
{
    try {
        WaitFor(viewModel->GetDocumentAsBitmap());
        ADD_FAILURE() << "rendered";
    } catch (const Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "GetDocumentAsBitmapCallback must be set before method is called.");
    }
    viewModel->SetGetDocumentAsBitmapCallback([]() -> SharedTask<Shared::Foundation::LightweightBitmap> {
        Shared::Foundation::LightweightBitmap bitmap;
        bitmap.Width = 3;
        co_return bitmap;
    });
    EXPECT_EQ(WaitFor(viewModel->GetDocumentAsBitmap()).Width, 3);
    viewModel->SetGetDocumentAsBitmapCallback({});
    EXPECT_THROW(WaitFor(viewModel->GetDocumentAsBitmap()), Shared::Diagnostics::ArgumentException);
}

} // namespace

} // namespace workspace_print_share_test
} // namespace Kestrova::Views::Workspace::Testing
