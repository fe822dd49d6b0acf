/*
 * Checks that the engine root lives by a count of users that may fall below zero, and that the
 * static rasterizer lookup follows the most recently built locator. Both tests touch process-wide
 * state, so each first copes with what it finds and ends with a started engine or a working
 * locator.
 */
#include "Kv.Document.Sdk/SdkEngine.h"

#include "Kv.Document.Sdk/SdkServices/SdkRasterizerService.h"
#include "Kv.Document.Sdk/SdkServices/SdkServiceLocator.h"

#include <gtest/gtest.h>

namespace Kestrova::Sdk {
namespace sdk_engine_test {

namespace {

TEST(SdkEngineTest, TheLastUserDestroysTheRootAndAnUnmatchedTerminateOnlyCounts)
{
    // Start from no users, whatever earlier tests left running.
    while (SdkEngine::Users() > 0)
        SdkEngine::Terminate();
    while (SdkEngine::Users() < 0)
        SdkEngine::Init();
    // A count of zero can still go with a live root, since Init from -1 to 0 starts one. The extra
    // pair goes 0, 1, 0, and that last step destroys it.
    if (SdkEngine::IsStarted()) {
        SdkEngine::Init();
        SdkEngine::Terminate();
    }
    ASSERT_FALSE(SdkEngine::IsStarted());

    SdkEngine::Init();
    SdkEngine::Init();
    SdkEngine::Terminate();
    EXPECT_TRUE(SdkEngine::IsStarted());
    EXPECT_TRUE(SdkEngine::Instance().CreateDoc().has_value());
    SdkEngine::Terminate();
    EXPECT_FALSE(SdkEngine::IsStarted());
    EXPECT_EQ(SdkEngine::Users(), 0);

    SdkEngine::Terminate();
    EXPECT_EQ(SdkEngine::Users(), -1);
    EXPECT_FALSE(SdkEngine::IsStarted());
    SdkEngine::Init();
    EXPECT_EQ(SdkEngine::Users(), 0);
    EXPECT_TRUE(SdkEngine::IsStarted());
    SdkEngine::Init();
    EXPECT_EQ(SdkEngine::Users(), 1);
}

TEST(SdkServiceLocatorTest, PagesReachTheRasterizerOfTheLastLocatorMade)
{
    const auto before = Services::Sdk::SdkServiceLocator::Rasterizer();
    {
        auto mine = std::make_shared<Services::Sdk::SdkRasterizerService>(1, 5);
        Services::Sdk::SdkServiceLocator locator(mine);
        EXPECT_EQ(Services::Sdk::SdkServiceLocator::Rasterizer(), mine);
    }
    // Once the newest locator is gone the lookup throws; it does not fall back to the earlier one.
    EXPECT_THROW(Services::Sdk::SdkServiceLocator::Rasterizer(), std::exception);
    Services::Sdk::SdkServiceLocator again(before);
    EXPECT_EQ(Services::Sdk::SdkServiceLocator::Rasterizer(), before);
    // The global one goes on serving the other tests.
    static auto* kept = new Services::Sdk::SdkServiceLocator(before);
    (void)kept;
}

} // namespace

} // namespace sdk_engine_test
} // namespace Kestrova::Sdk
