// The engine's log. MuPDF's warnings and errors come here instead of going
// to stderr; nothing is written anywhere unless a sink is installed.
#ifndef KESTROVA_PDFSDK_PS_LOG_H
#define KESTROVA_PDFSDK_PS_LOG_H

#include <functional>
#include <string_view>

enum class PsLogLevel { Warning, Error };

using PsLogSink = std::function<void(PsLogLevel, std::string_view)>;

// Replaces the sink (an empty one discards); returns the previous one.
PsLogSink ps_set_log_sink(PsLogSink sink);
void ps_log(PsLogLevel level, std::string_view message) noexcept;

#endif // KESTROVA_PDFSDK_PS_LOG_H
