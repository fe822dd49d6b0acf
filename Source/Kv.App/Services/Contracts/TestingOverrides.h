#pragma once

#include "Kv.DataModel/AppData/App/Testing/TestingOverrides.h"

#include <memory>

namespace Kestrova::Services {

// Switches that force behaviour (the internet state, the getting-started
// form, ...): a run of the application has every one off.
class TestingOverrides
{
public:
    TestingOverrides() : Values(AppData::Testing::TestingOverrides::CreateUsingDefaultValues()) {}
    explicit TestingOverrides(std::shared_ptr<AppData::Testing::TestingOverrides> values) : Values(std::move(values)) {}
    virtual ~TestingOverrides() = default;

    // Every override off.
    static std::shared_ptr<TestingOverrides> CreateUsingDefaultValues();

    std::shared_ptr<const AppData::Testing::TestingOverrides> Values;
};

} // namespace Kestrova::Services
