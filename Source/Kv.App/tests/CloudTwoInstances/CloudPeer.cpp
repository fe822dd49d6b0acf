// One whole application in this process, driven by line commands on its
// input, for the tests that run two users side by side against the
// reference cloud service. The parent gives each peer its own data root
// (XDG_*), instance name and deployment override; "--offline" starts it
// without a connection.
//
// Commands, each answered by one line, "ok [...]" or "error <why>":
//   signin <email> <password>   sign in through the scripted browser
//   agent <email> <password>    the account the scripted browser signs in with when asked
//   answer <key> <button>       dialogs whose first button reads the text of <key> are
//                               answered with that button (1 to 3), not shown
//   asked <key>                 how many such dialogs came
//   documents                   the cached cloud document list, titles joined by "|"
//   link <documentId>           a collaborator link's id
//   invite <documentId> <email> invites the user as a collaborator
//   open <address>              hands the address to the application as an activation
//   tabs                        the open tabs' cloud ids joined by "|"
//   settle                      waits until the work deferred after start has run
//   offline | online            the operating system's connection flag
//   stroke <page> | count <page> | dark <page>   the pen on the shown document; dark counts
//                               ink pixels along the curve the stroke follows
//   screenshot <path>           the window as a PNG
//   show <first> <last>         the curves of those pages in view together, zoomed out
//   line <page> <y>             a straight pen stroke across the page at height y (points,
//                               y up); answers the monotonic time of the pen's release (ms)
//   arrivals <page>             watches the page from the first call on; answers
//                               "id:added:shown|...": when each annotation reached the page
//                               and the first frame showing its ink (monotonic ms, -1: not yet)
//   move <page> <dx> <dy>       moves the page's one annotation by that offset (PDF points),
//                               through the data editor as the selection tool's move does
//   where <page>                that annotation's rectangle: "ok minX minY maxX maxY"
//   quit                        the orderly quit
//
// First: the viewer's headers name Document:: from inside their own namespaces.
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"

#include "Kv.App/App.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/ApplicationSettings.h"
#include "Kv.App/Services/AppLaunch/SingleInstance.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/IdentityServerAuthenticationService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/ISecretStore.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Events/DataEventArgs.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolService.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/PenInputRouter.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/Logging/SinkLoggingService.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/CrashStack.h"
#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QLineF>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTabletEvent>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace cloud_peer {

namespace {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Shared::Services::DependencyInjection::Lifetime;
using Shared::Services::DependencyInjection::Resolver;
using Shared::Types::Async::BlockingWait;

// The keyring, kept in the peer's own data root so that a second start
// finds the session of the first.
class PeerKeyring final : public AppData::Settings::ISecretStore
{
public:
    PeerKeyring()
        : _path(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                    .filePath(QStringLiteral("peer-keyring.json")))
    {
        QFile file(_path);
        if (file.open(QIODevice::ReadOnly))
            _values = QJsonDocument::fromJson(file.readAll()).object();
    }
    bool IsPersistent() const override { return true; }
    std::optional<QString> Read(const QString& key) override
    {
        std::lock_guard guard(_lock);
        const auto found = _values.value(key);
        return found.isString() ? std::optional<QString>(found.toString()) : std::nullopt;
    }
    void Write(const QString& key, const QString& value) override
    {
        std::lock_guard guard(_lock);
        _values.insert(key, value);
        Save();
    }
    void Delete(const QString& key) override
    {
        std::lock_guard guard(_lock);
        _values.remove(key);
        Save();
    }

private:
    void Save()
    {
        QDir().mkpath(QFileInfo(_path).path());
        QFile file(_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(_values).toJson(QJsonDocument::Compact));
    }

    QString _path;
    std::mutex _lock;
    QJsonObject _values;
};

// The window's dialog host, with the dialogs whose first button the test
// named answered at once as it said instead of waiting for a click.
class PeerDialogHost final : public Services::IManagedDialogManager
{
public:
    // Button (1 to 3) by the text of the first button.
    using Script = std::map<QString, int>;

    PeerDialogHost(std::shared_ptr<Services::IManagedDialogManager> shown, const Script& script,
                   std::map<QString, int>& asked)
        : _shown(std::move(shown)), _script(script), _asked(asked)
    {
    }

    void FinaliseConstruction(QQuickItem* dialogContainer) override { _shown->FinaliseConstruction(dialogContainer); }

