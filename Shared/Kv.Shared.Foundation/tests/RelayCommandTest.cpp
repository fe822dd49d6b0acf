/*
 * Checks how RelayCommand<T> turns the QVariant of the untyped ICommand interface into its typed
 * parameter, and when its callbacks run. Execute asks the canExecute callback first and runs
 * nothing when it refuses. A parameter of another type is an error and is not converted, while the
 * form without a type ignores whatever it is given.
 */
#include "Kv.Shared.Foundation/RelayCommand.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova::Shared::Foundation {
namespace relay_command_test {

namespace {

using Diagnostics::ArgumentNullException;
using Diagnostics::InvalidCastException;

TEST(RelayCommandTest, AnAbsentParameterIsTheDefaultValue)
{
    std::vector<int> asked;
    std::vector<int> executed;
    RelayCommand<int> command([&](int v) { executed.push_back(v); }, [&](int v) {
        asked.push_back(v);
        return v < 3;
    });
    ICommand& untyped = command;

    EXPECT_TRUE(untyped.CanExecute(QVariant()));
    untyped.Execute(QVariant());
    untyped.Execute(5);
    // CanExecute asks with 0, Execute asks again with 0 and runs, and Execute(5) asks whether 5 <
    // 3 and stops there.
    EXPECT_EQ(asked, (std::vector<int>{0, 0, 5}));
    EXPECT_EQ(executed, std::vector<int>{0});
}

TEST(RelayCommandTest, AParameterOfAnotherTypeIsAnInvalidCast)
{
    bool executed = false;
    RelayCommand<QString> command([&](const QString&) { executed = true; });
    EXPECT_THROW(command.CanExecute(5), InvalidCastException);
    EXPECT_THROW(command.Execute(5), InvalidCastException);
    EXPECT_FALSE(executed);
    command.Execute(QString("x"));
    EXPECT_TRUE(executed);
}

TEST(RelayCommandTest, MissingCallbacksAreRefusedByName)
{
    // Gives an empty string when nothing was thrown, so a missing check shows up as a wrong name.
    const auto paramName = [](auto&& create) {
        try {
            create();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(paramName([] { RelayCommand<int> c(nullptr); }), "execute");
    // With both callbacks missing, execute is the one reported.
    EXPECT_EQ(paramName([] { RelayCommand<int> c(nullptr, nullptr); }), "execute");
    EXPECT_EQ(paramName([] { RelayCommand<int> c([](int) {}, nullptr); }), "canExecute");
}

TEST(RelayCommandTest, RefreshRaisesCanExecuteChangedOnlyToSubscribers)
{
    RelayCommand<> command([] {});
    // A refresh with no subscriber is not kept for later: the count below is 1, not 2.
    command.Refresh();
    int raised = 0;
    auto connection = command.CanExecuteChanged.Subscribe([&] { ++raised; });
    command.Refresh();
    EXPECT_EQ(raised, 1);
}

TEST(RelayCommandTest, ParameterlessFormIgnoresTheParameter)
{
    bool allowed = false;
    int executed = 0;
    RelayCommand<> command([&] { ++executed; }, [&] { return allowed; });
    EXPECT_FALSE(command.CanExecute(QString("anything")));
    command.Execute(1);
    EXPECT_EQ(executed, 0);
    allowed = true;
    command.Execute(QString("anything"));
    EXPECT_EQ(executed, 1);
}

} // namespace

} // namespace relay_command_test
} // namespace Kestrova::Shared::Foundation
