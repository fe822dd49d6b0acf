/*
 * Tests the layer that turns a caller's labels and values into a dialog configuration and the
 * host's answer back into a value, without opening a window. The fake host keeps the
 * configurations it is given, and the task stays open until the test calls Answer, so a test can
 * look at the request first and then choose the outcome. The last part puts DialogService on top,
 * to check its standard labels and its three-way answer. Those tests swap the localisation
 * service, which is shared by the whole process and has to be put back afterwards.
 */
#include "Kv.App/Services/DialogService.h"
#include "Kv.App/Services/ManagedDialogService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "AppStrings.h"
#include "FakeDialogHost.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace managed_dialog_service_test {

namespace {

using Shared::Types::Async::SharedTask;
using Testing::CountingFlyouts;
using Testing::FakeDialogHost;

// The service gets the same host and flyout objects that the tests hold, so what it does can be
// read from them directly.
class ManagedDialogServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    std::shared_ptr<CountingFlyouts> flyouts = std::make_shared<CountingFlyouts>();
    std::shared_ptr<FakeDialogHost> host = std::make_shared<FakeDialogHost>();
    ManagedDialogService service{flyouts, host};
};

// Labels as the caller gives them; "" for an absent button or check box.
struct MappingCase
{
    const char* Name;
    QString Secondary;
    QString Tertiary;
    QString Checkbox;
    // What the fake host reports; Error stands for a dialog closed without a choice.
    ManagedDialogResult HostAnswer;
    bool HostCheckbox;
    // The buttons carry the values 1, 2 and 3 in order, so this number also says whose value was
    // returned.
    int ExpectedValue;
    bool ExpectedCheckbox;
    int ExpectedButtons;
};

class ManagedDialogMappingTest : public ManagedDialogServiceTest, public ::testing::WithParamInterface<MappingCase>
{
};

TEST_P(ManagedDialogMappingTest, TheChosenButtonGivesItsValueAndNoChoiceGivesTheLastButtons)
{
    const MappingCase& c = GetParam();
    // The final true is the check box's starting state, which must reach the configuration
    // whenever the box is present.
    auto task = service.Show3ButtonConfirmationWithCheckbox<int>(
        QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("One"), 1, c.Secondary, 2, c.Tertiary, 3,
        c.Checkbox, true);
    ASSERT_EQ(host->Shown.size(), 1u);
    const auto& configuration = *host->Shown.front();
    const int buttons = 1 + (configuration.OptionButton2 ? 1 : 0) + (configuration.OptionButton3 ? 1 : 0);
    EXPECT_EQ(buttons, c.ExpectedButtons);
    // A label of nothing but white space counts as no check box, just as a blank button label
    // leaves its button out.
    EXPECT_EQ(configuration.Checkbox.has_value(), !c.Checkbox.trimmed().isEmpty());
    if (configuration.Checkbox) {
        EXPECT_TRUE(configuration.Checkbox->Value);
    }
    // The preset is Error and not one of the buttons, so the service can tell no choice from a
    // press and pick the value itself.
    EXPECT_EQ(configuration.Result, ManagedDialogResult::Error);
    // The flyouts are closed when the dialog is requested, before there is an answer.
    EXPECT_EQ(flyouts->Closed, 1);

    host->Answer(c.HostAnswer, c.HostCheckbox);
    const auto [value, checkbox] = Wait(task);
    EXPECT_EQ(value, c.ExpectedValue);
    EXPECT_EQ(checkbox, c.ExpectedCheckbox);
}

// With no choice, the third value is given when there is a third label and the second value
// otherwise. This holds even when the second label is blank: " " and "" show one button, yet Error
// gives 2. The cases with an empty check box label also show that the host's check box state is
// passed through as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagedDialogMappingTest,
    ::testing::Values(
        MappingCase{"PrimaryChosen", "Two", "Three", "Ask", ManagedDialogResult::OptionButton1, false, 1, false, 3},
        MappingCase{"SecondChosen", "Two", "Three", "", ManagedDialogResult::OptionButton2, true, 2, true, 3},
        MappingCase{"ThirdChosen", "Two", "Three", "", ManagedDialogResult::OptionButton3, false, 3, false, 3},
        MappingCase{"NoChoiceOfThreeAnswersTheThird", "Two", "Three", "Ask", ManagedDialogResult::Error, true, 3, true,
                    3},
        MappingCase{"BlankThirdLabelLeavesTwoAndNoChoiceAnswersTheSecond", "Two", "   ", "", ManagedDialogResult::Error,
                    false, 2, false, 2},
        MappingCase{"BlankSecondLabelShowsOneButton", " ", "", "", ManagedDialogResult::Error, false, 2, false, 1},
        MappingCase{"WhiteSpaceCheckboxLabelLeavesTheCheckboxOut", "Two", "", " \t", ManagedDialogResult::OptionButton1,
                    false, 1, false, 2}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.Name); });

