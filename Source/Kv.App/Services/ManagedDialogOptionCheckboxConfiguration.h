#pragma once

#include <QString>

namespace Kestrova::Services {

// The optional check box of a managed dialog with its initial state.
struct ManagedDialogOptionCheckboxConfiguration
{
    QString Label;
    bool Value = false;

    // "Label:<label>" and "Value:True|False" on two lines.
    QString ToString() const;
};

} // namespace Kestrova::Services
