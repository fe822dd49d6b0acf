#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDK.h"
#include "Kestrova.PDF.SDK.UWP/PsImage.h"

#include <cstdint>

namespace Kestrova::Sdk {

// The one engine root of the process and the count of its users. Init and
// Terminate may be called from any thread; the root is made once, under a
// lock, and is visible before any Init returns.
class SdkEngine
{
public:
    SdkEngine() = delete;

    // Starts the engine or counts one more user. An engine that cannot
    // start fails with "Sdk initialization failed." and counts nothing, so
    // a later Init tries again.
    static void Init();
    // Counts one user less; the last one destroys the root. Without a
    // matching Init the count goes below 0 and nothing is destroyed.
    static void Terminate();
    // Whether a root is set.
    static bool IsStarted();
    // A borrowed handle of the root, starting the engine first when it is
    // not running.
    static PdfSDK Instance();
    // Init calls not yet matched by Terminate.
    static std::int32_t Users();
};

} // namespace Kestrova::Sdk
