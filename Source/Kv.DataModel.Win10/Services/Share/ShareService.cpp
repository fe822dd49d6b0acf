/*
 * Shares one file by offering it to a list of targets in order until one accepts. Share stores the
 * path, ShowShareUI takes it through OnShareDataRequested, which clears it, and the outcome is
 * announced by ShareSucceeded or ShareFailed. The mail target runs external programs and reports
 * any problem as false, which passes the file on to the next target.
 */
#include "Kv.DataModel.Win10/Services/Share/ShareService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"

#include <QCoroProcess>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;

XdgEmailShareTarget::XdgEmailShareTarget(QString program, std::chrono::milliseconds timeout, QString mimeQueryProgram)
    : _program(std::move(program)), _timeout(timeout), _mimeQueryProgram(std::move(mimeQueryProgram))
{
}

QCoro::Task<bool> XdgEmailShareTarget::HasMailProgram()
{
    const QString program = QStandardPaths::findExecutable(_mimeQueryProgram);
    if (program.isEmpty())
        co_return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    // With the null device as input the child reads end of file at once and cannot sit waiting for
    // an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    auto wrapped = qCoro(process);
    process.start();
    if (!co_await wrapped.waitForStarted(_timeout))
        co_return false;
    // The timeout applies to starting and to finishing separately, so one query can take up to
    // twice its length.
    if (!co_await wrapped.waitForFinished(_timeout)) {
        process.kill();
        // Waits up to a second for the killed child to end before the local QProcess is destroyed.
        process.waitForFinished(1000);
        co_return false;
    }
    // A successful exit with blank output means that no handler is registered, so the output has
    // to be checked too.
    co_return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
        !process.readAllStandardOutput().trimmed().isEmpty();
}

QCoro::Task<bool> XdgEmailShareTarget::Send(QString title, QString filePath)
{
    const QString program = QStandardPaths::findExecutable(_program);
    // The mail handler is checked first, so that without one the mail command is not started at
    // all.
    if (program.isEmpty() || !co_await HasMailProgram())
        co_return false;
    // An argument list, never a command line: a title or path cannot become options or commands.
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--subject"), title, QStringLiteral("--attach"), filePath});
    process.setStandardInputFile(QProcess::nullDevice());
    auto wrapped = qCoro(process);
    process.start();
    if (!co_await wrapped.waitForStarted(_timeout))
        co_return false;
    if (!co_await wrapped.waitForFinished(_timeout)) {
        process.kill();
        process.waitForFinished(1000);
        co_return false;
    }
    co_return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

ShareService::ShareService(std::shared_ptr<Shared::Services::Localization::ILocalizationService> localization,
                           std::vector<std::shared_ptr<IShareTarget>> targets)
    : _localization(std::move(localization)), _targets(std::move(targets))
{
    Guard::IsNotNull(_localization, "localization");
}

QCoro::Task<void> ShareService::Share(std::shared_ptr<Shared::Services::Storage::IFile> file)
{
    // A null file and one that is not a FileWrapper both end here, without either event being
    // raised.
    const auto* onDisk = dynamic_cast<const Shared::Services::Storage::FileWrapper*>(file.get());
    if (!onDisk)
        co_return;
    _scratchFile = onDisk->Path();
    co_await ShowShareUI();
}

ShareData ShareService::OnShareDataRequested()
{
    if (!_scratchFile)
        return {QString(), QString(), _localization->LocalizeByKeyOrDefault(QStringLiteral("UnableToShareFile"), {})};
    // Only the last suffix is dropped from the title: "report.final.pdf" becomes "report.final".
    ShareData data{QFileInfo(*_scratchFile).completeBaseName(), *_scratchFile, QString()};
    // The path serves one request; asking again without a new Share gives the failure text.
    _scratchFile.reset();
    return data;
}

QCoro::Task<void> ShareService::ShowShareUI()
{
    const ShareData data = OnShareDataRequested();
    if (data.Succeeded()) {
        for (const auto& target : _targets) {
            if (target && co_await target->Send(data.Title, data.FilePath)) {
                // A target with an empty key has still succeeded, but no event is raised for it.
                if (const QString key = target->SentTextKey(); !key.isEmpty())
                    ShareSucceeded.Raise(_localization->LocalizeByKeyOrDefault(key, {}));
                co_return;
            }
        }
    }
    // Reached when there was no file to share or when every target declined; only the first case
    // brings its own text.
    const QString text = data.Succeeded()
                             ? _localization->LocalizeByKeyOrDefault(QStringLiteral("UnableToShareFile"), {})
                             : data.FailureText;
    ShareFailed.Raise(text);
}

} // namespace Kestrova::Services
