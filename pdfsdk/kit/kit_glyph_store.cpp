#include "kit_glyph_store.h"

#include "kit_context.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

// MuPDF's FreeType glyph drawing and the glyph maker it ends in, which it
// exports without declaring. The kit links them wrapped (CMakeLists.txt).
extern "C" {
fz_glyph* __real_fz_render_ft_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix trm, int aa);
fz_glyph* __real_fz_new_glyph_from_8bpp_data(fz_context* ctx, int x, int y, int w, int h, unsigned char* sp,
                                             int span);
fz_rect __real_fz_bound_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix trm);
fz_glyph* __real_fz_render_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix* trm, fz_colorspace* model,
                                 const fz_irect* scissor, int alpha, int aa);
}

namespace kit {

namespace {

// Bitmaps past these sizes are not kept: the store is for text.
constexpr std::size_t kMaxGlyphBytes = 64 * 1024;
constexpr std::size_t kMaxStoreBytes = 8 * 1024 * 1024;
// Fonts the store knows (each kept alive) before it lets go of those that
// stand for no identity, and of identities before it starts afresh.
constexpr std::size_t kMaxFonts = 256;
// Glyph bounds the store keeps; a thread keeps those of fonts up to this
// many glyphs (the bounds of bigger ones come from MuPDF as before), of this
// many fonts at most.
constexpr std::size_t kMaxBounds = 1 << 18;
constexpr int kMaxBoundedGlyphs = 4096;
constexpr std::size_t kMaxBoundedFonts = 64;

// A font's identity: equal for fonts that draw every glyph alike, such
// as the same font of a document's copies, each of which loads its own.
using FontId = std::uint64_t;

struct Key {
    FontId font;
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
        std::uint64_t h = 0xcbf29ce484222325ull;
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
        mix(key.font);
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

// What FreeType's drawing of a glyph depends on beside the glyph and its
// matrix: the font program, the face in it, the flags (synthesised bold
// and italic, stretching) and the widths a substitute is stretched to.
struct Traits {
    const unsigned char* program = nullptr;
    std::size_t program_size = 0;
    long face = 0;
    fz_font_flags_t flags{};
    int width_count = 0;
    short width_default = 0;
    const short* widths = nullptr;
};

Traits traits_of(const fz_font* font) noexcept
{
    Traits t;
    if (font->buffer) {
        t.program = font->buffer->data;
        t.program_size = font->buffer->len;
    }
    t.face = static_cast<FT_Face>(font->ft_face)->face_index;
    t.flags = font->flags;
    t.width_count = font->width_table ? font->width_count : 0;
    t.width_default = font->width_default;
    t.widths = font->width_table;
    return t;
}

unsigned flag_bits(const fz_font_flags_t& f) noexcept
{
    return f.is_mono | f.is_serif << 1 | f.is_bold << 2 | f.is_italic << 3 | f.ft_substitute << 4 |
           f.ft_stretch << 5 | f.fake_bold << 6 | f.fake_italic << 7 | f.has_opentype << 8 | f.invalid_bbox << 9 |
           f.cjk << 10 | f.cjk_lang << 11;
}

// A cheap hash that sorts fonts into candidates; sameness is decided by
// comparing them whole, so no crafted font passes for another.
std::uint64_t hash_of(const Traits& t) noexcept
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    mix(t.program_size);
    mix(static_cast<std::uint64_t>(t.face));
    mix(flag_bits(t.flags));
    mix(static_cast<std::uint32_t>(t.width_count));
    mix(static_cast<std::uint16_t>(t.width_default));
    constexpr std::size_t kSample = 4096;
    const std::size_t head = std::min(t.program_size, kSample);
    for (std::size_t i = 0; i < head; i += 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, t.program + i, std::min<std::size_t>(8, head - i));
        mix(v);
    }
    for (std::size_t i = t.program_size > 2 * kSample ? t.program_size - kSample : head; i + 8 <= t.program_size;
         i += 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, t.program + i, 8);
        mix(v);
    }
    return h;
}

