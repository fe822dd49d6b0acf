// The image rule of the redactor: covered pixels become opaque white, the
// image is stored again with the dictionary entries it keeps, and a soft
// mask is made again at its own size with the covered pixels transparent.
#include "convert/pdf_redaction.h"

#include "api/pdf_exception.h"
#include "content/pds_content.h"
#include "content/pds_image.h"
#include "document/pdf_doc.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Blanks the part of an image that lies under one redaction rectangle. The rectangle is carried
// from page space into the image's unit square, where one quadrilateral serves both the colour
// samples and a soft mask of another size. A strict decode comes first, then a count of covered
// pixels decides between leaving the image alone, removing it and rewriting it. When it is
// rewritten, the new mask and the compressed samples are ready before the image's own stream is
// touched, and the page object is pointed at the result last.
constexpr const char* kRedactImageFunction = "CPdfRedaction::redact_image";

// The deleter carries the context because MuPDF needs it to drop a pixmap. The context must
// therefore outlive each PixmapPtr made with it.
struct PixmapDrop {
    fz_context* ctx;
    void operator()(fz_pixmap* pixmap) const noexcept { fz_drop_pixmap(ctx, pixmap); }
};
using PixmapPtr = std::unique_ptr<fz_pixmap, PixmapDrop>;

// The pixels MuPDF decodes the image to, in DeviceRGB for a colour image
// and as they are for a mask; null when decoding fails.
fz_pixmap* decode_quietly(fz_context* ctx, fz_image* image, bool rgb) noexcept
{
    fz_pixmap* decoded = nullptr;
    fz_pixmap* converted = nullptr;
    // fz_try is built on setjmp: without fz_var, a value assigned inside the try block could be
    // lost after a throw, and the catch block would drop the wrong pointer.
    fz_var(decoded);
    fz_var(converted);
    fz_try(ctx)
    {
        decoded = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
        // Pixels already in DeviceRGB skip the conversion and are returned as decoded.
        if (rgb && decoded->colorspace != fz_device_rgb(ctx))
            converted = fz_convert_pixmap(ctx, decoded, fz_device_rgb(ctx), nullptr, nullptr, fz_default_color_params, 0);
    }
    fz_always(ctx)
    {
        // After a conversion the original pixmap is dropped and decoded takes over the converted
        // one. If the conversion threw, converted is still null, decoded keeps the original, and
        // the catch block drops that. Either way a single pixmap is left to account for.
        if (converted)
            fz_drop_pixmap(ctx, std::exchange(decoded, converted));
    }
    fz_catch(ctx)
    {
        fz_drop_pixmap(ctx, decoded);
        decoded = nullptr;
    }
    return decoded;
}

// MuPDF reports a broken image and draws what it could read of it: while
// one of these lives, such reports count as a failed decode.
struct DecodeWatch {
    fz_context* ctx;
    fz_error_cb* previous_error;
    void* previous_error_user;
    fz_warning_cb* previous_warning;
    void* previous_warning_user;
    bool failed = false;

    // Warnings are sorted by their wording, and the search is case-sensitive. A message with none
    // of these words, or a null one, does not count as damage, whereas an error report counts
    // whatever it says.
    static bool reports_damage(const char* message) noexcept
    {
        if (!message)
            return false;
        const std::string_view text(message);
        return text.find("error") != std::string_view::npos || text.find("truncated") != std::string_view::npos ||
               text.find("premature") != std::string_view::npos || text.find("corrupt") != std::string_view::npos;
    }
    // The report is still passed on to the callback that was installed before, so watching a
    // decode hides nothing from the application's own logging.
    static void error(void* user, const char* message)
    {
        auto* watch = static_cast<DecodeWatch*>(user);
        watch->failed = true;
        if (watch->previous_error)
            watch->previous_error(watch->previous_error_user, message);
    }
    static void warning(void* user, const char* message)
    {
        auto* watch = static_cast<DecodeWatch*>(user);
        // Once set, failed stays set: a harmless warning after a damaging one must not clear it.
        watch->failed = watch->failed || reports_damage(message);
        if (watch->previous_warning)
            watch->previous_warning(watch->previous_warning_user, message);
    }
    explicit DecodeWatch(fz_context* c) noexcept : ctx(c)
    {
        // MuPDF holds back repeated warnings and reports them as a count later. Flushing before
        // the callbacks are swapped sends what is pending to the old callback, so that trouble
        // from earlier work is not blamed on this decode.
        fz_flush_warnings(ctx);
        previous_error = fz_error_callback(ctx, &previous_error_user);
        previous_warning = fz_warning_callback(ctx, &previous_warning_user);
        fz_set_error_callback(ctx, error, this);
        fz_set_warning_callback(ctx, warning, this);
    }
    ~DecodeWatch()
    {
        // Flushed while this object's callbacks are still installed, since the context must not
        // keep a pointer to the watch once it is gone. The previous pair is put back afterwards,
        // so watches have to end in the reverse order of their making.
        fz_flush_warnings(ctx);
        fz_set_error_callback(ctx, previous_error, previous_error_user);
        fz_set_warning_callback(ctx, previous_warning, previous_warning_user);
    }
    DecodeWatch(const DecodeWatch&) = delete;
    DecodeWatch& operator=(const DecodeWatch&) = delete;
};

