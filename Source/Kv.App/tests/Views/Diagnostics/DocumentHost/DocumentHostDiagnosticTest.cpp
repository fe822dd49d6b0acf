/*
 * Checks the page that lists the open tabs and inspects the selected one. A fake service holds the
 * tabs and the display holds the active one; Make builds the model over both, and the view turns
 * the selected host into labelled inspector rows. Selection in the page is separate from the
 * active tab, so tests compare the model with the display as well as with the rows.
 */
#include "Kv.App/Views/Diagnostics/DocumentHost/DocumentHostDiagnosticView.h"
#include "Kv.App/Views/Diagnostics/DocumentHost/DocumentHostDiagnosticViewModel.h"

#include "Kv.App/Services/Threading/ThreadDispatcher.h"

#include "DiagnosticsFakes.h"
#include "DiagnosticsThemeFakes.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QTest>

namespace document_host_diagnostic_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Views::Diagnostics::DocumentHost::DocumentHostDiagnosticView;
using Views::Diagnostics::DocumentHost::DocumentHostDiagnosticViewModel;

class DocumentHostDiagnosticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        Themes::RegisterThemeTypes();
    }

    std::shared_ptr<DocumentHostDiagnosticViewModel> Make()
    {
        return std::make_shared<DocumentHostDiagnosticViewModel>(tabs, display);
    }

    QString Row(const DocumentHostDiagnosticView& view, const QString& name)
    {
        for (const auto& row : view.Inspector().Rows()) {
            if (row.Label == name)
                return row.ValueText;
        }
        return QStringLiteral("<none>");
    }

    std::shared_ptr<Testing::Diagnostics::FakeDocumentHostService> tabs =
        std::make_shared<Testing::Diagnostics::FakeDocumentHostService>();
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<Services::Threading::ThreadDispatcher> dispatcher = std::make_shared<Services::Threading::ThreadDispatcher>();
};

TEST_F(DocumentHostDiagnosticTest, BothWindowServicesAreRequired)
{
    try {
        DocumentHostDiagnosticViewModel(nullptr, display);
        // Reached when the constructor did not throw. ADD_FAILURE records that without ending the
        // test, so the second service is checked as well.
        ADD_FAILURE();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "documentHostService");
    }
    try {
        DocumentHostDiagnosticViewModel(tabs, nullptr);
        ADD_FAILURE();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "documentHostDisplay");
    }
}

TEST_F(DocumentHostDiagnosticTest, WithoutTabsTheListAndTheInspectorAreEmpty)
{
    QuickWindow window(760, 560);
    DocumentHostDiagnosticView view(window.Engine, dispatcher, Make());
    EXPECT_TRUE(view.ViewModel()->DocumentHosts().isEmpty());
    EXPECT_EQ(view.ViewModel()->SelectedDocumentHost(), nullptr);
    EXPECT_TRUE(view.Inspector().Rows().empty());
}

TEST_F(DocumentHostDiagnosticTest, TheActiveTabIsSelectedAndAnotherHostRebuildsTheInspectorOnly)
{
    const auto first = Testing::Diagnostics::MakeTab(QStringLiteral("First.pdf"));
    const auto second = Testing::Diagnostics::MakeTab(QStringLiteral("Second.pdf"));
    tabs->Hosts = {first, second};
    // The second tab is made active so that index 1 proves the selection follows the display and
    // is not simply the first entry.
    display->SetDocumentHost(second);
    QuickWindow window(760, 560);
    DocumentHostDiagnosticView view(window.Engine, dispatcher, Make());
    view.Item()->setParentItem(window.Root());
    EXPECT_EQ(view.ViewModel()->SelectedDocumentHost(), second);
    EXPECT_EQ(view.ViewModel()->SelectedIndex(), 1);
    EXPECT_EQ(Row(view, "DisplayName"), "Second.pdf");
    // The token's row is present, but shows the mask in place of the value.
    EXPECT_EQ(Row(view, "SourceFileAccessToken"), Views::Diagnostics::Controls::ObjectDescriptor::Mask());
    // A copy, so it keeps the second tab's rows after the inspector is rebuilt.
    const auto rows = view.Inspector().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().Label, "SetUploadStatus");
    EXPECT_EQ(rows.back().Choices, (QStringList{"Uploading", "UploadsComplete", "UploadError"}));

    // Changes the page's selection only: the inspector moves to the first tab while the display
    // keeps the second.
    view.ViewModel()->SetSelectedIndex(0);
    EXPECT_EQ(Row(view, "DisplayName"), "First.pdf");
    EXPECT_EQ(display->DocumentHost(), second);
    // The upload state can be forced from the page.
    view.Inspector().OnSelectionChanged(static_cast<int>(rows.size()) - 1, 2);
    // The call above picked choice 2 of the last row, counted from 0, which is "UploadError". It
    // acts on the first tab, the one now selected.
    EXPECT_TRUE(first->IsUploadError());
    // The row follows the host's change through the event loop, so it is polled.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Row(view, "IsUploadError") == "True"; }));
}

