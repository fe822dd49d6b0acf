#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MacOSViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPage.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/ProjectsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/StudentsViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace marketing_view_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Shared::Types::Async::SharedTask;
using namespace Views::Dashboard::v2::Marketing;

// Keeps the addresses as text instead of opening them, whichever overload is called.
class Launches final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString url) override
    {
        Launched.append(url);
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        Launched.append(uri.toString());
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }
    QStringList Launched;
};

// Searches depth first below the given item, which itself is never a match, and returns null when
// there is none. Hidden items are found too; the checks that a panel is invisible depend on that.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

// The real application model over temporary settings: the channel is the
// build's (not Enterprise), the industry is the test's.
TEST(MarketingViewTest, TheChosenPanelAloneShowsAndItsButtonOpensItsPageAndNoneOffersTheOtherSystemsDownload)
{
    // A null Shown marks a case in which no panel may appear; Button and Page are then not read.
    const struct
    {
        const char* Industry;
        const char* Shown;
        const char* Button;
        const char* Page;
    } cases[] = {
        {"Construction", "ProjectsView", "ProjectsViewButton", "https://maker.invalid/solutions/contact"},
        {"Finance", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Industry);
        // A new folder for each case, so no setting carries over from the one before.
        QTemporaryDir folder;
        auto settings = std::make_shared<AppData::Settings::AppSettings>(folder.filePath(QStringLiteral("local.json")),
                                                                         folder.filePath(QStringLiteral("roaming.json")));
        settings->Set(AppData::Settings::Keys::UserIndustry, QString::fromLatin1(c.Industry));
        // No slash at the end here, and the expected page is still joined with exactly one.
        settings->Set(MakerPage::SiteAddress, QStringLiteral("https://maker.invalid"));
        auto app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(), settings,
                                                          std::make_shared<AppData::AppModelFeatureFlags>(settings));
        auto launches = std::make_shared<Launches>();
        auto vm = std::make_shared<MarketingViewModel>(app, std::make_shared<Testing::CloudStateStub>(),
                                                       std::make_shared<StudentsViewModel>(launches, settings),
                                                       std::make_shared<ProjectsViewModel>(launches, settings),
                                                       std::make_shared<MacOSViewModel>(launches, settings));
        QuickWindow window{320, 260};
        QStringList warnings;
        // Connected before the view is created, so that warnings raised while the QML loads are
        // collected too.
        QObject::connect(&window.Engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
            for (const auto& e : errors)
                warnings << e.toString();
        });
        // The path has to match the resource letter for letter, including the spelling of its
        // folder.
        auto* view = Views::CreatePlacedFace(window.Engine,
                                             QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Marketting/MarketingView.qml")),
                                             QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(vm),
                                             window.Root(), QStringLiteral("promotion card"));
        // Only the width is given; the height is left to the content, which the check for zero
        // below relies on.
        view->setWidth(300);
        if (!c.Shown) {
            // Grabbing the window renders a frame, so pending layout is done before visibility and
            // height are read.
            window.Window->grabWindow();
            for (const char* panel : {"MacOSView", "ProjectsView", "StudentsView"})
                EXPECT_FALSE(Find(view, QString::fromLatin1(panel))->isVisible()) << panel;
            EXPECT_EQ(view->implicitHeight(), 0);
            delete view;
            continue;
        }
        // Each poll renders a frame, so the scene moves on while the test waits for the panel.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            window.Window->grabWindow();
            auto* shown = Find(view, QString::fromLatin1(c.Shown));
            return shown && shown->isVisible();
        }, 15000));
        // Checks the panels one by one: visible if it is the expected one, hidden otherwise.
        for (const char* panel : {"MacOSView", "ProjectsView", "StudentsView"})
            EXPECT_EQ(Find(view, QString::fromLatin1(panel))->isVisible(), QLatin1String(panel) == QLatin1String(c.Shown)) << panel;
        auto* button = Find(view, QString::fromLatin1(c.Button));
        ASSERT_NE(button, nullptr);
        // The click takes window coordinates, so the button's centre is mapped from its own
        // coordinates first.
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre);
        // The launch needn't have happened when the click returns, so it is waited for. The whole
        // list is then compared, which also rules out a second launch.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !launches->Launched.isEmpty(); }, 15000));
        EXPECT_EQ(launches->Launched, QStringList{QString::fromLatin1(c.Page)});
        // Deleted before the warnings are read, so that those raised while the view is torn down
        // count as well.
        delete view;
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace marketing_view_test
