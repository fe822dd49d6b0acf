#pragma once

#include "Kv.App/Views/GettingStarted/GettingStartedSignupViewModel.h"
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedPages.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>

namespace Kestrova::Views::Screens::Walkthrough {

// The first-run sign-up step (GettingStartedSignupView.qml) over its view
// model, with its entrance and exit storyboards.
class GettingStartedSignupView final : public IGettingStartedPage
{
public:
    // gate: the reporting switch the consent answer turns. Throws
    // ArgumentNullException as its view model does.
    GettingStartedSignupView(std::shared_ptr<Services::ILoginService> loginService,
                             std::shared_ptr<Services::INavigationService> navigationService,
                             std::shared_ptr<AppData::AppModelInstance> appModel,
                             std::shared_ptr<Services::ICampaign> campaignService, std::function<void()> doExitCallback,
                             std::shared_ptr<Services::Telemetry::TelemetryGate> gate = nullptr,
                             bool isSignInServiceAnswering = false);
    ~GettingStartedSignupView() override;
    GettingStartedSignupView(const GettingStartedSignupView&) = delete;
    GettingStartedSignupView& operator=(const GettingStartedSignupView&) = delete;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<GettingStarted::GettingStartedSignupViewModel>& ViewModel() const { return _viewModel; }

    void StartEntranceAnimation() override { NavigateToPageOne(); }
    // Esc: the skip, while the step may be skipped.
    bool TrySkip() override;
    void NavigateToPageOne();
    void DoExit();

    // "BlankToPageOneStoryboard", "FadeoutStoryboard".
    QAbstractAnimation* Storyboard(const char* name) const;
    QQuickItem* Part(const char* name) const;

private:
    std::shared_ptr<GettingStarted::GettingStartedSignupViewModel> _viewModel;
    std::function<void()> _doExitCallback;
    QPointer<QQuickItem> _face;
    QPointer<QAbstractAnimation> _blankToPageOne;
    QPointer<QAbstractAnimation> _fadeout;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The makers the splash shows the two steps with.
GettingStartedPageFactories MakeGettingStartedPageFactories(std::shared_ptr<Services::Telemetry::TelemetryGate> gate = nullptr);

} // namespace Kestrova::Views::Screens::Walkthrough
