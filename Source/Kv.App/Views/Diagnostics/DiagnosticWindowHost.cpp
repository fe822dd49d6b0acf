/*
 * Puts the diagnostics shell in a window and supplies the factory for each of its pages. Install
 * hands the diagnostics service a function that calls CreateWindow, which builds the factories
 * over a service scope and then the window with its shell. Factories resolve their services only
 * when a page is shown, and build a new view model every time. They hold the scope weakly and the
 * engine by plain pointer, so the engine must outlive the installed factory and the windows made
 * from it. Closing a window raises Closed, and destroying the window object takes down the shell
 * before the native window.
 */
#include "Kv.App/Views/Diagnostics/DiagnosticWindowHost.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageFacade.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Diagnostics/Analytics/AnalyticsDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/BannerStack/BannerStackDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/Cloud/CloudDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/Document/DocumentDiagnosticsViewModel.h"
#include "Kv.App/Views/Diagnostics/DocumentHost/DocumentHostDiagnosticView.h"
#include "Kv.App/Views/Diagnostics/DownloadService/DownloadServiceDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/ImageIcons/ImageIconDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/Settings/SettingsDiagnosticView.h"
#include "Kv.App/Views/Diagnostics/System/SystemDiagnosticsView.h"
#include "Kv.App/Views/Diagnostics/TestScenarioModifierViewModel.h"
#include "Kv.App/Views/Diagnostics/Tools/ToolDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/Xaml/XamlDiagnosticViewModel.h"

#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

namespace Kestrova::Views::Diagnostics {

using Shared::Services::DependencyInjection::Scope;

namespace {

// The shell's window: closing it tells the service, which lets it go.
class DiagnosticWindow final : public QObject, public Services::IDiagnosticWindow
{
public:
    // The shell is built in the initializer, so markup that does not load throws before a window
    // has been created.
    DiagnosticWindow(QQmlEngine& engine, DiagnosticShellFactories factories)
        : _shell(std::make_unique<DiagnosticShell>(engine, std::move(factories)))
    {
        // Has no QObject parent; the destructor deletes it. The QPointer turns null if the window
        // is destroyed some other way first.
        _window = new QQuickWindow();
        _window->setTitle(QStringLiteral("Diagnostics"));
        _window->resize(1000, 720);
        // The filter is how this object learns of the Close event, since it is not itself the
        // window.
        _window->installEventFilter(this);
        // A tool of the window that opened it: closing that window still
        // quits when it was the last, this one left open or not.
        if (QWindow* owner = QGuiApplication::focusWindow())
            _window->setTransientParent(owner);
        // The shell's constructor throws rather than leave its item null, so the item can be used
        // here unchecked.
        _shell->Item()->setParentItem(_window->contentItem());
        _shell->Item()->setSize(_window->size());
        // The window does not lay out its content item's children, so the size is set once and
        // then followed. With the shell's item as context, the connection ends when that item is
        // destroyed, before the lambda could reach a shell that is gone.
        QObject::connect(_window, &QQuickWindow::widthChanged, _shell->Item(),
                         [this](int width) { _shell->Item()->setWidth(width); });
        QObject::connect(_window, &QQuickWindow::heightChanged, _shell->Item(),
                         [this](int height) { _shell->Item()->setHeight(height); });
        _window->show();
        // Builds the first page, once the window is up and the shell has its size. A page that
        // fails to build is logged by the shell and leaves the frame empty, with the window still
        // open.
        _shell->OnLoaded();
    }
    ~DiagnosticWindow() override
    {
        // The shell's item hangs under the window's content item, so the shell is taken down while
        // the window still exists.
        _shell.reset();
        if (_window) {
            // Removed first, so that events sent while the window is being destroyed do not come
            // back to this half-destroyed object.
            _window->removeEventFilter(this);
            delete _window.data();
        }
    }

