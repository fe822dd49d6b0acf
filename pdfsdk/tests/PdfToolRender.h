// The command-line renderers' drawing of a page: poppler's pdftoppm, which
// reads resources and numbers differently from MuPDF, and mutool draw.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_TOOL_RENDER_H
#define KESTROVA_PDFSDK_TESTS_PDF_TOOL_RENDER_H

#include "PdfMuPdfRender.h"
#include "PdfTestFiles.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace kv_test {

// A binary PPM file's pixels.
inline std::optional<Pixels> read_ppm(const std::string& path)
{
    std::istringstream in(read_file(path));
    std::string magic;
    int w = 0;
    int h = 0;
    int max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P6" || w <= 0 || h <= 0 || max != 255)
        return std::nullopt;
    Pixels pixels;
    pixels.w = w;
    pixels.h = h;
    pixels.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    in.read(reinterpret_cast<char*>(pixels.rgb.data()), static_cast<std::streamsize>(pixels.rgb.size()));
    if (!in)
        return std::nullopt;
    return pixels;
}

// Page index (0-based) of the file at path at 72 dpi, RGB; nothing when
// pdftoppm is missing or fails.
inline std::optional<Pixels> poppler_render(const std::string& path, const TempDir& dir, int page = 0)
{
    const std::string out = dir.file("poppler");
    const std::string number = std::to_string(page + 1);
    const std::string command = "pdftoppm -r 72 -f " + number + " -l " + number + " -singlefile '" + path + "' '" +
                                out + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    return read_ppm(out + ".ppm");
}

// The same page drawn by mutool draw.
inline std::optional<Pixels> mutool_render(const std::string& path, const TempDir& dir, int page = 0)
{
    const std::string out = dir.file("mutool.ppm");
    const std::string command =
        "mutool draw -q -r 72 -o '" + out + "' '" + path + "' " + std::to_string(page + 1) + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    return read_ppm(out);
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_TOOL_RENDER_H