    Shared::Types::Async::SharedTask<Services::ManagedDialogAnswer> ShowDialog(
        std::shared_ptr<Services::ManagedDialogConfiguration> configuration) override
    {
        const QString first = configuration ? configuration->OptionButton1.Label : QString();
        ++_asked[first];
        const auto scripted = _script.find(first);
        if (scripted == _script.end())
            return _shown->ShowDialog(std::move(configuration));
        return [](Services::ManagedDialogAnswer answer) -> Shared::Types::Async::SharedTask<Services::ManagedDialogAnswer> {
            co_return answer;
        }({static_cast<Services::ManagedDialogResult>(scripted->second), false});
    }

private:
    std::shared_ptr<Services::IManagedDialogManager> _shown;
    const Script& _script;
    std::map<QString, int>& _asked;
};

void Answer(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
    std::cerr << "peer answered: " << line.toStdString() << std::endl;
}

class Peer
{
public:
    // startsOffline: the device has no connection until "online".
    Peer(QQmlEngine& engine, bool startsOffline) : _app(engine)
    {
        if (startsOffline) {
            const auto overrides = std::make_shared<Services::TestingOverrides>(
                AppData::Testing::TestingOverrides::FromJsonOrDefault(QStringLiteral(
                    R"({"SystemService": {"ApplyHasInternetConnection": true, "HasInternetConnection": false}})")));
            _app.Container()->Register<Services::TestingOverrides, Services::TestingOverrides>(
                Lifetime::Singleton(), [overrides](const Resolver&) { return overrides; });
        }
        auto keyring = _keyring;
        using Settings = Services::AppLaunch::ApplicationSettings;
        _app.Container()->RegisterAll<Settings, AppData::Settings::AppSettings,
                                      Shared::Canvas::Model::Services::Settings::ICanvasSettings>(
            Lifetime::Singleton(), [keyring](const Resolver&) {
                using Shared::Services::Storage::DirectoryWrapper;
                const auto name = QStringLiteral("/settings.json");
                return std::make_shared<Settings>(DirectoryWrapper::CreateLocal()->Folder() + name,
                                                  DirectoryWrapper::CreateRoaming()->Folder() + name, keyring);
            });
        auto* browser = &_agent;
        _app.Container()->Register<Cloud::Services::IAuthenticationService,
                                   Cloud::Services::IdentityServerAuthenticationService>(
            Lifetime::Singleton(), [browser](const Resolver& r) {
                auto service = std::make_shared<Cloud::Services::IdentityServerAuthenticationService>(
                    r.Resolve<Cloud::Services::IApiVersionService>(), r.Resolve<Services::IOperatingSystemInfo>(),
                    r.Resolve<AppData::Settings::AppSettings>(),
                    [browser](const QUrl& address) { return browser->Open(address); });
                service->FinalizeConstruction(r.Resolve<Services::ICampaign>());
                return service;
            });
        using Shared::Services::DependencyInjection::ContainerScope;
        _app.Container()->Register<Services::IManagedDialogManager, PeerDialogHost>(
            Lifetime::Scoped(ContainerScope::Window), [this](const Resolver& r) {
                // Nobody presses keys here: the dialogs need not the window's shortcuts.
                return std::make_shared<PeerDialogHost>(
                    std::make_shared<Services::ManagedDialogManager>(
                        r.Resolve<Services::IUIThreadService>(), Services::ManagedDialogManager::ShortcutSource{},
                        r.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>()),
                    _answers, _asked);
            });
    }

    bool Launch()
    {
        // The pen is among the favourites on the bar, as a user would keep it.
        {
            using Services::Tools::DefaultTools;
            const QString favourites =
                QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                    .filePath(QStringLiteral("v2/") + QString::fromLatin1(Services::Tools::ToolService::FavouritesFile));
            QDir().mkpath(QFileInfo(favourites).path());
            QFile file(favourites);
            // Locked, so that it stays the tool after each stroke.
            const auto pen = DefaultTools::CreatePen1();
            pen->SetIsToolLocked(true);
            if (file.open(QIODevice::WriteOnly))
                file.write(Services::Tools::ToolService::SerializeTools({DefaultTools::CreateTextInsert(), pen}));
        }
        Shared::Types::Async::FireAndForget(_app.DoLaunch(Classify({})), QStringLiteral("Unable to launch"));
        if (!QuickWindow::WaitUntil([this] { return _app.IsLaunched() && _app.Workspace(); }, 60000))
            return false;
        _app.MainWindow()->resize(1200, 900);
        return true;
    }

