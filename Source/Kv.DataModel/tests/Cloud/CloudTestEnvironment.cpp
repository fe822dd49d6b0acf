#include "Kv.Shared.Document/TextStyle.h"

#include <gtest/gtest.h>

namespace cloud_test_environment {

// New annotation records take the application's default text font, which
// start-up sets; here every test starts with one.
class CloudTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                                   QStringLiteral("Helvetica"));
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new CloudTestEnvironment);

} // namespace cloud_test_environment
