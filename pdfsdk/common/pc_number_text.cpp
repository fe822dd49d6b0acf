/*
 * Formats floating-point numbers as plain decimal text for PDF, one template serving both
 * precisions so that a float gets its own shortest digits rather than those of its double value.
 */
#include "pc_number_text.h"

#include <charconv>
#include <cmath>

namespace {

template <typename T>
std::string format(T value)
{
    if (!std::isfinite(value))
        return "0";
    if (value == 0)
        return "0"; // also for -0
    char buffer[64];
    // to_chars ignores the C and C++ locales.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string pc_format_number(double value) { return format(value); }
std::string pc_format_float(float value) { return format(value); }
