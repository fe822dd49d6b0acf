#pragma once

#include <QObject>

namespace Kestrova::Services {

Q_NAMESPACE

// How a managed dialog ended: Error when no button was chosen.
enum class ManagedDialogResult {
    Error = 0,
    OptionButton1 = 1,
    OptionButton2 = 2,
    OptionButton3 = 3,
};
Q_ENUM_NS(ManagedDialogResult)

enum class ManagedDialogTheme {
    Default = 0,
    Critical = 1,
};
Q_ENUM_NS(ManagedDialogTheme)

} // namespace Kestrova::Services
