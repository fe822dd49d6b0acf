// kit::Error, the one failure the kit raises, and the guard through which
// every MuPDF call runs: inside fz_try, in a noexcept body whose locals are
// trivially destructible, the error raised only after the try block ended.
#ifndef KESTROVA_PDFSDK_KIT_ERROR_H
#define KESTROVA_PDFSDK_KIT_ERROR_H

#include <mupdf/fitz.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace kit {

// Where a failing call was made and what it was.
struct Site {
    const char* file;
    const char* function;
    int line;
    const char* expression;
};

class Error : public std::runtime_error {
public:
    // Codes of the kit's own failures beside MuPDF's FZ_ERROR_* values.
    static constexpr int kIo = 100;
    static constexpr int kArgument = 101;
    static constexpr int kState = 102;
    // The file is encrypted for the holders of certain certificates
    // (public-key security): no password opens it.
    static constexpr int kLockedToCertificate = 103;

    Error(int code, const Site& site, std::string message);

    int code() const noexcept { return _code; }
    const std::string& file() const noexcept { return _file; }
    const std::string& function() const noexcept { return _function; }
    int line() const noexcept { return _line; }
    const std::string& expression() const noexcept { return _expression; }
    const std::string& message() const noexcept { return _message; }

private:
    int _code;
    std::string _file;
    std::string _function;
    int _line;
    std::string _expression;
    std::string _message;
};

namespace detail {

// A caught MuPDF error, copied out inside fz_catch without allocating.
struct Caught {
    int code = 0;
    std::array<char, 256> message{};
};

inline std::atomic<unsigned long long> call_count{0};

void copy_caught(fz_context* ctx, Caught& caught) noexcept;
[[noreturn]] void raise(const Site& site, const Caught& caught);

template <class Body>
auto guarded(fz_context* ctx, const Site& site, Body&& body) -> decltype(body())
{
    static_assert(noexcept(body()), "MuPDF calls run in a noexcept body");
    using Result = decltype(body());
    static_assert(std::is_void_v<Result> || std::is_scalar_v<Result>, "results cross longjmp as scalars");
    call_count.fetch_add(1, std::memory_order_relaxed);
    Caught caught;
    volatile bool failed = false;
    if constexpr (std::is_void_v<Result>) {
        fz_try(ctx) { body(); }
        fz_catch(ctx)
        {
            copy_caught(ctx, caught);
            failed = true;
        }
        if (failed)
            raise(site, caught);
    } else {
        // volatile: written inside the try block, read after a longjmp.
        volatile Result result{};
        fz_try(ctx) { result = body(); }
        fz_catch(ctx)
        {
            copy_caught(ctx, caught);
            failed = true;
        }
        if (failed)
            raise(site, caught);
        return result;
    }
}

} // namespace detail

[[noreturn]] void fail(int code, const Site& site, std::string message);

} // namespace kit

#define KIT_SITE(expression) ::kit::Site{__FILE__, __func__, __LINE__, expression}

// Runs one MuPDF expression under the guard; its value must be a scalar.
#define KIT_FZ(ctx, ...) ::kit::detail::guarded((ctx), KIT_SITE(#__VA_ARGS__), [&]() noexcept { return __VA_ARGS__; })

// Raises one of the kit's own failures.
#define KIT_FAIL(code, message) ::kit::fail((code), KIT_SITE(""), (message))

#endif // KESTROVA_PDFSDK_KIT_ERROR_H
