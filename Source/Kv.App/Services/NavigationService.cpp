#include "Kv.App/Services/NavigationService.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QDesktopServices>

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

SharedTask<void> Done()
{
    TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

} // namespace

NavigationService::NavigationService(QString helpHost, Launcher launcher)
    : _launcher(launcher ? std::move(launcher) : Launcher([](const QUrl& uri) { return QDesktopServices::openUrl(uri); }))
{
    _helpUri.setScheme(QStringLiteral("https"));
    _helpUri.setHost(helpHost);
    _helpUri.setPath(QString::fromLatin1(HelpPath));
}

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
    if (!uri.isValid() || uri.isRelative())
        throw Shared::Diagnostics::FormatException(
            QStringLiteral("Invalid URI: The format of the URI could not be determined."));
    auto launching = LaunchUri(uri);
    co_await std::move(launching);
}

SharedTask<void> NavigationService::LaunchUri(QUrl uri)
{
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
    _launcher(QUrl::fromLocalFile(folderPath));
    return Done();
}

SharedTask<void> NavigationService::ShowHelp()
{
    return LaunchUri(_helpUri);
}

} // namespace Kestrova::Services
