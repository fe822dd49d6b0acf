#pragma once

#include "Kv.App/Views/GettingStarted/GettingStartedViewModel.h"
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedPages.h"

#include <QAbstractAnimation>
#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>

class QEvent;

namespace Kestrova::Views::Screens::Walkthrough {

// The first-run profile form (GettingStartedView.qml) over its view model:
// its storyboards, focus and Enter in the page-one boxes. The splash opens it
// on page two at once.
class GettingStartedView final : public IGettingStartedPage
{
public:
    // Throws ArgumentNullException as its view model does.
    GettingStartedView(std::shared_ptr<Services::INavigationService> navigationService,
                       std::shared_ptr<AppData::AppModelInstance> appModel,
                       std::shared_ptr<Services::ICampaign> campaignService,
                       std::shared_ptr<Services::TestingOverrides> testingOverrides, std::function<void()> doExitCallback);
    ~GettingStartedView() override;
    GettingStartedView(const GettingStartedView&) = delete;
    GettingStartedView& operator=(const GettingStartedView&) = delete;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<GettingStarted::GettingStartedViewModel>& ViewModel() const { return _viewModel; }

    void DoNext() override;
    // Waits for page two, then puts the focus into the free-text box.
    QCoro::Task<void> DoNextAsync();
    void NavigateToPageOne();
    void NavigateToPageTwo() { DoNext(); }
    void DoPageOnePhase2();
    void DoExit();

    // Focus into the first empty page-one box, else onto Next.
    void OnLoaded();
    void OnTextKeyDown(QEvent* event);

    // "BlankToPageOneStoryboard", "PageOnePhaseTwoStoryboard",
    // "PageOneToPageTwoStoryboard", "FadeoutStoryboard".
    QAbstractAnimation* Storyboard(const char* name) const;
    QQuickItem* Part(const char* name) const;

private:
    void MakeStoryboards();

    std::shared_ptr<GettingStarted::GettingStartedViewModel> _viewModel;
    std::function<void()> _doExitCallback;
    QPointer<QQuickItem> _face;
    QPointer<QAbstractAnimation> _blankToPageOne;
    QPointer<QAbstractAnimation> _pageOnePhaseTwo;
    QPointer<QAbstractAnimation> _pageOneToPageTwo;
    QPointer<QAbstractAnimation> _fadeout;
    QList<QPointer<QObject>> _keyHandlers;
    QMetaObject::Connection _windowChanged;
    bool _isPhaseTwoPending = false;
    bool _hasLoaded = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Screens::Walkthrough
