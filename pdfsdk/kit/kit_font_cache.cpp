// The kit's contexts are clones of one base and share its font context,
// whose caches of built-in fonts (the base 14, the CJK and the fallback
// fonts) MuPDF fills without a lock: it looks, makes the font and stores
// it. Two threads loading pages at once (a document's copies building
// lists, a page's appearances made as it loads) each made the font, and
// the one stored last lost the other's, which then leaked. The kit links
// these three calls wrapped (CMakeLists.txt) and makes them one at a time.
//
// MuPDF raises by longjmp: the lock is taken and given back by hand,
// around MuPDF's own try, with no destructor in these frames.
#include <mupdf/fitz.h>

#include <mutex>

namespace {

std::recursive_mutex& font_cache_mutex()
{
    // Never freed: a kit thread may load a page while the process exits.
    // Recursive: a fallback font the system finds may ask for another.
    static std::recursive_mutex* const instance = new std::recursive_mutex;
    return *instance;
}

} // namespace

extern "C" {
fz_font* __real_fz_new_base14_font(fz_context* ctx, const char* name);
fz_font* __real_fz_new_cjk_font(fz_context* ctx, int ordering);
fz_font* __real_fz_load_fallback_font(fz_context* ctx, int script, int language, int serif, int bold, int italic);

fz_font* __wrap_fz_new_base14_font(fz_context* ctx, const char* name)
{
    fz_font* volatile font = nullptr;
    font_cache_mutex().lock();
    fz_try(ctx) { font = __real_fz_new_base14_font(ctx, name); }
    fz_always(ctx) { font_cache_mutex().unlock(); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return font;
}

fz_font* __wrap_fz_new_cjk_font(fz_context* ctx, int ordering)
{
    fz_font* volatile font = nullptr;
    font_cache_mutex().lock();
    fz_try(ctx) { font = __real_fz_new_cjk_font(ctx, ordering); }
    fz_always(ctx) { font_cache_mutex().unlock(); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return font;
}

fz_font* __wrap_fz_load_fallback_font(fz_context* ctx, int script, int language, int serif, int bold, int italic)
{
    fz_font* volatile font = nullptr;
    font_cache_mutex().lock();
    fz_try(ctx) { font = __real_fz_load_fallback_font(ctx, script, language, serif, bold, italic); }
    fz_always(ctx) { font_cache_mutex().unlock(); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return font;
}
}
