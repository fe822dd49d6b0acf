/*
 * Hosts the start-up splash: progress text while the program loads, then the getting-started pages
 * one after the other. ShowGettingStarted is the main path: it fades the progress out, shows the
 * sign-up page and waits on _operation until DoExit, an undefined screen number or the destructor
 * completes it. A signed-in user then gets the form as a second round of the same wait.
 * _currentScreen decides when the Welcome shortcuts are set and removed, and _alive lets resumed
 * coroutines and late callbacks see that the splash is gone.
 */
#include "Kv.App/Views/Screens/Walkthrough/Splash.h"

#include "Kv.App/Behaviors/OpacityFade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Parts/Walkthrough/Surface.h"
#include "Kv.App/Views/Screens/Walkthrough/TipsAndTricks/TipsAndTricks.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/WhenAll.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>

#include <vector>

namespace Kestrova::Views::Screens::Walkthrough {

using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

namespace {

constexpr const char* SplashProgressParts[] = {"tbProgressDescription", "tbProgressTextWarning",
                                               "tbProgressTextItemNumber", "tbProgressTextOfText",
                                               "tbProgressTextTotalItems"};

bool IsDefinedSplashScreen(int screen)
{
    return screen == static_cast<int>(SplashScreens::Loading) || screen == static_cast<int>(SplashScreens::Welcome);
}

// The names are states of the item's QML. Any other number would read as Loading, so GotoScreen
// checks IsDefinedSplashScreen first.
QString SplashScreenName(int screen)
{
    return screen == static_cast<int>(SplashScreens::Welcome) ? QStringLiteral("Welcome") : QStringLiteral("Loading");
}

} // namespace

Splash::Splash(std::shared_ptr<ShortcutManager> keyboardShortcutManager,
               std::shared_ptr<IThemeApplicatorService> themeApplicator, GettingStartedPageFactories pages,
               std::shared_ptr<Services::ITipService> tipService)
    : _keyboardShortcutManager(std::move(keyboardShortcutManager)), _themeApplicator(std::move(themeApplicator)),
      _pages(std::move(pages))
{
    Guard::IsNotNull(_keyboardShortcutManager, "keyboardShortcutManager");
    Guard::IsNotNull(_themeApplicator, "themeApplicator");
    Parts::Walkthrough::Surface::Register();
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/Walkthrough/Splash.qml")));
    QObject* created = component.isReady() ? component.create() : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        // The component may have produced an object that is no QQuickItem; it is freed here, and a
        // null pointer is harmless to delete. The splash then lives on without an item, and Part
        // finds nothing.
        delete created;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The splash could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _tips = std::make_unique<TipsAndTricks>(std::move(tipService));
    if (auto* host = Part("Tips"); host && _tips->Item()) {
        _tips->Item()->setParentItem(host);
        // anchors.centerIn is a grouped property, which setProperty cannot reach, so it is written
        // through QQmlProperty.
        QQmlProperty(_tips->Item(), QStringLiteral("anchors.centerIn")).write(QVariant::fromValue(host));
    }
    GotoScreen(static_cast<int>(SplashScreens::Loading), false);
}

Splash::~Splash()
{
    // Expired before the step's wait is let go: the flow it resumes, inline,
    // sees the splash gone and makes no further page.
    _alive.reset();
    if (_currentScreen == static_cast<int>(SplashScreens::Welcome))
        _keyboardShortcutManager->RemoveContext(ShortcutKeyContext::Welcome);
    if (_operation)
        _operation->TrySetResult(true);
    _page.reset();
    _tips.reset();
    Shared::Services::Controls::RetireItem(_item);
}

QQuickItem* Splash::Part(const char* name) const
{
    return _item ? _item->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
}

bool Splash::IsProgressVisible() const
{
    // The description stands for all the progress parts. At opacity 0 it counts as hidden even
    // when isVisible() is true.
    const auto* description = Part("tbProgressDescription");
    return description && description->isVisible() && description->opacity() > 0;
}

void Splash::SetText(const char* name, const QString& text) const
{
    if (auto* part = Part(name))
        part->setProperty("text", text);
}

void Splash::GotoScreen(int screen, bool useTransitions)
{
    // The old number is kept so the Welcome shortcuts are removed only on leaving and set only on
    // entering; going from Welcome to Welcome changes neither.
    const int previous = _currentScreen;
    _currentScreen = screen;
    if (previous == static_cast<int>(SplashScreens::Welcome) && screen != previous)
        _keyboardShortcutManager->RemoveContext(ShortcutKeyContext::Welcome);
    if (screen == static_cast<int>(SplashScreens::Welcome) && previous != screen) {
        using Actions = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
        std::weak_ptr<bool> alive = _alive;
        _keyboardShortcutManager->SetCurrentContext(
            Actions(ShortcutKeyContext::Welcome, {{ShortcutKeyCommand::Exit,
                                                   [this, alive] {
                                                       if (!alive.expired())
                                                           DoKeyboardExit();
                                                   }}}),
            false);
    }
    if (IsDefinedSplashScreen(screen)) {
        if (_item) {
            _item->setProperty("useTransitions", useTransitions);
            _item->setProperty("state", SplashScreenName(screen));
        }
    } else if (_operation) {
        _operation->TrySetResult(true);
    }
}

void Splash::DoNext()
{
    // Stepping onto a number that is neither Loading nor Welcome ends the current wait: GotoScreen
    // then completes _operation instead of setting a state.
    GotoScreen(_currentScreen + 1, true);
}

void Splash::DoExit()
{
    // _currentScreen keeps its value, so the destructor asks for the same removal again if Welcome
    // was showing.
    if (_currentScreen == static_cast<int>(SplashScreens::Welcome))
        _keyboardShortcutManager->RemoveContext(ShortcutKeyContext::Welcome);
    if (_operation)
        _operation->TrySetResult(true);
}

void Splash::DoKeyboardExit()
{
    if (_currentScreen == static_cast<int>(SplashScreens::Welcome)) {
        // A step that can be passed takes Esc as its own skip, so the choice
        // is kept and the step does not come back at the next start.
        if (_page && _page->TrySkip())
            return;
        // With forced onboarding, Esc does nothing on a page that did not take it as a skip.
        // _appSettings is filled in by ShowGettingStarted, hence the null test.
        if (_appSettings && _appSettings->Get(AppData::Settings::Keys::IsForceOnboarding))
            return;
    }
    DoExit();
}

SharedTask<void> Splash::UpdateLoadingState(Services::ProgressState state)
{
    using Behaviors::OpacityFade;
    if (!state.Description().isEmpty()) {
        SetText("tbProgressDescription", state.Description());
        SetText("tbProgressTextWarning", state.Warning());
        // A count is shown from two items up: item 2 of 5 gives "2", the localised word and "5",
        // while a total of 1 blanks all three.
        const bool counted = state.TotalItems() > 1;
        SetText("tbProgressTextItemNumber", counted ? QString::number(state.CurrentItem()) : QString());
        SetText("tbProgressTextTotalItems", counted ? QString::number(state.TotalItems()) : QString());
        SetText("tbProgressTextOfText",
                counted ? Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("SplashOf"))
                        : QString());
        // Short starts never show their progress.
        if (!_hasFadedIn) {
            // Set before the fades start, so later states only change the text. The fades are not
            // awaited, so a described state finishes without waiting for them.
            _hasFadedIn = true;
            for (const char* name : SplashProgressParts)
                Shared::Types::Async::FireAndForget(OpacityFade::FadeTo(Part(name), 1, FadeInDuration, FadeInDelay),
                                                    QStringLiteral("Unable to fade the progress in"));
        }
        co_return;
    }
    // An empty description asks for the progress to go away. The parts fade together and the texts
    // are cleared only after the wait, so they do not vanish while still visible.
    std::vector<SharedTask<void>> fades;
    for (const char* name : SplashProgressParts)
        fades.push_back(OpacityFade::FadeTo(Part(name), 0, FadeOutDuration));
    const std::weak_ptr<bool> alive = _alive;
    auto fading = Shared::Types::Async::WhenAll(std::move(fades));
    co_await std::move(fading);
    if (alive.expired())
        co_return;
    for (const char* name : {"tbProgressDescription", "tbProgressTextWarning", "tbProgressTextItemNumber",
                             "tbProgressTextTotalItems"})
        SetText(name, QString());
}

