/*
 * Checks how the tips view model turns the service's answer into a text, a number and two validity
 * flags. Each test puts the answer in Next before loading, through the awaited load in one test
 * and the plain call in the other.
 */
#include "Kv.App/ViewModels/TipsAndTricksViewModel.h"

#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace tips_and_tricks_view_model_test {

namespace {

class FakeTipService : public Services::ITipService
{
public:
    // Counts its calls, so a test can prove that one load initialises the service once.
    QCoro::Task<void> Initialize() override
    {
        ++Initialized;
        co_return;
    }
    Services::TipResult GetRandomTip() override { return Next; }

    int Initialized = 0;
    Services::TipResult Next;
};

TEST(TipsAndTricksViewModelTest, ATipWithTextAndNumberSetsBothFlags)
{
    auto service = std::make_shared<FakeTipService>();
    service->Next = {QStringLiteral("Pinch to zoom"), 3};
    TipsAndTricksViewModel model(service);
    Kestrova::Testing::WaitFor(model.LoadTipsAndTricksAsync());
    EXPECT_EQ(service->Initialized, 1);
    EXPECT_EQ(model.Tip(), QStringLiteral("Pinch to zoom"));
    EXPECT_EQ(model.TipNumber(), 3);
    EXPECT_TRUE(model.IsTipValid());
    EXPECT_TRUE(model.IsTipNumberValid());

    // A later empty tip leaves the flags as they were.
    service->Next = {QString(), 0};
    Kestrova::Testing::WaitFor(model.LoadTipsAndTricksAsync());
    // The text follows the newest answer while the flags stay on, so a true flag does not mean
    // that the current text has content.
    EXPECT_TRUE(model.Tip().isEmpty());
    EXPECT_TRUE(model.IsTipValid());
    EXPECT_TRUE(model.IsTipNumberValid());
}

TEST(TipsAndTricksViewModelTest, AnEmptyTipSetsNoFlag)
{
    auto service = std::make_shared<FakeTipService>();
    service->Next = {QStringLiteral(""), 0};
    TipsAndTricksViewModel model(service);
    model.LoadTipsAndTricks();
    EXPECT_EQ(model.TipNumber(), 0);
    // A fresh model starts with both flags off, and an empty text with number 0 turns neither on.
    EXPECT_FALSE(model.IsTipValid());
    EXPECT_FALSE(model.IsTipNumberValid());
}

} // namespace

} // namespace tips_and_tricks_view_model_test
} // namespace Kestrova
