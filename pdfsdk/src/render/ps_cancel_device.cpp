/*
 * Passes MuPDF drawing calls on to another device, asking a cancel procedure before each fill or
 * stroke. ps_new_cancel_device builds the wrapper and fills its callback table, and MuPDF then
 * calls those callbacks as the page runs. Painting callbacks go through proceed, which records a
 * stop in the cookie's abort field, so the cookie is the state they share. Clips, masks, groups,
 * tiles and layers are forwarded even after a stop, so the target still gets each begin with its
 * matching end.
 */
#include "render/ps_cancel_device.h"

namespace {

struct CancelDevice {
    // Must stay the first member: MuPDF only knows the fz_device pointer, and cancel_device casts
    // it back to the whole struct.
    fz_device super;
    // Borrowed, as are the cookie and cancel_data; all three must outlive the drawing done through
    // this device.
    fz_device* target;
    PdfCancelProc cancel;
    void* cancel_data;
    // Read without a null check before each painting call, so a cookie is required.
    fz_cookie* cookie;
};

CancelDevice* cancel_device(fz_device* dev)
{
    return reinterpret_cast<CancelDevice*>(dev);
}

// True when drawing goes on; asks the procedure until it says stop.
bool proceed(fz_device* dev)
{
    // The abort flag is tested first, so the procedure is not called again once it has said stop,
    // and an abort set elsewhere through the same cookie counts too. Example: over three fills the
    // procedure returns 0, then 1. The first is drawn, the second sets abort and is dropped, the
    // third is dropped without asking.
    CancelDevice* d = cancel_device(dev);
    if (d->cookie->abort)
        return false;
    if (d->cancel(d->cancel_data) != 0) {
        // Code running the page with this same cookie can see the flag and end early, rather than
        // walk the rest with its painting dropped.
        d->cookie->abort = 1;
        return false;
    }
    return true;
}

void fill_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float alpha, fz_color_params params)
{
    if (proceed(dev))
        fz_fill_path(ctx, cancel_device(dev)->target, path, even_odd, ctm, cs, color, alpha, params);
}

void stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    if (proceed(dev))
        fz_stroke_path(ctx, cancel_device(dev)->target, path, stroke, ctm, cs, color, alpha, params);
}

void clip_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_rect scissor)
{
    // Not gated by proceed: a pop_clip will follow, and skipping the push after a stop would make
    // that pop remove an outer clip.
    fz_clip_path(ctx, cancel_device(dev)->target, path, even_odd, ctm, scissor);
}

void clip_stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor)
{
    fz_clip_stroke_path(ctx, cancel_device(dev)->target, path, stroke, ctm, scissor);
}

void fill_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float alpha, fz_color_params params)
{
    if (proceed(dev))
        fz_fill_text(ctx, cancel_device(dev)->target, text, ctm, cs, color, alpha, params);
}

void stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    if (proceed(dev))
        fz_stroke_text(ctx, cancel_device(dev)->target, text, stroke, ctm, cs, color, alpha, params);
}

void clip_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_text(ctx, cancel_device(dev)->target, text, ctm, scissor);
}

void clip_stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor)
{
    fz_clip_stroke_text(ctx, cancel_device(dev)->target, text, stroke, ctm, scissor);
}

void ignore_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm)
{
    // Marks nothing on the page, so there is no painting to hold back.
    fz_ignore_text(ctx, cancel_device(dev)->target, text, ctm);
}

void fill_shade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params)
{
    if (proceed(dev))
        fz_fill_shade(ctx, cancel_device(dev)->target, shade, ctm, alpha, params);
}

void fill_image(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params)
{
    if (proceed(dev))
        fz_fill_image(ctx, cancel_device(dev)->target, image, ctm, alpha, params);
}

void fill_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                     const float* color, float alpha, fz_color_params params)
{
    if (proceed(dev))
        fz_fill_image_mask(ctx, cancel_device(dev)->target, image, ctm, cs, color, alpha, params);
}

void clip_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_image_mask(ctx, cancel_device(dev)->target, image, ctm, scissor);
}

void pop_clip(fz_context* ctx, fz_device* dev)
{
    fz_pop_clip(ctx, cancel_device(dev)->target);
}

void begin_mask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs, const float* bc,
                fz_color_params params)
{
    fz_begin_mask(ctx, cancel_device(dev)->target, area, luminosity, cs, bc, params);
}

void end_mask(fz_context* ctx, fz_device* dev)
{
    fz_end_mask(ctx, cancel_device(dev)->target);
}

void begin_group(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                 int blendmode, float alpha)
{
    fz_begin_group(ctx, cancel_device(dev)->target, area, cs, isolated, knockout, blendmode, alpha);
}

void end_group(fz_context* ctx, fz_device* dev)
{
    fz_end_group(ctx, cancel_device(dev)->target);
}

int begin_tile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
               int id)
{
    // The result must go back to MuPDF: nonzero says the target already has this tile cached, and
    // the caller may then skip running its content.
    return fz_begin_tile_id(ctx, cancel_device(dev)->target, area, view, xstep, ystep, ctm, id);
}

void end_tile(fz_context* ctx, fz_device* dev)
{
    fz_end_tile(ctx, cancel_device(dev)->target);
}

void render_flags(fz_context* ctx, fz_device* dev, int set, int clear)
{
    fz_render_flags(ctx, cancel_device(dev)->target, set, clear);
}

void set_default_colorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* cs)
{
    fz_set_default_colorspaces(ctx, cancel_device(dev)->target, cs);
}

void begin_layer(fz_context* ctx, fz_device* dev, const char* name)
{
    fz_begin_layer(ctx, cancel_device(dev)->target, name);
}

void end_layer(fz_context* ctx, fz_device* dev)
{
    fz_end_layer(ctx, cancel_device(dev)->target);
}

} // namespace

fz_device* ps_new_cancel_device(fz_context* ctx, fz_device* target, PdfCancelProc cancel, void* cancel_data,
                                fz_cookie* cookie)
{
    // Allocates the whole struct, zeroed, and throws on failure, so no null check is needed.
    // Callbacks not set below stay null.
    auto* dev = reinterpret_cast<CancelDevice*>(fz_new_device_of_size(ctx, sizeof(CancelDevice)));
    // No reference is taken and no close or drop callback is set, so closing or dropping the
    // wrapper leaves the target alone. Its owner must close and drop it.
    dev->target = target;
    dev->cancel = cancel;
    dev->cancel_data = cancel_data;
    dev->cookie = cookie;
    fz_device& d = dev->super;
    // MuPDF silently skips a null callback, so a call left out of this table would never reach the
    // target.
    d.fill_path = fill_path;
    d.stroke_path = stroke_path;
    d.clip_path = clip_path;
    d.clip_stroke_path = clip_stroke_path;
    d.fill_text = fill_text;
    d.stroke_text = stroke_text;
    d.clip_text = clip_text;
    d.clip_stroke_text = clip_stroke_text;
    d.ignore_text = ignore_text;
    d.fill_shade = fill_shade;
    d.fill_image = fill_image;
    d.fill_image_mask = fill_image_mask;
    d.clip_image_mask = clip_image_mask;
    d.pop_clip = pop_clip;
    d.begin_mask = begin_mask;
    d.end_mask = end_mask;
    d.begin_group = begin_group;
    d.end_group = end_group;
    d.begin_tile = begin_tile;
    d.end_tile = end_tile;
    d.render_flags = render_flags;
    d.set_default_colorspaces = set_default_colorspaces;
    d.begin_layer = begin_layer;
    d.end_layer = end_layer;
    return &dev->super;
}
