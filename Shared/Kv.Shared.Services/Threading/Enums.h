#pragma once

#include <QObject>

namespace Kestrova::Shared::Services::Threading {
Q_NAMESPACE

// Priority of work queued to the user-interface thread.
enum class UIPriority {
    Low = 0,
    Normal = 1,
    High = 2,
};
Q_ENUM_NS(UIPriority)

} // namespace Kestrova::Shared::Services::Threading
