/*
 * Makes a desktop file the handler for application/pdf by running xdg-mime as a child process and
 * judging it by its exit. CanMakeDefault is the check to make before offering the choice;
 * MakeDefault looks up the program again itself.
 */
#include "Kv.App/Services/DefaultApp/XdgMimeDefaultApplication.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

#include <chrono>

namespace Kestrova::Services {

namespace {

// Applies to the start and to the finish separately, so a run can take close to ten seconds before
// it is given up.
constexpr std::chrono::milliseconds XdgMimeTimeout{5000};

} // namespace

XdgMimeDefaultApplication::XdgMimeDefaultApplication(QString desktopId, QString xdgMimeProgram)
    : _desktopId(std::move(desktopId)), _xdgMimeProgram(std::move(xdgMimeProgram))
{
}

bool XdgMimeDefaultApplication::CanMakeDefault() const
{
    return !_desktopId.isEmpty() && !QStandardPaths::findExecutable(_xdgMimeProgram).isEmpty()
           && !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, _desktopId).isEmpty();
}

QCoro::Task<bool> XdgMimeDefaultApplication::MakeDefault()
{
    const QString program = QStandardPaths::findExecutable(_xdgMimeProgram);
    if (program.isEmpty() || _desktopId.isEmpty())
        co_return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("default"), _desktopId, QStringLiteral("application/pdf")});
    auto wrapped = qCoro(process);
    process.start();
    if (!co_await wrapped.waitForStarted(XdgMimeTimeout))
        co_return false;
    if (!co_await wrapped.waitForFinished(XdgMimeTimeout)) {
        // The killed process is given up to a second to end, because a QProcess should not be
        // destroyed while its process still runs.
        process.kill();
        process.waitForFinished(1000);
        co_return false;
    }
    // An exit code means something only after a normal exit, so a crash counts as failure whatever
    // the code.
    co_return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace Kestrova::Services
