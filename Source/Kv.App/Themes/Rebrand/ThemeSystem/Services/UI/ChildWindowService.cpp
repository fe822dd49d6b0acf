/*
 * Opens a child window around content built by a callback and themes its title bar from that
 * content. A show request runs as a chain of coroutines: get the kept settings window or create
 * one, show it, then paint its bar. The settings window's details stay until its Closed event,
 * which detaches and deletes the content and empties them, so the next request builds a new
 * window. The service can be destroyed while a step is suspended, so the coroutines that need its
 * members afterwards check a shared alive flag first.
 */
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ChildWindowService.h"

#include "Kv.App/Themes/KvTheme.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QQuickWindow>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// Default-built, so IsEmpty is true; it stands for a window that could not be made.
const ChildWindowDetails ChildWindowDetails::Empty{};

namespace {

// A child window in a Qt Quick window with the system frame; the frame's
// colours are the window manager's, so the title-bar colours are kept on the
// window for its content to read.
class QuickChildWindow final : public IChildWindow
{
public:
    QuickChildWindow() : _window(new QQuickWindow())
    {
        // Hiding counts as closing, but only after TryShow has shown the window; an earlier
        // visibility change raises nothing. The window is the connection's context, so the
        // connection ends with it.
        QObject::connect(_window, &QWindow::visibleChanged, _window, [this](bool visible) {
            if (!visible && _shown)
                Closed.Raise();
        });
    }
    ~QuickChildWindow() override { delete _window.data(); }

    SharedTask<bool> TryShow() override
    {
        // The task is already complete when returned, and yields false if the QQuickWindow has
        // been destroyed. For a window already open, raise and requestActivate bring it forward.
        TaskCompletionSource<bool> done;
        if (_window) {
            _window->show();
            _window->raise();
            _window->requestActivate();
            _shown = true;
        }
        done.TrySetResult(_window != nullptr);
        return done.Task();
    }
    void Resize(QSizeF size) override
    {
        // Both sides must be positive: 400 by 0 leaves the window at its current size.
        if (_window && size.width() > 0 && size.height() > 0)
            _window->resize(size.toSize());
    }
    void SetContent(QQuickItem* content) override
    {
        // setParentItem changes only the visual parent, so neither attaching nor detaching hands
        // over ownership of the item.
        if (_content)
            _content->setParentItem(nullptr);
        _content = content;
        if (content && _window)
            content->setParentItem(_window->contentItem());
    }
    QQuickItem* Content() const override { return _content; }
    void SetTitleBarColours(const ChildWindowTitleBarColours& colours) override
    {
        if (!_window)
            return;
        _window->setColor(colours.Background);
        _window->setProperty("titleBarForeground", colours.Foreground);
    }

private:
    QPointer<QQuickWindow> _window;
    QPointer<QQuickItem> _content;
    bool _shown = false;
};

class QuickChildWindowFactory final : public IChildWindowFactory
{
public:
    SharedTask<std::shared_ptr<IChildWindow>> TryCreate() override
    {
        TaskCompletionSource<std::shared_ptr<IChildWindow>> done;
        done.TrySetResult(std::make_shared<QuickChildWindow>());
        return done.Task();
    }
};

} // namespace

std::shared_ptr<IChildWindowFactory> IChildWindowFactory::QuickWindows()
{
    return std::make_shared<QuickChildWindowFactory>();
}

ChildWindowService::ChildWindowService(std::shared_ptr<IChildWindowFactory> factory) : _factory(std::move(factory))
{
    Shared::Diagnostics::Guard::IsNotNull(_factory, "factory");
}

ChildWindowService::~ChildWindowService()
{
    *_alive = false;
    // The handler captures this, so a window that outlives the service must not call it.
    _settingsClosed.Disconnect();
}

SharedTask<bool> ChildWindowService::TryShowChildWindow(ApplicationChildWindowType windowType, CreateContent createContent)
{
    // The coroutine frame holds its own reference to the flag, so the flag can still be read after
    // the service is gone, when _alive itself cannot.
    auto alive = _alive;
    auto getting = CreateOrGet(windowType, std::move(createContent));
    const ChildWindowDetails details = co_await std::move(getting);
    if (!*alive || !details.Window)
        co_return false;
    auto showing = details.Window->TryShow();
    const bool shown = co_await std::move(showing);
    // If the service went away during the show, the result still stands, but its colours can no
    // longer be read.
    if (shown && *alive)
        ApplyTitleBarTheme(details);
    co_return shown;
}

