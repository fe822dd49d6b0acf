/*
 * Checks how a command converts untyped parameters, applies its rule and reports being enabled or
 * disabled. Calls go either straight to the typed command or through ICommand, where the argument
 * is first converted to the command's own type. Recorder keeps the last executed value, so a test
 * can tell a run with a default value from no run at all.
 */
#include "Kv.Shared.Foundation/DelegateCommand.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace delegate_command_test {

namespace {

using Diagnostics::FormatException;

enum class Mode { First = 0, Second = 1, Third = 2 };

template <typename T>
struct Recorder
{
    std::optional<T> Executed;
    // The action captures this, so a Recorder must stay where it was built; a copy or move would
    // leave the action writing to the old object.
    DelegateCommand<T> Command{[this](const T& v) { Executed = v; }};
    ICommand& Untyped() { return Command; }
};

TEST(DelegateCommandTest, ParametersAreConvertedToTheCommandsType)
{
    Recorder<QString> text;
    text.Untyped().Execute(5);
    EXPECT_EQ(text.Executed, "5");

    Recorder<Mode> mode;
    // The number 2 is matched to the enumerator with that value, Third.
    mode.Untyped().Execute(2);
    EXPECT_EQ(mode.Executed, Mode::Third);

    Recorder<int> number;
    number.Untyped().Execute(QString("12"));
    EXPECT_EQ(number.Executed, 12);
    EXPECT_THROW(number.Untyped().Execute(QString("abc")), FormatException);

    // An invalid QVariant turns into the type's default, so 0 replaces the 12 recorded above.
    number.Untyped().Execute(QVariant());
    EXPECT_EQ(number.Executed, 0);
}

TEST(DelegateCommandTest, TheRuleDecidesAndAMissingRuleAllowsEverything)
{
    std::vector<int> executed;
    DelegateCommand<int> even([&](int v) { executed.push_back(v); }, [](int v) { return v % 2 == 0; });
    ICommand& untyped = even;
    EXPECT_TRUE(untyped.CanExecute(4));
    EXPECT_FALSE(untyped.CanExecute(3));
    // Execute applies the rule itself: 3 is odd and leaves no entry, while 6 runs.
    untyped.Execute(3);
    even.Execute(6);
    EXPECT_EQ(executed, std::vector<int>{6});

    DelegateCommand<int> any([](int) {});
    EXPECT_TRUE(any.CanExecute(3));
}

TEST(DelegateCommandTest, ADisabledCommandAnswersFalseButStillConvertsOnExecute)
{
    Recorder<int> number;
    number.Command.SetIsEnabled(false);
    // While disabled, CanExecute answers before the text matters, but Execute converts first and
    // so still throws on "abc".
    EXPECT_FALSE(number.Untyped().CanExecute(QString("abc")));
    EXPECT_THROW(number.Untyped().Execute(QString("abc")), FormatException);
    number.Untyped().Execute(1);
    number.Command.Execute(1);
    EXPECT_FALSE(number.Executed.has_value());
}

TEST(DelegateCommandTest, EnablingRaisesPropertyChangedThenCanExecuteChangedOnlyOnAChange)
{
    int executed = 0;
    DelegateCommand<> command([&] { ++executed; }, false);
    ICommand& untyped = command;
    EXPECT_FALSE(command.IsEnabled());
    EXPECT_FALSE(untyped.CanExecute(QVariant()));
    EXPECT_FALSE(untyped.CanExecute(QString("x")));
    command.Execute();
    EXPECT_EQ(executed, 0);

    std::vector<QString> raised;
    auto property = command.PropertyChanged.Subscribe([&](const QString& name) { raised.push_back(name); });
    auto canExecute = command.CanExecuteChanged.Subscribe([&] { raised.push_back("CanExecuteChanged"); });
    command.SetIsEnabled(true);
    // The repeated call changes nothing and must add no entries to raised.
    command.SetIsEnabled(true);
    EXPECT_EQ(raised, (std::vector<QString>{"IsEnabled", "CanExecuteChanged"}));

    command.Execute();
    untyped.Execute(QString("ignored"));
    EXPECT_EQ(executed, 2);
}

TEST(DelegateCommandTest, AMissingActionIsRefusedByName)
{
    try {
        DelegateCommand<int> command(nullptr);
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "executedAction");
    }
    EXPECT_THROW(DelegateCommand<> command(nullptr), Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace delegate_command_test
} // namespace Kestrova::Shared::Foundation
