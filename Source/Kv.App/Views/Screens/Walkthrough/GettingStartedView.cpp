/*
 * Runs the two-page profile form. The view model asks for each move through callbacks: the second
 * phase of page one, the change to page two, and the exit. Storyboards made from the face's parts
 * carry those moves out, while the focus goes to the first box still to fill when the face enters
 * a window. Callbacks, the awaited animation and the finished handler can fire after the view is
 * gone, so they check _alive first.
 */
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedView.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Screens/Walkthrough/WalkthroughStoryboards.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/StringExtensions.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>

namespace Kestrova::Views::Screens::Walkthrough {

using Shared::Services::Extensions::UIFrameworkExtensions;
using Shared::Types::StringExtensions;

namespace {

constexpr const char* GettingStartedPageOneBoxes[] = {"txtFirstName", "txtLastName", "txtEmail", "txtCompany"};

// The splash may drop this page when told it is left: tell it on the next
// turn, once nothing of the page is on the stack any more.
void PostGettingStartedExit(const std::function<void()>& exit)
{
    if (!exit)
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [exit] { exit(); }, Qt::QueuedConnection);
}

} // namespace

GettingStartedView::GettingStartedView(std::shared_ptr<Services::INavigationService> navigationService,
                                       std::shared_ptr<AppData::AppModelInstance> appModel,
                                       std::shared_ptr<Services::ICampaign> campaignService,
                                       std::shared_ptr<Services::TestingOverrides> testingOverrides,
                                       std::function<void()> doExitCallback)
    : _doExitCallback(std::move(doExitCallback))
{
    const std::weak_ptr<bool> alive = _alive;
    _viewModel = std::make_shared<GettingStarted::GettingStartedViewModel>(
        std::move(navigationService), std::move(appModel), std::move(campaignService), std::move(testingOverrides),
        [this, alive] {
            if (!alive.expired())
                DoNext();
        },
        [this, alive] {
            if (!alive.expired())
                DoExit();
        },
        [this, alive] {
            if (!alive.expired())
                DoPageOnePhase2();
        });
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/Walkthrough/GettingStartedView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("getting-started form"));
    if (!_face)
        return;
    MakeStoryboards();
    for (const char* name : GettingStartedPageOneBoxes) {
        if (auto* box = Part(name))
            _keyHandlers.append(UIFrameworkExtensions::AddHandlerKeyDown(box, [this](QEvent* event) { OnTextKeyDown(event); }));
    }
    // Active focus belongs to a window, so OnLoaded waits until the face is in one. _hasLoaded
    // keeps a later move to another window from taking the focus away from where the user has put
    // it.
    _windowChanged = QObject::connect(_face, &QQuickItem::windowChanged, _face, [this](QQuickWindow* window) {
        if (window && !_hasLoaded) {
            _hasLoaded = true;
            OnLoaded();
        }
    });
    // Runs after MakeStoryboards, because the replay begins _pageOnePhaseTwo.
    if (_isPhaseTwoPending)
        DoPageOnePhase2();
}

GettingStartedView::~GettingStartedView()
{
    *_alive = false;
    // These handlers hold a bare this and the retired face can outlive the view, so they are cut
    // before it is handed over.
    QObject::disconnect(_windowChanged);
    for (const auto& handler : _keyHandlers)
        UIFrameworkExtensions::RemoveHandler(handler.data());
    Shared::Services::Controls::RetireItem(_face);
}

QQuickItem* GettingStartedView::Part(const char* name) const
{
    if (!_face)
        return nullptr;
    return _face->findChild<QQuickItem*>(QString::fromLatin1(name));
}

QAbstractAnimation* GettingStartedView::Storyboard(const char* name) const
{
    return _face ? _face->findChild<QAbstractAnimation*>(QString::fromLatin1(name)) : nullptr;
}

