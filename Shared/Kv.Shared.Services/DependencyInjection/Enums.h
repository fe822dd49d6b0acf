#pragma once

#include <QObject>

namespace Kestrova::Shared::Services::DependencyInjection {
Q_NAMESPACE

// The named scopes a scoped registration lives in.
enum class ContainerScope {
    Window = 0,
    Modal = 1,
    DiagnosticWindow = 2,
};
Q_ENUM_NS(ContainerScope)

// Keys that tell registrations of one service type apart.
enum class ServiceKeys {
    DocumentHosts = 0,
    Natural = 1,
    DefaultKeyboardShorctuts = 2,
    ResolvedKeyboardShortcuts = 3,
};
Q_ENUM_NS(ServiceKeys)

} // namespace Kestrova::Shared::Services::DependencyInjection
