/*
 * Checks that asking the service to show the notes marks them seen only if a screen really opens.
 * The fixture builds the settings, the model and the canvas settings over one shared settings
 * object, so a count set through the model can be read back from the settings. Each test then
 * makes its own service with a screen that either opens or refuses, and compares the pending
 * count, the last seen date and the use count. The last test covers null constructor arguments.
 */
#include "Kv.App/Services/WhatsNew/WhatsNewService.h"
#include "Services/WhatsNew/NullWhatsNewScreen.h"

#include "Kv.App/Services/Settings/AppCanvasSettings.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace Kestrova::Services::WhatsNew {
namespace whats_new_service_test {

namespace {

namespace Keys = AppData::Settings::Keys;

// Stands for a screen that opened: the true result lets the service clear the pending notes, while
// NullWhatsNewScreen's false leaves them.
struct CountingScreen final : IWhatsNewScreen
{
    bool ShowWhatsNewScreen() override
    {
        ++Shown;
        return true;
    }
    int Shown = 0;
};

class WhatsNewServiceTest : public ::testing::Test
{
protected:
    int UseCount() { return Settings->GetUseCountByName(QStringLiteral("WhatsNew")); }

    QTemporaryDir _root;
    // Must stay below _root, because members are initialised in declaration order and both file
    // paths come from that directory.
    std::shared_ptr<AppData::Settings::AppSettings> Settings = std::make_shared<AppData::Settings::AppSettings>(
        _root.filePath(QStringLiteral("local.json")), _root.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<AppData::AppModelApp> Model = std::make_shared<AppData::AppModelApp>(
        std::make_shared<AppData::Configuration::AppConfiguration>(), Settings,
        std::make_shared<AppData::AppModelFeatureFlags>(Settings));
    std::shared_ptr<Settings::AppCanvasSettings> Canvas = std::make_shared<Settings::AppCanvasSettings>(Settings);
    const QDateTime LongAgo = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 0);
};

TEST_F(WhatsNewServiceTest, ShowingTheNotesMarksThemSeen)
{
    auto screen = std::make_shared<CountingScreen>();
    WhatsNewService service(screen, Settings, Model, Canvas);
    Model->SetNumberOfAvailableReleaseNotes(1);
    Settings->SetLatestSeenReleaseNoteDate(LongAgo);
    // The second of slack keeps the later comparison true even if the date comes back without its
    // milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    service.ShowWhatsNew();

    EXPECT_EQ(screen->Shown, 1);
    EXPECT_EQ(Model->NumberOfAvailableReleaseNotes(), 0);
    EXPECT_EQ(Settings->Get(Keys::NumberOfAvailableReleaseNotes), 0);
    EXPECT_GE(Settings->LatestSeenReleaseNoteDate(), before);
    EXPECT_EQ(UseCount(), 1);
}

TEST_F(WhatsNewServiceTest, WithoutAScreenTheNotesStayPending)
{
    WhatsNewService service(std::make_shared<NullWhatsNewScreen>(), Settings, Model, Canvas);
    Model->SetNumberOfAvailableReleaseNotes(1);
    Settings->SetLatestSeenReleaseNoteDate(LongAgo);

    service.ShowWhatsNew();

    // The 1 was set on the model, not here, so this also relies on the model writing its count
    // through.
    EXPECT_EQ(Settings->Get(Keys::NumberOfAvailableReleaseNotes), 1);
    EXPECT_EQ(Settings->LatestSeenReleaseNoteDate(), LongAgo);
    EXPECT_EQ(UseCount(), 0);
}

TEST_F(WhatsNewServiceTest, RefusesMissingDependencies)
{
    using Shared::Diagnostics::ArgumentNullException;
    const auto screen = std::make_shared<NullWhatsNewScreen>();
    // Each call passes one null among three valid arguments, so a throw can be traced to that
    // argument.
    EXPECT_THROW(WhatsNewService(nullptr, Settings, Model, Canvas), ArgumentNullException);
    EXPECT_THROW(WhatsNewService(screen, nullptr, Model, Canvas), ArgumentNullException);
    EXPECT_THROW(WhatsNewService(screen, Settings, nullptr, Canvas), ArgumentNullException);
    EXPECT_THROW(WhatsNewService(screen, Settings, Model, nullptr), ArgumentNullException);
}

} // namespace

} // namespace whats_new_service_test
} // namespace Kestrova::Services::WhatsNew
