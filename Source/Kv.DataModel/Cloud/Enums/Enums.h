#pragma once

#include <QObject>

namespace Kestrova::Enums {
Q_NAMESPACE

// The user's choice when the cloud session has expired.
enum class SessionExpiredResult {
    Login = 0,
    Logout = 1,
    Continue = 2,
};
Q_ENUM_NS(SessionExpiredResult)

} // namespace Kestrova::Enums
