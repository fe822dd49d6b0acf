#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QString>

namespace Kestrova::Views::Diagnostics {

// The diagnostics page's own banner: a key and one line of text, neither
// of which notifies.
class DiagnosticCustomBannerViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    QString BannerKey;
    QString Text = QStringLiteral("Custom Banner");

    static const Shared::Foundation::Qml::BindingTable<DiagnosticCustomBannerViewModel>& Bindings();
};

} // namespace Kestrova::Views::Diagnostics
