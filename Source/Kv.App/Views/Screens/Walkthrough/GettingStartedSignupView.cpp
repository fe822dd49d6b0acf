/*
 * Runs the sign-up step of the first start and supplies the makers for both getting-started pages.
 * The constructor builds the view model first, then the face bound to it, then the storyboards
 * that need the face's parts. The splash starts the entrance, and Esc reaches the view model's
 * skip command through TrySkip. The way out runs from the view model's callback into DoExit, which
 * starts the fade and queues the splash's exit function.
 */
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedSignupView.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/Walkthrough/Surface.h"
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedView.h"
#include "Kv.App/Views/Screens/Walkthrough/WalkthroughStoryboards.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Kestrova::Views::Screens::Walkthrough {

GettingStartedSignupView::GettingStartedSignupView(std::shared_ptr<Services::ILoginService> loginService,
                                                   std::shared_ptr<Services::INavigationService> navigationService,
                                                   std::shared_ptr<AppData::AppModelInstance> appModel,
                                                   std::shared_ptr<Services::ICampaign> campaignService,
                                                   std::function<void()> doExitCallback,
                                                   std::shared_ptr<Services::Telemetry::TelemetryGate> gate,
                                                   bool isSignInServiceAnswering)
    : _doExitCallback(std::move(doExitCallback))
{
    // ViewModel() hands out shared ownership, so the view model can outlive this view. The weak
    // pointer expires with the view's members, and a late callback then does nothing instead of
    // using a dead this.
    const std::weak_ptr<bool> alive = _alive;
    _viewModel = std::make_shared<GettingStarted::GettingStartedSignupViewModel>(
        std::move(loginService), std::move(navigationService), std::move(appModel), std::move(campaignService),
        [this, alive] {
            if (!alive.expired())
                DoExit();
        },
        std::move(gate), isSignInServiceAnswering);
    // The step's markup uses the walkthrough's menu entry.
    Controls::RegisterControlTypes();
    // QML resolves type names while it loads, so registration has to come before the face is
    // created.
    Parts::Walkthrough::Surface::Register();
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/Walkthrough/GettingStartedSignupView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("sign-up step"));
    // Without a face the view exists but is empty: Item() and Part() give null and no storyboards
    // are made.
    if (!_face)
        return;
    using Fade = WalkthroughStoryboards::Fade;
    _blankToPageOne = WalkthroughStoryboards::Make(_face, "BlankToPageOneStoryboard", {Fade{Part("page1"), 1}});
    _fadeout = WalkthroughStoryboards::Make(_face, "FadeoutStoryboard", {Fade{_face, 0}});
}

GettingStartedSignupView::~GettingStartedSignupView()
{
    *_alive = false;
    Shared::Services::Controls::RetireItem(_face);
}

QQuickItem* GettingStartedSignupView::Part(const char* name) const
{
    return _face ? _face->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
}

QAbstractAnimation* GettingStartedSignupView::Storyboard(const char* name) const
{
    return _face ? _face->findChild<QAbstractAnimation*>(QString::fromLatin1(name)) : nullptr;
}

void GettingStartedSignupView::NavigateToPageOne()
{
    WalkthroughStoryboards::Begin(_blankToPageOne);
}

bool GettingStartedSignupView::TrySkip()
{
    // False sends the splash on to its own Esc rules; true means the skip command has been run and
    // the splash does nothing more with the key.
    if (!_viewModel->IsOnboardingSkipable())
        return false;
    _viewModel->CommandSkip.Execute(QVariant());
    return true;
}

void GettingStartedSignupView::DoExit()
{
    // The fade is only started, not awaited, so the exit call can run while it is still playing.
    // The queued lambda owns a copy of the callback and is bound to the application object, so it
    // does not depend on this view still being there.
    WalkthroughStoryboards::Begin(_fadeout);
    // The splash may drop this step when told it is left: tell it once
    // nothing of the step is on the stack any more.
    if (auto exit = _doExitCallback)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [exit] { exit(); }, Qt::QueuedConnection);
}

GettingStartedPageFactories MakeGettingStartedPageFactories(std::shared_ptr<Services::Telemetry::TelemetryGate> gate)
{
    GettingStartedPageFactories factories;
    // The gate is captured by value, so the maker keeps it alive and each sign-up page it makes
    // gets the same one.
    factories.CreateSignup = [gate](const GettingStartedContext& context,
                                    std::function<void()> exit) -> std::shared_ptr<IGettingStartedPage> {
        return std::make_shared<GettingStartedSignupView>(context.LoginService, context.NavigationService,
                                                          context.AppModel, context.Campaign, std::move(exit), gate,
                                                          context.IsSignInServiceAnswering);
    };
    factories.CreateGettingStarted = [](const GettingStartedContext& context,
                                        std::function<void()> exit) -> std::shared_ptr<IGettingStartedPage> {
        return std::make_shared<GettingStartedView>(context.NavigationService, context.AppModel, context.Campaign,
                                                    context.TestingOverrides, std::move(exit));
    };
    return factories;
}

} // namespace Kestrova::Views::Screens::Walkthrough
