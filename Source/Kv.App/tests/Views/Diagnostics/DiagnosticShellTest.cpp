/*
 * Tests the shell that lists the diagnostic pages and shows one at a time. A small QML page is
 * written to a temporary folder, and factories that load it count under a name how often a page is
 * created and released. Those counters show when the shell asks for a page and when it lets the
 * replaced one go. Shells are local to each test, so they are gone before the fixture's engine and
 * counters.
 */
#include "Kv.App/Views/Diagnostics/DiagnosticShell.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace diagnostic_shell_test {

using namespace Kestrova::Views::Diagnostics;
using Kestrova::Testing::QuickWindow;

// Has no properties to bind; the test page asks for a view model but uses none of its values.
class PlainPageModel final : public Kestrova::Shared::Foundation::NotifyBase2
{
public:
    static const Kestrova::Shared::Foundation::Qml::BindingTable<PlainPageModel>& Bindings()
    {
        // Built on the first call and then shared, so the returned reference stays valid.
        static const auto table = Kestrova::Shared::Foundation::Qml::BindingTable<PlainPageModel>();
        return table;
    }
};

class DiagnosticShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file is closed when this local goes out of scope, so its text is on disk before any
        // factory loads it.
        QFile page(Folder.filePath(QStringLiteral("Page.qml")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("import QtQuick\nItem { required property QtObject viewModel }\n");
    }

    // A factory that counts its calls under name and its pages' releases.
    DiagnosticPageFactory Counting(const QString& name)
    {
        return [this, name]() -> std::unique_ptr<DiagnosticPageView> {
            // Counts at creation, while the callback passed last to the page counts at release.
            // Both reach the fixture through this, so a page must not outlive it. The name is
            // captured by value because the factory runs long after Counting has returned.
            ++Calls[name];
            return std::make_unique<DiagnosticPageView>(
                window.Engine, QUrl::fromLocalFile(Folder.filePath(QStringLiteral("Page.qml"))).toString(),
                Kestrova::Shared::Foundation::Qml::BoundViewModel::From(std::make_shared<PlainPageModel>()),
                [this, name] { ++Released[name]; });
        };
    }

    DiagnosticShellFactories All()
    {
        // Fills in five factories and leaves the others empty. By menu position they serve 0, 1,
        // 2, 10 and 6; an entry without a factory keeps its place in the menu.
        DiagnosticShellFactories f;
        f.testScenarioModifierFactory = Counting("scenarios");
        f.settingsDiagnosticsFactory = Counting("settings");
        f.systemDiagnosticsViewFactory = Counting("system");
        f.documentHostFactory = Counting("tabs");
        f.analyticsViewFactory = Counting("analytics");
        return f;
    }

    QTemporaryDir Folder;
    QuickWindow window{800, 600};
    std::map<QString, int> Calls;
    std::map<QString, int> Released;
};

TEST_F(DiagnosticShellTest, TheMenuListsTheTwelvePagesInOrder)
{
    DiagnosticShell shell(window.Engine, All());
    const QStringList expected{"Test Scenario Overrides", "Settings", "System Information", "Current Document",
                               "Cloud", "Tools", "Analytics", "Download Service", "Xaml", "Banner Stack", "Tabs",
                               "Image Icons"};
    EXPECT_EQ(shell.Titles(), expected);
    ASSERT_EQ(shell.Pages().size(), 12u);
    // Building the menu must not create a page. The map gains an entry as soon as a factory runs,
    // so its size shows that none did.
    EXPECT_EQ(Calls.size(), 0u);
}

TEST_F(DiagnosticShellTest, LoadingShowsTheFirstPageWithoutSelectingItsItem)
{
    DiagnosticShell shell(window.Engine, All());
    shell.Item()->setParentItem(window.Root());
    shell.OnLoaded();
    EXPECT_EQ(Calls["scenarios"], 1);
    ASSERT_NE(shell.Content(), nullptr);
    auto* navigation = shell.Item()->findChild<QObject*>(QStringLiteral("NavigationView"));
    ASSERT_NE(navigation, nullptr);
    // With -1 no entry is marked as chosen although the first page is showing, so picking entry 0
    // afterwards still counts as a new choice.
    EXPECT_EQ(navigation->property("currentIndex").toInt(), -1);
    // Choosing it afterwards asks its factory again.
    shell.select(0);
    EXPECT_EQ(Calls["scenarios"], 2);
}

TEST_F(DiagnosticShellTest, EachSelectionCallsThePagesFactoryAndReleasesThePageItReplaces)
{
    DiagnosticShell shell(window.Engine, All());
    shell.Item()->setParentItem(window.Root());
    shell.OnLoaded();
    const DiagnosticPageView* first = shell.Content();
    shell.select(1);
    EXPECT_EQ(Calls["settings"], 1);
    EXPECT_EQ(Released["scenarios"], 1);
    EXPECT_NE(shell.Content(), first);
    // Going from settings to tabs and back creates settings a second time. Only the first settings
    // page and the tabs page have been replaced by then, so each has one release.
    shell.select(10);
    shell.select(1);
    EXPECT_EQ(Calls["settings"], 2);
    EXPECT_EQ(Calls["tabs"], 1);
    EXPECT_EQ(Released["settings"], 1);
    EXPECT_EQ(Released["tabs"], 1);
    // The analytics page is a new view on every visit.
    shell.select(6);
    // Choosing the page already on show is not skipped: two views are created and the first is
    // released.
    shell.select(6);
    EXPECT_EQ(Calls["analytics"], 2);
    EXPECT_EQ(Released["analytics"], 1);
}

TEST_F(DiagnosticShellTest, AForeignItemOrAMissingPageLeavesTheFrame)
{
    DiagnosticShell shell(window.Engine, All());
    shell.Item()->setParentItem(window.Root());
    shell.OnLoaded();
    const DiagnosticPageView* shown = shell.Content();
    // Has the title of a real entry but is not one of the shell's own pages, so a match by title
    // would wrongly open something. Its own factory must not run either.
    const DiagnosticShell::Page stranger{QStringLiteral("Settings"), Counting("stranger")};
    shell.OnNavigationViewSelectionChanged(&stranger);
    shell.OnNavigationViewSelectionChanged(nullptr);
    // The twelve entries are numbered 0 to 11, so 12 and -1 lie just outside at either end.
    shell.select(12);
    shell.select(-1);
    // "Cloud" has no page in this build.
    shell.select(4);
    // The same page object is still in place, so it was neither rebuilt nor released.
    EXPECT_EQ(shell.Content(), shown);
    EXPECT_EQ(Calls["stranger"], 0);
    EXPECT_EQ(Calls["settings"], 0);
    EXPECT_EQ(Released["scenarios"], 0);
}

TEST_F(DiagnosticShellTest, ClosingTheShellReleasesItsPage)
{
    {
        // The inner block destroys the shell while the fixture's counters are still there to be
        // read.
        DiagnosticShell shell(window.Engine, All());
        shell.OnLoaded();
    }
    EXPECT_EQ(Released["scenarios"], 1);
}

} // namespace diagnostic_shell_test
