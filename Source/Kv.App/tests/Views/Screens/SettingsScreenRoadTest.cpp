// The whole application over a small PDF: Ctrl+K opens the settings screen
// on About, and each entry of its menu shows its own page.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Views/Parts/Settings/DiscoverFerntackViewModel.h"
#include "Kv.App/Views/Screens/SearchField.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeSystemTheme.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include <QSet>

#include <functional>

namespace Kestrova::App::whole_app_road {
namespace settings_screen_road_test {

namespace {

using Views::Screens::SectionType;

// Fixture that adds two probes to the whole-app setup, so the tests can drive the window by key
// and mouse and then ask which page is up. Opening and switching are not finished when the event
// returns, so the tests poll Showing or ShownSettings through WaitUntil instead of reading once.
class SettingsScreenRoadTest : public WholeAppRoad
{
protected:
    // Both fade defaults go to zero before the base class starts its work, so that dialogs opened
    // later do not spend the waits below on fading. Keep this order when adding more setup here.
    void SetUp() override
    {
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }

    // Goes from the active modal to its frame and from there to the control inside. A cast of null
    // gives null, so the result is null when no modal is open, when the modal is not a closable
    // frame, and when the frame holds something other than the settings screen.
    std::shared_ptr<Views::Screens::Settings> ShownSettings() const
    {
        const auto& modal = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView();
        const auto frame = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(modal);
        return frame ? std::dynamic_pointer_cast<Views::Screens::Settings>(frame->ViewModel()->ActiveControl()) : nullptr;
    }

    // Asks for the selected entry and for a visible page item, because the selection alone would
    // not prove that the page has appeared. The null checks come first in the chain, which lets
    // this be polled while the screen is still opening.
    bool Showing(SectionType section) const
    {
        const auto settings = ShownSettings();
        return settings && settings->ViewModel()->SelectedSetting()
               && settings->ViewModel()->SelectedSetting()->SettingType() == section && settings->PageItem()
               && settings->PageItem()->isVisible();
    }
};

TEST_F(SettingsScreenRoadTest, CtrlKOpensAboutAndEachMenuEntryShowsItsOwnPage)
{
    // A fatal assertion inside a helper only leaves the helper. The wrapper carries the failure
    // up, so the test stops here instead of pressing keys in an application that has not started.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(SectionType::About); }, 15000)) << "opens on About";

    struct Entry
    {
        // Zero-based place in the menu, kept apart from the section's own value. It becomes part
        // of the item's object name: 5 looks up SettingsMenuItem_5.
        int MenuIndex;
        SectionType Section;
        // A part only that page has; empty where the page has no name.
        const char* Part;
    };
    // The templates' page is second in the menu, and has its own tests.
    const Entry entries[] = {
        {0, SectionType::Layout, "Layout"},   {2, SectionType::Annotation, "Annotation"},
        {3, SectionType::Touch, "Touch"},     {4, SectionType::Account, "Account"},
        {5, SectionType::Misc, "FileLogModeList"}, {6, SectionType::Help, "Help"},
        {7, SectionType::About, ""},          {8, SectionType::Ferntack, "BeginForFreeButton"},
    };
    for (const Entry& entry : entries) {
        // Puts the section's number into failure messages, since the loop body is the same for
        // each entry.
        SCOPED_TRACE(static_cast<int>(entry.Section));
        auto* item = Shown(Content(), QStringLiteral("SettingsMenuItem_%1").arg(entry.MenuIndex));
        ASSERT_NE(item, nullptr);
        Click(item);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(entry.Section); }, 15000));
        // Fetched again after the wait, because each visit gets a new view and the item of the
        // previous page must not be reused.
        QQuickItem* page = ShownSettings()->PageItem();
        // Showing checks only section and visibility, so a section that fell back to the empty
        // page would pass it. The object name tells the two apart.
        EXPECT_NE(page->objectName(), QStringLiteral("SettingsEmptyPage")) << "a page of its own, not a title";
        // An empty string points straight at its terminator, so this is false for About and the
        // search for a part is skipped.
        if (*entry.Part) {
            EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(page, QString::fromLatin1(entry.Part)) != nullptr; },
                                               10000));
        }
    }
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("settings-screen.png"));

    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShownSettings(); }, 10000));
}

