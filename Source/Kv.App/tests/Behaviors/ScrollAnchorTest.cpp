/*
 * Grows the content of a Flickable and checks, by advancing time in steps, whether the anchor
 * scrolls to the new end. Viewer() builds a fresh scene and lets it settle; a test then sets an
 * offset, enlarges the content and waits out the 100 ms delay.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.App/Behaviors/ScrollAnchor.h"

namespace scroll_anchor_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::Scrollers;
using namespace std::chrono_literals;

class ScrollAnchorTest : public BehaviorsWindowTest
{
protected:
    QQuickItem* Viewer()
    {
        Load(R"(
            Flickable { objectName: "viewer"; width: 200; height: 200; contentWidth: 400; contentHeight: 400; clip: true
                Rectangle { width: parent.contentWidth; height: parent.contentHeight; color: "wheat" }
                Interaction.behaviors: [ ScrollAnchor { objectName: "anchor"; delay: 100; interval: 300
                    verticalThreshold: 10; horizontalThreshold: 10 } ] })");
        // One second is far beyond the delay of 100 and the interval of 300, so timing left from
        // loading does not reach into the test.
        Advance(1s);
        return root.get();
    }

    Kestrova::Behaviors::ScrollAnchor* Anchor() const { return root->findChild<Kestrova::Behaviors::ScrollAnchor*>("anchor"); }
};

TEST_F(ScrollAnchorTest, GrowthAtTheBottomIsFollowedAfterTheDelayUnlessScrolledUp)
{
    struct Case
    {
        const char* Name;
        double From;
        double Expected;
    };
    const Case cases[] = {
        {"at the bottom", 200, 300},
        {"within the threshold", 195, 300},
        {"scrolled up beyond it", 150, 150},
    };
    // The farthest offset grows from 400 - 200 = 200 to 500 - 200 = 300. From 195 the gap to the
    // old end is 5, within the threshold of 10; from 150 it is 50, so the view stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Viewer());
        Scrollers::ChangeView(root.get(), std::nullopt, c.From, false);
        root->setProperty("contentHeight", 500);
        Advance(99ms);
        EXPECT_DOUBLE_EQ(Scrollers::Target(root.get()).y(), c.From) << "not before the delay";
        Advance(1ms);
        EXPECT_DOUBLE_EQ(Scrollers::Target(root.get()).y(), c.Expected);
    }
}

TEST_F(ScrollAnchorTest, QuickWidthIncreasesGiveOneHorizontalScroll)
{
    ASSERT_TRUE(Viewer());
    Scrollers::ChangeView(root.get(), 200, std::nullopt, false);
    // Loading may already have counted scrolls, so the difference is compared. The increases come
    // 10 ms apart, well inside the delay, and 550 - 200 gives the target of 350.
    const int before = Anchor()->HorizontalScrolls();
    for (int width : {450, 500, 550}) {
        root->setProperty("contentWidth", width);
        Advance(10ms);
    }
    Advance(200ms);
    EXPECT_EQ(Anchor()->HorizontalScrolls(), before + 1);
    EXPECT_DOUBLE_EQ(Scrollers::Target(root.get()).x(), 350.0) << "to the last width";
}

} // namespace scroll_anchor_test
