// The settings store as the application's container gives it: one object
// under every interface it answers to, so a reset made through any of them
// is what every reader sees.
#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/AppLaunch/ApplicationSettings.h"

#include "Kv.App/Services/Contracts/IAppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Services::AppLaunch {
namespace app_settings_resolution_test {

namespace {

using Shared::Services::DependencyInjection::Container;

// Turns on the test mode of QStandardPaths for the whole suite, so standard locations asked for
// while a container is built or used point to test directories and not to the user's own. The
// switch is process-wide, hence the tear-down turns it off again for suites that run later in the
// same binary.
class AppSettingsResolutionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
};

struct Resolution
{
    const char* Service;
    // A std::function, so that one table can hold both instances of the Resolves template and a
    // lambda with its own way of getting the object.
    std::function<bool(Container&, const std::shared_ptr<ApplicationSettings>&)> IsTheStore;
};

// Whether the object behind the interface is the store: each interface
// pointer is compared with the store's own base of that type.
template <typename T>
bool Resolves(Container& container, const std::shared_ptr<ApplicationSettings>& store)
{
    // The cast matters because an object with several bases may have a different address for each
    // of them. Both sides are therefore T pointers before they are compared.
    return container.Resolve<T>().get() == static_cast<T*>(store.get());
}

TEST_F(AppSettingsResolutionTest, EveryInterfaceOfTheStoreResolvesToTheOneInstance)
{
    const AppContainer app;
    auto& container = *app.Container();
    const auto store = container.Resolve<ApplicationSettings>();
    ASSERT_NE(store, nullptr);
    using CanvasSettings = Shared::Canvas::Model::Services::Settings::ICanvasSettings;
    const Resolution resolutions[] = {
        {"the store", &Resolves<AppData::Settings::AppSettings>},
        {"IAppSettings", &Resolves<IAppSettings>},
        {"ICanvasSettings", &Resolves<CanvasSettings>},
        {"the start-up factory",
         [](Container& c, const std::shared_ptr<ApplicationSettings>& s) {
             // The factory is called with two fresh maps and must still hand back the store that
             // was resolved above, not a second one built around those maps.
             return c.ResolveFactory<IAppSettings, std::shared_ptr<QVariantMap>, std::shared_ptr<QVariantMap>>()(
                        std::make_shared<QVariantMap>(), std::make_shared<QVariantMap>())
                        .get() == static_cast<IAppSettings*>(s.get());
         }},
    };
    // EXPECT and not ASSERT, so one failing row does not hide the rows after it; the name in the
    // row tells which one failed.
    for (const auto& resolution : resolutions)
        EXPECT_TRUE(resolution.IsTheStore(container, store)) << resolution.Service;
    EXPECT_EQ(container.Resolve<ApplicationSettings>(), store) << "a singleton";
}

TEST_F(AppSettingsResolutionTest, TheResetThroughIAppSettingsClearsAChangedSetting)
{
    namespace Keys = AppData::Settings::Keys;
    const AppContainer app;
    auto store = app.Container()->Resolve<AppData::Settings::AppSettings>();
    // Read from the store and not assumed, so that the negation below is a real change whatever
    // the starting value is.
    const bool initial = store->Get(Keys::HighlightForms);
    store->Set(Keys::HighlightForms, !initial);
    store->Set(Keys::FlattenFormFields, true);
    ASSERT_TRUE(store->Get(Keys::FlattenFormFields));

    // The reset goes through another interface than the writes above and the reads below, so it
    // shows there only if both names resolve to one object.
    app.Container()->Resolve<IAppSettings>()->DoReset();

    EXPECT_EQ(store->Get(Keys::HighlightForms), Keys::HighlightForms.Default);
    EXPECT_EQ(store->Get(Keys::FlattenFormFields), Keys::FlattenFormFields.Default);
}

} // namespace

} // namespace app_settings_resolution_test
} // namespace Kestrova::Services::AppLaunch
