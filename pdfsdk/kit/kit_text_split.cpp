/*
 * Puts a forwarding device in front of another one and rewrites only long filled or stroked text
 * on the way. fill_text and stroke_text count the glyphs and either hand the text object on as it
 * is or let emit_runs rebuild it as several smaller ones; the other callbacks repeat their call on
 * the target. The wrapper's state is just the target pointer, set and referenced in
 * new_text_split_device and released in drop_device.
 */
#include "kit_text_split.h"

#include <cmath>

// The callbacks run inside MuPDF's own fz_try frames and raise through
// longjmp: no local here may need a destructor.
namespace kit {

namespace {

// Consecutive glyphs further apart than this many ems (a new line, a new
// column) start a new run, so a run stays one line's piece.
constexpr float kJumpEms = 4.0f;

// super must stay the first member: MuPDF passes the callbacks an fz_device pointer, and target_of
// casts it back to this struct.
struct SplitDevice {
    fz_device super;
    fz_device* target;
};

fz_device* target_of(fz_device* dev)
{
    return reinterpret_cast<SplitDevice*>(dev)->target;
}

// Items with a negative gid draw nothing; they carry further characters of a glyph, as when a
// ligature stands for two letters, and are not counted.
int glyphs_in(const fz_text* text)
{
    int count = 0;
    for (const fz_text_span* span = text->head; span; span = span->next)
        for (int i = 0; i < span->len; ++i)
            count += span->items[i].gid >= 0 ? 1 : 0;
    return count;
}

// What the runs of one text call share. The pointers are borrowed for the length of that call, and
// a null stroke means fill.
struct FillArgs {
    fz_device* target;
    const fz_stroke_state* stroke;
    fz_matrix ctm;
    fz_colorspace* colorspace;
    const float* color;
    float alpha;
    fz_color_params params;
};

void emit(fz_context* ctx, const fz_text* run, const FillArgs& args)
{
    if (args.stroke)
        fz_stroke_text(ctx, args.target, run, args.stroke, args.ctm, args.colorspace, args.color, args.alpha,
                       args.params);
    else
        fz_fill_text(ctx, args.target, run, args.ctm, args.colorspace, args.color, args.alpha, args.params);
}

// Passes text on in runs of at most kTextRunGlyphs nearby glyphs, in their
// order, each glyph with the characters it stands for.
void emit_runs(fz_context* ctx, const fz_text* text, const FillArgs& args)
{
    fz_text* run = nullptr;
    // Changed inside fz_try and read in fz_always, so it must be marked or its value could be lost
    // after a longjmp.
    fz_var(run);
    fz_try(ctx)
    {
        int count = 0;
        float last_x = 0, last_y = 0;
        for (const fz_text_span* span = text->head; span; span = span->next) {
            // The expansion is the font size in text space: size 12 gives a jump of 48 units. A
            // collapsed matrix gives 0 and is treated as size 1, so the limit never becomes zero.
            const float em = fz_matrix_expansion(span->trm);
            const float jump = kJumpEms * (em > 0 ? em : 1.0f);
            for (int i = 0; i < span->len; ++i) {
                const fz_text_item& item = span->items[i];
                // Only a drawn glyph can close a run, so the extra characters of a ligature stay
                // with their glyph. The distance is taken on each axis by itself. Fifty glyphs
                // close together leave as runs of 24, 24 and 2.
                if (item.gid >= 0 && run &&
                    (count >= kTextRunGlyphs || std::fabs(item.x - last_x) > jump ||
                     std::fabs(item.y - last_y) > jump)) {
                    emit(ctx, run, args);
                    fz_drop_text(ctx, run);
                    // Cleared right after the drop: if fz_new_text throws next, fz_always must not
                    // drop the old run again.
                    run = nullptr;
                    count = 0;
                }
                if (!run)
                    run = fz_new_text(ctx);
                // A span shares one matrix for size and slant, while each item has its own
                // position, so the position is put into a copy.
                fz_matrix trm = span->trm;
                trm.e = item.x;
                trm.f = item.y;
                fz_show_glyph(ctx, run, span->font, trm, item.gid, item.ucs, static_cast<int>(span->wmode),
                              static_cast<int>(span->bidi_level), static_cast<fz_bidi_direction>(span->markup_dir),
                              static_cast<fz_text_language>(span->language));
                // Distance is measured from the last drawn glyph, not from an item that only
                // carries a character.
                if (item.gid >= 0) {
                    ++count;
                    last_x = item.x;
                    last_y = item.y;
                }
            }
        }
        // The loop emits a run only when the next glyph closes it, so the last one is still
        // pending here.
        if (run)
            emit(ctx, run, args);
    }
    fz_always(ctx)
    {
        // Releases this function's own reference after success and failure alike; fz_drop_text
        // accepts null when no run is open.
        fz_drop_text(ctx, run);
    }
    fz_catch(ctx)
    {
        fz_rethrow(ctx);
    }
}

// Text of up to 24 glyphs goes on as the same object, without a copy, however far apart its glyphs
// lie.
void fill_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* colorspace,
               const float* color, float alpha, fz_color_params params)
{
    const FillArgs args{target_of(dev), nullptr, ctm, colorspace, color, alpha, params};
    if (glyphs_in(text) <= kTextRunGlyphs)
        emit(ctx, text, args);
    else
        emit_runs(ctx, text, args);
}

// The stroke state in args is what makes emit stroke instead of fill; the cutting is the same as
// for fill_text.
void stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params)
{
    const FillArgs args{target_of(dev), stroke, ctm, colorspace, color, alpha, params};
    if (glyphs_in(text) <= kTextRunGlyphs)
        emit(ctx, text, args);
    else
        emit_runs(ctx, text, args);
}

