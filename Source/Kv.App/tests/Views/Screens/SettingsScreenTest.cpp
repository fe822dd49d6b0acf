// The settings screen: its menu, the pages it makes and keeps, its view
// with the page region, its theme notices and the debug action.
#include "AppStrings.h"
#include "Views/Screens/SettingsExplorerFakes.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Views/Parts/Settings/SettingsEmptyPageViewModel.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlProperty>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace Kestrova::Views::Screens {
namespace settings_screen_test {

namespace {

using ::Kestrova::Framework::Views::ViewType;
using ::Kestrova::Testing::QuickWindow;
using namespace ::Kestrova::Testing::SettingsExplorer;

// A page that counts its activations.
class CountingPage final : public Shared::Foundation::ViewModelBase
{
public:
    // The type passed in is what Id() reports, which lets a test tell which section's page it
    // holds.
    explicit CountingPage(ViewType id) : _id(id) {}
    int Id() const override { return static_cast<int>(_id); }
    int Activations = 0;
    // Stands in for something the user typed. It survives a change of section only if the same
    // page object comes back.
    QString Edit;

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override
    {
        ++Activations;
        // Nothing is awaited, but the co_return is needed: it makes the function a coroutine,
        // which is how the returned task comes about.
        co_return;
    }

private:
    ViewType _id;
};

// Fixture with factories for About, Help and Misc only. The other sections are left unregistered
// on purpose of the tests here: Touch and Layout reach the empty page that way. Each test builds
// its own screen through Make, and the screens share the fixture's settings, fakes and factories.
class SettingsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(root.isValid());
        ::Kestrova::Testing::UseAppStrings();
        // Both settings files lie in the temporary folder, so a test neither reads nor changes the
        // settings of the user running it.
        settings = std::make_shared<AppData::Settings::AppSettings>(root.filePath(QStringLiteral("local.json")),
                                                                    root.filePath(QStringLiteral("roaming.json")));
        for (const auto section : {SectionType::About, SectionType::Help, SectionType::Misc}) {
            // The section is captured by value because the loop variable is gone when the factory
            // runs. The fixture is captured by pointer, which holds because the screens are locals
            // of the test bodies and end before it.
            factories->Register(section, [this, section](SettingsViewModel&) {
                auto page = std::make_shared<CountingPage>(PageViewType(section));
                // Counts how often a factory ran. A count that stays at 1 after several visits
                // shows that the page was kept and not built again.
                ++made[static_cast<int>(section)];
                return page;
            });
        }
    }

    std::shared_ptr<SettingsViewModel> Make(SectionType section = SectionType::About)
    {
        return std::make_shared<SettingsViewModel>(modals, osInfo, settings, factories, section);
    }

    static QStringList Titles(const SettingsViewModel& screen)
    {
        QStringList titles;
        for (const auto& entry : screen.SettingsMenu())
            titles.append(entry->Title());
        return titles;
    }

    // Null when the shown part is not a CountingPage, as for a section without a factory, so check
    // the result before using it.
    static std::shared_ptr<CountingPage> Page(const SettingsViewModel& screen)
    {
        return std::dynamic_pointer_cast<CountingPage>(screen.SelectedPart().Value());
    }

    // Declared before the settings because members are destroyed in reverse order: the fixture
    // lets go of the settings object first and the folder is removed after it.
    QTemporaryDir root;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<FakeModals> modals = std::make_shared<FakeModals>();
    std::shared_ptr<::Kestrova::Testing::FixedOperatingSystemInfo> osInfo =
        std::make_shared<::Kestrova::Testing::FixedOperatingSystemInfo>();
    std::shared_ptr<SettingsSectionFactories> factories = std::make_shared<SettingsSectionFactories>();
    QHash<int, int> made;
};