    App::App& Application() { return _app; }

    // One command line; false once the peer should end.
    bool Run(const QString& line)
    {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return true;
        const QString& command = words.front();
        std::cerr << "peer asked: " << line.toStdString() << std::endl;
        try {
            if (command == u"quit") {
                BlockingWaitOnLoop(_app.Shutdown());
                Answer(QStringLiteral("ok"));
                return false;
            }
            Answer(Do(command, words.mid(1)));
        } catch (const std::exception& failure) {
            Answer(QStringLiteral("error %1").arg(QString::fromUtf8(failure.what()).simplified()));
        } catch (...) {
            Answer(QStringLiteral("error unknown failure"));
        }
        return true;
    }

private:
    static Services::AppLaunch::CommandLineActivation Classify(const QStringList& arguments)
    {
        return Services::AppLaunch::CommandLineActivation::Classify(arguments, QDir::currentPath());
    }

    // Waits on the event loop, which the task needs to finish.
    template <typename T>
    static T BlockingWaitOnLoop(Shared::Types::Async::SharedTask<T> task)
    {
        bool done = false;
        std::exception_ptr failure;
        std::optional<std::conditional_t<std::is_void_v<T>, int, T>> value;
        auto run = [&]() -> Shared::Types::Async::SharedTask<void> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(task);
                    value = 0;
                } else {
                    value = co_await std::move(task);
                }
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        };
        auto running = run();
        if (!QuickWindow::WaitUntil([&] { return done; }, 60000))
            throw std::runtime_error("timed out");
        if (failure)
            std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<T>)
            return std::move(*value);
    }

    std::shared_ptr<Shared::Services::DependencyInjection::Scope> Window() const { return _app.MainWindowScope(); }

    QString Do(const QString& command, const QStringList& arguments)
    {
        if (command == u"signin" && arguments.size() == 2) {
            _agent.Email = arguments[0];
            _agent.Password = arguments[1];
            const auto cloud = _app.Container()->Resolve<AppData::User::IAppCloudState>();
            Shared::Types::Async::FireAndForget(Window()->Resolve<Services::ILoginService>()->Login(),
                                                QStringLiteral("Unable to sign in"));
            if (!QuickWindow::WaitUntil([&] { return cloud->IsAvailableOnlineApi(); }, 30000))
                return QStringLiteral("error not signed in (callback %1)").arg(_agent.CallbackStatus());
            return QStringLiteral("ok %1").arg(cloud->UserId());
        }
        if (command == u"agent" && arguments.size() == 2) {
            _agent.Email = arguments[0];
            _agent.Password = arguments[1];
            return QStringLiteral("ok");
        }
        if (command == u"answer" && arguments.size() == 2 && arguments[1].toInt() >= 1 && arguments[1].toInt() <= 3) {
            _answers[Shared::Services::Localization::Localizer::Localize(arguments[0])] = arguments[1].toInt();
            return QStringLiteral("ok");
        }
        if (command == u"asked" && arguments.size() == 1)
            return QStringLiteral("ok %1").arg(_asked[Shared::Services::Localization::Localizer::Localize(arguments[0])]);
        if (command == u"invite" && arguments.size() == 2) {
            auto documents = _app.Container()->Resolve<Cloud::Services::IDocumentService>();
            BlockingWaitOnLoop(
                documents->InviteUser(arguments[0], arguments[1], Cloud::Services::IDocumentService::UserRole::Collaborator));
            return QStringLiteral("ok");
        }
        if (command == u"documents") {
            WatchDocuments();
            auto downloads = _app.Container()->Resolve<Cloud::Services::IDownloadService>();
            // The list as it stands once the refresh ends, or after a while without it.
            auto refreshed = std::make_shared<bool>(false);
            auto refreshing = [](auto downloads, std::shared_ptr<bool> done) -> Shared::Types::Async::SharedTask<void> {
                try {
                    auto refresh = downloads->Refresh(Cloud::Services::CloudResource::CreateDocumentsResource());
                    co_await std::move(refresh);
                } catch (...) {
                }
                *done = true;
            }(downloads, refreshed);
            QuickWindow::WaitUntil([&] { return *refreshed; }, 10000);
            QuickWindow::ProcessEvents();
            std::lock_guard guard(_documentsLock);
            return QStringLiteral("ok %1").arg(_documentTitles.join(QLatin1Char('|')));
        }
        if (command == u"link" && arguments.size() == 1) {
            auto documents = _app.Container()->Resolve<Cloud::Services::IDocumentService>();
            const QUrl link = BlockingWaitOnLoop(
                documents->CreateLink(arguments[0], Cloud::Services::IDocumentService::UserRole::Collaborator));
            const QString id = link.path().section(QLatin1Char('/'), -1);
            return id.isEmpty() ? QStringLiteral("error no link") : QStringLiteral("ok %1").arg(id);
        }
        if (command == u"open" && arguments.size() == 1) {
            Shared::Types::Async::FireAndForget(_app.DoLaunch(Classify(arguments)), QStringLiteral("Unable to open"));
            return QStringLiteral("ok");
        }
        if (command == u"tabs") {
            QStringList ids;
            if (const auto& tabs = _app.Workspace()->ViewModel()->Tabs())
                for (const auto& host : *tabs)
                    ids << (host->CloudId().isEmpty() ? host->DisplayName() : host->CloudId());
            return QStringLiteral("ok %1").arg(ids.join(QLatin1Char('|')));
        }
        if (command == u"settle") {
            // Among that work is a silent renewal of the session, which
            // would otherwise land in the middle of a test's fault.
            const auto app = _app.Container()->Resolve<AppData::IAppModelApp>();
            return QuickWindow::WaitUntil([&] { return app->IsStartupDeferredTasksComplete(); }, 30000)
                       ? QStringLiteral("ok")
                       : QStringLiteral("error the deferred start-up work did not end");
        }
        if (command == u"offline" || command == u"online") {
            _app.Container()->Resolve<Services::IOperatingSystemInfo>()->SetHasInternetConnection(command == u"online");
            return QStringLiteral("ok");
        }
        if (command == u"screenshot" && arguments.size() == 1) {
            QDir().mkpath(QFileInfo(arguments[0]).path());
            return _app.MainWindow()->grabWindow().save(arguments[0]) ? QStringLiteral("ok")
                                                                      : QStringLiteral("error not saved");
        }
        if (command == u"show" && arguments.size() == 2)
            return ShowPages(arguments[0].toInt(), arguments[1].toInt());
        if ((command == u"line" && arguments.size() == 2) || (command == u"arrivals" && arguments.size() == 1)) {
            bool valid = false;
            const int page = arguments[0].toInt(&valid);
            if (!valid || page < 1)
                return QStringLiteral("error bad page");
            return command == u"line" ? Line(page, arguments[1].toDouble()) : Arrivals(page);
        }
        if ((command == u"stroke" || command == u"count" || command == u"dark") && arguments.size() == 1) {
            bool valid = false;
            const int page = arguments[0].toInt(&valid);
            if (!valid || page < 1)
                return QStringLiteral("error bad page");
            return OnPage(command, page);
        }
        if (auto moved = MovingCommand(command, arguments))
            return *moved;
        return QStringLiteral("error unknown command");
    }

    // The cached list, as the home screen reads it.
    void WatchDocuments()
    {
        if (_watching)
            return;
        auto repository = _app.Container()->Resolve<Cloud::IDataRepository>();
        auto stream = BlockingWaitOnLoop(repository->GetDocuments());
        if (!stream)
            return;
        _watching = stream->Subscribe([this](const Cloud::DocumentListEvent& e) {
            if (!e || !e->List)
                return;
            QStringList titles;
            for (const auto& document : *e->List)
                titles << document.Title;
            std::lock_guard guard(_documentsLock);
            _documentTitles = titles;
        });
    }

    Shared::Canvas::KestrovaCanvas::DocumentViewer* Viewer() const
    {
        Shared::Canvas::KestrovaCanvas::DocumentViewer* found = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (auto* viewer = qobject_cast<Shared::Canvas::KestrovaCanvas::DocumentViewer*>(item))
                found = viewer;
            for (auto* child : item->childItems())
                find(child);
        };
        find(_app.MainWindow()->contentItem());
        return found;
    }

    static constexpr int InkGray = 220;

    // A curve across the middle of the page (PDF points, y up).
    static QPointF Curve(int i) { return QPointF(150 + i * 4, 300 + 25 * std::sin(i / 7.0)); }

    // Where the window draws a page point now. A person aims at that: an
    // animated scroll has the viewer's own conversions at its target at once.
    QPointF WindowAt(QPointF point, int page) const
    {
        const auto shown = Viewer()->GetPage(static_cast<std::uint32_t>(page));
        if (!shown || !shown->Container())
            return QPointF(-1, -1);
        return shown->Container()->mapToScene(point);
    }

    // The page is drawn where the viewer places it: no scroll is under way,
    // which would carry the point under a bar.
    bool AtRest(QPointF point, int page) const
    {
        auto* viewer = Viewer();
        const auto local = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(point.x(), point.y()), page);
        return QLineF(WindowAt(point, page), viewer->mapToScene(QPointF(local.X(), local.Y()))).length() < 1;
    }

    void Tablet(QEvent::Type type, QPointF at, qreal pressure)
    {
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, &_pen, at, _app.MainWindow()->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        QCoreApplication::sendEvent(_app.MainWindow(), &event);
    }

    bool PickThePen()
    {
        using Shared::Canvas::Tools::Model::KvPdfToolType;
        const auto ui = Window()->Resolve<AppData::UI::AppModelUI>();
        const auto isPen = [&] { return ui->CurrentTool() && ui->CurrentTool()->Type() == KvPdfToolType::Pen1; };
        if (isPen())
            return true;
        QQuickItem* slot = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (slot || !item->isVisible())
                return;
            if (item->inherits("Kestrova::Controls::Toolbar::ToolbarItem") &&
                item->property("tool").value<KvPdfToolType>() == KvPdfToolType::Pen1) {
                slot = item;
                return;
            }
            for (auto* child : item->childItems())
                find(child);
        };
        if (!QuickWindow::WaitUntil(
                [&] {
                    find(_app.MainWindow()->contentItem());
                    return slot != nullptr;
                },
                20000))
            return false;
        QTest::mouseClick(_app.MainWindow(), Qt::LeftButton, Qt::NoModifier,
                          slot->mapToScene(QPointF(slot->width() / 2, slot->height() / 2)).toPoint());
        return QuickWindow::WaitUntil(isPen, 10000);
    }

    // The ink surface under the point takes the pen: no light-dismiss menu is up.
    bool InkSurfaceTakesThePen(int page, QPointF at) const
    {
        using Shared::Canvas::KestrovaCanvas::Helpers::PageInkSurface;
        const QString name = QStringLiteral("DocumentViewerPage%1_InkCanvas").arg(page);
        PageInkSurface* found = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (auto* surface = dynamic_cast<PageInkSurface*>(item); surface && surface->objectName() == name)
                found = surface;
            for (auto* child : item->childItems())
                find(child);
        };
        find(_app.MainWindow()->contentItem());
        return found && found->isVisible() && found->contains(found->mapFromScene(at)) &&
               PageInkSurface::Takes(found->InputDeviceTypes(), Shared::Canvas::Model::UI::Pointer::PointerType::Pen);
    }

    // The pen pressed at the first of 61 window points, moved through them
    // and lifted at the last; empty, or why it could not draw.
    QString DrawWithThePen(int page, const std::function<QPointF(int)>& at, const std::function<qreal(int)>& pressure)
    {
        if (!PickThePen())
            return QStringLiteral("error the pen is not on the bar");
        // A page that just came into view gets the pen's settings on a later turn of the loop.
        if (!QuickWindow::WaitUntil([&] { return InkSurfaceTakesThePen(page, at(0)); }, 10000))
            return QStringLiteral("error the ink surface of page %1 does not take the pen").arg(page);
        Tablet(QEvent::TabletPress, at(0), pressure(0));
        for (int i = 1; i <= 60; ++i)
            Tablet(QEvent::TabletMove, at(i), pressure(i));
        Tablet(QEvent::TabletRelease, at(60), 0.0);
        return {};
    }

    QString OnPage(const QString& command, int page)
    {
        const auto doc = _app.Workspace()->ViewModel()->ActiveContextDoc();
        if (!doc || !doc->Document() || !Viewer() || page > static_cast<int>(doc->Document()->PageCount()))
            return QStringLiteral("error no document shows that page");
        if (command == u"count")
            return QStringLiteral("ok %1").arg(doc->Document()->GetPage(page)->GetAnnotationCount());
        // The page comes into view first.
        const QRectF window(QPointF(0, 0), _app.MainWindow()->size());
        const auto inView = [&] {
            return window.contains(WindowAt(Curve(0), page)) && window.contains(WindowAt(Curve(60), page)) &&
                   AtRest(Curve(0), page);
        };
        if (!inView()) {
            Viewer()->GotoPageWithHistory(static_cast<std::uint32_t>(page));
            if (!QuickWindow::WaitUntil(inView, 10000))
                return QStringLiteral("error page %1 does not come into view").arg(page);
        }
        if (command == u"stroke") {
            const QString failure = DrawWithThePen(
                page, [&](int i) { return WindowAt(Curve(i), page); }, [](int i) { return 0.3 + 0.01 * i; });
            return failure.isEmpty() ? QStringLiteral("ok") : failure;
        }
        // Ink near the points of the curve: anything clearly off the white
        // page, since the default pen is a light blue (grey about 170).
        const QImage shot = _app.MainWindow()->grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        int dark = 0;
        for (int i = 0; i <= 60; i += 5) {
            const QPointF at = WindowAt(Curve(i), page);
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const QPoint p(qRound((at.x() + dx) * ratio), qRound((at.y() + dy) * ratio));
                    if (shot.rect().contains(p))
                        dark += qGray(shot.pixel(p)) < InkGray ? 1 : 0;
                }
        }
        return QStringLiteral("ok %1").arg(dark);
    }

    // Zooms out until the curve of the first page and that of the last fit
    // in the window, the first one's near the top.
    QString ShowPages(int first, int last)
    {
        const auto doc = _app.Workspace()->ViewModel()->ActiveContextDoc();
        auto* viewer = Viewer();
        if (!doc || !doc->Document() || !viewer || !viewer->Layout() || first < 1 || last < first ||
            last > static_cast<int>(doc->Document()->PageCount()))
            return QStringLiteral("error no document shows those pages");
        auto* layout = viewer->Layout();
        const auto top = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(0, 360), first);
        const auto bottom = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(0, 240), last);
        const double span = (bottom.Y() - top.Y()) / layout->Scale();
        const QRectF window(QPointF(0, 0), _app.MainWindow()->size());
        const double below = window.height() - viewer->mapToScene(QPointF(0, 0)).y();
        if (!(span > 0) || !(below > 0))
            return QStringLiteral("error nothing to fit");
        const double scale = std::min(layout->Scale(), 0.8 * below / span);
        layout->Goto(static_cast<std::uint32_t>(first), scale, Shared::Types::Geometry::Point2D(0, 420), false);
        const auto inView = [&] {
            return window.contains(WindowAt(Curve(0), first)) && window.contains(WindowAt(Curve(60), first)) &&
                   window.contains(WindowAt(Curve(0), last)) && window.contains(WindowAt(Curve(60), last)) &&
                   AtRest(Curve(0), first);
        };
        if (!QuickWindow::WaitUntil(inView, 10000))
            return QStringLiteral("error pages %1 to %2 do not come into view").arg(first).arg(last);
        return QStringLiteral("ok");
    }

    // What the benchmark reads: the monotonic clock, which the service's
    // commit times and the other peer read too.
    static double MonotonicMs()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return double(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) / 1000.0;
    }

    QString Line(int page, double y)
    {
        const auto doc = _app.Workspace()->ViewModel()->ActiveContextDoc();
        if (!doc || !doc->Document() || !Viewer() || page > static_cast<int>(doc->Document()->PageCount()))
            return QStringLiteral("error no document shows that page");
        const auto at = [&](int i) { return WindowAt(QPointF(150 + i * 4, y), page); };
        const QRectF window(QPointF(0, 0), _app.MainWindow()->size());
        if (!window.contains(at(0)) || !window.contains(at(60)))
            return QStringLiteral("error the line is not in view");
        const QString failure = DrawWithThePen(page, at, [](int) { return 0.5; });
        return failure.isEmpty() ? QStringLiteral("ok %1").arg(MonotonicMs(), 0, 'f', 3) : failure;
    }

    struct Arrival
    {
        double Added = -1;
        double Shown = -1;
        Shared::Types::Geometry::Rectangle2D Bounds;
    };

    QString Arrivals(int page)
    {
        const auto doc = _app.Workspace()->ViewModel()->ActiveContextDoc();
        if (!doc || !doc->Document() || page > static_cast<int>(doc->Document()->PageCount()))
            return QStringLiteral("error no document shows that page");
        if (_arrivalPage == 0) {
            _arrivalPage = page;
            // Pages announce their changes on whichever thread made them.
            _arrivalWatch = doc->Document()->GetPage(page)->AnnotationsChanged.Subscribe(
                [this](const std::shared_ptr<Shared::Document::IPage>&, const Shared::Document::Elements::ElementChangeArgs& args) {
                    if (args.Action() != Shared::Document::Enumerations::PageElementAction::Add)
                        return;
                    const double now = MonotonicMs();
                    std::lock_guard guard(_arrivalsLock);
                    for (const auto& element : args.Elements())
                        if (const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element))
                            if (!annotation->Id().isEmpty() && !_arrivals.contains(annotation->Id()))
                                _arrivals.emplace(annotation->Id(), Arrival{now, -1, annotation->Bounds()});
                });
            // The swap's own time; the picture is looked at afterwards, on the UI thread.
            QObject::connect(_app.MainWindow(), &QQuickWindow::frameSwapped, _app.MainWindow(), [this] {
                if (_grabbing)
                    return;
                const double swapped = MonotonicMs();
                QMetaObject::invokeMethod(_app.MainWindow(), [this, swapped] { LookForInk(swapped); }, Qt::QueuedConnection);
            }, Qt::DirectConnection);
        } else if (page != _arrivalPage) {
            return QStringLiteral("error page %1 is watched").arg(_arrivalPage);
        }
        LookForInk(MonotonicMs());
        QStringList entries;
        std::lock_guard guard(_arrivalsLock);
        for (const auto& [id, arrival] : _arrivals)
            entries << QStringLiteral("%1:%2:%3").arg(id).arg(arrival.Added, 0, 'f', 3).arg(arrival.Shown, 0, 'f', 3);
        return QStringLiteral("ok %1").arg(entries.join(QLatin1Char('|')));
    }

    // Marks the annotations whose ink the window now shows as shown at the
    // given frame: dark pixels along the middle of each one's bounds.
    void LookForInk(double frame)
    {
        std::vector<std::pair<QString, Shared::Types::Geometry::Rectangle2D>> waiting;
        {
            std::lock_guard guard(_arrivalsLock);
            for (const auto& [id, arrival] : _arrivals)
                if (arrival.Shown < 0 && arrival.Added <= frame)
                    waiting.emplace_back(id, arrival.Bounds);
        }
        if (waiting.empty() || !Viewer())
            return;
        _grabbing = true;
        const QImage shot = _app.MainWindow()->grabWindow();
        _grabbing = false;
        const qreal ratio = shot.devicePixelRatio();
        for (const auto& [id, bounds] : waiting) {
            const double y = (bounds.MinY() + bounds.MaxY()) / 2;
            int inked = 0;
            for (int i = 0; i <= 12; ++i) {
                const QPointF at = WindowAt(QPointF(bounds.MinX() + (bounds.MaxX() - bounds.MinX()) * (0.1 + 0.8 * i / 12.0), y),
                                            _arrivalPage);
                bool dark = false;
                for (int dy = -1; dy <= 1 && !dark; ++dy) {
                    const QPoint p(qRound(at.x() * ratio), qRound((at.y() + dy) * ratio));
                    dark = shot.rect().contains(p) && qGray(shot.pixel(p)) < InkGray;
                }
                inked += dark ? 1 : 0;
            }
            if (inked >= 10) {
                std::lock_guard guard(_arrivalsLock);
                _arrivals[id].Shown = frame;
            }
        }
    }

    // Moving a stroke: the page's one annotation, moved as the selection tool commits a move.
    std::optional<QString> MovingCommand(const QString& command, const QStringList& arguments)
    {
        if (!((command == u"move" && arguments.size() == 3) || (command == u"where" && arguments.size() == 1)))
            return std::nullopt;
        bool valid = false;
        const int page = arguments[0].toInt(&valid);
        const auto doc = _app.Workspace()->ViewModel()->ActiveContextDoc();
        if (!valid || page < 1 || !doc || !doc->Document() || page > static_cast<int>(doc->Document()->PageCount()))
            return QStringLiteral("error no document shows that page");
        const auto annotations = doc->Document()->GetPage(page)->GetAllAnnotations();
        if (annotations.size() != 1)
            return QStringLiteral("error page %1 has %2 annotations").arg(page).arg(annotations.size());
        const auto annotation = annotations.first();
        if (command == u"where") {
            const auto bounds = annotation->Bounds();
            return QStringLiteral("ok %1 %2 %3 %4")
                .arg(bounds.MinX(), 0, 'f', 2)
                .arg(bounds.MinY(), 0, 'f', 2)
                .arg(bounds.MaxX(), 0, 'f', 2)
                .arg(bounds.MaxY(), 0, 'f', 2);
        }
        bool validX = false;
        bool validY = false;
        const double dx = arguments[1].toDouble(&validX);
        const double dy = arguments[2].toDouble(&validY);
        if (!validX || !validY)
            return QStringLiteral("error bad offset");
        // Off the UI thread, as the selection tool runs its commands.
        const Shared::Canvas::Model::Data::ContextDoc::IDataEditor::ElementList selected{annotation};
        auto* editor = &doc->DataEditor();
        const auto matrix = Shared::Types::Geometry::Matrix2D::CreateTranslation(dx, dy);
        BlockingWaitOnLoop(_app.Container()->Resolve<Shared::Services::Threading::IThreadDispatcher>()->RunInBackgroundAsync(
            [doc, editor, selected, matrix] { editor->TransformElements(selected, matrix); }));
        return QStringLiteral("ok");
    }

    PeerDialogHost::Script _answers;
    std::map<QString, int> _asked;
    App::App _app;
    std::shared_ptr<PeerKeyring> _keyring = std::make_shared<PeerKeyring>();
    Kestrova::Testing::Cloud::ScriptedSignInAgent _agent;
    QPointingDevice _pen{QStringLiteral("cloud peer pen"), 7301, QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Pen,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
    std::mutex _documentsLock;
    QStringList _documentTitles;
    std::optional<Shared::Types::Reactive::Subscription> _watching;
    int _arrivalPage = 0;
    std::mutex _arrivalsLock;
    std::map<QString, Arrival> _arrivals;
    Shared::Types::Framework::EventConnection _arrivalWatch;
    std::atomic<bool> _grabbing = false;
};

} // namespace

} // namespace cloud_peer

