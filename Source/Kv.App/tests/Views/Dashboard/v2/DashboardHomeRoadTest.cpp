// The whole application over a data root holding three recent PDFs:
// started without a file it opens on the home screen with the three files
// and their thumbnails; typing filters them; a second tap opens one in a tab.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

namespace Kestrova::App::whole_app_road {
namespace dashboard_home_road_test {

namespace {

const QStringList Names{QStringLiteral("Alpha notes.pdf"), QStringLiteral("Beta report.pdf"), QStringLiteral("Gamma plan.pdf")};

class DashboardHomeRoadTest : public WholeAppRoad
{
protected:
    QString PathOf(const QString& name) const { return root.filePath(name); }

    // A first run leaves the three files in the recent list, as opening
    // them would; no tab stays open.
    void Seed()
    {
        for (const auto& name : Names)
            Write(PathOf(name), kit_test::text_pdf(1));
        ASSERT_NO_FATAL_FAILURE(Start({}));
        auto files = app->MainWindowScope()->Resolve<Services::IFileSystemService>();
        auto recent = app->MainWindowScope()->Resolve<Services::IRecentFilesService>();
        WaitFor(recent->Clear());
        // The read-me of this version is known: no later start adds it.
        auto settings = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>();
        settings->Set(AppData::Settings::Keys::LatestReadmeVersion,
                      app->MainWindowScope()->Resolve<Services::IPackageService>()->LatestReadmeVersion());
        // The list is written a moment after its last change.
        bool saved = false;
        auto connection = recent->SaveCompleted.Subscribe([&saved] { saved = true; });
        for (const auto& name : Names) {
            auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(PathOf(name),
                                                                                Shared::Services::Storage::StorageType::External);
            const QString token = WaitFor(files->AddFutureAccess(file));
            saved = false;
            WaitFor(recent->AddOrMove(token));
        }
        ASSERT_TRUE(QuickWindow::WaitUntil([&saved] { return saved; }, 15000));
        connection.Disconnect();
        Stop();
    }

    QQuickItem* Home() const { return Shown(Content(), QStringLiteral("DashboardView")); }

    QList<QQuickItem*> Tiles() const
    {
        QList<QQuickItem*> tiles;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item || !item->isVisible())
                return;
            if (item->objectName() == u"DashboardGridTile")
                tiles.append(item);
            for (auto* child : item->childItems())
                walk(child);
        };
        walk(Home());
        return tiles;
    }
    QStringList TileNames() const
    {
        QStringList names;
        for (auto* tile : Tiles())
            names.append(FindItem(tile, QStringLiteral("FileName"))->property("text").toString());
        names.sort();
        return names;
    }
    bool AllThumbnailsShow() const
    {
        const auto tiles = Tiles();
        return std::all_of(tiles.begin(), tiles.end(), [](QQuickItem* tile) {
            auto* thumbnail = FindItem(tile, QStringLiteral("Thumbnail"));
            return thumbnail && thumbnail->property("hasImage").toBool();
        });
    }
    QQuickItem* TileNamed(const QString& name) const
    {
        for (auto* tile : Tiles())
            if (FindItem(tile, QStringLiteral("FileName"))->property("text").toString() == name)
                return tile;
        return nullptr;
    }
};

TEST_F(DashboardHomeRoadTest, StartedWithoutAFileTheHomeScreenShowsTheRecentFilesFiltersAndOpensOne)
{
    ASSERT_NO_FATAL_FAILURE(Seed());
    ASSERT_NO_FATAL_FAILURE(Start({}));
    auto workspace = app->MainWindowScope()->Resolve<Services::IWorkspaceService>();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDashboardActive() && Home() != nullptr; }, 15000))
        << "the home screen is the first view";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        app->MainWindow()->grabWindow();
        return TileNames() == Names && AllThumbnailsShow();
    }, 20000)) << TileNames().join(u',').toStdString();
    Shot(QStringLiteral("dashboard-home.png"));
    // Each thumbnail stands on its shadow: darker just below it than the
    // card away from it.
    const QImage shown = app->MainWindow()->grabWindow();
    const auto grey = [&](QQuickItem* item, QPointF at) { return qGray(shown.pixel(item->mapToScene(at).toPoint())); };
    for (auto* tile : Tiles()) {
        auto* thumbnail = FindItem(tile, QStringLiteral("Thumbnail"));
        auto* card = FindItem(tile, QStringLiteral("TileCard"));
        EXPECT_LT(grey(thumbnail, {thumbnail->width() / 2, thumbnail->height() + 3}), grey(card, {card->width() - 8, 16}) - 4);
    }

    // Typing filters the tiles.
    Click(FindItem(Home(), QStringLiteral("SearchBox")));
    Type(QStringLiteral("Beta"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        app->MainWindow()->grabWindow();
        return TileNames() == QStringList{QStringLiteral("Beta report.pdf")};
    }, 15000)) << TileNames().join(u',').toStdString();

    // The first tap selects, the second opens it in a tab.
    Click(TileNamed(QStringLiteral("Beta report.pdf")));
    ASSERT_FALSE(Workspace().IsDocumentReady());
    Click(TileNamed(QStringLiteral("Beta report.pdf")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().IsDocumentReady() && !workspace->IsDashboardActive(); },
                                       20000));
    const auto tabs = app->MainWindowScope()->Resolve<Services::IDocumentHostService>()->GetLoadedDocuments();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_TRUE(tabs.front()->DisplayName().startsWith(QStringLiteral("Beta report"))) << tabs.front()->DisplayName().toStdString();
}

} // namespace

} // namespace dashboard_home_road_test
} // namespace Kestrova::App::whole_app_road
