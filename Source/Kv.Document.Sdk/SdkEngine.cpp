/*
 * Starts and ends the engine root by counting users under one mutex. The first Init makes the
 * root, later ones only count, and the Terminate that brings the count to 0 destroys it. Instance
 * hands out handles to the root.
 */
#include "Kv.Document.Sdk/SdkEngine.h"

#include "Kv.Shared.Diagnostics/Exception.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace Kestrova::Sdk {

namespace {

std::mutex& EngineMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed at exit: the engine's own statics may be gone by then,
// and the root lives until the process ends.
std::optional<PdfSDK>& Root()
{
    static auto* const root = new std::optional<PdfSDK>();
    return *root;
}

std::atomic<std::int32_t> instances{0};

} // namespace

void SdkEngine::Init()
{
    std::lock_guard hold(EngineMutex());
    // fetch_add returns the old count: the first call gets 0 and goes on, the second gets 1 and
    // returns.
    if (instances.fetch_add(1) + 1 > 1)
        return;
    if (Root())
        return;
    PdfSDK started = PdfSDK::Start();
    if (!started._obj()) {
        // Not counted: the next Init tries again.
        instances.fetch_sub(1);
        throw Shared::Diagnostics::Exception(QStringLiteral("Sdk initialization failed."));
    }
    Root().emplace(std::move(started));
}

void SdkEngine::Terminate()
{
    std::lock_guard hold(EngineMutex());
    if (instances.fetch_sub(1) - 1 != 0)
        return;
    auto& root = Root();
    if (root) {
        // The root is emptied before the engine is shut down, so IsStarted stays false even if a
        // call below throws.
        std::optional<PdfSDK> ending = std::move(root);
        root.reset();
        ending->CheckBaseObj();
        ending->Destroy();
    }
}

bool SdkEngine::IsStarted()
{
    std::lock_guard hold(EngineMutex());
    return Root().has_value();
}

PdfSDK SdkEngine::Instance()
{
    {
        // The block releases the mutex before Init, which locks the same non-recursive mutex and
        // would otherwise deadlock.
        std::lock_guard hold(EngineMutex());
        if (Root())
            return PdfSDK(*Root());
    }
    Init();
    std::lock_guard hold(EngineMutex());
    if (!Root())
        throw Shared::Diagnostics::Exception(QStringLiteral("Sdk initialization failed."));
    return PdfSDK(*Root());
}

std::int32_t SdkEngine::Users() { return instances.load(); }

} // namespace Kestrova::Sdk
