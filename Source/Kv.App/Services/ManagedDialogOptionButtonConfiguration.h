#pragma once

#include "Kv.App/Services/Enums.h"

#include <QString>

namespace Kestrova::Services {

// A button of a managed dialog and the answer it gives.
struct ManagedDialogOptionButtonConfiguration
{
    QString Label;
    ManagedDialogResult Value = ManagedDialogResult::Error;

    // "Label:<label>" and "Value:<value>" on two lines.
    QString ToString() const;
};

} // namespace Kestrova::Services
