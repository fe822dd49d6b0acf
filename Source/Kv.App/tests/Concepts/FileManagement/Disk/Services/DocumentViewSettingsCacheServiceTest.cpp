#include "Services/FileRoadFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Services::FileRoad {
namespace document_view_settings_cache_service_test {

namespace {

using FileManagement::DocumentViewSettingsCacheService;
using FileManagement::DocumentViewSettingsDto;

class DocumentViewSettingsCacheServiceTest : public FileRoadFixture
{
public:
    // A short throttle keeps the tests quick; the rule is the same.
    std::shared_ptr<DocumentViewSettingsCacheService> service =
        std::make_shared<DocumentViewSettingsCacheService>(std::chrono::milliseconds(50));
    AppData::UI::DocumentHostDisplay display;
    int saves = 0;
    int currentPage = 7;

    void Register()
    {
        service->RegisterHandlers(
            &display, this, [this](const DocumentViewSettingsDto& settings) { currentPage = settings.CurrentPage; },
            [this](DocumentViewSettingsDto& settings) {
                ++saves;
                settings.CurrentPage = currentPage;
            });
    }

    QString SettingsPath(const Host& host) const
    {
        return host.Doc()->Scratch()->Directory()->Path() + "/ViewSettings.json";
    }
};

TEST_F(DocumentViewSettingsCacheServiceTest, ASavedStateIsLoadedBackForTheShownDocument)
{
    auto host = Open(QStringLiteral("Report"), false);
    display.SetDocumentHost(host);
    Register();
    WaitFor(service->Save(&display, host, true));
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(QFile::exists(SettingsPath(*host)));

    currentPage = 1;
    int postLoads = 0;
    service->RegisterHandlers(&display, &postLoads, [](const DocumentViewSettingsDto&) {},
                              [](DocumentViewSettingsDto&) {}, [&postLoads] { ++postLoads; });
    EXPECT_TRUE(WaitFor(service->Load(&display, host)));
    EXPECT_EQ(currentPage, 7);
    EXPECT_EQ(postLoads, 1);

    // A host the display no longer shows is neither asked nor written.
    auto other = Open(QStringLiteral("Other"), false);
    WaitFor(service->Save(&display, other, true));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(QFile::exists(SettingsPath(*other)));
    EXPECT_FALSE(WaitFor(service->Load(&display, other)));
}

TEST_F(DocumentViewSettingsCacheServiceTest, QuickSavesOfOneDocumentWriteOnceButOfTwoDocumentsBoth)
{
    auto a = Open(QStringLiteral("A"), false);
    auto b = Open(QStringLiteral("B"), false);
    AppData::UI::DocumentHostDisplay second;
    display.SetDocumentHost(a);
    second.SetDocumentHost(b);
    Register();
    int secondSaves = 0;
    service->RegisterHandlers(&second, this, [](const DocumentViewSettingsDto&) {},
                              [&secondSaves](DocumentViewSettingsDto&) { ++secondSaves; });

    auto first = service->Save(&display, a, false);
    auto again = service->Save(&display, a, false);
    auto other = service->Save(&second, b, false);
    WaitFor(std::move(first));
    WaitFor(std::move(again));
    WaitFor(std::move(other));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(secondSaves, 1);
}

TEST_F(DocumentViewSettingsCacheServiceTest, RegistrationsAreCountedOncePerOwnerAndTheLastOneLeavesTheScope)
{
    auto host = Open(QStringLiteral("Report"), false);
    display.SetDocumentHost(host);
    Register();
    Register();
    WaitFor(service->Save(&display, host, true));
    EXPECT_EQ(saves, 1);

    service->UnregisterHandlers(&display, this);
    EXPECT_THROW(WaitFor(service->Save(&display, host, true)), Shared::Diagnostics::InvalidOperationException);
    EXPECT_THROW(service->RegisterHandlers(&display, this, {}, [](DocumentViewSettingsDto&) {}),
                 Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DocumentViewSettingsCacheServiceTest, AnUnreadableFileLoadsNothing)
{
    auto host = Open(QStringLiteral("Report"), false);
    display.SetDocumentHost(host);
    Register();
    Put(SettingsPath(*host), "{ not json");
    EXPECT_FALSE(WaitFor(service->Load(&display, host)));
    EXPECT_EQ(currentPage, 7);
}

} // namespace

} // namespace document_view_settings_cache_service_test
} // namespace Kestrova::Services::FileRoad