void GettingStartedView::MakeStoryboards()
{
    using Fade = WalkthroughStoryboards::Fade;
    _blankToPageOne = WalkthroughStoryboards::Make(_face, "BlankToPageOneStoryboard", {Fade{Part("page1"), 1}});
    _pageOnePhaseTwo = WalkthroughStoryboards::Make(_face, "PageOnePhaseTwoStoryboard", {Fade{Part("page1PhaseTwo"), 1}});
    _pageOneToPageTwo =
        WalkthroughStoryboards::Make(_face, "PageOneToPageTwoStoryboard", {Fade{Part("page1"), 0}, Fade{Part("page2"), 1}});
    _fadeout = WalkthroughStoryboards::Make(_face, "FadeoutStoryboard", {Fade{_face, 0}});
    // Page one leaves the layout once page two has come in.
    // The face outlives this view for a moment after it closes.
    QObject::connect(_pageOneToPageTwo, &QAbstractAnimation::finished, _face, [this, alive = std::weak_ptr<bool>(_alive)] {
        // The destructor sets the flag to false before the pointer is released: the value covers
        // the time while it runs, the expired pointer the time after.
        if (const auto living = alive.lock(); !living || !*living)
            return;
        if (auto* page1 = Part("page1"))
            page1->setVisible(false);
    });
}

void GettingStartedView::NavigateToPageOne()
{
    // Undoes the hiding that follows the change to page two; without it the fade would play on a
    // page that is not shown.
    if (auto* page1 = Part("page1"))
        page1->setVisible(true);
    WalkthroughStoryboards::Begin(_blankToPageOne);
}

void GettingStartedView::DoPageOnePhase2()
{
    // The view model asks while it is being made, before the face exists.
    if (!_face) {
        // _viewModel is not assigned yet at that moment either, so this method must not use it.
        // The request is kept and the constructor replays it once the storyboards exist.
        _isPhaseTwoPending = true;
        return;
    }
    _isPhaseTwoPending = false;
    if (auto* phaseTwo = Part("page1PhaseTwo"))
        phaseTwo->setVisible(true);
    WalkthroughStoryboards::Begin(_pageOnePhaseTwo);
}

void GettingStartedView::DoNext()
{
    Shared::Types::Async::FireAndForget(DoNextAsync(), QStringLiteral("Unable to show the form's second page"));
}

QCoro::Task<void> GettingStartedView::DoNextAsync()
{
    if (!_face)
        co_return;
    // The pointer lives in the coroutine's frame, so after the wait it can be tested without
    // touching this, which may be gone by then.
    const std::weak_ptr<bool> alive = _alive;
    if (auto* page2 = Part("page2"))
        page2->setVisible(true);
    auto running = UIFrameworkExtensions::BeginAsync(_pageOneToPageTwo);
    co_await std::move(running);
    if (alive.expired() || !_face)
        co_return;
    auto* other = Part("txtOther");
    if (!other)
        co_return;
    other->forceActiveFocus(Qt::OtherFocusReason);
    // The caret goes behind the existing text: with "Retail" the position becomes 6, so typing
    // continues the word. An empty box needs no move.
    const QString text = _viewModel->IndustryOther();
    if (!text.isEmpty())
        other->setProperty("cursorPosition", text.size());
}

void GettingStartedView::DoExit()
{
    WalkthroughStoryboards::Begin(_fadeout);
    PostGettingStartedExit(_doExitCallback);
}

void GettingStartedView::OnLoaded()
{
    // The first blank box wins, and white space counts as blank: with first name "Ann" and last
    // name " " the focus goes to txtLastName. When all four are filled but Next cannot run, the
    // focus stays where it is.
    const auto blank = [](const QString& text) { return StringExtensions::IsNullOrWhiteSpace(text); };
    QQuickItem* target = nullptr;
    if (blank(_viewModel->FirstName()))
        target = Part("txtFirstName");
    else if (blank(_viewModel->LastName()))
        target = Part("txtLastName");
    else if (blank(_viewModel->Email()))
        target = Part("txtEmail");
    else if (blank(_viewModel->Company()))
        target = Part("txtCompany");
    else if (_viewModel->CommandNext.CanExecute(QVariant()))
        target = Part("btnNext");
    if (target)
        target->forceActiveFocus(Qt::OtherFocusReason);
}

void GettingStartedView::OnTextKeyDown(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return is the main key and Enter the one on the keypad; other keys are left alone.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return;
    Shared::Foundation::ICommand& next = _viewModel->CommandNext;
    // The command is asked first, so Enter cannot pass a form that Next would refuse.
    if (next.CanExecute(QVariant()))
        next.Execute(QVariant());
}

} // namespace Kestrova::Views::Screens::Walkthrough
