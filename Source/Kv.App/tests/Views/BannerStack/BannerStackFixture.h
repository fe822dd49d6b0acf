/*
 * Gives banner tests a real banner stack service running on virtual time, so timed banners and
 * fades end when a test moves the clock. SetUp registers the thread and installs the clock, Listen
 * attaches a view model to the stack, and TearDown takes these apart again. Tests add banners
 * through the stack, move time with Advance, and read the outcome from the stack or the view
 * model.
 */
#pragma once

#include "Kv.App/Services/Contracts/BannerStackKeys.h"
#include "Kv.App/Services/UIBannerStackService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"
#include "Kv.App/Views/BannerStack/SimpleBannerView.h"
#include "Kv.App/Views/BannerStack/SimpleBannerViewModel.h"

#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/FixedOperatingSystemInfo.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

namespace Kestrova::Testing::BannerStack {

// A custom banner: any key, no view model.
class FakeBanner final : public Services::IBannerStackViewable
{
public:
    explicit FakeBanner(QString key) : Key(std::move(key)) {}
    QString BannerKey() const override { return Key; }
    QUrl ViewUrl() const override { return QUrl(QStringLiteral("qrc:/none.qml")); }
    Shared::Foundation::Qml::BoundViewModel ViewModel() const override { return {}; }
    QString Key;
};

// A window's banner stack in virtual time, with its view model listening.
class BannerStackFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Awaits on this thread resume here, as on a window's UI thread.
        Shared::Diagnostics::UIThreadRegistry::Register();
        // Keeps the earlier time source, so that TearDown can put it back for the tests that
        // follow in the same process.
        previous = Shared::Types::Async::TimeSource::SetCurrent(time);
    }
    void TearDown() override
    {
        // The view model listens to the stack, so it goes first; both go while the virtual clock
        // is still the current one.
        screen.reset();
        stack.reset();
        Shared::Types::Async::TimeSource::SetCurrent(previous);
        Shared::Diagnostics::UIThreadRegistry::Unregister();
    }
    void Advance(std::chrono::milliseconds by)
    {
        time->Advance(by);
        // Work resumed by the clock may post further events, so one pass could leave some of them
        // waiting.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void Listen() { screen = std::make_shared<Views::BannerStack::BannerStackViewModel>(stack, ui); }
    QStringList Keys() const
    {
        QStringList keys;
        for (const auto& banner : stack->AvailableBanners())
            keys << banner->BannerKey();
        return keys;
    }
    // Gives null both for a key without a banner and for a banner of another kind.
    std::shared_ptr<Views::BannerStack::SimpleBannerViewModel> Simple(const QString& key) const
    {
        auto view = std::dynamic_pointer_cast<Views::BannerStack::SimpleBannerView>(stack->GetBannerByKey(key));
        return view ? view->Model() : nullptr;
    }

    // Declared ahead of ui, which is built with its address, just as ui and cloud stand ahead of
    // the stack that takes them.
    QObject context;
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> previous;
    std::shared_ptr<Services::IUIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<AppData::User::AppCloudState> cloud =
        std::make_shared<AppData::User::AppCloudState>(std::make_shared<FixedOperatingSystemInfo>());
    std::shared_ptr<Services::UIBannerStackService> stack = std::make_shared<Services::UIBannerStackService>(
        ui, cloud, &Views::BannerStack::GenerateSimpleBannerView);
    // Null until a test or a derived SetUp calls Listen.
    std::shared_ptr<Views::BannerStack::BannerStackViewModel> screen;
};

} // namespace Kestrova::Testing::BannerStack