// Regression: the search knew settings by names their pages never showed
// ("Interface style" for the page's "Theme"), so "theme" found nothing.
TEST_F(SettingsScreenRoadTest, EverySettingTheSearchFindsIsNamedOnItsPage)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(SectionType::About); }, 15000));
    // Gathers the trimmed strings an item and its descendants display, as a set for exact lookup.
    const auto texts = [](QQuickItem* page) {
        QSet<QString> found;
        // A std::function rather than auto, because the lambda has to call itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            for (const char* name : {"text", "content"}) {
                const QVariant value = item->property(name);
                // An item without the property gives an invalid QVariant, and "content" may hold
                // something other than text. The type check skips both, where toString() would add
                // empty strings to the set.
                if (value.typeId() == QMetaType::QString)
                    found.insert(value.toString().trimmed());
            }
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(page);
        return found;
    };
    for (const auto& field : Views::Screens::GetAutoSearchFields()) {
        SCOPED_TRACE(field.Id.toStdString());
        // Goes through the view model, not the menu. When the next field lies in the section
        // already shown, this changes nothing and the wait below passes at once.
        ShownSettings()->ViewModel()->ActivateSection(field.SectionType);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(field.SectionType); }, 15000));
        QQuickItem* page = ShownSettings()->PageItem();
        // The tree is read anew on each poll, so text that arrives late still counts. The match is
        // on the whole string: a page showing "Theme colour" would not satisfy a field titled
        // "Theme". A miss does not stop the loop, so one run reports each missing title.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return texts(page).contains(field.Title); }, 5000))
            << "the search finds \"" << field.Title.toStdString() << "\", which its page does not show";
    }
    const auto found = ShownSettings()->ViewModel()->DoSearch(QStringLiteral("theme"));
    ASSERT_FALSE(found.isEmpty());
    // A search without hits returns one "No results" entry that also points at Layout, so neither
    // the non-empty list nor the section proves a hit. The title does.
    EXPECT_EQ(found.first().Title, QStringLiteral("Theme"));
    EXPECT_EQ(found.first().SectionType, SectionType::Layout);

    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShownSettings(); }, 10000));
}

TEST_F(SettingsScreenRoadTest, TheFrameIsDrawnInTheWindowsThemeAndFollowsAChange)
{
    using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // The settings come from the application's container, while the modal state and modal service
    // are resolved from the main window's scope.
    auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    // Set before the screen opens, so the first two checks cover a frame built under the dark
    // theme and the later ones a change while it is open.
    settings->Set(AppData::Settings::Keys::CurrentTheme, static_cast<int32_t>(ThemeSystemTheme::DarkMode));
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(SectionType::About); }, 15000));
    QQuickItem* panel = Shown(Content(), QStringLiteral("ClosableModalPanel"));
    ASSERT_NE(panel, nullptr);
    QQuickItem* screen = Shown(Content(), QStringLiteral("Settings"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Themes::KvTheme::IsDark(screen));
    EXPECT_TRUE(Themes::KvTheme::IsDark(panel)) << "no light frame around a dark screen";

    settings->Set(AppData::Settings::Keys::CurrentTheme, static_cast<int32_t>(ThemeSystemTheme::LightMode));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Themes::KvTheme::IsDark(panel); }, 10000)) << "the frame follows";
    // Read once, without a wait of its own: by the time the frame has turned light, the screen
    // inside it must have turned too.
    EXPECT_FALSE(Themes::KvTheme::IsDark(screen));

    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShownSettings(); }, 10000));
}

// A plain TEST, as ProductPage is static and needs no running application.
TEST(DiscoverFerntackViewModelTest, TheProductPageIsOnTheMakersSiteWithTheButtonsParameters)
{
    const QString query =
        QStringLiteral("?utm_source=KestrovaPDF&utm_medium=in-app&utm_campaign=discoverferntack_button_beginforfree");
    const std::pair<const char*, QString> cases[] = {
        {"https://makers.example", QStringLiteral("https://makers.example/ferntack") + query},
        {"https://makers.example/", QStringLiteral("https://makers.example/ferntack") + query},
        {" http://makers.example/en ", QStringLiteral("http://makers.example/en/ferntack") + query},
        {"", QString()},
        {"file:///etc/passwd", QString()},
        {"javascript:alert(1)", QString()},
    };
    for (const auto& [site, expected] : cases) {
        SCOPED_TRACE(site);
        EXPECT_EQ(Views::Parts::Settings::DiscoverFerntackViewModel::ProductPage(QString::fromLatin1(site)).toString(),
                  expected);
    }
}

} // namespace

} // namespace settings_screen_road_test
} // namespace Kestrova::App::whole_app_road
