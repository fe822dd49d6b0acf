#include "Kv.DataModel/AppData/App/Testing/TestingOverrides.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Kestrova::AppData::Testing {
namespace {

using json = nlohmann::json;

const json* Group(const json& root, const char* name)
{
    const auto found = root.find(name);
    return found != root.end() && found->is_object() ? &*found : nullptr;
}

void Read(const json* group, const char* name, bool& member)
{
    if (!group)
        return;
    if (const auto found = group->find(name); found != group->end() && found->is_boolean())
        member = found->get<bool>();
}

void Read(const json* group, const char* name, double& member)
{
    if (!group)
        return;
    if (const auto found = group->find(name); found != group->end() && found->is_number())
        member = found->get<double>();
}

void Read(const json* group, const char* name, QString& member)
{
    if (!group)
        return;
    if (const auto found = group->find(name); found != group->end() && found->is_string())
        member = QString::fromStdString(found->get<std::string>());
}

} // namespace

std::shared_ptr<TestingOverrides> TestingOverrides::CreateUsingDefaultValues()
{
    return std::make_shared<TestingOverrides>();
}

std::shared_ptr<TestingOverrides> TestingOverrides::FromJsonOrDefault(const QString& text)
{
    if (text.trimmed().isEmpty())
        return CreateUsingDefaultValues();
    const auto bytes = text.toStdString();
    const auto root = json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return CreateUsingDefaultValues();

    auto overrides = std::make_shared<TestingOverrides>();
    overrides->CreationType = TestingOverridesCreationType::FromFile;

    const json* rating = Group(root, "InAppRating");
    Read(rating, "TriggersRequired", overrides->InAppRating.TriggersRequired);
    Read(rating, "DelayTimeInMinutes", overrides->InAppRating.DelayTimeInMinutes);
    overrides->InAppRating.DelayTimeInMinutes = std::max(0.0, overrides->InAppRating.DelayTimeInMinutes);

    const json* settings = Group(root, "Settings");
    Read(settings, "ApplyCloudUsername", overrides->Settings.ApplyCloudUsername);
    Read(settings, "CloudUsername", overrides->Settings.CloudUsername);

    const json* system = Group(root, "SystemService");
    Read(system, "ApplyHasInternetConnection", overrides->SystemService.ApplyHasInternetConnection);
    Read(system, "HasInternetConnection", overrides->SystemService.HasInternetConnection);

    Read(Group(root, "PopOverMessageFromRight"), "IsForcedToShow", overrides->PopOverMessageFromRight.IsForcedToShow);

    const json* form = Group(root, "GettingStartedForm");
    Read(form, "IsForcedToShow", overrides->GettingStartedForm.IsForcedToShow);
    Read(form, "IsMandatoryToSignup", overrides->GettingStartedForm.IsMandatoryToSignup);
    Read(form, "IsOptionalToSignup", overrides->GettingStartedForm.IsOptionalToSignup);
    Read(form, "IgnoreCurrentAuthorDetails", overrides->GettingStartedForm.IgnoreCurrentAuthorDetails);

    const json* developer = Group(root, "Developer");
    Read(developer, "IgnoreDebuggerBreakCorruptDocument", overrides->Developer.IgnoreDebuggerBreakCorruptDocument);
    Read(developer, "ShowReferenceCountInOutputWindow", overrides->Developer.ShowReferenceCountInOutputWindow);
    Read(developer, "IsForcedFirstTimeUser", overrides->Developer.IsForcedFirstTimeUser);
    Read(developer, "IsForcedKeyboardShortcutManagerDebugMessages",
         overrides->Developer.IsForcedKeyboardShortcutManagerDebugMessages);
    return overrides;
}

} // namespace Kestrova::AppData::Testing