TEST_F(SettingsScreenTest, NoParticularSectionOpensAboutWithItsEntrySelected)
{
    const auto screen = Make();
    ASSERT_NE(screen->SelectedSetting(), nullptr);
    EXPECT_EQ(screen->SelectedSetting()->SettingType(), SectionType::About);
    EXPECT_EQ(screen->SelectedSetting()->Title(), QStringLiteral("About Kestrova PDF"));
    EXPECT_TRUE(screen->SelectedSetting()->IsSelected());
    ASSERT_NE(Page(*screen), nullptr);
    EXPECT_EQ(Page(*screen)->Id(), static_cast<int>(ViewType::About));
    // Counts over the whole menu, since checking About alone would miss a second entry that is
    // also marked as selected.
    int selected = 0;
    for (const auto& entry : screen->SettingsMenu())
        selected += entry->IsSelected() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(screen->Id(), static_cast<int>(ViewType::Settings));
}

TEST_F(SettingsScreenTest, TheMenuHasNineEntriesWithTemplatesSecond)
{
    const auto screen = Make();
    // Compares titles and order together. The menu does not depend on the factories: three are
    // registered here and nine entries appear. The whole-app test clicks entries by these same
    // positions, so a new or moved entry changes its indexes as well.
    EXPECT_EQ(Titles(*screen),
              (QStringList{QStringLiteral("View & Layout"), QStringLiteral("Templates"), QStringLiteral("Annotation"),
                           QStringLiteral("Touch"), QStringLiteral("Account"), QStringLiteral("Miscellaneous"),
                           QStringLiteral("Help"), QStringLiteral("About Kestrova PDF"), QStringLiteral("About Halvenor")}));
    EXPECT_EQ(screen->SettingsMenu()[1]->SettingType(), SectionType::DocumentTemplate);
    EXPECT_TRUE(screen->SettingsMenu()[1]->IsDocumentTemplate());
}

TEST_F(SettingsScreenTest, TheSelectedEntryAgainAndAnEmptySelectionChangeNothing)
{
    const auto screen = Make(SectionType::Help);
    const auto page = Page(*screen);
    ASSERT_NE(page, nullptr);
    int changes = 0;
    // Subscribed after the screen is built, so the opening selection is not counted and zero means
    // that the three calls below raised nothing.
    auto counting = screen->PropertyChanged.Subscribe([&](const QString&) { ++changes; });
    int published = 0;
    auto publishing = screen->SelectedPart().Changed.Subscribe([&](const auto&) { ++published; });

    screen->SetSelectedSetting(screen->SelectedSetting());
    // Null is ignored and does not clear the selection, so SelectedSetting() can still be read
    // afterwards.
    screen->SetSelectedSetting(nullptr);
    screen->ActivateSection(SectionType::Help);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(published, 0);
    EXPECT_EQ(screen->SelectedSetting()->SettingType(), SectionType::Help);
    EXPECT_EQ(made.value(static_cast<int>(SectionType::Help)), 1);
}

TEST_F(SettingsScreenTest, LeavingAndComingBackKeepsThePageScrolledUpAndActivatedAgain)
{
    FakeThemeApplicator themes;
    const auto screen = Make(SectionType::Help);
    // The applicator is a local, so the shared pointer gets a deleter that does nothing. It is
    // declared before the view and therefore outlives it.
    Settings view(std::shared_ptr<FakeThemeApplicator>(&themes, [](auto*) {}), screen);
    ASSERT_NE(view.Item(), nullptr);
    QuickWindow window(960, 640);
    view.Item()->setParentItem(window.Root());
    view.Item()->setSize(QSizeF(960, 640));
    QuickWindow::ProcessEvents();

    const auto help = Page(*screen);
    ASSERT_NE(help, nullptr);
    // Waits for the first activation before going on, so that the count of 2 further down can only
    // come from the second visit.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return help->Activations == 1; }, 10000));
    help->Edit = QStringLiteral("kept");
    auto* region = view.ViewRegion();
    ASSERT_NE(region, nullptr);
    // Scrolls away from the top, as an offset that was 0 all along would make the check at the end
    // meaningless.
    QQmlProperty::write(region, QStringLiteral("contentY"), 120);

    screen->ActivateSection(SectionType::Misc);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Page(*screen) && Page(*screen)->Activations == 1; }, 10000));
    EXPECT_EQ(screen->SelectedSetting()->SettingType(), SectionType::Misc);
    // The region is the same object for each page. Scrolled again under Misc, it would still stand
    // at 80 on the return to Help if showing a page did not reset it.
    QQmlProperty::write(region, QStringLiteral("contentY"), 80);

    // Entry 6 of the menu is Help. This return goes by index, where the way out went by section,
    // so both routes are covered.
    screen->SetSelectedIndex(static_cast<int>(screen->SettingsMenu().IndexOf(screen->SettingsMenu()[6])));
    ASSERT_EQ(screen->SelectedSetting()->SettingType(), SectionType::Help);
    EXPECT_EQ(Page(*screen), help);
    EXPECT_EQ(help->Edit, QStringLiteral("kept"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return help->Activations == 2; }, 10000));
    EXPECT_TRUE(help->IsActive());
    EXPECT_EQ(QQmlProperty::read(region, QStringLiteral("contentY")).toDouble(), 0.0);
    EXPECT_EQ(made.value(static_cast<int>(SectionType::Help)), 1);
    // Help, Misc and Help again make three views, although Help's view model was made once. State
    // that must last therefore belongs in the page's view model and not in its view.
    EXPECT_EQ(view.PagesShown(), 3) << "a new view for each visit";
    // The view registers with the theme applicator once, not again for each page it shows.
    EXPECT_EQ(themes.Registered.size(), 1);
}

