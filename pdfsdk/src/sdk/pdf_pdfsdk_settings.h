// CPdfSDKSettings: the engine's settings, read from JSON or XML text.
// Levels of a key are joined by "." ("user.retain_pdfua"); keys beginning
// with "@" describe the key after them and are not read.
#ifndef KESTROVA_PDFSDK_PDF_PDFSDK_SETTINGS_H
#define KESTROVA_PDFSDK_PDF_PDFSDK_SETTINGS_H

#include "kestrovapdfsdk_types.h"

#include <string>
#include <string_view>
#include <vector>

class CPdfSDKSettings {
public:
    // The settings every start loads, as JSON.
    static std::string_view defaults() noexcept;

    // Whether structure edits keep the document's tagging intact.
    bool retain_pdfua() const noexcept { return _retain_pdfua; }
    const std::string& profiler_path() const noexcept { return _profiler_path; }
    // Every font folder loaded so far, in load order, each once.
    const std::vector<std::string>& font_search_paths() const noexcept { return _font_search_paths; }

    // Reads text: "user.retain_pdfua" (true/false/1/0; anything else keeps
    // the value), "developer.profiler_path" and the elements of
    // "user.font_search_paths", which join the list unless it has them.
    // Returns the folders this load added. Raises 570 for a format other
    // than JSON and XML, 7 for text that does not parse.
    std::vector<std::string> load(std::string_view text, PsDataFormat format);

private:
    bool _retain_pdfua = true;
    std::string _profiler_path;
    std::vector<std::string> _font_search_paths;
};

#endif // KESTROVA_PDFSDK_PDF_PDFSDK_SETTINGS_H
