#pragma once

#include "Kv.Shared.Diagnostics/Logging/LogProperties.h"

#include <QString>

namespace Kestrova::Shared::Diagnostics::Logging {

// Keeps secrets and huge texts away from the sinks: the values of token-like
// fields (access_token, refresh_token, id_token, password, Authorization)
// become "***", in JSON, form and query text and headers alike, and texts
// longer than MaxTextLength are cut. A null text stays null.
class LogRedaction
{
public:
    static constexpr qsizetype MaxTextLength = 4096;
    static inline const QString Mask = QStringLiteral("***");

    static QString Redact(const QString& text);
    // Every value redacted; the value of a property named like a secret
    // field is masked whole.
    static LogProperties Redact(const LogProperties& properties);
    static bool IsSecretName(const QString& name);
};

} // namespace Kestrova::Shared::Diagnostics::Logging
