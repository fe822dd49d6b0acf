#include "objects/pds_change_tracking.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

int g_load_counter = 0;

std::vector<CPdsUndoRecorder*>& recording_stack()
{
    static std::vector<CPdsUndoRecorder*> stack;
    return stack;
}

} // namespace

CPdsChangeTracking::LoadScope::LoadScope() noexcept
{
    ++g_load_counter;
}

CPdsChangeTracking::LoadScope::~LoadScope()
{
    --g_load_counter;
}

bool CPdsChangeTracking::is_loading() noexcept
{
    return g_load_counter > 0;
}

void CPdsChangeTracking::begin_recording(CPdsUndoRecorder& step)
{
    recording_stack().push_back(&step);
}

bool CPdsChangeTracking::end_recording(CPdsUndoRecorder& step) noexcept
{
    auto& stack = recording_stack();
    if (stack.empty() || stack.back() != &step)
        return false;
    stack.pop_back();
    return true;
}

void CPdsChangeTracking::stop_recording(CPdsUndoRecorder& step) noexcept
{
    auto& stack = recording_stack();
    const auto found = std::find(stack.rbegin(), stack.rend(), &step);
    if (found != stack.rend())
        stack.erase(std::next(found).base());
}

void CPdsChangeTracking::forget(CPdsUndoRecorder& step) noexcept
{
    auto& stack = recording_stack();
    std::erase(stack, &step);
}

CPdsUndoRecorder* CPdsChangeTracking::recording_step() noexcept
{
    const auto& stack = recording_stack();
    if (is_loading() || stack.empty())
        return nullptr;
    return stack.back();
}
