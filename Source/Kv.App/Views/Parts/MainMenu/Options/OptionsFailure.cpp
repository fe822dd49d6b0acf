/*
 * Sorts out and reports the errors of the options commands. A caller catches an exception, asks
 * IsCancellation first, then logs the error and finally tells the user, since a cancelled command
 * should do neither.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsFailure.h"

#include "Kv.App/Services/IDialogService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Views::Parts::MainMenu::Options {

// Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null, as
// rethrow_exception requires.
bool OptionsFailure::IsCancellation(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void OptionsFailure::Log(const std::exception_ptr& error, const QString& message)
{
    Shared::Diagnostics::Logging::Logger::Write(error, true, message);
}

Shared::Types::Async::SharedTask<void> OptionsFailure::Tell(std::shared_ptr<Services::IDialogService> dialogs,
                                                            QString stem)
{
    if (!dialogs)
        co_return;
    using Shared::Services::Localization::Localizer;
    try {
        // A stem of "Print" gives the keys "PrintFailed" and "PrintFailedContactSupport".
        auto telling = dialogs->ShowMessageOkOnly(Localizer::Localize(stem + QStringLiteral("Failed")),
                                                  Localizer::Localize(stem + QStringLiteral("FailedContactSupport")));
        co_await std::move(telling);
    } catch (...) {
        // Logged only: a second message could fail in the same way.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to tell of the failed ") + stem);
    }
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
