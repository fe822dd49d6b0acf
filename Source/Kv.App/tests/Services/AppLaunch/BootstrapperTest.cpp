/*
 * Checks what Bootstrapper can do without a window or a running application. Its static helpers
 * are called directly: one turns a territory into paper and unit defaults, another builds the
 * restart arguments, which ActivationArguments then parses back. DoBootstrap itself is called only
 * with a missing argument, which it must refuse by name. The tests share no state.
 */
#include "Kv.App/Services/AppLaunch/Bootstrapper.h"

#include "Kv.App/Services/IProgressReporter.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace bootstrapper_test {

namespace {

using Kestrova::Enumerations::FileLoggingMode;
using Kestrova::Services::AppLaunch::ActivationArguments;
using Kestrova::Services::AppLaunch::Bootstrapper;
using Kestrova::Shared::Document::PageType;

// Only the United States gets US Letter and non-metric units in this table. Canada is listed
// because it goes with A4 and metric despite being its neighbour, and AnyTerritory shows the
// result when no particular region is known.
TEST(BootstrapperTest, TheFirstStartsPaperAndUnitsFollowTheRegion)
{
    struct Case
    {
        QLocale::Territory territory;
        PageType page;
        bool metric;
    };
    const Case cases[] = {
        {QLocale::UnitedStates, PageType::USLetter, false},
        {QLocale::Germany, PageType::A4, true},
        {QLocale::UnitedKingdom, PageType::A4, true},
        {QLocale::Canada, PageType::A4, true},
        {QLocale::AnyTerritory, PageType::A4, true},
    };
    for (const Case& c : cases) {
        const auto defaults = Bootstrapper::RegionDefaultsFor(c.territory);
        // The territory is added to the message because every row fails on the same source line.
        EXPECT_EQ(defaults.DefaultBlankPageType, c.page) << QLocale::territoryToString(c.territory).toStdString();
        EXPECT_EQ(defaults.IsMetric, c.metric) << QLocale::territoryToString(c.territory).toStdString();
    }
}

// Each restart passes on one more attempt and file logging, which the next
// start reads back.
TEST(BootstrapperTest, ARestartCountsItsAttemptsAndTurnsFileLoggingOn)
{
    ActivationArguments arguments;
    // Each pass feeds the parsed result into the next string: a count of 0 gives Restarts=1, which
    // is read back as 1 and gives Restarts=2, then Restarts=3. The final 3 therefore also shows
    // that default arguments start at 0.
    for (int restart = 1; restart <= 3; ++restart)
        arguments = ActivationArguments(Bootstrapper::RestartArguments(arguments.RestartCount + 1));
    // Pins the exact text: name=value pairs with one space between them.
    EXPECT_EQ(Bootstrapper::RestartArguments(3), QStringLiteral("Restarts=3 EnableFileLogging=True"));
    EXPECT_EQ(arguments.RestartCount, 3u);
    EXPECT_EQ(arguments.FileLogMode, FileLoggingMode::Enabled);
}

// A reporter that is merely not null, for the row in which the scope is the missing argument.
class SilentProgress final : public Kestrova::Services::IProgressReporter
{
public:
    Kestrova::Shared::Types::Async::SharedTask<void> Report(QString) override { co_return; }
};

// Refused before anything is resolved: the container below has nothing in it.
TEST(BootstrapperTest, AMissingScopeOrReporterIsRefusedByName)
{
    using Kestrova::Shared::Services::DependencyInjection::Container;
    using Kestrova::Shared::Services::DependencyInjection::ContainerScope;
    const auto container = Container::Create();
    const auto scope = container->OpenScope(ContainerScope::Window);
    // Each row leaves out exactly one argument, so the name in the exception can only refer to
    // that one.
    const struct
    {
        std::shared_ptr<Bootstrapper::Scope> scope;
        std::shared_ptr<Kestrova::Services::IProgressReporter> reporter;
        const char* name;
    } cases[] = {
        {nullptr, std::make_shared<SilentProgress>(), "mainWindowScope"},
        {scope, nullptr, "progressReporter"},
    };
    for (const auto& c : cases) {
        // A new bootstrapper for each row, so that nothing left by the row before can affect the
        // result.
        Bootstrapper bootstrapper;
        try {
            // The call and the wait both lie inside the try, so a refusal is caught whether the
            // call throws it or the task carries it.
            Kestrova::Testing::WaitFor(bootstrapper.DoBootstrap(container, c.scope, c.reporter, {}));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(c.name));
        }
    }
}

} // namespace

} // namespace bootstrapper_test
