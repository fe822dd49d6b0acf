/*
 * Renders a dialog configuration as plain text, one "name:value" line per entry in a fixed order.
 * ToString builds the lines with two local helpers.
 */
#include "Kv.App/Services/ManagedDialogConfiguration.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/EnumName.h"

namespace Kestrova::Services {

namespace {

QString Line(const QString& name, const QString& value)
{
    // "Title" and "Save" give "Title:Save" followed by CR LF, the last entry included.
    return name + u':' + value + QStringLiteral("\r\n");
}

QString ButtonText(const std::optional<ManagedDialogOptionButtonConfiguration>& button)
{
    // Line breaks inside a button's text become slashes, so each button keeps to a single line. A
    // missing button leaves only the name and colon, as in "OptionButton2:".
    return button ? button->ToString().replace(QStringLiteral("\r\n"), QStringLiteral("/")) : QString();
}

} // namespace

QString ManagedDialogConfiguration::ToString() const
{
    using Shared::Types::EnumName;
    return Line(QStringLiteral("Title"), Title) + Line(QStringLiteral("Message"), Message)
           + Line(QStringLiteral("MaxContentColumnWidth"),
                  Shared::Diagnostics::NumberFormatter::Format(MaxContentColumnWidth))
           + Line(QStringLiteral("OptionButton1"), ButtonText(OptionButton1))
           + Line(QStringLiteral("OptionButton2"), ButtonText(OptionButton2))
           + Line(QStringLiteral("OptionButton3"), ButtonText(OptionButton3))
           + Line(QStringLiteral("Theme"), EnumName(Theme)) + Line(QStringLiteral("Result"), EnumName(Result));
}

} // namespace Kestrova::Services