// Closing the wrapper closes the target with it, which lets a recording target finish its work.
void close_device(fz_context* ctx, fz_device* dev)
{
    fz_close_device(ctx, target_of(dev));
}

// Gives back the reference taken in new_text_split_device. MuPDF frees the wrapper's own memory
// after this callback, so it must not be freed here.
void drop_device(fz_context* ctx, fz_device* dev)
{
    fz_drop_device(ctx, target_of(dev));
}

void fill_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
               fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params)
{
    fz_fill_path(ctx, target_of(dev), path, even_odd, ctm, colorspace, color, alpha, params);
}

void stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params)
{
    fz_stroke_path(ctx, target_of(dev), path, stroke, ctm, colorspace, color, alpha, params);
}

void clip_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_path(ctx, target_of(dev), path, even_odd, ctm, scissor);
}

void clip_stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor)
{
    fz_clip_stroke_path(ctx, target_of(dev), path, stroke, ctm, scissor);
}

// Must stay whole: each clip call is undone by one pop_clip, and successive clips intersect. Cut
// into runs, the clip would shrink to where the runs overlap, and the pops would no longer match.
void clip_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_text(ctx, target_of(dev), text, ctm, scissor);
}

void clip_stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor)
{
    fz_clip_stroke_text(ctx, target_of(dev), text, stroke, ctm, scissor);
}

void ignore_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm)
{
    fz_ignore_text(ctx, target_of(dev), text, ctm);
}

void fill_shade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params)
{
    fz_fill_shade(ctx, target_of(dev), shade, ctm, alpha, params);
}

void fill_image(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params)
{
    fz_fill_image(ctx, target_of(dev), image, ctm, alpha, params);
}

void fill_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* colorspace,
                     const float* color, float alpha, fz_color_params params)
{
    fz_fill_image_mask(ctx, target_of(dev), image, ctm, colorspace, color, alpha, params);
}

void clip_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_image_mask(ctx, target_of(dev), image, ctm, scissor);
}

void pop_clip(fz_context* ctx, fz_device* dev)
{
    fz_pop_clip(ctx, target_of(dev));
}

void begin_mask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* colorspace,
                const float* backdrop, fz_color_params params)
{
    fz_begin_mask(ctx, target_of(dev), area, luminosity, colorspace, backdrop, params);
}

void end_mask(fz_context* ctx, fz_device* dev)
{
    fz_end_mask(ctx, target_of(dev));
}

void begin_group(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* colorspace, int isolated, int knockout,
                 int blendmode, float alpha)
{
    fz_begin_group(ctx, target_of(dev), area, colorspace, isolated, knockout, blendmode, alpha);
}

void end_group(fz_context* ctx, fz_device* dev)
{
    fz_end_group(ctx, target_of(dev));
}

// The return value has to go back to the caller: nonzero says the target already has this tile
// cached, so its contents need not be sent again.
int begin_tile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
               int id)
{
    return fz_begin_tile_id(ctx, target_of(dev), area, view, xstep, ystep, ctm, id);
}

void end_tile(fz_context* ctx, fz_device* dev)
{
    fz_end_tile(ctx, target_of(dev));
}

void render_flags(fz_context* ctx, fz_device* dev, int set, int clear)
{
    fz_render_flags(ctx, target_of(dev), set, clear);
}

void set_default_colorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* colorspaces)
{
    fz_set_default_colorspaces(ctx, target_of(dev), colorspaces);
}

void begin_layer(fz_context* ctx, fz_device* dev, const char* name)
{
    fz_begin_layer(ctx, target_of(dev), name);
}

void end_layer(fz_context* ctx, fz_device* dev)
{
    fz_end_layer(ctx, target_of(dev));
}

} // namespace

// The returned device holds one reference to target, and the caller keeps its own.
fz_device* new_text_split_device(fz_context* ctx, fz_device* target)
{
    // Allocates before the target is referenced, so a failure here leaves nothing to undo.
    SplitDevice* split = fz_new_derived_device(ctx, SplitDevice);
    split->target = fz_keep_device(ctx, target);
    fz_device* dev = &split->super;
    // Whoever feeds the device reads hints and flags from it directly, so the wrapper must show
    // the target's. They are copied once; later changes on the target are not seen.
    dev->hints = target->hints;
    dev->flags = target->flags;
    // MuPDF silently skips a callback that is null, so losing one of these assignments would lose
    // that kind of drawing without an error.
    dev->close_device = close_device;
    dev->drop_device = drop_device;
    dev->fill_path = fill_path;
    dev->stroke_path = stroke_path;
    dev->clip_path = clip_path;
    dev->clip_stroke_path = clip_stroke_path;
    dev->fill_text = fill_text;
    dev->stroke_text = stroke_text;
    dev->clip_text = clip_text;
    dev->clip_stroke_text = clip_stroke_text;
    dev->ignore_text = ignore_text;
    dev->fill_shade = fill_shade;
    dev->fill_image = fill_image;
    dev->fill_image_mask = fill_image_mask;
    dev->clip_image_mask = clip_image_mask;
    dev->pop_clip = pop_clip;
    dev->begin_mask = begin_mask;
    dev->end_mask = end_mask;
    dev->begin_group = begin_group;
    dev->end_group = end_group;
    dev->begin_tile = begin_tile;
    dev->end_tile = end_tile;
    dev->render_flags = render_flags;
    dev->set_default_colorspaces = set_default_colorspaces;
    dev->begin_layer = begin_layer;
    dev->end_layer = end_layer;
    return dev;
}

} // namespace kit
