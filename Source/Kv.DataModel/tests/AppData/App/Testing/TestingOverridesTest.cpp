/*
 * Checks that TestingOverrides yields a usable object whatever JSON text it is given. CreationType
 * tells the outcomes apart: text whose root is not a JSON object gives DefaultValues, while an
 * object, even an empty one, gives FromFile. A table of texts with their expected fields drives
 * FromJsonOrDefault.
 */
#include "Kv.DataModel/AppData/App/Testing/TestingOverrides.h"

#include <gtest/gtest.h>

namespace Kestrova::AppData::Testing {
namespace testing_overrides_test {

namespace {

TEST(TestingOverridesTest, DefaultValuesTurnEveryOverrideOff)
{
    const auto overrides = TestingOverrides::CreateUsingDefaultValues();
    EXPECT_EQ(overrides->CreationType, TestingOverridesCreationType::DefaultValues);
    EXPECT_FALSE(overrides->SystemService.ApplyHasInternetConnection);
    EXPECT_FALSE(overrides->Settings.ApplyCloudUsername);
    EXPECT_EQ(overrides->InAppRating.DelayTimeInMinutes, 0);
}

TEST(TestingOverridesTest, FromJsonOrDefaultCases)
{
    struct Case
    {
        const char* Json;
        TestingOverridesCreationType Type;
        double Delay;
        bool ApplyInternet;
        QString CloudUsername;
    };
    using T = TestingOverridesCreationType;
    // Faults inside an object are handled field by field and keep FromFile: a delay of -5 becomes
    // 0, "yes" is no boolean and leaves the flag false, and a section that is the number 7 is
    // ignored.
    const std::vector<Case> cases{
        {"", T::DefaultValues, 0, false, {}},
        {"   ", T::DefaultValues, 0, false, {}},
        {"null", T::DefaultValues, 0, false, {}},
        {"{not json", T::DefaultValues, 0, false, {}},
        {"[1, 2]", T::DefaultValues, 0, false, {}},
        {"{}", T::FromFile, 0, false, {}},
        {R"({"InAppRating": {"DelayTimeInMinutes": -5}})", T::FromFile, 0, false, {}},
        {R"({"InAppRating": {"DelayTimeInMinutes": 2.5}, "SystemService": {"ApplyHasInternetConnection": true}})",
         T::FromFile, 2.5, true, {}},
        {R"({"Settings": {"ApplyCloudUsername": true, "CloudUsername": "qa"}, "Other": 1})", T::FromFile, 0, false,
         QStringLiteral("qa")},
        {R"({"SystemService": {"ApplyHasInternetConnection": "yes"}, "Settings": 7})", T::FromFile, 0, false, {}},
    };
    for (const auto& c : cases) {
        const auto o = TestingOverrides::FromJsonOrDefault(QString::fromUtf8(c.Json));
        // The pointer is dereferenced below, so a null must stop the test here. Each check prints
        // the JSON to show which row failed.
        ASSERT_NE(o, nullptr) << c.Json;
        EXPECT_EQ(o->CreationType, c.Type) << c.Json;
        // Exact comparison works because 0 and 2.5 have exact binary forms.
        EXPECT_EQ(o->InAppRating.DelayTimeInMinutes, c.Delay) << c.Json;
        EXPECT_EQ(o->SystemService.ApplyHasInternetConnection, c.ApplyInternet) << c.Json;
        EXPECT_EQ(o->Settings.CloudUsername, c.CloudUsername) << c.Json;
    }
}

} // namespace

} // namespace testing_overrides_test
} // namespace Kestrova::AppData::Testing
