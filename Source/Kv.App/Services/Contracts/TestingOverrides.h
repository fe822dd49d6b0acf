#pragma once

#include "Kv.DataModel/AppData/App/Testing/TestingOverrides.h"

#include <memory>

namespace Kestrova::Services {

// Switches that automated testing sets for a run: every one off unless the
// run names a JSON file of them in KESTROVA_TESTING_OVERRIDES.
class TestingOverrides
{
public:
    TestingOverrides() : Values(AppData::Testing::TestingOverrides::CreateUsingDefaultValues()) {}
    explicit TestingOverrides(std::shared_ptr<AppData::Testing::TestingOverrides> values) : Values(std::move(values)) {}
    virtual ~TestingOverrides() = default;

    // A missing, unreadable or malformed file gives the defaults.
    static std::shared_ptr<TestingOverrides> FromEnvironment();

    std::shared_ptr<const AppData::Testing::TestingOverrides> Values;
};

} // namespace Kestrova::Services
