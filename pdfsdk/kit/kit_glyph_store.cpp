#include "kit_glyph_store.h"

#include "kit_context.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

// MuPDF's FreeType glyph drawing and the glyph maker it ends in, which it
// exports without declaring. The kit links them wrapped (CMakeLists.txt).
extern "C" {
fz_glyph* __real_fz_render_ft_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix trm, int aa);
fz_glyph* __real_fz_new_glyph_from_8bpp_data(fz_context* ctx, int x, int y, int w, int h, unsigned char* sp,
                                             int span);
}

namespace kit {

namespace {

// Bitmaps past these sizes are not kept: the store is for text.
constexpr std::size_t kMaxGlyphBytes = 64 * 1024;
constexpr std::size_t kMaxStoreBytes = 8 * 1024 * 1024;
// Each font drawn from is kept alive while the store holds its glyphs, so
// its address cannot come back as another font's.
constexpr std::size_t kMaxFonts = 256;

struct Key {
    const fz_font* font;
    int gid;
    int aa;
    float m[6];

    bool operator==(const Key& other) const noexcept
    {
        return font == other.font && gid == other.gid && aa == other.aa && std::memcmp(m, other.m, sizeof m) == 0;
    }
};

struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept
    {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(key.font);
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
        mix(static_cast<std::uint32_t>(key.gid));
        mix(static_cast<std::uint32_t>(key.aa));
        for (float f : key.m) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            mix(bits);
        }
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct Bitmap {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<unsigned char> pixels;
};

struct Store {
    std::mutex mutex;
    std::unordered_map<Key, std::shared_ptr<const Bitmap>, KeyHash> bitmaps;
    std::unordered_map<fz_font*, int> fonts;
    std::size_t bytes = 0;
};

// Never freed: kit threads may draw while the process exits.
Store& store()
{
    static Store* const instance = new Store;
    return *instance;
}

// What the glyph maker was given during this thread's FreeType drawing.
struct Capture {
    bool armed = false;
    bool got = false;
    Bitmap bitmap;
};

thread_local Capture capture;

Key key_of(const fz_font* font, int gid, const fz_matrix& trm, int aa)
{
    Key key{font, gid, aa, {trm.a, trm.b, trm.c, trm.d, trm.e, trm.f}};
    return key;
}

std::shared_ptr<const Bitmap> find(const Key& key)
{
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.mutex);
    const auto found = s.bitmaps.find(key);
    return found == s.bitmaps.end() ? nullptr : found->second;
}

using Fonts = std::unordered_map<fz_font*, int>;

// Empties the store; the caller drops the fonts it hands back once the
// store's lock is let go (a last reference frees the FreeType face).
Fonts empty(Store& s) noexcept
{
    Fonts fonts;
    fonts.swap(s.fonts);
    s.bitmaps.clear();
    s.bytes = 0;
    return fonts;
}

void drop_fonts(fz_context* ctx, const Fonts& fonts) noexcept
{
    for (const auto& [font, uses] : fonts)
        fz_drop_font(ctx, font);
}

// Adds the bitmap; a full store is emptied first.
void add(fz_context* ctx, fz_font* font, const Key& key, std::shared_ptr<const Bitmap> bitmap) noexcept
{
    Fonts dropped;
    try {
        Store& s = store();
        std::lock_guard<std::mutex> hold(s.mutex);
        const std::size_t size = bitmap->pixels.size() + sizeof(Bitmap);
        if (s.bytes + size > kMaxStoreBytes || (!s.fonts.count(font) && s.fonts.size() >= kMaxFonts))
            dropped = empty(s);
        // The font is kept before any bitmap of it is stored, and under the
        // lock, so a clear on another thread cannot drop it first; MuPDF's
        // count lock is never held around the store's.
        const auto [kept, fresh] = s.fonts.try_emplace(font, 0);
        if (fresh)
            fz_keep_font(ctx, font);
        if (s.bitmaps.emplace(key, std::move(bitmap)).second) {
            s.bytes += size;
            ++kept->second;
        }
    } catch (const std::bad_alloc&) {
        // Not kept; the next thread draws the glyph itself.
    }
    drop_fonts(ctx, dropped);
}

} // namespace

void clear_glyph_store(fz_context* ctx) noexcept
{
    Fonts dropped;
    {
        Store& s = store();
        std::lock_guard<std::mutex> hold(s.mutex);
        dropped = empty(s);
    }
    drop_fonts(ctx, dropped);
}

std::size_t glyph_store_size() noexcept
{
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.mutex);
    return s.bitmaps.size();
}

} // namespace kit

// MuPDF draws a glyph a thread's cache misses through FreeType. A glyph
// another thread drew is made from the bitmap it kept, without FreeType;
// otherwise MuPDF draws it and the bitmap handed to the glyph maker is kept.
// MuPDF raises errors by longjmp, so these frames hold nothing that needs
// unwinding across its calls.
extern "C" {
fz_glyph* __wrap_fz_new_glyph_from_8bpp_data(fz_context* ctx, int x, int y, int w, int h, unsigned char* sp, int span)
{
    kit::Capture& c = kit::capture;
    // MuPDF hands FreeType's rows bottom up (a negative span) or top down.
    if (c.armed && sp && w > 0 && h > 0 && (span >= w || -span >= w) &&
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) <= kit::kMaxGlyphBytes) {
        try {
            c.bitmap.x = x;
            c.bitmap.y = y;
            c.bitmap.w = w;
            c.bitmap.h = h;
            c.bitmap.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (int row = 0; row < h; ++row)
                std::memcpy(c.bitmap.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w),
                            sp + static_cast<std::ptrdiff_t>(row) * span, static_cast<std::size_t>(w));
            c.got = true;
        } catch (const std::bad_alloc&) {
            c.got = false;
        }
    }
    return __real_fz_new_glyph_from_8bpp_data(ctx, x, y, w, h, sp, span);
}

fz_glyph* __wrap_fz_render_ft_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix trm, int aa)
{
    // Only the kit's contexts share: the engine's allocate their own way.
    if (!font || !kit::is_kit_context(ctx))
        return __real_fz_render_ft_glyph(ctx, font, gid, trm, aa);
    const kit::Key key = kit::key_of(font, gid, trm, aa);
    if (std::shared_ptr<const kit::Bitmap> kept = kit::find(key)) {
        const kit::Bitmap& b = *kept;
        // MuPDF copies the bytes into the glyph; it does not write them.
        auto* pixels = const_cast<unsigned char*>(b.pixels.data());
        fz_glyph* volatile glyph = nullptr;
        fz_try(ctx) { glyph = __real_fz_new_glyph_from_8bpp_data(ctx, b.x, b.y, b.w, b.h, pixels, b.w); }
        fz_catch(ctx) { glyph = nullptr; }
        if (glyph)
            return glyph;
    }
    kit::Capture& c = kit::capture;
    c.got = false;
    c.armed = true;
    fz_glyph* glyph = __real_fz_render_ft_glyph(ctx, font, gid, trm, aa);
    c.armed = false;
    if (glyph && c.got) {
        c.got = false;
        std::shared_ptr<kit::Bitmap> bitmap;
        try {
            bitmap = std::make_shared<kit::Bitmap>(std::move(c.bitmap));
        } catch (const std::bad_alloc&) {
        }
        if (bitmap)
            kit::add(ctx, font, key, std::move(bitmap));
    }
    return glyph;
}
}