TEST_F(ManagedDialogServiceTest, TwoButtonsWithASecondLabelOfSpacesShowOneAndNoChoiceAnswersFalse)
{
    auto task = service.Show2ButtonConfirmation(QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("Yes"),
                                                QStringLiteral("   "));
    ASSERT_EQ(host->Shown.size(), 1u);
    EXPECT_FALSE(host->Shown.front()->OptionButton2.has_value());
    // The only button shown means true, so closing without a choice must not count as agreement.
    host->Answer(ManagedDialogResult::Error, false);
    EXPECT_FALSE(Wait(task));
}

TEST_F(ManagedDialogServiceTest, TheConfigurationCarriesTextsWidthThemeAndLogsTheRequestAndAnswer)
{
    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // The logger is shared by the process, so the recorder has to be attached before the call and
    // detached afterwards, or later tests would write into it.
    Shared::Diagnostics::Logging::Logger::Attach(log);
    auto task = service.Show2ButtonConfirmationWithCheckbox(QStringLiteral("Delete?"), QStringLiteral("Gone for good"),
                                                            QStringLiteral("Delete"), QStringLiteral("Keep"),
                                                            QStringLiteral("Don't ask again"), false, 320,
                                                            ManagedDialogTheme::Critical);
    // A reference into the host's list; it holds as long as Shown is not cleared or changed.
    const auto& configuration = *host->Shown.front();
    EXPECT_EQ(configuration.Title, "Delete?");
    EXPECT_EQ(configuration.Message, "Gone for good");
    EXPECT_EQ(configuration.MaxContentColumnWidth, 320);
    EXPECT_EQ(configuration.Theme, ManagedDialogTheme::Critical);
    EXPECT_EQ(configuration.OptionButton1.Value, ManagedDialogResult::OptionButton1);
    EXPECT_EQ(configuration.OptionButton2->Value, ManagedDialogResult::OptionButton2);
    host->Answer(ManagedDialogResult::OptionButton2, true);
    // The second button gives false for the first value, while the ticked box comes back beside it
    // as its own result.
    const auto [primary, checkbox] = Wait(task);
    Shared::Diagnostics::Logging::Logger::Detach(log);
    EXPECT_FALSE(primary);
    EXPECT_TRUE(checkbox);

    QStringList messages;
    for (const auto& entry : log->Entries)
        messages.append(entry.Message);
    EXPECT_TRUE(messages.contains("Show Dialog"));
    EXPECT_TRUE(messages.contains("Show Dialog Result"));
}

TEST_F(ManagedDialogServiceTest, NullDependenciesAreNamed)
{
    try {
        // Checking the parameter name, and not just the exception type, catches a constructor that
        // tests one argument and names the other.
        ManagedDialogService(nullptr, host);
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "flyoutManager");
    }
    try {
        ManagedDialogService(flyouts, nullptr);
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "dialogManager");
    }
}

