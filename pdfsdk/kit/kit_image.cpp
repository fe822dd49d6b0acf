/*
 * Checks that an object is an image XObject, has MuPDF decode it and encode it as PNG under the
 * document's lock, and hands back a copy with its pixel size.
 */
#include "kit_image.h"

#include "kit_error.h"

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

struct Held {
    fz_context* ctx;
    fz_image* image = nullptr;
    fz_buffer* buffer = nullptr;
    explicit Held(fz_context* c) : ctx(c) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        fz_drop_buffer(ctx, buffer);
        fz_drop_image(ctx, image);
    }
};

} // namespace

PngImage image_as_png(const Document& document, const Obj& image)
{
    if (image.is_null() || !image.is_stream() || image.get("Subtype").to_name() != "Image")
        KIT_FAIL(Error::kArgument, "not an image XObject");
    Lock hold(document.mutex());
    const CorePtr& core = document.core();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    // Declared after the lock, so its drops run before the lock is released. Each pointer is
    // stored as soon as it is made, so a failed PNG encoding still drops the image.
    Held held(ctx);
    held.image = KIT_FZ(ctx, pdf_load_image(ctx, doc, image.handle()));
    held.buffer = KIT_FZ(ctx, fz_new_buffer_from_image_as_png(ctx, held.image, fz_default_color_params));
    PngImage out;
    out.width = held.image->w;
    out.height = held.image->h;
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(ctx, held.buffer, &data);
    // The bytes belong to the buffer, which held drops on return.
    out.png.assign(data, data + size);
    return out;
}

} // namespace kit
