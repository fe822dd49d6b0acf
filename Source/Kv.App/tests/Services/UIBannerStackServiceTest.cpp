// The window's banner stack: one banner per key, timed ones leave on time,
// permanent ones only when removed.
#include "Kv.App/Services/UIBannerStackService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace ui_banner_stack_service_test {

using namespace std::chrono_literals;

class UIBannerStackServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { previous = Shared::Types::Async::TimeSource::SetCurrent(time); }
    void TearDown() override { Shared::Types::Async::TimeSource::SetCurrent(previous); }
    void Advance(std::chrono::milliseconds by)
    {
        time->Advance(by);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QStringList Keys() const
    {
        QStringList keys;
        for (const auto& banner : stack->Banners())
            keys << banner.BannerKey;
        return keys;
    }
    static SimpleBannerConfiguration Banner(const char* key, BannerLifecycle lifecycle, std::chrono::milliseconds ttl)
    {
        SimpleBannerConfiguration banner(QString::fromLatin1(key), lifecycle, ttl);
        banner.Text = QString::fromLatin1(key).toUpper();
        return banner;
    }

    QObject context;
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> previous;
    std::shared_ptr<UIBannerStackService> stack =
        std::make_shared<UIBannerStackService>(std::make_shared<UIThreadService>(&context));
};

TEST_F(UIBannerStackServiceTest, BannersByKeyAndLifecycle)
{
    int changes = 0;
    auto connection = stack->PropertyChanged.Subscribe([&](const QString& name) { changes += name == "Banners"; });

    stack->AddOrUpdateBanner(Banner("a", BannerLifecycle::Timed, 100ms));
    stack->AddOrUpdateBanner(Banner("b", BannerLifecycle::Permanent, 100ms));
    Advance(60ms);
    // The same key replaces the banner in place and starts its time again.
    auto updated = Banner("a", BannerLifecycle::Timed, 100ms);
    updated.Text = QStringLiteral("again");
    stack->AddOrUpdateBanner(updated);
    EXPECT_EQ(Keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(stack->Banners().front().Text, QStringLiteral("again"));
    Advance(60ms);
    EXPECT_EQ(Keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    Advance(40ms);
    EXPECT_EQ(Keys(), QStringList{QStringLiteral("b")});
    Advance(10s);
    EXPECT_EQ(Keys(), QStringList{QStringLiteral("b")});

    stack->StartBannerRemovalByKey(QStringLiteral("missing"));
    stack->StartBannerRemovalByKey(QStringLiteral("b"));
    EXPECT_TRUE(stack->Banners().empty());
    EXPECT_EQ(changes, 5);
    connection.Disconnect();
}

TEST_F(UIBannerStackServiceTest, ARemovedOrOutlivedStackIgnoresItsTimers)
{
    stack->AddOrUpdateBanner(Banner("a", BannerLifecycle::Timed, 100ms));
    stack->StartBannerRemovalByKey(QStringLiteral("a"));
    stack->AddOrUpdateBanner(Banner("b", BannerLifecycle::Timed, 100ms));
    stack.reset();
    Advance(200ms);
    SUCCEED();
}

TEST_F(UIBannerStackServiceTest, AMissingUIThreadIsNamed)
{
    try {
        UIBannerStackService(nullptr);
        FAIL() << "no exception";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("uiThreadService"));
    }
}

} // namespace ui_banner_stack_service_test
} // namespace Kestrova::Services