    void Raise() override
    {
        if (!_window)
            return;
        // Showing comes first because raising or activating has no use on a hidden window; on a
        // visible one it changes nothing.
        _window->show();
        _window->raise();
        _window->requestActivate();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _window && event->type() == QEvent::Close && !_closed) {
            // Set before the raise, so a second Close event, even one sent from within a handler,
            // does not raise Closed again.
            _closed = true;
            Closed.Raise();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::unique_ptr<DiagnosticShell> _shell;
    QPointer<QQuickWindow> _window;
    bool _closed = false;
};

} // namespace

// Each factory copies what it needs, as it runs long after this method has returned. Those that
// use the scope lock it first and return null once it has ended, which the shell treats as nothing
// to show.
DiagnosticShellFactories DiagnosticWindowHost::PageFactories(QQmlEngine& engine, const std::shared_ptr<Scope>& scope,
                                                             std::function<void()> restart)
{
    QQmlEngine* const qml = &engine;
    // The shell keeps these factories for as long as it lives, so a strong pointer here would hold
    // the scope open for the same time.
    const std::weak_ptr<Scope> weak = scope;
    DiagnosticShellFactories factories;
    factories.testScenarioModifierFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        // The locked pointer keeps the scope alive until the page is built, even if its last other
        // owner lets go meanwhile.
        auto s = weak.lock();
        if (!s)
            return nullptr;
        // One switch object for the whole process.
        auto model = std::make_shared<TestScenarioModifierViewModel>(
            s->Resolve<Services::IPackageService>(), s->Resolve<AppData::IAppModelApp>(),
            s->Resolve<AppData::Testing::CanvasTestingScenarios>(),
            s->Resolve<Shared::Services::Threading::IThreadDispatcher>());
        // Throws when the markup does not load; the shell's Show catches that, logs it and keeps
        // the previous page.
        return std::make_unique<DiagnosticPage<TestScenarioModifierViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/TestScenarioModifierView.qml"), model);
    };
    // restart is captured by copy, so every visit to the page can hand it to a new view model. It
    // is empty when Install was given none.
    factories.settingsDiagnosticsFactory = [qml, weak, restart]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        auto model = std::make_shared<Settings::SettingsDiagnosticsViewModel>(
            s->Resolve<AppData::Settings::AppSettings>(),
            s->Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(),
            s->Resolve<AppData::IAppModelApp>(), s->Resolve<AppData::IAppModelFeatureFlags>(), restart);
        // This page has a view class of its own because it needs the theme service as well as the
        // view model.
        return std::make_unique<Settings::SettingsDiagnosticView>(
            *qml, s->Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>(), model);
    };
    factories.systemDiagnosticsViewFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        // The memory reader is made anew for each view and is not taken from the scope.
        auto model = System::SystemDiagnosticsViewModel::Create(
            s->Resolve<Services::IOperatingSystemInfo>(), std::make_shared<System::ProcAppMemoryUsage>(),
            s->Resolve<Shared::Services::Threading::IThreadDispatcher>());
        return std::make_unique<System::SystemDiagnosticsView>(*qml, model);
    };
    factories.documentHostFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        // DocumentHostDisplay is resolved from the same scope here and for the document page.
        auto model = std::make_shared<DocumentHost::DocumentHostDiagnosticViewModel>(
            s->Resolve<Services::IDocumentHostService>(), s->Resolve<AppData::UI::DocumentHostDisplay>());
        return std::make_unique<DocumentHost::DocumentHostDiagnosticView>(
            *qml, s->Resolve<Shared::Services::Threading::IThreadDispatcher>(), model);
    };
    factories.documentDiagnosticsFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        auto model = std::make_shared<DocumentDiagnosticsViewModel>(s->Resolve<Services::ClipboardService>(),
                                                                    s->Resolve<Services::IUIThreadService>(),
                                                                    s->Resolve<AppData::UI::DocumentHostDisplay>());
        // Started before the page is made, so the markup is loaded over a model that is already
        // running.
        model->Start();
        return std::make_unique<DiagnosticPage<DocumentDiagnosticsViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Document/DocumentDiagnosticsView.qml"), model);
    };
    factories.imageIconFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        // The installed asset folder; a build without one lists no files.
        QString assets;
        // A missing folder must not cost the whole page: the failure is logged, assets stays empty
        // and the packaged symbols are still passed on.
        try {
            assets = Services::PackageFacade().GetInstallationFolder(QStringLiteral("Kv.Assets"))->Path();
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), false,
                                                        QStringLiteral("No installed icon folder"));
        }
        auto model = std::make_shared<ImageIcons::ImageIconDiagnosticViewModel>(
            s->Resolve<Services::ClipboardService>(), s->Resolve<Services::IUIThreadService>(),
            ImageIcons::ImageIconDiagnosticViewModel::PackagedSymbols(), assets);
        // As on the document page, the model is started before its markup loads.
        model->Start();
        return std::make_unique<DiagnosticPage<ImageIcons::ImageIconDiagnosticViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/ImageIcons/ImageIconDiagnosticView.qml"), model);
    };
    factories.cloudDiagnosticFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        // The full ::Kestrova path is needed, because plain Cloud in this namespace finds the
        // Cloud of the diagnostics views first.
        auto model = std::make_shared<Cloud::CloudDiagnosticViewModel>(
            s->Resolve<::Kestrova::Cloud::Services::IAuthenticationService>(), s->Resolve<Services::ILoginService>(),
            s->Resolve<Services::ClipboardService>(), s->Resolve<Services::IUIThreadService>(),
            s->Resolve<AppData::Settings::AppSettings>(), s->Resolve<AppData::User::IAppCloudState>());
        return std::make_unique<DiagnosticPage<Cloud::CloudDiagnosticViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Cloud/CloudDiagnosticView.qml"), model);
    };
    factories.toolDiagnosticFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        // Works on the application model and canvas state of the scope, not on copies made here.
        auto model = std::make_shared<Tools::ToolDiagnosticViewModel>(
            s->Resolve<AppData::AppModelInstance>(), s->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>());
        return std::make_unique<DiagnosticPage<Tools::ToolDiagnosticViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Tools/ToolDiagnosticView.qml"), model);
    };
    // Captures no scope, so unlike its neighbours it can still build its page after the scope has
    // ended.
    factories.analyticsViewFactory = [qml]() -> std::unique_ptr<DiagnosticPageView> {
        // Its own view model, over the process's settings.
        return std::make_unique<DiagnosticPage<Analytics::AnalyticsDiagnosticViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Analytics/AnalyticsDiagnosticView.qml"),
            std::make_shared<Analytics::AnalyticsDiagnosticViewModel>());
    };
    factories.downloadServiceDiagnosticFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        // Needs the full path for the same reason as the authentication service above.
        auto model = std::make_shared<DownloadService::DownloadServiceDiagnosticViewModel>(
            s->Resolve<::Kestrova::Cloud::Services::IDownloadService>());
        return std::make_unique<DiagnosticPage<DownloadService::DownloadServiceDiagnosticViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/DownloadService/DownloadServiceDiagnosticView.qml"),
            model);
    };
    factories.xamlDiagnosticFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        auto model = std::make_shared<Xaml::XamlDiagnosticViewModel>(
            s->Resolve<Services::WindowManagement::IApplicationWindowFacade>(), s->Resolve<Services::ClipboardService>());
        return std::make_unique<DiagnosticPage<Xaml::XamlDiagnosticViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Xaml/XamlDiagnosticView.qml"), model);
    };
    // Follows the common pattern: lock the scope, build the model, then give both model and markup
    // to the page, which shares ownership of the model.
    factories.bannerStackDiagnosticFactory = [qml, weak]() -> std::unique_ptr<DiagnosticPageView> {
        auto s = weak.lock();
        if (!s)
            return nullptr;
        auto model = std::make_shared<BannerStackDiagnosticViewModel>(s->Resolve<Services::IUIBannerStackService>());
        return std::make_unique<DiagnosticPage<BannerStackDiagnosticViewModel>>(
            *qml, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/BannerStack/BannerStackDiagnosticView.qml"), model);
    };
    return factories;
}

std::unique_ptr<Services::IDiagnosticWindow> DiagnosticWindowHost::CreateWindow(QQmlEngine& engine,
                                                                                const std::shared_ptr<Scope>& scope,
                                                                                std::function<void()> restart)
{
    // The window is already visible when this returns, as its constructor shows it. Only weak
    // references to the scope are kept, so the caller must hold the scope for as long as pages are
    // to open.
    return std::make_unique<DiagnosticWindow>(engine, PageFactories(engine, scope, std::move(restart)));
}

void DiagnosticWindowHost::Install(QQmlEngine& engine, std::function<void()> restart)
{
    // The lambda outlives this call, so it captures the engine's address and its own copy of
    // restart. It may run many times, so restart is copied into each window and not moved.
    QQmlEngine* const qml = &engine;
    Services::DiagnosticService::SetWindowFactory(
        [qml, restart](const std::shared_ptr<Scope>& scope) { return CreateWindow(*qml, scope, restart); });
}

void DiagnosticWindowHost::Uninstall()
{
    // An empty function replaces the installed one. Call this before the engine is destroyed, or
    // the service could still make a window over a dangling pointer.
    Services::DiagnosticService::SetWindowFactory({});
}

} // namespace Kestrova::Views::Diagnostics
