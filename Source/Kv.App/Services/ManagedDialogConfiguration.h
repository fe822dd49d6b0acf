#pragma once

#include "Kv.App/Services/Enums.h"
#include "Kv.App/Services/ManagedDialogOptionButtonConfiguration.h"
#include "Kv.App/Services/ManagedDialogOptionCheckboxConfiguration.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace Kestrova::Services {

// What the dialog host draws: texts, up to three buttons, an optional
// check box, and the answer it gives when the dialog ends without a button.
struct ManagedDialogConfiguration
{
    QString Title;
    QString Message;
    double MaxContentColumnWidth = 400;
    ManagedDialogOptionButtonConfiguration OptionButton1;
    std::optional<ManagedDialogOptionButtonConfiguration> OptionButton2;
    std::optional<ManagedDialogOptionButtonConfiguration> OptionButton3;
    std::optional<ManagedDialogOptionCheckboxConfiguration> Checkbox;
    ManagedDialogTheme Theme = ManagedDialogTheme::Default;
    ManagedDialogResult Result = ManagedDialogResult::Error;
    // Shown under the message; the dialog borrows it while it is shown.
    QPointer<QQuickItem> ExtraContent;

    // One line per entry (check box and extra content left out); a
    // button's own two lines are joined by "/". A missing button is empty.
    QString ToString() const;
};

} // namespace Kestrova::Services
