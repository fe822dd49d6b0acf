#pragma once

#include <QString>

#include <memory>

namespace Kestrova::AppData::Testing {

enum class TestingOverridesCreationType
{
    DefaultValues = 0,
    FromFile = 1,
};

struct TestingOverridesInAppRating
{
    bool TriggersRequired = false;
    double DelayTimeInMinutes = 0;
};

struct TestingOverridesSettings
{
    bool ApplyCloudUsername = false;
    QString CloudUsername;
};

struct TestingOverridesSystemService
{
    bool ApplyHasInternetConnection = false;
    bool HasInternetConnection = false;
};

struct TestingOverridesPopOverMessageFromRight
{
    bool IsForcedToShow = false;
};

struct TestingOverridesGettingStartedForm
{
    bool IsForcedToShow = false;
    bool IsMandatoryToSignup = false;
    bool IsOptionalToSignup = false;
    bool IgnoreCurrentAuthorDetails = false;
};

struct TestingOverridesDeveloper
{
    bool IgnoreDebuggerBreakCorruptDocument = false;
    bool ShowReferenceCountInOutputWindow = false;
    bool IsForcedFirstTimeUser = false;
    bool IsForcedKeyboardShortcutManagerDebugMessages = false;
};

// Switches testers set for a run; with default values every override is off.
class TestingOverrides
{
public:
    TestingOverridesCreationType CreationType = TestingOverridesCreationType::DefaultValues;
    TestingOverridesInAppRating InAppRating;
    TestingOverridesSettings Settings;
    TestingOverridesSystemService SystemService;
    TestingOverridesPopOverMessageFromRight PopOverMessageFromRight;
    TestingOverridesGettingStartedForm GettingStartedForm;
    TestingOverridesDeveloper Developer;

    static std::shared_ptr<TestingOverrides> CreateUsingDefaultValues();
    // The tree from JSON (member names as property names, groups nested);
    // missing, empty, malformed or null text gives the default values. A
    // member of the wrong kind keeps its default.
    static std::shared_ptr<TestingOverrides> FromJsonOrDefault(const QString& json);
};

} // namespace Kestrova::AppData::Testing