SharedTask<ChildWindowDetails> ChildWindowService::CreateOrGet(ApplicationChildWindowType windowType,
                                                               CreateContent createContent)
{
    // An open settings window is reused and createContent is not called, so a second request only
    // brings the same view forward.
    if (windowType == ApplicationChildWindowType::Settings && !_applicationSettingsWindowDetails.IsEmpty())
        co_return _applicationSettingsWindowDetails;
    auto alive = _alive;
    auto creating = CreateWindow(std::move(createContent));
    ChildWindowDetails details = co_await std::move(creating);
    if (!*alive || details.IsEmpty())
        co_return ChildWindowDetails::Empty;
    if (windowType == ApplicationChildWindowType::Settings) {
        _applicationSettingsWindowDetails = details;
        _settingsClosed.Disconnect();
        _settingsClosed = details.Window->Closed.Subscribe([this] { OnSettingsWindowClosed(); });
    }
    co_return details;
}

SharedTask<ChildWindowDetails> ChildWindowService::CreateWindow(CreateContent createContent)
{
    auto creating = _factory->TryCreate();
    auto window = co_await std::move(creating);
    if (!window)
        co_return ChildWindowDetails::Empty;
    // The callback runs only once a window exists, so a failed creation leaves no content without
    // an owner. No member is used after the await, which is why there is no alive check here.
    auto [content, isTitleBar] = createContent();
    if (content) {
        // Each axis takes the explicit size, else the implicit one: width 0 with implicitWidth 640
        // and height 480 gives 640 by 480.
        window->Resize(QSizeF(content->width() > 0 ? content->width() : content->implicitWidth(),
                              content->height() > 0 ? content->height() : content->implicitHeight()));
    }
    window->SetContent(content);
    co_return ChildWindowDetails(std::move(window), isTitleBar);
}

void ChildWindowService::OnSettingsWindowClosed()
{
    // The copy keeps the window alive while this handler works, even after the stored details are
    // emptied.
    auto details = _applicationSettingsWindowDetails;
    _settingsClosed.Disconnect();
    // The closed window must not keep the view alive.
    if (details.Window) {
        // Read before SetContent(nullptr) clears it. deleteLater then waits for the event loop, as
        // the close may have started in the content's own handler.
        QQuickItem* content = details.Window->Content();
        details.Window->SetContent(nullptr);
        if (content)
            content->deleteLater();
    }
    _applicationSettingsWindowDetails.DoEmpty();
}

void ChildWindowService::SetOperatingSystemThemeColourResources(
    std::shared_ptr<const OperatingSystemTitleBarThemeColourResources> colourResources)
{
    Shared::Diagnostics::Guard::IsNotNull(colourResources, "colourResources");
    // Storing does not repaint: an open window keeps its colours until
    // ApplyThemeToActiveChildWindowTitleBars runs.
    _osTitleBarThemeColours = std::move(colourResources);
}

void ChildWindowService::ApplyThemeToActiveChildWindowTitleBars()
{
    const auto active = _applicationSettingsWindowDetails;
    if (!active.IsEmpty())
        ApplyTitleBarTheme(active);
}

void ChildWindowService::ApplyTitleBarTheme(const ChildWindowDetails& details) const
{
    if (!details.Window)
        return;
    if (!_osTitleBarThemeColours) {
        // Painting without colours would leave the bar in undefined ones.
        Logger::AsWarning(QStringLiteral("A child window's title bar was painted before its colours were set"))
            .Write();
        return;
    }
    // The content's resolved theme decides, and it can differ from the desktop's.
    const bool dark = KvTheme::IsDark(details.Window->Content());
    const TitleBarColourResources& c = dark ? *_osTitleBarThemeColours->Dark : *_osTitleBarThemeColours->Light;
    ChildWindowTitleBarColours colours;
    colours.Background = c.BarBackgroundColour;
    colours.InactiveBackground = c.BarBackgroundInactiveColour;
    colours.Foreground = c.BarForegroundColour;
    colours.InactiveForeground = c.BarForegroundInactiveColour;
    // Without solid buttons the resting and inactive backgrounds are transparent, so the bar shows
    // through; hover and pressed keep their colours either way.
    colours.ButtonBackground = details.IsTitleBar ? c.ButtonBackgroundColour : QColor(Qt::transparent);
    colours.ButtonInactiveBackground = details.IsTitleBar ? c.ButtonBackgroundInactiveColour : QColor(Qt::transparent);
    colours.ButtonHoverBackground = c.ButtonBackgroundHoverColour;
    colours.ButtonPressedBackground = c.ButtonBackgroundPressedColour;
    colours.ButtonForeground = c.ButtonForegroundColour;
    colours.ButtonHoverForeground = c.ButtonForegroundColour;
    colours.ButtonPressedForeground = c.ButtonForegroundColour;
    colours.ButtonInactiveForeground = c.ButtonForegroundInactiveColour;
    details.Window->SetTitleBarColours(colours);
}

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
