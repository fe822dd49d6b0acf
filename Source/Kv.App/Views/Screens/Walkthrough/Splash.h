#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Services/ITipService.h"
#include "Kv.App/Services/ProgressState.h"
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedPages.h"

#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QPointer>
#include <QQuickItem>

#include <chrono>
#include <memory>
#include <optional>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Screens::Walkthrough {

class TipsAndTricks;

enum class SplashScreens {
    Loading = 1,
    Welcome = 2,
};

// What the window shows while the application starts: a tip and, when the
// start takes long, its progress (Loading); then, on first use, the
// getting-started pages (Welcome). UI thread.
class Splash final
{
public:
    using ShortcutManager = Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext,
                                                                                  Services::Keyboard::ShortcutKeyCommand>;
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    static constexpr std::chrono::milliseconds FadeInDelay{4000};
    static constexpr std::chrono::milliseconds FadeInDuration{1000};
    static constexpr std::chrono::milliseconds FadeOutDuration{500};

    // Throws ArgumentNullException ("keyboardShortcutManager", "themeApplicator").
    Splash(std::shared_ptr<ShortcutManager> keyboardShortcutManager, std::shared_ptr<IThemeApplicatorService> themeApplicator,
           GettingStartedPageFactories pages = {}, std::shared_ptr<Services::ITipService> tipService = nullptr);
    ~Splash();
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    QQuickItem* Item() const { return _item; }
    int CurrentScreen() const { return _currentScreen; }
    TipsAndTricks* Tips() const { return _tips.get(); }

    Shared::Types::Async::SharedTask<void> UpdateLoadingState(Services::ProgressState state);
    // Whether the progress texts have begun to fade in, so a change of them
    // is seen.
    bool IsProgressVisible() const;
    // Ends once the user has left the getting-started pages; throws
    // InvalidOperationException ("Intro is already played.") the second time
    // and ArgumentNullException ("appModel").
    Shared::Types::Async::SharedTask<void> ShowGettingStarted(GettingStartedContext context);

    void GotoScreen(int screen, bool useTransitions);
    void DoNext();
    void DoExit();
    void DoKeyboardExit();

private:
    QQuickItem* Part(const char* name) const;
    void SetText(const char* name, const QString& text) const;
    void ShowPage(const std::shared_ptr<IGettingStartedPage>& page);

    std::shared_ptr<ShortcutManager> _keyboardShortcutManager;
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    GettingStartedPageFactories _pages;
    QPointer<QQuickItem> _item;
    std::unique_ptr<TipsAndTricks> _tips;
    int _currentScreen = static_cast<int>(SplashScreens::Loading);
    std::optional<Shared::Types::Async::TaskCompletionSource<bool>> _operation;
    bool _hasStarted = false;
    bool _hasFadedIn = false;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<IGettingStartedPage> _page;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Screens::Walkthrough
