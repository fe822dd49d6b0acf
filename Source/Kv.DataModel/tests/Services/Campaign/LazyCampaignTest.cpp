#include "Kv.DataModel/Services/Campaign/LazyCampaign.h"

#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lazy_campaign_test {

using namespace Kestrova::Services;

class CountingCampaign final : public NullCampaign
{
public:
    void TrackPageInsert() override { ++inserts; }
    int inserts = 0;
};

// Until the device facts are read the factory throws; the event is dropped
// without harm, and the campaign is made once it can be.
TEST(LazyCampaignTest, IsMadeOnFirstUseThatSucceedsAndKeptAfter)
{
    bool ready = false;
    int made = 0;
    auto real = std::make_shared<CountingCampaign>();
    LazyCampaign campaign([&]() -> std::shared_ptr<ICampaign> {
        if (!ready)
            throw std::runtime_error("no device facts yet");
        ++made;
        return real;
    });
    EXPECT_EQ(made, 0) << "nothing is made with the holder";

    campaign.TrackPageInsert();
    EXPECT_EQ(real->inserts, 0);

    ready = true;
    campaign.TrackPageInsert();
    campaign.TrackPageInsert();
    EXPECT_EQ(real->inserts, 2);
    EXPECT_EQ(made, 1);
}

} // namespace lazy_campaign_test