bool same(const Traits& a, const Traits& b) noexcept
{
    if (a.program_size != b.program_size || a.face != b.face || flag_bits(a.flags) != flag_bits(b.flags) ||
        a.width_count != b.width_count || a.width_default != b.width_default)
        return false;
    if (a.program != b.program && std::memcmp(a.program, b.program, a.program_size) != 0)
        return false;
    const std::size_t widths = static_cast<std::size_t>(std::max(a.width_count, 0)) * sizeof(short);
    return a.widths == b.widths || widths == 0 || std::memcmp(a.widths, b.widths, widths) == 0;
}

// A glyph as MuPDF's glyph maker was given it. Blank glyphs (a space) come
// with no pixels, kept too: otherwise every thread drew them again.
struct Bitmap {
    int x = 0, y = 0, w = 0, h = 0;
    int span = 0;
    std::vector<unsigned char> pixels;
};

// A font met, kept while the store knows it so that its address cannot
// come back as another font's.
struct KnownFont {
    FontId id;
    std::uint64_t hash;
};

struct Store {
    // Taken shared to look up: every glyph a thread's cache misses comes
    // here, and on a document just opened every thread misses at once.
    std::shared_mutex mutex;
    std::unordered_map<Key, std::shared_ptr<const Bitmap>, KeyHash> bitmaps;
    std::unordered_map<fz_font*, KnownFont> fonts;
    // By hash, the first font met of each identity.
    std::unordered_multimap<std::uint64_t, fz_font*> firsts;
    // By identity, that first font: the one every thread draws glyphs of
    // the identity with.
    std::unordered_map<FontId, fz_font*> canonical;
    // Never reused, so a bitmap added under an identity from before a
    // clear cannot be taken for a later font's.
    FontId next_id = 1;
    std::size_t bytes = 0;
    // A glyph's bounds at the identity matrix, by font identity and glyph.
    std::unordered_map<std::uint64_t, fz_rect> bounds;
    // Counts the store's clears and lettings go of fonts (changed under
    // mutex): a thread's cache of font addresses holds while it stands,
    // since the store keeps every font it knows alive until then. Read for every glyph drawn, so
    // on a line apart from the lock's.
    alignas(64) std::atomic<std::uint64_t> clears{0};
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

Key key_of(FontId font, int gid, const fz_matrix& trm, int aa)
{
    Key key{font, gid, aa, {trm.a, trm.b, trm.c, trm.d, trm.e, trm.f}};
    return key;
}

std::shared_ptr<const Bitmap> find(const Key& key)
{
    Store& s = store();
    std::shared_lock<std::shared_mutex> hold(s.mutex);
    const auto found = s.bitmaps.find(key);
    return found == s.bitmaps.end() ? nullptr : found->second;
}

struct Known {
    FontId font = 0;
    std::shared_ptr<const Bitmap> bitmap;
};

// A known font's identity and its glyph's bitmap, under one hold of the
// lock: every glyph a thread's cache misses comes here.
Known find_known(const fz_font* font, int gid, const fz_matrix& trm, int aa)
{
    Store& s = store();
    std::shared_lock<std::shared_mutex> hold(s.mutex);
    const auto known = s.fonts.find(const_cast<fz_font*>(font));
    if (known == s.fonts.end())
        return {};
    const auto found = s.bitmaps.find(key_of(known->second.id, gid, trm, aa));
    return {known->second.id, found == s.bitmaps.end() ? nullptr : found->second};
}

using Fonts = std::unordered_map<fz_font*, KnownFont>;

// Empties the store; the caller drops the fonts it hands back once the
// store's lock is let go (a last reference frees the FreeType face).
Fonts empty(Store& s) noexcept
{
    Fonts fonts;
    fonts.swap(s.fonts);
    s.clears.fetch_add(1, std::memory_order_release);
    s.bounds.clear();
    s.firsts.clear();
    s.canonical.clear();
    s.bitmaps.clear();
    s.bytes = 0;
    return fonts;
}

// Lets go of the fonts that stand for no identity (another font of theirs
// does), keeping glyphs and bounds; the caller drops what it hands back.
// A document opened again and again, each time on several copies, met a
// new font per copy, and the store emptied every few documents.
Fonts drop_aliases(Store& s) noexcept
{
    Fonts aliases;
    for (auto it = s.fonts.begin(); it != s.fonts.end();) {
        const auto canonical = s.canonical.find(it->second.id);
        if (canonical != s.canonical.end() && canonical->second == it->first) {
            ++it;
            continue;
        }
        try {
            aliases.emplace(it->first, it->second);
        } catch (const std::bad_alloc&) {
            // Kept a while longer.
            ++it;
            continue;
        }
        it = s.fonts.erase(it);
    }
    // Threads' caches of font addresses no longer hold.
    s.clears.fetch_add(1, std::memory_order_release);
    return aliases;
}

void drop_fonts(fz_context* ctx, const Fonts& fonts) noexcept
{
    for (const auto& [font, known] : fonts)
        fz_drop_font(ctx, font);
}

// The identity of font, or 0 when the store cannot tell it now (the glyph
// is then drawn and not kept).
FontId identity_of(fz_context* ctx, fz_font* font) noexcept
{
    Store& s = store();
    {
        std::shared_lock<std::shared_mutex> hold(s.mutex);
        const auto found = s.fonts.find(font);
        if (found != s.fonts.end())
            return found->second.id;
    }
    // The font's program and widths are fixed once it is loaded, so they
    // are read without the lock; only the first meeting of a font hashes.
    const Traits traits = traits_of(font);
    const std::uint64_t hash = hash_of(traits);
    Fonts dropped;
    FontId id = 0;
    try {
        std::lock_guard<std::shared_mutex> hold(s.mutex);
        const auto found = s.fonts.find(font);
        if (found != s.fonts.end())
            return found->second.id;
        if (s.fonts.size() >= kMaxFonts)
            dropped = drop_aliases(s);
        if (s.fonts.size() >= kMaxFonts) {
            Fonts rest = empty(s);
            dropped.merge(rest);
        }
        // A font without its program at hand is like no other.
        const bool comparable = traits.program != nullptr;
        const auto [from, to] = s.firsts.equal_range(hash);
        for (auto it = from; comparable && it != to && !id; ++it)
            if (same(traits, traits_of(it->second)))
                id = s.fonts.at(it->second).id;
        const bool first = id == 0 && comparable;
        if (!id)
            id = s.next_id++;
        // Kept under the lock, so a clear on another thread cannot drop it
        // first; MuPDF's count lock is never held around the store's.
        s.fonts.emplace(font, KnownFont{id, hash});
        fz_keep_font(ctx, font);
        if (first) {
            try {
                // The store keeps the fonts of canonical; firsts names none other.
                s.canonical.emplace(id, font);
                s.firsts.emplace(hash, font);
            } catch (const std::bad_alloc&) {
                // Known, but later copies get identities of their own.
            }
        }
    } catch (const std::bad_alloc&) {
        id = 0;
    }
    drop_fonts(ctx, dropped);
    return id;
}

// Adds the bitmap; a full store is emptied first.
void add(fz_context* ctx, const Key& key, std::shared_ptr<const Bitmap> bitmap) noexcept
{
    Fonts dropped;
    try {
        Store& s = store();
        std::lock_guard<std::shared_mutex> hold(s.mutex);
        const std::size_t size = bitmap->pixels.size() + sizeof(Bitmap);
        if (s.bytes + size > kMaxStoreBytes)
            dropped = empty(s);
        if (s.bitmaps.emplace(key, std::move(bitmap)).second)
            s.bytes += size;
    } catch (const std::bad_alloc&) {
        // Not kept; the next thread draws the glyph itself.
    }
    drop_fonts(ctx, dropped);
}


// A font identity's glyph and the bounds kept for it.
std::uint64_t bounds_key(FontId font, int gid) noexcept
{
    return font << 24 ^ static_cast<std::uint32_t>(gid);
}

// This thread's copy of the glyph bounds it met, by font address; every
// address stays a font the store keeps while clears is unchanged.
struct BoundsCache {
    std::uint64_t clears = 0;
    const fz_font* last = nullptr;
    std::vector<fz_rect>* last_rects = nullptr;
    FontId last_id = 0;
    std::unordered_map<const fz_font*, FontId> ids;
    // A glyph's bounds by identity, indexed by glyph; NaN where not met.
    std::unordered_map<FontId, std::vector<fz_rect>> rects;

