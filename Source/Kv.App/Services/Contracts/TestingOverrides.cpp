/*
 * Wraps the application data's default override values in a new shared object on each call.
 */
#include "Kv.App/Services/Contracts/TestingOverrides.h"

namespace Kestrova::Services {

std::shared_ptr<TestingOverrides> TestingOverrides::CreateUsingDefaultValues()
{
    return std::make_shared<TestingOverrides>(AppData::Testing::TestingOverrides::CreateUsingDefaultValues());
}

} // namespace Kestrova::Services