int main(int argc, char** argv)
{
    using namespace Kestrova;
    // A crash leaves its stack in the log the test keeps.
    Kestrova::Testing::PrintStackOnCrash();
    Shared::Canvas::KestrovaCanvas::PenInputRouter::DisableEventCompression();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kestrova"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The application's log goes to the standard error, which the test keeps.
    Shared::Diagnostics::Logging::Logger::Attach(std::make_shared<Shared::Diagnostics::Logging::ConsoleLoggingService>());
    Shared::Services::Localization::Localizer::SetService(
        std::make_shared<Shared::Services::Localization::LocalizationService>());

    // Addresses handed on by a later start of the program reach this one.
    Services::AppLaunch::SingleInstance instance(qEnvironmentVariable("KESTROVA_INSTANCE_NAME"));
    if (instance.Start({}) != Services::AppLaunch::SingleInstance::Role::Primary) {
        cloud_peer::Answer(QStringLiteral("error the instance name is taken"));
        return 1;
    }

    int result = 0;
    {
        QQmlEngine engine;
        cloud_peer::Peer peer(engine, application.arguments().contains(QStringLiteral("--offline")));
        QObject::connect(&instance, &Services::AppLaunch::SingleInstance::ActivationReceived, &application,
                         [&peer](const Services::AppLaunch::CommandLineActivation& forwarded) {
                             std::cerr << "peer handed: " << forwarded.ProtocolAddress.toString().toStdString() << std::endl;
                             Shared::Types::Async::FireAndForget(peer.Application().DoLaunch(forwarded),
                                                                 QStringLiteral("Unable to open the forwarded address"));
                         });
        if (!peer.Launch()) {
            cloud_peer::Answer(QStringLiteral("error not launched"));
            return 1;
        }
        cloud_peer::Answer(QStringLiteral("ready"));

        // Lines are read on their own thread and run on the UI thread, one at a time.
        std::thread reader([&application, &peer] {
            std::string line;
            while (std::getline(std::cin, line)) {
                const QString command = QString::fromStdString(line).trimmed();
                QMetaObject::invokeMethod(
                    &application,
                    [&peer, command] {
                        if (!peer.Run(command))
                            QCoreApplication::exit(0);
                    },
                    Qt::QueuedConnection);
            }
            // The parent went away: the orderly quit.
            QMetaObject::invokeMethod(
                &application,
                [&peer] {
                    if (!peer.Run(QStringLiteral("quit")))
                        QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        });
        reader.detach();
        result = QGuiApplication::exec();
    }
    Shared::Types::Async::ThreadPool::FinishBeforeExit(std::chrono::seconds(10));
    return result;
}