TEST_F(SettingsScreenTest, EachCompletedThemeChangeRaisesOneNotice)
{
    auto themes = std::make_shared<FakeThemeApplicator>();
    Settings view(themes, Make());
    int notices = 0;
    auto counting = view.NotifyThemeChanged.Subscribe([&] { ++notices; });
    // Raised directly on the fake, so no real theme change is needed. Two raises must give two
    // notices, neither merged nor doubled.
    themes->ThemeChangeCompleted.Raise(themes.get(), {});
    themes->ThemeChangeCompleted.Raise(themes.get(), {});
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(view.RequestedTheme(), Services::Modal::ElementTheme::Light);
}

TEST_F(SettingsScreenTest, ASectionWithoutItsPageShowsItsTitleOnAnEmptyPage)
{
    auto themes = std::make_shared<FakeThemeApplicator>();
    // Touch has no factory in this fixture, which is what leads to the empty page.
    const auto screen = Make(SectionType::Touch);
    const auto empty = std::dynamic_pointer_cast<Parts::Settings::SettingsEmptyPageViewModel>(screen->SelectedPart().Value());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Title(), QStringLiteral("Touch"));
    // The empty page carries the id of the section it stands for and not one common id.
    EXPECT_EQ(empty->Id(), static_cast<int>(ViewType::Touch));
    // Layout has no factory either, so a second empty page is made in between. It must not take
    // the place of the one kept for Touch.
    screen->ActivateSection(SectionType::Layout);
    screen->ActivateSection(SectionType::Touch);
    EXPECT_EQ(screen->SelectedPart().Value(), empty) << "made once, kept";

    Settings view(themes, screen);
    QuickWindow window(960, 640);
    view.Item()->setParentItem(window.Root());
    view.Item()->setSize(QSizeF(960, 640));
    QuickWindow::ProcessEvents();
    // Searches depth first and stops at the first match. It follows childItems() because an item's
    // visual children need not be its QObject children.
    const std::function<QQuickItem*(QQuickItem*)> find = [&find](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == u"SettingsEmptyPageTitle")
            return item;
        for (auto* child : item->childItems()) {
            if (auto* found = find(child))
                return found;
        }
        return nullptr;
    };
    auto* title = find(view.Item());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Touch"));
    // The picture is first written to the temporary folder, which goes away with the test.
    // KeepArtifact is then handed the folder in which to keep it.
    const QString shot = root.filePath(QStringLiteral("settings-screen.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(::Kestrova::Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                  QStringLiteral("settings-screen.png")));
}

TEST_F(SettingsScreenTest, TheDebugActionRunsOnlyForTheExactAccessCode)
{
    // The first name must equal the code as a whole and in case: all lower case, one letter short,
    // one letter more and an empty name each return false.
    const struct
    {
        QString FirstName;
        bool Runs;
    } cases[] = {
        {QStringLiteral("KWMarbleFinch"), true},
        {QStringLiteral("kwmarblefinch"), false},
        {QStringLiteral("KWMarbleFinc"), false},
        {QStringLiteral("KWMarbleFinchX"), false},
        {QString(), false},
    };
    // Made before either setting is written, so the results below depend on the screen reading the
    // settings at each call and not at construction.
    const auto screen = Make();
    int trims = 0;
    // Replaces the real action with a counter, which lets the test check the effect apart from the
    // returned value.
    screen->SetTrimCaches([&] { ++trims; });
    // No code is built in: without one set, no name runs it.
    settings->Set(AppData::Settings::Keys::UserFirstName, QStringLiteral("KWMarbleFinch"));
    EXPECT_FALSE(screen->OnDebugGarbageCollect());
    EXPECT_EQ(trims, 0);
    settings->Set(AppData::Settings::Keys::DebugAccessCode, QStringLiteral("KWMarbleFinch"));
    for (const auto& c : cases) {
        settings->Set(AppData::Settings::Keys::UserFirstName, c.FirstName);
        // The counter runs on through the loop, so each case looks at its own difference: 1 when
        // the action ran, 0 when it did not.
        const int before = trims;
        EXPECT_EQ(screen->OnDebugGarbageCollect(), c.Runs) << c.FirstName.toStdString();
        EXPECT_EQ(trims - before, c.Runs ? 1 : 0) << c.FirstName.toStdString();
    }
    // The code lives in a setting: another code, another match.
    settings->Set(AppData::Settings::Keys::DebugAccessCode, QStringLiteral("Other"));
    settings->Set(AppData::Settings::Keys::UserFirstName, QStringLiteral("KWMarbleFinch"));
    // The name that matched a moment ago fails once the stored code is "Other".
    EXPECT_FALSE(screen->OnDebugGarbageCollect());
}

TEST_F(SettingsScreenTest, MissingCollaboratorsAndUnknownSectionsAreRefused)
{
    // Runs the call and returns the parameter name the exception carries. If nothing is thrown the
    // name is empty, which fails the comparison as well. Catching the base class covers both
    // missing and out-of-range arguments.
    const auto named = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // Each call spoils one argument and leaves the others valid, so the reported name can only
    // belong to that one. Renaming a constructor parameter means changing the name expected here.
    EXPECT_EQ(named([&] { SettingsViewModel(nullptr, osInfo, settings, factories, SectionType::About); }),
              QStringLiteral("modalService"));
    EXPECT_EQ(named([&] { SettingsViewModel(modals, nullptr, settings, factories, SectionType::About); }),
              QStringLiteral("osInfo"));
    EXPECT_EQ(named([&] { SettingsViewModel(modals, osInfo, nullptr, factories, SectionType::About); }),
              QStringLiteral("appSettings"));
    EXPECT_EQ(named([&] { SettingsViewModel(modals, osInfo, settings, nullptr, SectionType::About); }),
              QStringLiteral("sectionFactories"));
    // The cast produces a section value the view model does not accept. The constructor refuses
    // it, and ActivateSection does the same with -1 on a finished screen.
    EXPECT_EQ(named([&] { SettingsViewModel(modals, osInfo, settings, factories, static_cast<SectionType>(9)); }),
              QStringLiteral("section"));
    const auto screen = Make();
    EXPECT_EQ(named([&] { screen->ActivateSection(static_cast<SectionType>(-1)); }), QStringLiteral("section"));
    EXPECT_EQ(named([&] { Settings(nullptr, screen); }), QStringLiteral("themeApplicator"));
}

TEST_F(SettingsScreenTest, StartingADocumentFromATemplateOpensTheBlankDocumentDialog)
{
    const auto screen = Make();
    // The task is held in a local and polled, because the test body is not a coroutine and cannot
    // await it.
    auto starting = screen->DoStartBlankDocumentWithTemplate(nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return starting.IsCompleted(); }, 10000));
    // Comparing the whole list checks two things: the dialog was shown exactly once, and it was
    // shown with true.
    EXPECT_EQ(modals->BlankDocumentShown, QList<bool>{true});
}

} // namespace

} // namespace settings_screen_test
} // namespace Kestrova::Views::Screens
