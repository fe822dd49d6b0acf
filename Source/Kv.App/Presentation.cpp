/*
 * Holds the one application context in an atomic shared pointer, so threads can read it while it
 * is being set.
 */
#include "Kv.App/Presentation.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <atomic>

namespace Kestrova {

namespace {

// A local static is built on first use, so calls made during static initialisation work too.
std::atomic<std::shared_ptr<Services::IAppContext>>& Stored()
{
    static std::atomic<std::shared_ptr<Services::IAppContext>> context;
    return context;
}

} // namespace

std::shared_ptr<Services::IAppContext> Presentation::Context()
{
    return Stored().load();
}

void Presentation::SetContext(std::shared_ptr<Services::IAppContext> context)
{
    std::shared_ptr<Services::IAppContext> none;
    // Check and store are one atomic step: of two simultaneous callers one succeeds and the other
    // throws.
    if (!Stored().compare_exchange_strong(none, std::move(context)))
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("context already initialised"));
}

void Presentation::ResetForTesting()
{
    Stored().store(nullptr);
}

} // namespace Kestrova