void Splash::ShowPage(const std::shared_ptr<IGettingStartedPage>& page)
{
    // Replacing _page drops the splash's own hold on the former page; ShowGettingStarted still
    // holds the sign-up page in its frame until it ends.
    _page = page;
    auto* surface = qobject_cast<Parts::Walkthrough::Surface*>(Part("gettingStartedSurface"));
    if (!surface)
        return;
    // The page before leaves the frame with its owner; this one takes it.
    QQuickItem* item = page ? page->Item() : nullptr;
    surface->SetInnerContent(item);
    if (item && surface->ContentPresenter())
        QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(surface->ContentPresenter()));
}

SharedTask<void> Splash::ShowGettingStarted(GettingStartedContext context)
{
    Guard::IsNotNull(context.AppModel, "appModel");
    _appSettings = context.AppModel->App()->Settings();
    // The intro runs once per splash: the flag is not reset, so a second call throws.
    if (_hasStarted)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Intro is already played."));
    _hasStarted = true;
    const std::weak_ptr<bool> alive = _alive;
    auto clearing = UpdateLoadingState(Services::ProgressState(QString(), QString(), 0, 0));
    co_await std::move(clearing);
    if (alive.expired())
        co_return;
    // Without the sign-up page there is nothing to show: the intro ends.
    auto signup = _pages.CreateSignup ? _pages.CreateSignup(context, [this, alive] {
        if (!alive.expired())
            DoExit();
    })
                                      : nullptr;
    if (!signup)
        co_return;
    ShowPage(signup);
    // Made before Welcome is shown, because from then on Esc can call DoExit, which would find
    // nothing to complete and leave the wait below open for ever.
    _operation.emplace();
    auto first = _operation->Task();
    GotoScreen(static_cast<int>(SplashScreens::Welcome), true);
    signup->StartEntranceAnimation();
    co_await std::move(first);
    // The destructor also completes this wait, after releasing _alive, so a resumed flow stops
    // here before touching any member.
    if (alive.expired())
        co_return;
    const auto& user = context.AppModel->User();
    // A missing user, one not signed in or a missing maker ends the flow after the sign-up page.
    if (!user || !user->KestrovaAccount().IsLoggedIn() || !_pages.CreateGettingStarted)
        co_return;
    auto gettingStarted = _pages.CreateGettingStarted(context, [this, alive] {
        if (!alive.expired())
            DoExit();
    });
    if (!gettingStarted)
        co_return;
    ShowPage(gettingStarted);
    // A new operation is needed: the first is already completed, and waiting on it again would
    // return at once.
    _operation.emplace();
    auto second = _operation->Task();
    gettingStarted->DoNext();
    // No member is used after this wait, so no further check of _alive is needed.
    co_await std::move(second);
}

} // namespace Kestrova::Views::Screens::Walkthrough
