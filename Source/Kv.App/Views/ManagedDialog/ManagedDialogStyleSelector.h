#pragma once

#include "Kv.App/Converters/IValueConverter.h"

namespace Kestrova::Views::ManagedDialog {

// The primary button's look from a dialog's theme: the critical style for
// Critical, the default one for anything else. One way only.
class ManagedDialogStyleSelector final : public Converters::IValueConverter
{
public:
    QVariant DefaultStyle = QStringLiteral("Default");
    QVariant CriticalStyle = QStringLiteral("Critical");

    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return DefaultStyle; }

    // Registers itself under "Converter.Style.ButtonEx.Primary" once.
    static void Register();
};

} // namespace Kestrova::Views::ManagedDialog