    void reset() noexcept
    {
        last = nullptr;
        last_rects = nullptr;
        last_id = 0;
        ids.clear();
        rects.clear();
    }
};

thread_local BoundsCache bounds_cache;

bool met(const fz_rect& r) noexcept
{
    return !std::isnan(r.x0);
}

// The store's bounds of the glyph, or NaN ones.
fz_rect find_bounds(FontId font, int gid)
{
    Store& s = store();
    std::shared_lock<std::shared_mutex> hold(s.mutex);
    const auto found = s.bounds.find(bounds_key(font, gid));
    return found == s.bounds.end() ? fz_rect{NAN, NAN, NAN, NAN} : found->second;
}

void add_bounds(FontId font, int gid, const fz_rect& r)
{
    Store& s = store();
    std::lock_guard<std::shared_mutex> hold(s.mutex);
    if (s.bounds.size() < kMaxBounds)
        s.bounds.emplace(bounds_key(font, gid), r);
}

// MuPDF's bounds of the glyph under trm, or NaN ones when it raised. A
// copy's fonts are shared with the other copies (kit_render.cpp) and MuPDF
// fills a font's bounds cache without a lock, so one thread at a time asks
// it; each glyph is asked once per font identity.
fz_rect bound_alone(fz_context* ctx, fz_font* font, int gid, fz_matrix trm = fz_identity) noexcept
{
    static std::mutex bounding;
    fz_rect r{NAN, NAN, NAN, NAN};
    fz_rect* out = &r;
    bounding.lock();
    fz_try(ctx) { *out = __real_fz_bound_glyph(ctx, font, gid, trm); }
    fz_catch(ctx) { *out = fz_rect{NAN, NAN, NAN, NAN}; }
    bounding.unlock();
    return r;
}

// Where the kit's bounds fail: MuPDF's, one thread at a time, or bounds
// that hold every mark (nothing is culled) when MuPDF raised.
fz_rect bound_fallback(fz_context* ctx, fz_font* font, int gid, fz_matrix trm) noexcept
{
    const fz_rect r = bound_alone(ctx, font, gid, trm);
    return met(r) ? r : fz_infinite_rect;
}

// The rects of font in this thread's cache, or null when the store cannot
// tell the font's identity.
std::vector<fz_rect>* cached_rects(fz_context* ctx, BoundsCache& c, fz_font* font)
{
    if (c.last == font)
        return c.last_rects;
    if (c.ids.size() >= kMaxBoundedFonts)
        c.reset();
    FontId id = 0;
    if (const auto found = c.ids.find(font); found != c.ids.end()) {
        id = found->second;
    } else {
        id = identity_of(ctx, font);
        if (!id)
            return nullptr;
        c.ids.emplace(font, id);
    }
    std::vector<fz_rect>& rects = c.rects[id];
    if (rects.size() < static_cast<std::size_t>(font->glyph_count))
        rects.resize(static_cast<std::size_t>(font->glyph_count), fz_rect{NAN, NAN, NAN, NAN});
    c.last = font;
    c.last_rects = &rects;
    c.last_id = id;
    return &rects;
}

// The font a thread draws font's glyphs with: the first of its identity,
// kept, or null when the store cannot tell.
fz_font* keep_canonical(fz_context* ctx, fz_font* font) noexcept
{
    const FontId id = identity_of(ctx, font);
    if (!id)
        return nullptr;
    Store& s = store();
    std::shared_lock<std::shared_mutex> hold(s.mutex);
    const auto found = s.canonical.find(id);
    return found == s.canonical.end() ? nullptr : fz_keep_font(ctx, found->second);
}

// A thread's fonts to draw with, by the font a text names. Every copy of a
// document loads its own fonts and a thread's glyph cache knows glyphs by
// font, so a thread drawing pages built on eight copies missed each glyph
// eight times, each miss taking MuPDF's allocation lock to keep the font
// and, as the cache filled with them, to drop old ones. Drawing with one
// font per identity, the glyphs of every copy (and of the documents opened
// before) are the same entries. The fonts drawn with are kept here, since a
// clear of the store may drop them mid-glyph; the fonts named stay alive
// while clears is unchanged (the store keeps each it met). Plain data, so
// it still stands while the thread's context goes (kit_context.cpp).
struct DrawFonts {
    static constexpr int kSlots = 16;
    struct Slot {
        fz_font* font;
        fz_font* canonical;
    };
    std::uint64_t clears;
    int used;
    int next;
    int last;
    Slot slots[kSlots];
};

thread_local DrawFonts draw_fonts{};

void drop_draw_fonts(fz_context* ctx, DrawFonts& d) noexcept
{
    for (int i = 0; i < d.used; ++i)
        if (d.slots[i].canonical)
            fz_drop_font(ctx, d.slots[i].canonical);
    d.used = 0;
    d.next = 0;
    d.last = 0;
}

// The font to draw font's glyphs with on this thread; font itself when no
// other stands for it.
fz_font* draw_font(fz_context* ctx, fz_font* font) noexcept
{
    DrawFonts& d = draw_fonts;
    const std::uint64_t clears = store().clears.load(std::memory_order_acquire);
    if (d.clears != clears) {
        drop_draw_fonts(ctx, d);
        d.clears = clears;
    }
    if (d.used > 0 && d.slots[d.last].font == font)
        return d.slots[d.last].canonical ? d.slots[d.last].canonical : font;
    for (int i = 0; i < d.used; ++i)
        if (d.slots[i].font == font) {
            d.last = i;
            return d.slots[i].canonical ? d.slots[i].canonical : font;
        }
    fz_font* canonical = keep_canonical(ctx, font);
    // A clear meanwhile: the slots are of an older store.
    if (store().clears.load(std::memory_order_acquire) != d.clears) {
        if (canonical)
            fz_drop_font(ctx, canonical);
        return font;
    }
    int slot = d.used;
    if (d.used < DrawFonts::kSlots) {
        ++d.used;
    } else {
        slot = d.next;
        d.next = (d.next + 1) % DrawFonts::kSlots;
        if (d.slots[slot].canonical)
            fz_drop_font(ctx, d.slots[slot].canonical);
    }
    d.slots[slot] = {font, canonical};
    d.last = slot;
    return canonical ? canonical : font;
}

} // namespace

