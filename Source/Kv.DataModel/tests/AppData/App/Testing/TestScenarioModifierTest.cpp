/*
 * Runs TestScenarioModifier in a scratch folder and checks what a JSON scenario does to its static
 * overrides and to an AppSettings store. The fixture gives the modifier and the tests the same
 * settings object, so writes by one are seen by the other. Text arrives either from the scenario
 * file through ApplyModifications, whose task is waited for, or directly through Apply. The static
 * overrides outlive a single test, so SetUp clears them each time.
 */
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QFile>

namespace Kestrova::AppData::Testing {
namespace test_scenario_modifier_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::DirectoryWrapper;
namespace Keys = Settings::Keys;

class TestScenarioModifierTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        settings = std::make_shared<Settings::AppSettings>(WorkPath("local.json"), WorkPath("roaming.json"));
        modifier = std::make_unique<TestScenarioModifier>(
            settings, std::make_shared<DirectoryWrapper>(Work(), Shared::Services::Storage::StorageType::LocalState));
        // These two values are static and would otherwise leak between tests: the file-order test
        // leaves version 1.2 and a forced upload failure behind, which would break the
        // expectations of the other two if they ran later.
        TestScenarioModifier::SetMandatoryUpdateVersion(std::nullopt);
        TestScenarioModifier::SetIsActionForceUploadFail(false);
    }

    std::shared_ptr<Settings::AppSettings> settings;
    std::unique_ptr<TestScenarioModifier> modifier;
};

TEST_F(TestScenarioModifierTest, AFreshInstallationGetsATemplateThatChangesNothing)
{
    WaitFor(modifier->ApplyModifications());
    const QString path = WorkPath(TestScenarioModifier::FileName);
    EXPECT_EQ(Content(path), QByteArray("// Test Scenario Modification file"));
    // The second run finds the template that the first one wrote. It holds nothing but a comment
    // line, so it has to be accepted without an error and without any effect.
    WaitFor(modifier->ApplyModifications());
    EXPECT_FALSE(TestScenarioModifier::IsActionForceUploadFail());
    // HasValue asks whether an entry is stored, which catches a written value that Get could not
    // tell from a default.
    EXPECT_FALSE(settings->HasValue(QStringLiteral("TimesLaunched"), Settings::SettingStore::Local));
}

TEST_F(TestScenarioModifierTest, ActionsAndSettingsApplyInFileOrder)
{
    // ForceUploadFail appears twice and the later true stands. Flags are read leniently: the
    // number 1 and the string "True" both count as true, while "maybe" leaves its flag false. The
    // unknown action is passed over.
    Put(WorkPath(TestScenarioModifier::FileName), R"({
        "Settings": { "TimesLaunched": 1,
                      "ContextTips": { "HasSeenContextTipWorkspaceWelcome": true, "HasSeenGettingStartedForm": "True" },
                      "PopOverMessages": { "IsNeverShowAgain": 1, "IsInteractedWith": "maybe",
                                           "LastShown": "2024-01-31T17:45:00+10:30" } },
        "Actions": { "ForceUploadFail": false, "ForceUploadFail": true, "ForceMandatoryUpdateVersion": "1.2",
                     "Unknown": 3 }
    })");
    WaitFor(modifier->ApplyModifications());
    EXPECT_TRUE(TestScenarioModifier::IsActionForceUploadFail());
    EXPECT_EQ(TestScenarioModifier::MandatoryUpdateVersion(), QVersionNumber(1, 2));
    EXPECT_TRUE(settings->UsePartialSelection());
    EXPECT_TRUE(settings->Get(Keys::HasSeenGettingStartedForm));
    EXPECT_TRUE(settings->Get(Keys::PopOverMessageNeverShowAgainJoinBetaPromo));
    EXPECT_FALSE(settings->Get(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo));
    const auto shown = settings->Get(Keys::PopOverMessageFromRightLastShownJoinBetaPromo);
    ASSERT_TRUE(shown);
    // +10:30 is 10 * 3600 + 30 * 60 = 37800 seconds, so the offset from the text is kept and not
    // converted to UTC or local time.
    EXPECT_EQ(shown->offsetFromUtc(), 37800);
}

TEST_F(TestScenarioModifierTest, BadValuesChangeLittleOrFailTheRun)
{
    // A version that cannot be read leaves the override unset, and -4, which an unsigned counter
    // cannot hold, leaves the count at 0.
    modifier->Apply(R"({"Actions": {"ForceMandatoryUpdateVersion": "not a version"}, "Settings": {"TimesLaunched": -4}})");
    EXPECT_EQ(TestScenarioModifier::MandatoryUpdateVersion(), std::nullopt);
    EXPECT_EQ(settings->Get(Keys::TimesLaunched), 0u);
    // A root that is not an object must be tolerated; an exception here would fail the test.
    modifier->Apply(QStringLiteral("[1, 2]"));
    // A number where LastShown expects date text ends the run with an exception, unlike the bad
    // values above. The order of the two members matters, because the flag has to be reached
    // before the failure for the last check to hold.
    EXPECT_THROW(modifier->Apply(R"({"Settings": {"PopOverMessages": {"IsNeverShowAgain": true, "LastShown": 12}}})"),
                 Shared::Diagnostics::FormatException);
    // What came before the failure stays applied.
    EXPECT_TRUE(settings->Get(Keys::PopOverMessageNeverShowAgainJoinBetaPromo));
}

} // namespace

} // namespace test_scenario_modifier_test
} // namespace Kestrova::AppData::Testing
