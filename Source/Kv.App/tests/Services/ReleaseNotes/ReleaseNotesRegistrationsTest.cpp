/*
 * Builds an application container with the release notes services registered and checks what it
 * hands out: one service for the process, and one What's New service for each window scope. The
 * fixture registers the operating system information first and the release notes services after
 * it, and the tests then resolve from that container. The service takes its address from the
 * settings when it is first resolved, so the address has to be written before that.
 */
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesRegistrations.h"

#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "KvTesting/FixedOperatingSystemInfo.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace Kestrova::Services::ReleaseNotes {
namespace release_notes_registrations_test {

namespace {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

class ReleaseNotesRegistrationsTest : public ::testing::Test
{
protected:
    // In test mode QStandardPaths answers with separate test folders, so paths asked of it during
    // this suite are not the user's own.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    ReleaseNotesRegistrationsTest()
    {
        // Start-up registers the device it found.
        App.Container()->RegisterInstance<IOperatingSystemInfo>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
        RegisterReleaseNotesServices(*App.Container());
    }

    AppLaunch::AppContainer App;
};

TEST_F(ReleaseNotesRegistrationsTest, OneServiceForTheProcessAtTheConfiguredAddress)
{
    const auto settings = App.Container()->Resolve<AppData::Settings::AppSettings>();
    const QString before = settings->Get(ReleaseNotesServiceAddress);
    // The blanks around the address are deliberate: the expected BaseUri has none, and the path of
    // the release request is added after "/tenant".
    settings->Set(ReleaseNotesServiceAddress, QStringLiteral(" https://notes.example.org/tenant "));

    const auto notes = App.Container()->Resolve<IReleaseNotesService>();
    // Restored before the checks, so a failed ASSERT cannot leave the changed address behind. The
    // service already made keeps the address it started with.
    settings->Set(ReleaseNotesServiceAddress, before);

    EXPECT_EQ(App.Container()->Resolve<IReleaseNotesService>(), notes);
    const auto service = std::dynamic_pointer_cast<ReleaseNotesService>(notes);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->BaseUri(), QUrl(QStringLiteral("https://notes.example.org/tenant/api/v1.1/release/latest.json")));
    EXPECT_EQ(App.Container()->Resolve<Cloud::Services::IWebService>(),
              App.Container()->Resolve<Cloud::Services::IWebService>());
}

TEST_F(ReleaseNotesRegistrationsTest, EachWindowHasItsOwnWhatsNew)
{
    const auto first = App.Container()->OpenScope(ContainerScope::Window);
    const auto second = App.Container()->OpenScope(ContainerScope::Window);

    const auto whatsNew = first->Resolve<IWhatsNewService>();
    ASSERT_TRUE(whatsNew);
    EXPECT_EQ(first->Resolve<IWhatsNewService>(), whatsNew);
    // A scope gives the same object each time it is asked, while another window's scope makes its
    // own.
    EXPECT_NE(second->Resolve<IWhatsNewService>(), whatsNew);
}

} // namespace

} // namespace release_notes_registrations_test
} // namespace Kestrova::Services::ReleaseNotes
