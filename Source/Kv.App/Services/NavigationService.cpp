/*
 * Hands web pages, mail addresses, folders and files to the desktop. Addresses pass two checks
 * before they reach the launcher: one that is not set raises a notice, and one of another kind is
 * logged and dropped. Folders and files go to replaceable callbacks that get a refused function to
 * call when the desktop does not take the request. The tasks returned for folders and files are
 * complete once the request is handed over, so a refusal can arrive later.
 */
#include "Kv.App/Services/NavigationService.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <utility>

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

// An already completed task, for methods that have nothing left to wait for when they return.
SharedTask<void> Done()
{
    TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

// The freedesktop file manager interface, answered asynchronously: a
// refusal or no answer within its timeout falls back.
void ShowItemsOnSessionBus(const QString& filePath, std::function<void()> refused)
{
    auto bus = QDBusConnection::sessionBus();
    // Without a session bus the refusal comes synchronously, before this function returns.
    if (!bus.isConnected()) {
        refused();
        return;
    }
    auto message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    message << QStringList{QUrl::fromLocalFile(filePath).toString()} << QString();
    // The call waits up to 5000 ms. The watcher has no parent, so the finished handler deletes it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [refused = std::move(refused)](QDBusPendingCallWatcher* call) {
                         call->deleteLater();
                         if (call->isError())
                             refused();
                     });
}

// The desktop's opener: its exit status tells whether a file manager took
// the folder (the launcher only says that it started). The folder is an
// argument, never a command line.
void OpenFolderWithTheDesktop(const QString& folderPath, std::function<void()> refused)
{
    auto* process = new QProcess();
    // Both handlers below hold their own copy of refuse, so the flag is shared between the copies
    // to let refused run at most once.
    auto told = std::make_shared<bool>(false);
    const auto refuse = [refused = std::move(refused), told] {
        if (!std::exchange(*told, true))
            refused();
    };
    QObject::connect(process, &QProcess::finished, process, [process, refuse](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            refuse();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, refuse](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished, which judges them and frees the
        // process. A process that failed to start emits no finished, so both happen here.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        refuse();
    });
    process->start(QStringLiteral("xdg-open"), {folderPath});
}

} // namespace

NavigationService::NavigationService(QString helpHost, Launcher launcher, FileManager fileManager,
                                     FolderOpener folderOpener)
    : _launcher(launcher ? launcher : Launcher([](const QUrl& uri) { return QDesktopServices::openUrl(uri); }))
    , _fileManager(fileManager ? std::move(fileManager) : FileManager(ShowItemsOnSessionBus))
{
    // An explicit opener wins. Otherwise a given launcher also opens folders, so a caller that
    // replaces only the launcher starts no process for them. The test on launcher works because it
    // was copied, not moved, into _launcher.
    if (folderOpener)
        _folderOpener = std::move(folderOpener);
    else if (launcher)
        _folderOpener = [given = _launcher](const QString& folderPath, std::function<void()> refused) {
            if (!given(QUrl::fromLocalFile(folderPath)))
                refused();
        };
    else
        _folderOpener = OpenFolderWithTheDesktop;
    _helpUri.setScheme(QStringLiteral("https"));
    _helpUri.setHost(helpHost);
    _helpUri.setPath(QString::fromLatin1(HelpPath));
}

// Web addresses need a host and mail addresses a recipient part: "mailto:" alone is refused, and
// so is any other scheme, such as file.
bool NavigationService::IsLaunchable(const QUrl& uri)
{
    const QString scheme = uri.scheme().toLower();
    if (scheme == u"mailto")
        return !uri.path().isEmpty();
    return (scheme == u"http" || scheme == u"https") && !uri.host().isEmpty();
}

SharedTask<void> NavigationService::LaunchUri(QString url)
{
    const QUrl uri(url.trimmed(), QUrl::StrictMode);
    // Text without a scheme, such as "help/page", parses as a relative address and is rejected
    // here.
    if (!uri.isValid() || uri.isRelative())
        throw Shared::Diagnostics::FormatException(
            QStringLiteral("Invalid URI: The format of the URI could not be determined."));
    auto launching = LaunchUri(uri);
    co_await std::move(launching);
}

// Covers just the empty address and a web address lacking its host. A bare "mailto:" is not "not
// set"; it falls through to the refusal in LaunchUri.
bool NavigationService::IsNotSet(const QUrl& uri)
{
    const QString scheme = uri.scheme().toLower();
    return uri.isEmpty() || ((scheme == u"http" || scheme == u"https") && uri.host().isEmpty());
}

SharedTask<void> NavigationService::LaunchUri(QUrl uri)
{
    // A control whose page the deployment did not give must not do nothing.
    if (IsNotSet(uri)) {
        Logger::AsWarning(QStringLiteral("No address is set for the page asked for")).Write();
        if (_notSet)
            _notSet();
        return Done();
    }
    // Tested after IsNotSet, since a web address without a host would fail here as well and the
    // user would get no notice.
    if (!IsLaunchable(uri)) {
        Logger::AsWarning(QStringLiteral("Refused to open an address that is not a web page or mail address"))
            .WithProperty(QStringLiteral("scheme"), uri.scheme())
            .Write();
        return Done();
    }
    _launcher(uri);
    return Done();
}

SharedTask<void> NavigationService::OpenFileExplorer(QString folderPath)
{
    // The answer may come after the opener's process ends: the notice is
    // held, not the service.
    _folderOpener(folderPath, [notice = _folderNotOpened, folderPath] {
        Logger::AsWarning(QStringLiteral("No file manager opened the folder")).Write();
        if (notice)
            notice(folderPath);
    });
    return Done();
}

// The fallback opens the containing folder: for /tmp/docs/a.pdf that is /tmp/docs. The launcher is
// captured by value because the bus may answer after this service is gone.
SharedTask<void> NavigationService::ShowFileInFileExplorer(QString filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    _fileManager(filePath, [launcher = _launcher, folder] { launcher(QUrl::fromLocalFile(folder)); });
    return Done();
}

SharedTask<void> NavigationService::ShowHelp()
{
    // Going through LaunchUri means a help address without a host ends in the not-set notice.
    return LaunchUri(_helpUri);
}

} // namespace Kestrova::Services