// The same, null too when MuPDF reported damage on the way.
fz_pixmap* decode(fz_context* ctx, fz_image* image, bool rgb) noexcept
{
    bool failed = false;
    fz_pixmap* decoded = nullptr;
    {
        const DecodeWatch watch(ctx);
        decoded = decode_quietly(ctx, image, rgb);
        failed = watch.failed;
    }
    // Pixels of a partly read image are given up as well. The caller then sees null, just as for
    // an image that could not be decoded at all.
    if (decoded && failed) {
        fz_drop_pixmap(ctx, decoded);
        decoded = nullptr;
    }
    return decoded;
}

// The pixels of a width x height grid whose centres lie inside the
// quadrilateral of the unit square (row 0 at the top).
class Coverage {
public:
    Coverage(const std::array<fz_point, 4>& round, int width, int height)
        : _round(round), _width(width), _height(height)
    {
        // The quadrilateral is split along the diagonal from corner 0 to corner 2, so the corners
        // must be given in order around it.
        _area = triangle(round[0], round[1], round[2]) + triangle(round[0], round[2], round[3]);
        float x0 = round[0].x, x1 = x0, y0 = round[0].y, y1 = y0;
        for (const fz_point& p : round) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Only pixels whose centre lies in the quadrilateral's box can be
        // covered: the rest are not tested.
        _col0 = clamp_index(std::floor(x0 * width - 0.5), width);
        // Pixel x has its centre at (x + 0.5) / width, so an edge at u falls at index u * width -
        // 0.5. With width 100 and u from 0.25 to 0.5 the edges fall at 24.5 and 49.5, which gives
        // columns 24 to 50. The centre tests later reject 24 and 50 and keep 25 to 49. Rounding
        // outwards means that no covered pixel is missed here.
        _col1 = clamp_index(std::ceil(x1 * width - 0.5), width);
        // Rows count down from the top while v counts up, so the upper edge y1 gives the first row
        // and y0 the last.
        _row0 = clamp_index(std::floor((1 - y1) * height - 0.5), height);
        _row1 = clamp_index(std::ceil((1 - y0) * height - 0.5), height);
        // A box the image shows upright covers a block of pixels: the test
        // per pixel is then the same as one per row and column.
        _upright = true;
        // The comparison is exact. A corner shifted slightly by rounding only sends the work to
        // the slower test per pixel. Quarter turns and mirrored images still count as upright.
        for (const fz_point& p : round)
            _upright = _upright && (p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1);
        _x0 = x0;
        _x1 = x1;
        _y0 = y0;
        _y1 = y1;
    }

