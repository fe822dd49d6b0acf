#include "Kv.App/Services/Threading/Detail/PostedWork.h"

namespace Kestrova::Services::Threading::Detail {

PostedWork::~PostedWork()
{
    if (!_abandon)
        return;
    try {
        _abandon();
    } catch (...) {
        // Nothing may leave a destructor.
    }
}

void PostedWork::Run() noexcept
{
    _abandon = nullptr;
    try {
        _run();
    } catch (...) {
        // The work handles its own errors; none may reach Qt's event dispatch.
    }
}

} // namespace Kestrova::Services::Threading::Detail
