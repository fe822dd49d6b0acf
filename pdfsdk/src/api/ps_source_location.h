// Where a call was made.  std::source_location, except under clang before
// 15 (the fuzzing compiler here), whose builtins cannot back the standard
// library's: there the same from the older builtins.
#ifndef KESTROVA_PDFSDK_PS_SOURCE_LOCATION_H
#define KESTROVA_PDFSDK_PS_SOURCE_LOCATION_H

#include <cstdint>

#if defined(__clang__) && __clang_major__ < 15

class ps_source_location {
public:
    static constexpr ps_source_location current(const char* file = __builtin_FILE(),
                                                const char* function = __builtin_FUNCTION(),
                                                std::uint_least32_t line = __builtin_LINE()) noexcept
    {
        ps_source_location where;
        where._file = file;
        where._function = function;
        where._line = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }
    constexpr std::uint_least32_t line() const noexcept { return _line; }

private:
    const char* _file = "";
    const char* _function = "";
    std::uint_least32_t _line = 0;
};

#else

#include <source_location>
using ps_source_location = std::source_location;

#endif

#endif // KESTROVA_PDFSDK_PS_SOURCE_LOCATION_H