    // Covered pixels as runs: visit(row, first column, last column).
    template <class Visit>
    std::int64_t each_covered_run(Visit&& visit) const
    {
        if (!_upright) {
            std::int64_t n = 0;
            // A slanted shape is reported pixel by pixel, as runs of length one. The inner visitor
            // gets (x, y), while the outer one expects the row first.
            each_covered([&](int x, int y) {
                visit(y, x, x);
                ++n;
            });
            return n;
        }
        int first = -1, last = -2;
        for (int x = _col0; x <= _col1; ++x) {
            const double u = (x + 0.5) / _width;
            // The small tolerance lets a centre lying right on the edge count as covered despite
            // float rounding in the corners.
            if (u >= _x0 - 1e-6 && u <= _x1 + 1e-6) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        std::int64_t n = 0;
        if (first < 0)
            return 0;
        for (int y = _row0; y <= _row1; ++y) {
            const double v = 1.0 - (y + 0.5) / _height;
            if (v >= _y0 - 1e-6 && v <= _y1 + 1e-6) {
                visit(y, first, last);
                n += last - first + 1;
            }
        }
        return n;
    }

    // Visits covered pixels one at a time as (column, row) and returns how many there were.
    template <class Visit>
    std::int64_t each_covered(Visit&& visit) const
    {
        std::int64_t n = 0;
        for (int y = _row0; y <= _row1; ++y) {
            const double v = 1.0 - (y + 0.5) / _height;
            for (int x = _col0; x <= _col1; ++x) {
                const fz_point p{static_cast<float>((x + 0.5) / _width), static_cast<float>(v)};
                if (covers(p)) {
                    visit(x, y);
                    ++n;
                }
            }
        }
        return n;
    }

private:
    // Brings an index into 0 to size - 1 before the cast to int; the negated comparison sends NaN
    // to 0 too. A box beyond the image is pulled onto its border: with width 100 an edge at u =
    // 1.2 gives 119.5 and becomes 99. The centre test then rejects that column, because 0.995 is
    // short of 1.2.
    static int clamp_index(double value, int size)
    {
        if (!(value > 0))
            return 0;
        return value >= size - 1 ? size - 1 : static_cast<int>(value);
    }
    static double triangle(const fz_point& a, const fz_point& b, const fz_point& c)
    {
        return std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) / 2;
    }
    // The triangles from p to the four sides add up to the shape's own area when p is inside, and
    // to more when it is outside. For the whole unit square, (0.5, 0.5) gives 4 * 0.25 = 1, which
    // is covered; (1.5, 0.5) gives 0.25 + 0.25 + 0.25 + 0.75 = 1.5, which is not. This holds for
    // convex shapes only, which a rectangle under an affine matrix is.
    bool covers(const fz_point& p) const
    {
        double sum = 0;
        for (std::size_t i = 0; i < 4; ++i)
            sum += triangle(p, _round[i], _round[(i + 1) % 4]);
        return _area + 1e-5 >= sum;
    }

    std::array<fz_point, 4> _round;
    int _width;
    int _height;
    double _area = 0;
    int _col0 = 0, _col1 = -1, _row0 = 0, _row1 = -1;
    bool _upright = false;
    double _x0 = 0, _x1 = 0, _y0 = 0, _y1 = 0;
};

// length goes into fz_deflate as the room available and comes back as the bytes written, hence the
// second resize. A failure is raised as a write error, so no partial data reaches a stream.
std::vector<std::uint8_t> deflated(fz_context* ctx, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out;
    const bool done = fz_attempt(ctx, [&]() noexcept {
        size_t length = fz_deflate_bound(ctx, data.size());
        out.resize(length);
        fz_deflate(ctx, out.data(), &length, data.data(), data.size(), FZ_DEFLATE_BEST_SPEED);
        out.resize(length);
    });
    if (!done)
        KV_PDF_RAISE(kRedactImageFunction, kPdfErrorWriteImage);
    return out;
}

} // namespace