TEST(ManagedDialogConfigurationTest, ToStringWritesOneLinePerEntryWithButtonsOnOneLine)
{
    ManagedDialogConfiguration configuration;
    configuration.Title = QStringLiteral("Save changes?");
    configuration.Message = QStringLiteral("The file was edited.");
    configuration.OptionButton1 = {QStringLiteral("Save"), ManagedDialogResult::OptionButton1};
    configuration.OptionButton2 = ManagedDialogOptionButtonConfiguration{QStringLiteral("Discard"),
                                                                         ManagedDialogResult::OptionButton2};
    configuration.Checkbox = ManagedDialogOptionCheckboxConfiguration{QStringLiteral("Remember"), true};
    // Lines end in \r\n on every platform. The absent third button keeps its line with nothing
    // after the colon, and the width, theme and result show their defaults, as none was set here.
    // The check box does not appear although it is set; it has its own text, without a final line
    // end.
    EXPECT_EQ(configuration.ToString(), QStringLiteral("Title:Save changes?\r\n"
                                                       "Message:The file was edited.\r\n"
                                                       "MaxContentColumnWidth:400\r\n"
                                                       "OptionButton1:Label:Save/Value:OptionButton1\r\n"
                                                       "OptionButton2:Label:Discard/Value:OptionButton2\r\n"
                                                       "OptionButton3:\r\n"
                                                       "Theme:Default\r\n"
                                                       "Result:Error\r\n"));
    EXPECT_EQ(configuration.Checkbox->ToString(), QStringLiteral("Label:Remember\r\nValue:True"));
}

class DialogServiceLabelsTest : public ManagedDialogServiceTest
{
protected:
    // Runs even when an assertion ends the test early, so the strings are back for whatever test
    // comes next.
    void TearDown() override
    {
        Kestrova::Testing::UseAppStrings();
        ManagedDialogServiceTest::TearDown();
    }

    // Built on the fixture's host, so dialogs opened through DialogService are also seen and
    // answered there.
    std::shared_ptr<ManagedDialogService> managed = std::make_shared<ManagedDialogService>(flyouts, host);
    DialogService dialogs{std::make_shared<UIThreadService>(nullptr), managed};
};

TEST_F(DialogServiceLabelsTest, StandardLabelsAreLocalisedAndFallBackToTheirKeys)
{
    // The first pass uses the app's strings, the second a service whose path has none, where the
    // label must be the key itself. Only "OK" against "Ok" tells the two apart; "Yes" and "No"
    // read the same in both.
    for (const bool translated : {true, false}) {
        if (translated)
            Kestrova::Testing::UseAppStrings();
        else
            Shared::Services::Localization::Localizer::SetService(
                std::make_shared<Shared::Services::Localization::LocalizationService>(QStringLiteral(":/NoStrings")));
        // Without this, the second pass would find the first pass's dialogs at index 0 and 1.
        host->Shown.clear();
        auto ok = dialogs.ShowMessageOkOnly(QStringLiteral("T"), QStringLiteral("M"));
        host->Answer(ManagedDialogResult::OptionButton1, false);
        Wait(ok);
        auto yesNo = dialogs.ShowYesNoConfirmation(QStringLiteral("T"), QStringLiteral("M"));
        host->Answer(ManagedDialogResult::OptionButton1, false);
        EXPECT_TRUE(Wait(yesNo));

        ASSERT_EQ(host->Shown.size(), 2u);
        EXPECT_EQ(host->Shown[0]->OptionButton1.Label, translated ? "OK" : "Ok");
        EXPECT_FALSE(host->Shown[0]->OptionButton2.has_value());
        EXPECT_EQ(host->Shown[0]->MaxContentColumnWidth, 400);
        EXPECT_EQ(host->Shown[1]->OptionButton1.Label, "Yes");
        EXPECT_EQ(host->Shown[1]->OptionButton2->Label, "No");
    }
}

TEST_F(DialogServiceLabelsTest, ThreeButtonsAnswerTrueFalseAndNoneForTheRightOrNoChoice)
{
    // The right button and no choice both give an empty optional, so a caller can keep "cancel"
    // apart from the false of the middle button.
    const std::vector<std::pair<ManagedDialogResult, std::optional<bool>>> cases = {
        {ManagedDialogResult::OptionButton1, true},
        {ManagedDialogResult::OptionButton2, false},
        {ManagedDialogResult::OptionButton3, std::nullopt},
        {ManagedDialogResult::Error, std::nullopt},
    };
    for (const auto& [answer, expected] : cases) {
        auto task = dialogs.Show3ButtonConfirmation(QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("Save"),
                                                    QStringLiteral("Discard"), QStringLiteral("Cancel"));
        host->Answer(answer, false);
        // The case's number is printed because the loop runs four answers through the same line.
        EXPECT_EQ(Wait(task), expected) << static_cast<int>(answer);
    }
    EXPECT_EQ(host->Shown.back()->OptionButton3->Label, "Cancel");
}

} // namespace

} // namespace managed_dialog_service_test
} // namespace Kestrova::Services
