/*
 * Declares a service that shows auxiliary windows, with interfaces that keep it apart from the
 * concrete window class. The service asks a factory for a window, fills it with content from a
 * callback, shows it and hands it title-bar colours. Creating and showing are asynchronous, and
 * the settings window's details persist between calls until that window closes.
 */
#pragma once

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/TitleBarColourResources.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <utility>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// Settings is the kind whose window is kept and reused between requests.
enum class ApplicationChildWindowType : int32_t
{
    Settings = 0,
};

// The title-bar colours given to a child window.
struct ChildWindowTitleBarColours
{
    QColor Background, InactiveBackground, Foreground, InactiveForeground;
    QColor ButtonBackground, ButtonInactiveBackground, ButtonHoverBackground, ButtonPressedBackground;
    QColor ButtonForeground, ButtonHoverForeground, ButtonPressedForeground, ButtonInactiveForeground;
};

// One auxiliary window as the service drives it.
class IChildWindow
{
public:
    virtual ~IChildWindow() = default;
    virtual Shared::Types::Async::SharedTask<bool> TryShow() = 0;
    virtual void Resize(QSizeF size) = 0;
    // Null detaches the current content without deleting it.
    virtual void SetContent(QQuickItem* content) = 0;
    virtual QQuickItem* Content() const = 0;
    virtual void SetTitleBarColours(const ChildWindowTitleBarColours& colours) = 0;

    // Raised once the window has closed.
    Shared::Types::Framework::Event<> Closed;
};

// Makes child windows; null when the platform cannot.
class IChildWindowFactory
{
public:
    virtual ~IChildWindowFactory() = default;
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<IChildWindow>> TryCreate() = 0;

    // Over Qt Quick windows with the system frame.
    static std::shared_ptr<IChildWindowFactory> QuickWindows();
};

// A window together with its button style. Emptiness has its own flag and does not follow from
// Window, so details built around a null window are not empty; code that uses Window tests it
// separately.
struct ChildWindowDetails
{
    ChildWindowDetails() = default;
    ChildWindowDetails(std::shared_ptr<IChildWindow> window, bool isTitleBar)
        : Window(std::move(window)), IsTitleBar(isTitleBar), _isInitialised(true)
    {
    }
    bool IsEmpty() const { return !_isInitialised; }
    // Assigning a fresh value drops this copy's reference to the window; other copies keep theirs.
    void DoEmpty() { *this = ChildWindowDetails(); }
    static const ChildWindowDetails Empty;

    std::shared_ptr<IChildWindow> Window;
    bool IsTitleBar = false;

private:
    bool _isInitialised = false;
};

class IChildWindowService
{
public:
    // The content, and whether the window shows the title bar with solid buttons.
    using CreateContent = std::function<std::pair<QQuickItem*, bool>()>;

    virtual ~IChildWindowService() = default;
    // Yields true once the window is shown, false if it could not be created or shown.
    // createContent may go uncalled, namely when an open settings window is reused.
    virtual Shared::Types::Async::SharedTask<bool> TryShowChildWindow(ApplicationChildWindowType windowType,
                                                                      CreateContent createContent) = 0;
    // Needed before the first show: until then title bars are left unpainted and a warning is
    // logged. Both the light and the dark set must be present, since the content's theme decides
    // which one is dereferenced.
    virtual void SetOperatingSystemThemeColourResources(
        std::shared_ptr<const OperatingSystemTitleBarThemeColourResources> colourResources) = 0;
    // Call it after a theme or colour change; it does nothing when no settings window is open.
    virtual void ApplyThemeToActiveChildWindowTitleBars() = 0;
};

// Opens child windows around a piece of content, keeps at most one settings
// window and paints their title bars to match the content's resolved theme.
class ChildWindowService final : public IChildWindowService
{
public:
    explicit ChildWindowService(std::shared_ptr<IChildWindowFactory> factory = IChildWindowFactory::QuickWindows());
    ~ChildWindowService() override;

    Shared::Types::Async::SharedTask<bool> TryShowChildWindow(ApplicationChildWindowType windowType,
                                                              CreateContent createContent) override;
    // Throws ArgumentNullException ("colourResources").
    void SetOperatingSystemThemeColourResources(
        std::shared_ptr<const OperatingSystemTitleBarThemeColourResources> colourResources) override;
    void ApplyThemeToActiveChildWindowTitleBars() override;

    // A reference to live state: it turns empty when the settings window closes, so take a copy to
    // hold on to the window.
    const ChildWindowDetails& SettingsWindowDetails() const { return _applicationSettingsWindowDetails; }

private:
    Shared::Types::Async::SharedTask<ChildWindowDetails> CreateOrGet(ApplicationChildWindowType windowType,
                                                                     CreateContent createContent);
    Shared::Types::Async::SharedTask<ChildWindowDetails> CreateWindow(CreateContent createContent);
    void ApplyTitleBarTheme(const ChildWindowDetails& details) const;
    void OnSettingsWindowClosed();

    std::shared_ptr<IChildWindowFactory> _factory;
    // Null until set; painting checks for that.
    std::shared_ptr<const OperatingSystemTitleBarThemeColourResources> _osTitleBarThemeColours;
    ChildWindowDetails _applicationSettingsWindowDetails;
    // Belongs to the window in the details above; dropped when that window closes or is replaced,
    // and on destruction.
    Shared::Types::Framework::EventConnection _settingsClosed;
    // Coroutines copy the pointer before they suspend; the destructor sets the shared value to
    // false, which tells them to leave the members alone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
