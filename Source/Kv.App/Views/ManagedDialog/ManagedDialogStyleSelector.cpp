/*
 * Turns a theme, boxed as the enum or as a plain int, into one of two style values, and puts one
 * such converter into the shared registry.
 */
#include "Kv.App/Views/ManagedDialog/ManagedDialogStyleSelector.h"

#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Services/Enums.h"

#include <optional>

namespace Kestrova::Views::ManagedDialog {

QVariant ManagedDialogStyleSelector::Convert(const QVariant& value, const QVariant&) const
{
    using Services::ManagedDialogTheme;
    // QML hands the theme over as its number.
    std::optional<int> theme;
    if (value.metaType() == QMetaType::fromType<ManagedDialogTheme>())
        theme = static_cast<int>(value.value<ManagedDialogTheme>());
    else if (value.metaType() == QMetaType::fromType<int>())
        theme = value.toInt();
    // An empty optional equals no number, so a null or a value of another type, such as a string,
    // ends at DefaultStyle.
    return theme == static_cast<int>(ManagedDialogTheme::Critical) ? CriticalStyle : DefaultStyle;
}

void ManagedDialogStyleSelector::Register()
{
    auto& registry = Converters::ConverterRegistry::Instance();
    const QString key = QStringLiteral("Converter.Style.ButtonEx.Primary");
    // A converter already under the key stays in place.
    if (!registry.has(key))
        registry.Add(key, std::make_shared<ManagedDialogStyleSelector>());
}

} // namespace Kestrova::Views::ManagedDialog