void release_draw_fonts(fz_context* ctx) noexcept
{
    drop_draw_fonts(ctx, draw_fonts);
}

void clear_glyph_store(fz_context* ctx) noexcept
{
    Fonts dropped;
    {
        Store& s = store();
        std::lock_guard<std::shared_mutex> hold(s.mutex);
        dropped = empty(s);
    }
    drop_fonts(ctx, dropped);
}

bool bounds_kept(const fz_font* font) noexcept
{
    return font && font->ft_face && !font->t3procs && font->use_glyph_bbox && font->glyph_count > 0 &&
           font->glyph_count <= kMaxBoundedGlyphs;
}

std::size_t glyph_store_size() noexcept
{
    Store& s = store();
    std::shared_lock<std::shared_mutex> hold(s.mutex);
    return s.bitmaps.size();
}

namespace {

// MuPDF copies the bytes into the glyph; it does not write them. Null when
// MuPDF made none (a blank glyph may be none) or failed.
fz_glyph* glyph_from(fz_context* ctx, const Bitmap& b) noexcept
{
    unsigned char* const pixels = b.pixels.empty() ? nullptr : const_cast<unsigned char*>(b.pixels.data());
    fz_glyph* volatile glyph = nullptr;
    fz_try(ctx) { glyph = __real_fz_new_glyph_from_8bpp_data(ctx, b.x, b.y, b.w, b.h, pixels, b.span); }
    fz_catch(ctx) { glyph = nullptr; }
    return glyph;
}

} // namespace

} // namespace kit

