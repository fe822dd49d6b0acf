// The window's banner stack: one banner per key, timed ones leave on time,
// permanent ones only when removed.
#include "Kv.App/Services/UIBannerStackService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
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

// Repeater delegates are child items, not child objects.
QQuickItem* FindBannerItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = FindBannerItem(child, name))
            return found;
    }
    return nullptr;
}

// The banner region's view over the real stack: the banner appears in its
// colours with its tick, and leaves with it.
TEST_F(UIBannerStackServiceTest, TheViewShowsTheStacksBanners)
{
    Kestrova::Testing::QuickWindow window{480, 120};
    QQmlComponent component(&window.Engine, UIBannerStackService::ViewUrl());
    auto* view = qobject_cast<QQuickItem*>(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    view->setParentItem(window.Root());
    view->setWidth(480);
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(stack, view);
    view->setProperty("viewModel", QVariant::fromValue<QObject*>(bridge));

    auto banner = BannerStackExtensions::WithWhiteTickIcon(Banner("feedback", BannerLifecycle::Timed, 100ms));
    banner.Text = QStringLiteral("Thanks, your feedback was sent");
    banner.BackgroundOverride = Shared::Types::Color::ColorComponents(0xFF009BE6u);
    banner.ForegroundOverride = Shared::Types::Color::ColorComponents(0xFFFFFFFFu);
    stack->AddOrUpdateBanner(banner);
    window.ProcessEvents();

    auto* shown = FindBannerItem(view, QStringLiteral("Banner_feedback"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->property("color").value<QColor>(), QColor::fromRgba(0xFF009BE6u));
    auto* text = FindBannerItem(shown, QStringLiteral("BannerText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("text").toString(), banner.Text);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_TRUE(FindBannerItem(shown, QStringLiteral("BannerTick"))->isVisible());

    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    EXPECT_TRUE(shot.save(QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(QStringLiteral("banner-stack.png"))));
#endif

    Advance(100ms);
    window.ProcessEvents();
    EXPECT_FALSE(FindBannerItem(view, QStringLiteral("Banner_feedback")));
    delete view;
}

} // namespace ui_banner_stack_service_test
} // namespace Kestrova::Services
