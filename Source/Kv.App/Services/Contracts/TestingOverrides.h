#pragma once

namespace Kestrova::Services {

// Switches that automated testing sets for a run; its owner adds them.
class TestingOverrides
{
public:
    virtual ~TestingOverrides() = default;
};

} // namespace Kestrova::Services
