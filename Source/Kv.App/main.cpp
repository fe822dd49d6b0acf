#include "Kv.App/App.h"
#include "Kv.App/Platform/CrashReport.h"
#include "Kv.App/Platform/PluginWarmUp.h"
#include "Kv.App/Platform/TerminationSignals.h"
#include "Kv.App/Services/AppLaunch/ActivationArguments.h"
#include "Kv.App/Services/AppLaunch/SingleInstance.h"
#include "Kv.App/Themes/Behaviours/ComboBoxTextNames.h"
#include "Kv.App/Themes/Behaviours/ScreenReaderStates.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/PenInputRouter.h"
#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Diagnostics/Logging/SinkLoggingService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"
#ifdef KV_DIAGNOSTICS
#include "Kv.App/Views/Diagnostics/DiagnosticWindowHost.h"
#endif

#include <QDir>
#include <QProcess>
#include <QApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(appLog, "kestrova.app")

using Kestrova::Services::AppLaunch::CommandLineActivation;
using Kestrova::Services::AppLaunch::SingleInstance;

// Tests run their own instances beside a user's running application.
QString InstanceName()
{
    const QString name = qEnvironmentVariable("KESTROVA_INSTANCE_NAME");
    return name.isEmpty() ? SingleInstance::DefaultServerName() : name;
}

void LogActivation(const char* previousState, const CommandLineActivation& activation)
{
    switch (activation.ActivationKind) {
    case CommandLineActivation::Kind::Launch:
        qCInfo(appLog).noquote() << "Activation received" << previousState << "launch:" << activation.LaunchString;
        break;
    case CommandLineActivation::Kind::Protocol:
        qCInfo(appLog).noquote() << "Activation received" << previousState
                                 << "protocol:" << activation.ProtocolAddress.toString();
        break;
    case CommandLineActivation::Kind::File:
        qCInfo(appLog).noquote() << "Activation received" << previousState
                                 << "files:" << activation.Files.join(QLatin1Char(' '));
        break;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const auto started = std::chrono::steady_clock::now();
    // Pens reach the viewer through the window's pen router, which needs
    // every tablet sample; set before the application object exists.
    Kestrova::Shared::Canvas::KestrovaCanvas::PenInputRouter::DisableEventCompression();
    // The widgets application: the print dialog and the file dialogs are
    // widgets. The views stay Qt Quick's, in the style they had.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    // Before the first window: Qt Quick's own accessibility comes after it.
    Kestrova::Themes::Behaviours::ComboBoxTextNames::Install();
    Kestrova::Themes::Behaviours::ScreenReaderStates::Install();

    const CommandLineActivation activation =
        CommandLineActivation::Classify(QApplication::arguments().mid(1), QDir::currentPath());

    // A later start hands its activation to the running process and leaves
    // before touching any of the application's files.
    SingleInstance instance(InstanceName());
    switch (instance.Start(activation)) {
    case SingleInstance::Role::Forwarded:
        return 0;
    case SingleInstance::Role::Failed:
        qCWarning(appLog) << "Running without the single-instance channel";
        break;
    case SingleInstance::Role::Primary:
        break;
    }

    // The plug-ins the first window needs load beside the start's own work.
    Kestrova::App::Platform::PluginWarmUp::Start();

    auto console = std::make_shared<Kestrova::Shared::Diagnostics::Logging::ConsoleLoggingService>();
    Kestrova::Shared::Diagnostics::Logging::Logger::Attach(console);
    const QString crashes = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                .filePath(QStringLiteral("v2/Logs/Crashes"));
    Kestrova::App::Platform::CrashReport::CollectPreviousReports(crashes);
    if (!Kestrova::App::Platform::CrashReport::Install(crashes, QStringLiteral(KV_APP_VERSION)))
        qCWarning(appLog) << "Running without a crash report in" << crashes;

    QApplication::setQuitOnLastWindowClosed(false);

    Kestrova::App::Platform::TerminationSignals termination;
    Kestrova::Shared::Services::Localization::Localizer::SetService(
        std::make_shared<Kestrova::Shared::Services::Localization::LocalizationService>());

    QQmlEngine engine;
    Kestrova::App::App application(engine);
    // The start-up benchmark's trace: each phase with the milliseconds since
    // main began; the first render of a page ends the process, unless the
    // trace is "all" (then the deferred tasks' end does).
    if (qEnvironmentVariableIsSet("KESTROVA_STARTUP_TRACE")) {
        const bool wholeStart = qEnvironmentVariable("KESTROVA_STARTUP_TRACE") == QLatin1String("all");
        const char* last = wholeStart ? "deferred tasks done" : "first render";
        application.SetStartupTrace([started, last](const char* phase) {
            std::printf("startup-trace %s %.3f\n", phase,
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            std::fflush(stdout);
            if (std::strcmp(phase, last) == 0)
                QCoreApplication::exit(0);
        });
    }
    // Closing the last window is the orderly quit (its close has put the
    // session away already); a signal takes the same road while the
    // windows still stand.
    const auto quit = [&application] {
        Kestrova::Shared::Types::Async::FireAndForget(application.Quit(), QStringLiteral("Unable to shut down"));
    };
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, quit);
    termination.SetQuit(quit);
    // A restart hands the single-instance channel to the new process first,
    // or it would forward its start to this one.
    const auto restart = [&instance](const QString& arguments) {
        instance.Release();
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), QProcess::splitCommand(arguments)))
            return false;
        QCoreApplication::exit(0);
        return true;
    };
    application.SetExitHandlers([] { QCoreApplication::exit(1); }, restart);
    QObject::connect(&application, &Kestrova::App::App::launched, &app, [](bool succeeded) {
        if (!succeeded)
            QCoreApplication::exit(1);
    });

#ifdef KV_DIAGNOSTICS
    Kestrova::Views::Diagnostics::DiagnosticWindowHost::Install(engine, [restart] {
        if (!restart(QString()))
            qCWarning(appLog) << "The restart found no new process to start";
    });
#endif

    LogActivation("NotRunning", activation);
    Kestrova::Shared::Types::Async::FireAndForget(application.DoLaunch(activation), QStringLiteral("Unable to launch"));
    QObject::connect(&instance, &SingleInstance::ActivationReceived, &app,
        [&application](const CommandLineActivation& forwarded) {
            LogActivation("Running", forwarded);
            Kestrova::Shared::Types::Async::FireAndForget(application.DoLaunch(forwarded),
                                                          QStringLiteral("Unable to open the forwarded files"));
        });

    const int result = QApplication::exec();
    // A loop ended by another road (a restart) has not put the session away
    // yet; one whose quit ran out of time is left as it is.
    if (!application.IsShutDownStarted()) {
        try {
            Kestrova::Shared::Types::Async::BlockingWait(application.Shutdown());
        } catch (...) {
            qCWarning(appLog) << "The quit path failed";
        }
    }
    Kestrova::Shared::Types::Async::ThreadPool::FinishBeforeExit(std::chrono::seconds(10));
    return result;
}