// MuPDF's glyph rendering, the door to a thread's glyph cache: glyphs of a
// FreeType font are asked for with the font that stands for its identity.
extern "C" {
fz_glyph* __wrap_fz_render_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix* trm, fz_colorspace* model,
                                 const fz_irect* scissor, int alpha, int aa)
{
    if (font && font->ft_face && !font->t3procs && kit::is_kit_context(ctx))
        font = kit::draw_font(ctx, font);
    return __real_fz_render_glyph(ctx, font, gid, trm, model, scissor, alpha, aa);
}
}

// MuPDF draws a glyph a thread's cache misses through FreeType. A glyph
// another thread drew is made from the bitmap it kept, without FreeType;
// otherwise MuPDF draws it and the bitmap handed to the glyph maker is kept.
// MuPDF raises errors by longjmp, so these frames hold nothing that needs
// unwinding across its calls.
extern "C" {
fz_glyph* __wrap_fz_new_glyph_from_8bpp_data(fz_context* ctx, int x, int y, int w, int h, unsigned char* sp, int span)
{
    kit::Capture& c = kit::capture;
    if (c.armed && (w <= 0 || h <= 0)) {
        c.bitmap.x = x;
        c.bitmap.y = y;
        c.bitmap.w = w;
        c.bitmap.h = h;
        c.bitmap.span = span;
        c.bitmap.pixels.clear();
        c.got = true;
        return __real_fz_new_glyph_from_8bpp_data(ctx, x, y, w, h, sp, span);
    }
    // MuPDF hands FreeType's rows bottom up (a negative span) or top down.
    if (c.armed && sp && w > 0 && h > 0 && (span >= w || -span >= w) &&
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) <= kit::kMaxGlyphBytes) {
        try {
            c.bitmap.x = x;
            c.bitmap.y = y;
            c.bitmap.w = w;
            c.bitmap.h = h;
            c.bitmap.span = w;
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
    if (!font || !font->ft_face || !kit::is_kit_context(ctx))
        return __real_fz_render_ft_glyph(ctx, font, gid, trm, aa);
    kit::Known known = kit::find_known(font, gid, trm, aa);
    if (!known.font) {
        known.font = kit::identity_of(ctx, font);
        if (!known.font)
            return __real_fz_render_ft_glyph(ctx, font, gid, trm, aa);
        known.bitmap = kit::find(kit::key_of(known.font, gid, trm, aa));
    }
    const kit::Key key = kit::key_of(known.font, gid, trm, aa);
    if (const std::shared_ptr<const kit::Bitmap>& kept = known.bitmap) {
        if (fz_glyph* glyph = kit::glyph_from(ctx, *kept))
            return glyph;
        if (kept->pixels.empty())
            return nullptr;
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
            kit::add(ctx, key, std::move(bitmap));
    }
    return glyph;
}
}

// A display list bounds every glyph it records; MuPDF bounds a glyph through
// FreeType once per font, and every copy of a document loads its own fonts,
// so each copy bounded the same glyphs again, all under MuPDF's one FreeType
// lock, and the copies' first builds queued there. A glyph's bounds at the
// identity matrix are kept by font identity, and MuPDF's result is those
// bounds transformed, as it makes it from its own cache.
extern "C" {
fz_rect __wrap_fz_bound_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix trm)
{
    if (!font || !font->ft_face || font->t3procs || !font->use_glyph_bbox || gid < 0 || gid >= font->glyph_count ||
        font->glyph_count > kit::kMaxBoundedGlyphs || !kit::is_kit_context(ctx))
        return __real_fz_bound_glyph(ctx, font, gid, trm);
    kit::BoundsCache& c = kit::bounds_cache;
    std::vector<fz_rect>* rects = nullptr;
    try {
        const std::uint64_t clears = kit::store().clears.load(std::memory_order_acquire);
        if (c.clears != clears) {
            c.reset();
            c.clears = clears;
        }
        rects = kit::cached_rects(ctx, c, font);
    } catch (const std::bad_alloc&) {
        c.reset();
        rects = nullptr;
    }
    if (!rects)
        return kit::bound_fallback(ctx, font, gid, trm);
    fz_rect& mine = (*rects)[static_cast<std::size_t>(gid)];
    if (!kit::met(mine)) {
        const kit::FontId id = c.last_id;
        fz_rect found{NAN, NAN, NAN, NAN};
        try {
            found = kit::find_bounds(id, gid);
        } catch (...) {
        }
        if (!kit::met(found)) {
            found = kit::bound_alone(ctx, font, gid);
            if (!kit::met(found))
                return kit::bound_fallback(ctx, font, gid, trm);
            try {
                kit::add_bounds(id, gid, found);
            } catch (...) {
                // Not shared; this thread still keeps it.
            }
        }
        mine = found;
    }
    return fz_transform_rect(mine, trm);
}
}
