#include "Kv.App/Services/DefaultApp/DefaultAppService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;

namespace {

constexpr std::chrono::milliseconds XdgMimeTimeout{5000};

} // namespace

DefaultAppService::DefaultAppService(std::shared_ptr<AppData::IAppModelApp> appModel,
                                     std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                                     std::shared_ptr<IMakeDefaultAppPrompt> prompt, QString desktopId,
                                     QString xdgMimeProgram)
    : _appModel(std::move(appModel)), _operatingSystemInfo(std::move(operatingSystemInfo)),
      _prompt(std::move(prompt)), _desktopId(std::move(desktopId)), _xdgMimeProgram(std::move(xdgMimeProgram))
{
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_prompt, "prompt");
}

QCoro::Task<void> DefaultAppService::PromptMakeAppDefault()
{
    if (_appModel->IsSelectingDefaultApplication())
        co_return;
    co_await RunPrompt();
}

QCoro::Task<void> DefaultAppService::RunPrompt()
{
    if (co_await _operatingSystemInfo->IsKestrovaDefaultApp())
        co_return;
    const QString current = co_await _operatingSystemInfo->GetDefaultPDFApplicationName();
    if (_campaign)
        _campaign->TrackEventMakeAppDefaultEvent(QStringLiteral("MakeAppDefault.Viewed"), current);
    _appModel->SetIsSelectingDefaultApplication(true);
    // The flag is reset whatever the prompt does, or later prompts would be
    // skipped until restart.
    std::exception_ptr failure;
    try {
        if (co_await _prompt->Show(current) && !co_await MakeDefault())
            Logger::Write(SeverityLevel::Warning, QStringLiteral("Unable to make the application the default PDF viewer"));
    } catch (...) {
        failure = std::current_exception();
    }
    _appModel->SetIsSelectingDefaultApplication(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<bool> DefaultAppService::MakeDefault() const
{
    const QString program = QStandardPaths::findExecutable(_xdgMimeProgram);
    if (program.isEmpty())
        co_return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("default"), _desktopId, QStringLiteral("application/pdf")});
    auto wrapped = qCoro(process);
    process.start();
    if (!co_await wrapped.waitForStarted(XdgMimeTimeout))
        co_return false;
    if (!co_await wrapped.waitForFinished(XdgMimeTimeout)) {
        process.kill();
        process.waitForFinished(1000);
        co_return false;
    }
    co_return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace Kestrova::Services
