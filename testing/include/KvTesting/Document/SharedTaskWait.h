#pragma once

#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Testing::Document {

// Waits for a SharedTask on a nested event loop and returns its result or
// rethrows its error. The test thread is registered as a UI thread, so a
// task finished on the pool resumes the waiting flow there, never on the
// pool under the loop's feet.
template <typename T>
T WaitForShared(Shared::Types::Async::SharedTask<T> task)
{
    return Kestrova::Testing::WaitFor(std::move(task));
}

} // namespace Kestrova::Testing::Document
