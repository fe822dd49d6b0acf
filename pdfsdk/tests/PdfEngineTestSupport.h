// What the engine's tests share with each other: the last error's code,
// qpdf's check of a written file, MuPDF's own drawing through mutool, and
// the one tolerance two drawings are compared with.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_ENGINE_TEST_SUPPORT_H
#define KESTROVA_PDFSDK_TESTS_PDF_ENGINE_TEST_SUPPORT_H

#include "PdfTestFiles.h"
#include "PsImageDecoders.h"

#include "kestrovapdfsdk.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace kv_test {

// The code the last engine call recorded.
inline int error_code()
{
    return PdfSDKGetErrorType(GetPdfSDK());
}

// Passwords reach the tools through the environment, never through the
// shell's parsing of the command line.
inline std::string password_option(const char* option, const std::string& password)
{
    if (password.empty())
        return "";
    setenv("KV_TEST_PASSWORD", password.c_str(), 1);
    return std::string(" ") + option + "\"$KV_TEST_PASSWORD\"";
}

// qpdf finds nothing wrong with the file at path.
inline bool qpdf_check(const std::string& path, const std::string& password = "")
{
    const std::string command =
        "qpdf --check" + password_option("--password=", password) + " '" + path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

inline bool have_mutool()
{
    static const bool found = std::system("command -v mutool >/dev/null 2>&1") == 0;
    return found;
}

// MuPDF's own drawing of page 1 of the file at path, straight from the page
// (no display list), at dpi and turned by rotate degrees; nothing when
// mutool is missing or fails.
inline std::optional<RgbPixels> mutool_draw(const TempDir& dir, const std::string& path, int dpi = 72,
                                            int rotate = kRotate0, const std::string& password = "")
{
    if (!have_mutool())
        return std::nullopt;
    const std::string out = dir.file("mutool.png");
    const std::string command = "mutool draw -q -D -r " + number_text(dpi) + " -R " + number_text(rotate) +
                                password_option("-p ", password) + " -o '" + out + "' '" + path +
                                "' 1 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    return decode_png(read_file(out));
}

// Two drawings of the same page agree where every channel is at most this
// many steps apart: MuPDF's own paths round that differently.
constexpr int kChannelTolerance = 1;

inline bool channels_agree(int a, int b)
{
    return std::abs(a - b) <= kChannelTolerance;
}

// An engine pixel (blue, green, red, alpha) against a red, green, blue one.
inline bool bgra_agrees_with_rgb(const std::uint8_t* bgra, const std::uint8_t* rgb)
{
    return channels_agree(bgra[2], rgb[0]) && channels_agree(bgra[1], rgb[1]) && channels_agree(bgra[0], rgb[2]);
}

// Channels of two drawings of one layout that do not agree; -1 when their
// sizes differ.
inline int differing_channels(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += !channels_agree(a[i], b[i]);
    return n;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_ENGINE_TEST_SUPPORT_H