TEST_F(DocumentHostDiagnosticTest, AClosedHostLeavesTheListAndTheSelection)
{
    const auto first = Testing::Diagnostics::MakeTab(QStringLiteral("First.pdf"));
    const auto second = Testing::Diagnostics::MakeTab(QStringLiteral("Second.pdf"));
    tabs->Hosts = {first, second};
    display->SetDocumentHost(first);
    const auto model = Make();
    // The removed tab was the selected one. The selection becomes null and does not move on to the
    // second tab.
    tabs->Remove(first);
    EXPECT_EQ(model->DocumentHosts(), (QList<DocumentHostDiagnosticViewModel::HostPtr>{second}));
    EXPECT_EQ(model->SelectedDocumentHost(), nullptr);
    EXPECT_EQ(model->DisplayNames(), (QStringList{"Second.pdf"}));
    const auto third = Testing::Diagnostics::MakeTab(QStringLiteral("Third.pdf"));
    // The model follows additions by itself, without a refresh, and appends the new name.
    tabs->AddDocumentHostIfUnique(third);
    EXPECT_EQ(model->DisplayNames(), (QStringList{"Second.pdf", "Third.pdf"}));
    // A host that has left the list cannot be selected again; the selection stays null.
    model->SetSelectedDocumentHost(first);
    EXPECT_EQ(model->SelectedDocumentHost(), nullptr);
}

TEST_F(DocumentHostDiagnosticTest, TheTabsPageInTheDarkTheme)
{
    using Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService;
    using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;
    Testing::Diagnostics::DiagnosticsStores stores;
    // Stored before the applicator is built over the same settings.
    stores.Settings->Set(AppData::Settings::Keys::CurrentTheme, int32_t(2));
    // The desktop reports light, so a dark page cannot come from following it.
    const auto applicator =
        std::make_shared<ThemeApplicatorService>(std::make_shared<Testing::Diagnostics::LightDesktop>(), stores.Settings);
    const auto first = Testing::Diagnostics::MakeTab(QStringLiteral("Quarterly report.pdf"));
    tabs->Hosts = {first, Testing::Diagnostics::MakeTab(QStringLiteral("Site plan.pdf"))};
    display->SetDocumentHost(first);
    QuickWindow window(760, 560);
    DocumentHostDiagnosticView view(window.Engine, dispatcher, Make());
    applicator->Register(view.Item(), ThemeSystemElementThemePalette::Dark);
    view.Item()->setParentItem(window.Root());
    view.Item()->setSize(QSizeF(760, 560));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
    QuickWindow::ProcessEvents();
    const QImage shot = window.Window->grabWindow();
    ASSERT_TRUE(Testing::Diagnostics::KeepShot(shot, QStringLiteral("diagnostics-tabs-dark.png")));
    // Dark behind the list.
    EXPECT_LT(shot.pixelColor(700, 540).lightness(), 100);
}

} // namespace document_host_diagnostic_test