// box is in page space and m takes the content's space to the page. With remove set the caller has
// to drop the object; otherwise the image is either untouched or already changed when this
// returns. The made list stays empty, as an image is never split into further objects.
CPdfRedaction::Outcome CPdfRedaction::redact_image(CPdsImage& image, const fz_matrix& m, const fz_rect& box)
{
    Outcome outcome;
    fz_context* ctx = _doc.ctx();
    fz_image* source = image.image();
    const bool stencil = source && source->imagemask;
    PixmapPtr pixels(source ? decode(ctx, source, !stencil) : nullptr, PixmapDrop{ctx});
    if (!pixels) {
        // What cannot be read cannot be cut: the whole image goes.
        ps_log(PsLogLevel::Warning, "redaction: an image under a redaction cannot be decoded; it is removed");
        outcome.remove = true;
        return outcome;
    }
    const int width = fz_pixmap_width(ctx, pixels.get());
    const int height = fz_pixmap_height(ctx, pixels.get());
    if (width <= 0 || height <= 0) {
        outcome.remove = true;
        return outcome;
    }
    // The image matrix takes the unit square to the content's space and m goes on to the page, so
    // the inverse takes the box back. An image 200 wide placed at x = 100 shows a box from 150 to
    // 200 as u from 0.25 to 0.5.
    const fz_matrix to_unit = fz_invert_matrix(fz_concat(image.object_matrix(), m));
    std::array<fz_point, 4> round;
    // Listed around the box, not row by row, as Coverage needs neighbouring corners next to each
    // other.
    const fz_point corners[] = {{box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0}};
    for (std::size_t i = 0; i < 4; ++i)
        round[i] = fz_transform_point(corners[i], to_unit);

    fz_image* mask_image = source->mask;
    const bool mask_other_size = mask_image && (mask_image->w != width || mask_image->h != height);
    const Coverage covered(round, width, height);
    // A dry run with an empty visitor, as the count alone decides what happens next.
    const std::int64_t count = covered.each_covered_run([](int, int, int) {});
    // Multiplied in 64 bits: 50000 x 50000 pixels would overflow an int. A fully covered image has
    // nothing left to show and goes whole.
    if (count == static_cast<std::int64_t>(width) * height) {
        outcome.remove = true;
        return outcome;
    }
    // No covered colour pixel does not mean no covered mask pixel when the grids differ. A box
    // from u = 0.06 to 0.09 misses the centres 0.05 and 0.15 of an image 10 wide, but holds 0.065,
    // 0.075 and 0.085 of a mask 100 wide.
    if (count == 0 && !mask_other_size)
        return outcome;
    if (stencil) {
        // A stencil paints with the fill colour: no pixel of it can be
        // made white, so a cut one goes whole.
        ps_log(PsLogLevel::Warning, "redaction: a stencil mask under a redaction is removed");
        outcome.remove = true;
        return outcome;
    }

    // The colour samples, covered pixels white.
    const int n = fz_pixmap_components(ctx, pixels.get());
    const int stride = fz_pixmap_stride(ctx, pixels.get());
    const unsigned char* samples = fz_pixmap_samples(ctx, pixels.get());
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = samples + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        // Source rows are stride bytes apart and may be padded, while the output is packed, so
        // even matching pixels are copied row by row.
        if (n == 3) {
            std::memcpy(out, row, static_cast<std::size_t>(width) * 3);
            continue;
        }
        // A single component is repeated for red, green and blue; of four components the first
        // three are taken.
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = row[x * n + std::min(c, n - 1)];
    }
    // first and last are both inclusive, hence the + 1 in the length.
    covered.each_covered_run([&](int y, int first, int last) {
        std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + first) * 3;
        std::memset(p, 255, static_cast<std::size_t>(last - first + 1) * 3);
    });

    // The new soft mask, before the image dictionary changes.
    PdfObjPtr new_mask;
    if (mask_image) {
        PixmapPtr mask(decode(ctx, mask_image, false), PixmapDrop{ctx});
        // If the mask cannot be decoded, new_mask stays empty and the image is stored without a
        // soft mask, since SMask is not among the kept entries.
        if (mask) {
            const int mw = fz_pixmap_width(ctx, mask.get());
            const int mh = fz_pixmap_height(ctx, mask.get());
            const int mn = fz_pixmap_components(ctx, mask.get());
            const int ms = fz_pixmap_stride(ctx, mask.get());
            const unsigned char* mp = fz_pixmap_samples(ctx, mask.get());
            std::vector<std::uint8_t> values(static_cast<std::size_t>(mw) * static_cast<std::size_t>(mh));
            for (int y = 0; y < mh; ++y)
                for (int x = 0; x < mw; ++x)
                    values[static_cast<std::size_t>(y) * mw + x] = mp[static_cast<std::ptrdiff_t>(y) * ms + x * mn];
            // The quadrilateral is in unit coordinates, so it fits the mask's grid as it stands.
            // Zero in a soft mask means fully transparent.
            Coverage(round, mw, mh).each_covered_run([&](int y, int first, int last) {
                std::memset(values.data() + static_cast<std::size_t>(y) * mw + first, 0, static_cast<std::size_t>(last - first + 1));
            });
            CPdsStream* made = as_stream(_doc.objects().create_stream(nullptr, values.data(), values.size()));
            if (!made)
                KV_PDF_RAISE(kRedactImageFunction, kPdfErrorUnknown);
            CPdsDictionary& d = made->dict();
            d.set_element("Type", pds_new_name(ctx, "XObject").get());
            d.set_element("Subtype", pds_new_name(ctx, "Image").get());
            d.set_element("Width", pds_new_int(ctx, mw).get());
            d.set_element("Height", pds_new_int(ctx, mh).get());
            d.set_element("ColorSpace", pds_new_name(ctx, "DeviceGray").get());
            d.set_element("BitsPerComponent", pds_new_int(ctx, 8).get());
            pdf_obj* xobject = image.xobject();
            pdf_obj* matte = fz_guard(ctx, kRedactImageFunction, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
                pdf_obj* old_smask = xobject ? pdf_dict_get(ctx, xobject, PDF_NAME(SMask)) : nullptr;
                pdf_obj* value = old_smask ? pdf_dict_get(ctx, old_smask, PDF_NAME(Matte)) : nullptr;
                return pdf_is_array(ctx, value) ? value : nullptr;
            });
            if (matte)
                d.set_element("Matte", pds_deep_copy(ctx, matte).get());
            new_mask = pds_new_reference(ctx, _doc.doc(), made->id(), made->gen());
        }
    }

    // A stream others use too is left to them: this object gets its own.
    const bool shared = used_elsewhere(image);
    // Compressed ahead of the branches: if this raises, the image's own stream and dictionary are
    // still as they were.
    const std::vector<std::uint8_t> data = deflated(ctx, rgb);
    CPdsStream* stream = nullptr;
    if (shared) {
        stream = as_stream(_doc.objects().create_stream(nullptr, data.data(), data.size()));
        if (CPdsContent* holder = image.content(); holder && image.xobject())
            holder->drop_resource(pdf_obj_parent_num(ctx, image.xobject()));
    } else {
        // Nothing else draws this stream, so its data is replaced in place and the old samples do
        // not stay behind in it.
        stream = as_stream(_doc.objects().wrap(image.xobject(), nullptr));
        if (stream)
            stream->set_data(std::span<const std::uint8_t>(data.data(), data.size()), true);
    }
    if (!stream)
        KV_PDF_RAISE(kRedactImageFunction, kPdfErrorUnknown);
    CPdsDictionary& dict = stream->dict();
    // Entries that describe the old samples, such as Decode, DecodeParms, Mask or SMask, are left
    // out on purpose: applied to the new 8-bit RGB data they would make it read wrongly.
    static constexpr const char* kKept[] = {"Intent", "Interpolate", "SMaskInData", "Name", "StructParent", "ID", "Length"};
    // Null for an image without an XObject; the copying below is then skipped and the new stream
    // gets only the entries set here.
    pdf_obj* old = image.xobject();
    if (!shared) {
        // The old entries go but for those kept.
        const std::vector<std::string> keys = dict.sorted_keys();
        // The loop runs over its own list of keys, so removing entries does not disturb it.
        for (const std::string& key : keys) {
            bool kept = false;
            for (const char* k : kKept)
                kept = kept || key == k;
            if (!kept)
                dict.remove_element(key);
        }
    } else if (old) {
        for (const char* key : kKept) {
            // The old Length counts the bytes of the old data and must not be put on a new stream.
            pdf_obj* value = std::string_view(key) == "Length"
                                 ? nullptr
                                 : fz_guard(ctx, kRedactImageFunction, kPdfErrorUnknown,
                                            [&]() noexcept { return pdf_dict_gets(ctx, old, key); });
            if (value)
                dict.set_element(key, pds_deep_copy(ctx, value).get());
        }
    }
    // These entries must match the samples compressed above, width * height * 3 bytes in
    // DeviceRGB, whatever format the source had.
    dict.set_element("Type", pds_new_name(ctx, "XObject").get());
    dict.set_element("Subtype", pds_new_name(ctx, "Image").get());
    dict.set_element("Width", pds_new_int(ctx, width).get());
    dict.set_element("Height", pds_new_int(ctx, height).get());
    dict.set_element("ColorSpace", pds_new_name(ctx, "DeviceRGB").get());
    dict.set_element("BitsPerComponent", pds_new_int(ctx, 8).get());
    dict.set_element("Filter", pds_new_name(ctx, "FlateDecode").get());
    if (new_mask)
        dict.set_element("SMask", new_mask.get());
    dict.remove_element("Metadata");
    // Done last, when the stream's data and dictionary agree with each other.
    image.set_image(*stream);
    return outcome;
}
