#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <exception>
#include <memory>

namespace Kestrova::Services {
class IDialogService;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

// How the options menus end a failed command. A cancelled picker or
// question is no failure; anything else is logged under the handler's
// message and then told, so that a failure never looks like a success.
struct OptionsFailure
{
    static bool IsCancellation(const std::exception_ptr& error);
    static void Log(const std::exception_ptr& error, const QString& message);
    // An OK-only message of "<stem>Failed" over "<stem>FailedContactSupport";
    // nothing without a dialog service. Never throws.
    static Shared::Types::Async::SharedTask<void> Tell(std::shared_ptr<Services::IDialogService> dialogs,
                                                       QString stem);
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
