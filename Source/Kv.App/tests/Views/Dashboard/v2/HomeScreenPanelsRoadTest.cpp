// The whole application started without a file on an empty data root: the
// home screen's filter chips show the panel of a tag no file carries, its
// buttons do what they say, and the promotion card beside the list is the
// one the user's industry, as the settings keep it, calls for.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/Artifacts.h"

namespace Kestrova::App::whole_app_road {
namespace home_screen_panels_road_test {

namespace {

// A built-in chip's name, as the home screen shows it.
QString ChipName(const char* key)
{
    return Shared::Services::Localization::Localizer::Localize(QString::fromLatin1(key));
}

class HomeScreenPanelsRoadTest : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        ASSERT_NO_FATAL_FAILURE(WholeAppRoad::SetUp());
    }

    // A first run that leaves the settings as the user left them and no
    // recent file; the read-me of this version is known so no later start
    // adds it.
    void SeedSettings(const QString& industry)
    {
        ASSERT_NO_FATAL_FAILURE(Start({}));
        WaitFor(app->MainWindowScope()->Resolve<Services::IRecentFilesService>()->Clear());
        auto settings = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>();
        settings->Set(AppData::Settings::Keys::LatestReadmeVersion,
                      app->MainWindowScope()->Resolve<Services::IPackageService>()->LatestReadmeVersion());
        if (!industry.isEmpty())
            settings->Set(AppData::Settings::Keys::UserIndustry, industry);
        Stop();
    }

    // Starts on the home screen, wide enough for the right-hand column.
    void StartHome()
    {
        ASSERT_NO_FATAL_FAILURE(Start({}));
        app->MainWindow()->resize(1500, 900);
        auto workspace = app->MainWindowScope()->Resolve<Services::IWorkspaceService>();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDashboardActive() && Home() != nullptr; }, 15000))
            << "the home screen is the first view";
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Home(), QStringLiteral("RefreshContainer")) != nullptr; }, 20000))
            << "the first load has finished";
    }

    QQuickItem* Home() const { return Shown(Content(), QStringLiteral("DashboardView")); }
    // Taps the built-in chip of that name. The strip lays its chips out
    // when the window draws: a frame first, so the tap meets the chip.
    void TapChip(const QString& name) const
    {
        app->MainWindow()->grabWindow();
        ASSERT_NO_FATAL_FAILURE(
            Click(Shown(Shown(Home(), QStringLiteral("DefaultTagsHeader")), QStringLiteral("TagChip_") + name)))
            << name.toStdString();
    }
    QQuickItem* Promotion() const { return Shown(Shown(Home(), QStringLiteral("RightHandPanel")), QStringLiteral("MarketingView")); }
    QStringList PromotionPanels() const
    {
        QStringList panels;
        for (const char* name : {"MacOSView", "ProjectsView", "StudentsView"})
            if (Shown(Promotion(), QString::fromLatin1(name)))
                panels << QString::fromLatin1(name);
        return panels;
    }
    QQuickItem* EmptyTag() const { return Shown(Home(), QStringLiteral("DashboardNoFileMatchTagView")); }
    // The built-in panels of the empty-tag view that show.
    QStringList PanelsShown() const
    {
        QStringList shown;
        for (const char* name : {"DevicePanel", "CloudPanel", "SharedByMePanel", "SharedWithMePanel"})
            if (Shown(EmptyTag(), QString::fromLatin1(name)))
                shown << QString::fromLatin1(name);
        return shown;
    }
    // The new blank document dialog, while the modal frame shows it.
    QQuickItem* BlankDocumentDialog() const
    {
        const auto& modal = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView();
        const auto frame = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(modal);
        const auto shown = frame ? std::dynamic_pointer_cast<Views::Dashboard::v2::BlankDocument::BlankDocumentView>(
                                       frame->ViewModel()->ActiveControl())
                                 : nullptr;
        return shown && shown->Item() && shown->Item()->isVisible() ? shown->Item() : nullptr;
    }
    void Keep(const QString& name) const
    {
        QuickWindow::ProcessEvents();
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString taken = folder.filePath(name);
        ASSERT_TRUE(app->MainWindow()->grabWindow().save(taken));
        EXPECT_TRUE(::Kestrova::Testing::KeepArtifact(taken, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }
};

TEST_F(HomeScreenPanelsRoadTest, AChipOfATagNoFileCarriesShowsItsOwnPanelAndItsButtonsWork)
{
    ASSERT_NO_FATAL_FAILURE(SeedSettings({}));
    ASSERT_NO_FATAL_FAILURE(StartHome());
    EXPECT_EQ(PanelsShown(), QStringList()) << "All has no panel";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Promotion() != nullptr; }, 15000));
    EXPECT_EQ(PromotionPanels(), QStringList()) << "no industry: no promotion, and never the other system's download";
    EXPECT_EQ(app->MainWindowScope()->Resolve<AppData::IAppModelApp>()->MarketingScreen(),
              Enumerations::MarketingScreen::None);

    // Each built-in chip with no file shows its own panel, and only that.
    const std::pair<const char*, const char*> cases[] = {
        {"_TagDevice", "DevicePanel"},
        {"_TagCloud", "CloudPanel"},
        {"_TagShareByMe", "SharedByMePanel"},
        {"_TagShareWithMe", "SharedWithMePanel"},
    };
    for (const auto& [key, panel] : cases) {
        const QString chip = ChipName(key);
        ASSERT_NO_FATAL_FAILURE(TapChip(chip));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return PanelsShown() == QStringList{QString::fromLatin1(panel)}; }, 15000))
            << chip.toStdString() << ": " << PanelsShown().join(u',').toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(TapChip(ChipName("_TagCloud")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return PanelsShown() == QStringList{QStringLiteral("CloudPanel")}; }, 15000));
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("home-road-empty-cloud-tag.png")));

    // Back on All: no panel.
    ASSERT_NO_FATAL_FAILURE(TapChip(ChipName("_TagAll")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return PanelsShown().isEmpty(); }, 15000));

    // The device panel's new document opens the new-document dialog.
    ASSERT_NO_FATAL_FAILURE(TapChip(ChipName("_TagDevice")));
    QQuickItem* create = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (create = Shown(Shown(EmptyTag(), QStringLiteral("DevicePanel")), QStringLiteral("NewBlankDocumentButton"))); },
        15000));
    ASSERT_NO_FATAL_FAILURE(Click(create));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return BlankDocumentDialog() != nullptr; }, 15000))
        << "the new document dialog opens over the home screen";
}

// One start per data root: the store of a stopped app lives on and could
// write its older values over the next seed.
TEST_F(HomeScreenPanelsRoadTest, TheIndustryKeptInTheSettingsChoosesThePromotionBesideTheList)
{
    ASSERT_NO_FATAL_FAILURE(SeedSettings(QStringLiteral("Architecture")));
    ASSERT_NO_FATAL_FAILURE(StartHome());
    QQuickItem* card = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (card = Promotion()) != nullptr; }, 15000))
        << "nothing is selected: the promotion is in the right-hand column";
    EXPECT_EQ(PromotionPanels(), QStringList{QStringLiteral("ProjectsView")});
    EXPECT_EQ(app->MainWindowScope()->Resolve<AppData::IAppModelApp>()->MarketingScreen(),
              Enumerations::MarketingScreen::Halvenor);
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("home-road-promotion.png")));
}

} // namespace

} // namespace home_screen_panels_road_test
} // namespace Kestrova::App::whole_app_road
