// Image XObjects of TIFF pages, one a tile (a stripped page is one tile),
// from the TIFF reader's page descriptions. Whole Group 4 or Deflate
// tiles, and pages of one such strip, are copied as stored; other samples
// are decoded (YCbCr as RGB) and stored under FlateDecode: as they are
// where PDF takes them, else widened to 8 bits, alpha composited over
// white and other extra samples dropped. The colour space follows the
// page: indexed over its colour map, an embedded ICC profile, calibrated
// gray or RGB from the white point and primaries, Lab with the encoding's
// ranges. A form XObject places the tiles, and a single image whose size
// in points differs from its pixels, that carries transfer functions or
// whose Orientation is not top-left (the form turns it into view).
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_object.h"
#include "objects/pds_object_registry.h"
#include "render/ps_tiff_reader.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"
#include "streams/ps_stream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kTiffXObjectFunction = "CPdfDoc::create_xobject_from_tiff";

// Samples of any depth up to 8 as bytes: scaled to 0..255, or kept as
// numbers for palette indices.
std::vector<std::uint8_t> widen(const std::vector<std::uint8_t>& packed, std::size_t width, std::size_t height,
                                std::size_t samples, int bits, bool scale)
{
    const std::size_t row = (width * samples * static_cast<std::size_t>(bits) + 7) / 8;
    const unsigned top = (1u << bits) - 1;
    std::vector<std::uint8_t> out(width * height * samples);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = packed.data() + y * row;
        for (std::size_t i = 0; i < width * samples; ++i) {
            const std::size_t bit = i * static_cast<std::size_t>(bits);
            // Bits may straddle two bytes for depths that do not divide 8.
            const unsigned pair = (static_cast<unsigned>(in[bit / 8]) << 8) |
                                  (bit / 8 + 1 < row ? in[bit / 8 + 1] : 0u);
            const unsigned v = (pair >> (16 - bits - bit % 8)) & top;
            out[y * width * samples + i] = static_cast<std::uint8_t>(scale ? (v * 255 + top / 2) / top : v);
        }
    }
    return out;
}

std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        KV_PDF_RAISE(kTiffXObjectFunction, kPdfErrorOutOfMemory);
    out.resize(size);
    return out;
}

// The first `keep` of every `samples` bytes.
void drop_extra(std::vector<std::uint8_t>& pixels, std::size_t samples, std::size_t keep)
{
    const std::size_t count = pixels.size() / samples;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t k = 0; k < keep; ++k)
            pixels[i * keep + k] = pixels[i * samples + k];
    pixels.resize(count * keep);
}

// A tile's decoded samples with rows cut to the tile's width.
std::vector<std::uint8_t> read_tile(CPsTiffReader& reader, const PsTiffPageInfo& t, std::uint32_t index,
                                    const PsTiffTile& tile, std::size_t samples)
{
    std::vector<std::uint8_t> stored(reader.get_encoded_tile_size(t.page_index));
    if (t.planar == PLANARCONFIG_SEPARATE)
        reader.read_encoded_sampled_tile(t.page_index, index, stored.data(), stored.size());
    else
        reader.read_encoded_tile(t.page_index, index, stored.data(), stored.size());
    const std::size_t bits = static_cast<std::size_t>(t.bits_per_component);
    const std::size_t stored_row = (static_cast<std::size_t>(t.tile_width) * samples * bits + 7) / 8;
    const std::size_t row = (static_cast<std::size_t>(tile.width) * samples * bits + 7) / 8;
    if (stored_row == row) {
        stored.resize(std::min(stored.size(), row * tile.height)); // a bottom tile's padding rows go
        return stored;
    }
    std::vector<std::uint8_t> cut(row * tile.height);
    for (std::uint32_t y = 0; y < tile.height && (y + 1) * stored_row <= stored.size(); ++y)
        std::memcpy(cut.data() + y * row, stored.data() + y * stored_row, row);
    return cut;
}

enum class Space { Gray, Rgb, Cmyk, Lab };

pdf_obj* push_real_array(fz_context* c, pdf_obj* dict, pdf_obj* key, std::initializer_list<double> values)
{
    pdf_obj* array = pdf_dict_put_array(c, dict, key, static_cast<int>(values.size()));
    for (const double v : values)
        pdf_array_push_real(c, array, v);
    return array;
}

// The device or calibrated space of the samples, new and owned by the
// caller. Calibration needs the tags it is computed from.
pdf_obj* base_space(fz_context* c, pdf_document* pdf, const PsTiffPageInfo& t, Space space)
{
    const double xw = t.white[0], yw = t.white[1];
    const std::initializer_list<double> white = {xw / yw, 1.0, (1 - xw - yw) / yw};
    switch (space) {
    case Space::Gray: {
        if (!t.has_white)
            return PDF_NAME(DeviceGray);
        pdf_obj* array = pdf_new_array(c, pdf, 2);
        pdf_array_push(c, array, PDF_NAME(CalGray));
        pdf_obj* dict = pdf_array_push_dict(c, array, 2);
        push_real_array(c, dict, PDF_NAME(WhitePoint), white);
        pdf_dict_put_real(c, dict, PDF_NAME(Gamma), 2.2);
        return array;
    }
    case Space::Rgb: {
        const double xr = t.primaries[0], yr = t.primaries[1], xg = t.primaries[2], yg = t.primaries[3],
                     xb = t.primaries[4], yb = t.primaries[5];
        const double d = yw * ((xg - xb) * yr - (xr - xb) * yg + (xr - xg) * yb);
        if (!t.has_white || !t.has_primaries || d == 0 || yr == 0 || yg == 0 || yb == 0)
            return PDF_NAME(DeviceRGB);
        const double y_r = yr * ((xg - xb) * yw - (xw - xb) * yg + (xw - xg) * yb) / d;
        const double y_g = -yg * ((xr - xb) * yw - (xw - xb) * yr + (xw - xr) * yb) / d;
        const double y_b = yb * ((xr - xg) * yw - (xw - xg) * yr + (xw - xr) * yg) / d;
        const auto x_of = [](double y, double x, double yc) { return y * x / yc; };
        const auto z_of = [](double y, double x, double yc) { return y * ((1 - x) / yc - 1); };
        const double x_r = x_of(y_r, xr, yr), z_r = z_of(y_r, xr, yr);
        const double x_g = x_of(y_g, xg, yg), z_g = z_of(y_g, xg, yg);
        const double x_b = x_of(y_b, xb, yb), z_b = z_of(y_b, xb, yb);
        const double sum = y_r + y_g + y_b;
        if (sum == 0 || !std::isfinite(sum))
            return PDF_NAME(DeviceRGB);
        pdf_obj* array = pdf_new_array(c, pdf, 2);
        pdf_array_push(c, array, PDF_NAME(CalRGB));
        pdf_obj* dict = pdf_array_push_dict(c, array, 3);
        push_real_array(c, dict, PDF_NAME(WhitePoint), {(x_r + x_g + x_b) / sum, 1.0, (z_r + z_g + z_b) / sum});
        push_real_array(c, dict, PDF_NAME(Matrix), {x_r, y_r, z_r, x_g, y_g, z_g, x_b, y_b, z_b});
        push_real_array(c, dict, PDF_NAME(Gamma), {2.2, 2.2, 2.2});
        return array;
    }
    case Space::Cmyk:
        return PDF_NAME(DeviceCMYK);
    case Space::Lab: {
        pdf_obj* array = pdf_new_array(c, pdf, 2);
        pdf_array_push(c, array, PDF_NAME(Lab));
        pdf_obj* dict = pdf_array_push_dict(c, array, 2);
        push_real_array(c, dict, PDF_NAME(WhitePoint), white);
        pdf_obj* range = pdf_dict_put_array(c, dict, PDF_NAME(Range), 4);
        for (const int v : t.lab_range)
            pdf_array_push_int(c, range, v);
        return array;
    }
    }
    return PDF_NAME(DeviceGray);
}

// Content-stream numbers: a full stop whatever the process's locale.
std::string tiff_number(double v)
{
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4);
    if (ec != std::errc())
        return "0";
    std::string s(text, end);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// Where the stored image, w x h points with its first row on top, lands
// in the box the Orientation tag shows it in (its sides swapped for 5-8):
// mirrored, turned, or turned and mirrored. Unknown values show as stored.
std::array<double, 6> orientation_matrix(int orientation, double w, double h)
{
    switch (orientation) {
    case 2: return {-1, 0, 0, 1, w, 0};  // first column on the right
    case 3: return {-1, 0, 0, -1, w, h}; // first row at the bottom, column on the right
    case 4: return {1, 0, 0, -1, 0, h};  // first row at the bottom
    case 5: return {0, -1, -1, 0, h, w}; // first row on the left, column on top
    case 6: return {0, -1, 1, 0, 0, w};  // first row on the right, column on top
    case 7: return {0, 1, 1, 0, 0, 0};   // first row on the right, column at the bottom
    case 8: return {0, 1, -1, 0, h, 0};  // first row on the left, column at the bottom
    default: return {1, 0, 0, 1, 0, 0};
    }
}

} // namespace

PdsStream* CPdfDoc::create_xobject_from_tiff(CPsStream& stream, int page_index)
{
    CPsTiffReader reader(stream);
    reader.read_top_level_info();
    const PsTiffPageInfo t = reader.read_page_info(page_index);

    // YCbCr pages are read as 8-bit RGB.
    const bool ycbcr = (t.colour_detail & kTiffDetailYCbCr) != 0;
    const std::size_t samples = ycbcr ? 3 : static_cast<std::size_t>(t.samples_per_pixel);
    const int components = t.colour_samples();
    const bool alpha = (t.colour_detail & (kTiffDetailUnassociatedAlpha | kTiffDetailAssociatedAlpha)) != 0;
    const int depth = t.bits_per_component;
    // Samples PDF takes as they are stored, else widened to 8 bits with
    // alpha composited over white and other extra samples dropped.
    const bool plain = t.extra_samples == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8);
    const int bits = plain ? depth : 8;
    const bool inverted = t.decode_inverted && !alpha;
    const Space space = t.indexed() ? ((t.colour_model & kTiffModelCmyk) ? Space::Cmyk : Space::Rgb)
                        : (t.colour_model & kTiffModelLab) ? Space::Lab
                        : components == 4                  ? Space::Cmyk
                        : components == 3                  ? Space::Rgb
                                                           : Space::Gray;
    const bool indexed = t.indexed();
    const bool profiled = !t.icc.empty() && !ycbcr && !indexed;
    fz_context* c = ctx();
    // The map and the profile are streams of their own.
    CPdsObject* lookup = indexed ? objects().create_stream(nullptr, t.palette.data(), t.palette.size()) : nullptr;
    CPdsObject* profile = profiled ? objects().create_stream(nullptr, t.icc.data(), t.icc.size()) : nullptr;
    pdf_document* pdf = doc();
    PsTiffPageInfo device = t;
    device.has_white = device.has_primaries = false;
    PdfObjPtr colour_space(fz_guard(c, kTiffXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* base = base_space(c, pdf, ycbcr ? device : t, space);
        if (profile) {
            pdf_obj* p = profile->obj();
            pdf_dict_put_int(c, p, PDF_NAME(N), components);
            pdf_dict_put(c, p, PDF_NAME(Alternate), base);
            pdf_drop_obj(c, base);
            pdf_obj* array = pdf_new_array(c, pdf, 2);
            pdf_array_push(c, array, PDF_NAME(ICCBased));
            pdf_array_push_drop(c, array, pdf_new_indirect(c, pdf, profile->id(), 0));
            return array;
        }
        if (lookup) {
            pdf_obj* array = pdf_new_array(c, pdf, 4);
            pdf_array_push(c, array, PDF_NAME(Indexed));
            pdf_array_push_drop(c, array, base);
            pdf_array_push_int(c, array, (1 << depth) - 1);
            pdf_array_push_drop(c, array, pdf_new_indirect(c, pdf, lookup->id(), 0));
            return array;
        }
        return base;
    }));

    // One image a tile.
    std::vector<PsTiffTile> tiles;
    std::vector<CPdsObject*> images;
    images.reserve(t.tile_count);
    for (std::uint32_t index = 0; index < t.tile_count; ++index) {
        const PsTiffTile tile = CPsTiffReader::tile_geometry(t, index);
        tiles.push_back(tile);
        const bool raw = t.mode == kTiffModeCopy && !tile.right_edge && !tile.bottom_edge;
        const bool group4 = raw && t.filter == kTiffFilterGroup4;
        std::vector<std::uint8_t> data;
        if (raw) {
            data.resize(reader.get_raw_tile_size(page_index, index));
            reader.read_raw_tile(page_index, index, data.data(), data.size());
        } else {
            std::vector<std::uint8_t> pixels = read_tile(reader, t, index, tile, samples);
            if (!plain) {
                if (depth != 8)
                    pixels = widen(pixels, tile.width, tile.height, samples, depth, !indexed);
                if (alpha)
                    pixels.resize(CPsTiffReader::repack_pixels(t, t.colour_detail & ~kTiffDetailYCbCr, pixels.data(),
                                                               pixels.size()));
                else
                    drop_extra(pixels, samples, static_cast<std::size_t>(components));
            } else if (t.colour_detail & kTiffDetailSignedLab) {
                CPsTiffReader::repack_pixels(t, kTiffDetailSignedLab, pixels.data(), pixels.size());
            }
            data = deflate(pixels);
        }
        CPdsObject* image = objects().create_stream(nullptr, data.data(), data.size());
        pdf_obj* obj = image->obj();
        fz_guard(c, kTiffXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_dict_put(c, obj, PDF_NAME(Type), PDF_NAME(XObject));
            pdf_dict_put(c, obj, PDF_NAME(Subtype), PDF_NAME(Image));
            pdf_dict_put_int(c, obj, PDF_NAME(Width), tile.width);
            pdf_dict_put_int(c, obj, PDF_NAME(Height), tile.height);
            pdf_dict_put_int(c, obj, PDF_NAME(BitsPerComponent), bits);
            pdf_dict_put_bool(c, obj, PDF_NAME(Interpolate), 0);
            pdf_dict_put_drop(c, obj, PDF_NAME(ColorSpace), pdf_deep_copy_obj(c, colour_space.get()));
            if (group4) {
                pdf_dict_put(c, obj, PDF_NAME(Filter), PDF_NAME(CCITTFaxDecode));
                pdf_obj* parms = pdf_dict_put_dict(c, obj, PDF_NAME(DecodeParms), 4);
                pdf_dict_put_int(c, parms, PDF_NAME(K), -1);
                pdf_dict_put_int(c, parms, PDF_NAME(Columns), tile.width);
                pdf_dict_put_int(c, parms, PDF_NAME(Rows), tile.height);
                pdf_dict_put_bool(c, parms, PDF_NAME(BlackIs1), !t.decode_inverted);
            } else {
                pdf_dict_put(c, obj, PDF_NAME(Filter), PDF_NAME(FlateDecode));
                if (inverted) {
                    pdf_obj* decode = pdf_dict_put_array(c, obj, PDF_NAME(Decode), 2 * components);
                    for (int k = 0; k < components; ++k) {
                        pdf_array_push_int(c, decode, 1);
                        pdf_array_push_int(c, decode, 0);
                    }
                }
            }
        });
        images.push_back(image);
    }
    // Transfer functions: one table, or one for each colour.
    const int table_count = t.transfer_kind;
    const std::size_t table_size = std::size_t{1} << depth;
    // The samples are read as stored: the size in points before any turn.
    const float page_width = t.orientation > 4 ? t.height_points : t.width_points;
    const float page_height = t.orientation > 4 ? t.width_points : t.height_points;
    // Pixels stay as stored; the form turns or mirrors them into view.
    const bool oriented = t.orientation > 1 && t.orientation <= 8;

    if (images.size() == 1 && table_count == 0 && !oriented &&
        std::lround(page_width) == static_cast<long>(t.image_width) &&
        std::lround(page_height) == static_cast<long>(t.image_height))
        return static_cast<PdsStream*>(images[0]->handle());

    // The form places the tiles over the page's size in points, through
    // the transfer functions when there are any.
    CPdsObject* state = nullptr;
    if (table_count > 0) {
        std::vector<CPdsObject*> functions;
        for (int i = 0; i < table_count; ++i) {
            std::vector<std::uint8_t> samples;
            samples.reserve(table_size * 2);
            for (std::size_t k = 0; k < table_size; ++k) {
                const std::uint16_t v = t.transfer[static_cast<std::size_t>(i) * table_size + k];
                samples.push_back(static_cast<std::uint8_t>(v >> 8));
                samples.push_back(static_cast<std::uint8_t>(v & 0xFF));
            }
            CPdsObject* function = objects().create_stream(nullptr, samples.data(), samples.size());
            pdf_obj* f = function->obj();
            fz_guard(c, kTiffXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
                pdf_dict_put_int(c, f, PDF_NAME(FunctionType), 0);
                pdf_obj* domain = pdf_dict_put_array(c, f, PDF_NAME(Domain), 2);
                pdf_array_push_int(c, domain, 0);
                pdf_array_push_int(c, domain, 1);
                pdf_obj* range = pdf_dict_put_array(c, f, PDF_NAME(Range), 2);
                pdf_array_push_int(c, range, 0);
                pdf_array_push_int(c, range, 1);
                pdf_obj* size = pdf_dict_put_array(c, f, PDF_NAME(Size), 1);
                pdf_array_push_int(c, size, static_cast<std::int64_t>(table_size));
                pdf_dict_put_int(c, f, PDF_NAME(BitsPerSample), 16);
            });
            functions.push_back(function);
        }
        PdfObjPtr dict(
            fz_guard(c, kTiffXObjectFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_dict(c, pdf, 2); }));
        state = objects().create_object(std::move(dict), true);
        pdf_obj* gs = state->obj();
        fz_guard(c, kTiffXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_dict_put(c, gs, PDF_NAME(Type), PDF_NAME(ExtGState));
            if (table_count == 1) {
                pdf_dict_put_drop(c, gs, PDF_NAME(TR), pdf_new_indirect(c, pdf, functions[0]->id(), 0));
            } else {
                // Red, green, blue, and gray taking green's.
                pdf_obj* tr = pdf_dict_put_array(c, gs, PDF_NAME(TR), 4);
                for (const int k : {0, 1, 2, 1})
                    pdf_array_push_drop(c, tr, pdf_new_indirect(c, pdf, functions[static_cast<std::size_t>(k)]->id(), 0));
            }
        });
    }
    double sx = static_cast<double>(page_width) / t.image_width, sy = static_cast<double>(page_height) / t.image_height;
    if (std::fabs(sx) < 1e-4)
        sx = 1;
    if (std::fabs(sy) < 1e-4)
        sy = 1;
    std::string content;
    if (state || oriented)
        content += "q\n";
    if (state)
        content += "/GS0 gs\n";
    if (oriented) {
        const std::array<double, 6> m = orientation_matrix(t.orientation, page_width, page_height);
        for (const double v : m)
            content += tiff_number(v) + " ";
        content += "cm\n";
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // PDF's y runs up: a tile's bottom edge is the page's height less
        // the rows down to it.
        const PsTiffTile& tile = tiles[i];
        const double y = static_cast<double>(t.image_height) - tile.y - tile.height;
        content += "q\n" + tiff_number(tile.width * sx) + " 0 0 " + tiff_number(tile.height * sy) + " " +
                   tiff_number(tile.x * sx) + " " + tiff_number(y * sy) + " cm\n/Im" + std::to_string(i) + " Do\nQ\n";
    }
    if (state || oriented)
        content += "Q\n";
    CPdsObject* form = objects().create_stream(nullptr, reinterpret_cast<const std::uint8_t*>(content.data()),
                                               content.size());
    pdf_obj* f = form->obj();
    fz_guard(c, kTiffXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_dict_put(c, f, PDF_NAME(Type), PDF_NAME(XObject));
        pdf_dict_put(c, f, PDF_NAME(Subtype), PDF_NAME(Form));
        pdf_dict_put_int(c, f, PDF_NAME(FormType), 1);
        pdf_dict_put_rect(c, f, PDF_NAME(BBox), fz_rect{0, 0, t.width_points, t.height_points}); // as shown
        pdf_obj* resources = pdf_dict_put_dict(c, f, PDF_NAME(Resources), 2);
        pdf_obj* xobjects = pdf_dict_put_dict(c, resources, PDF_NAME(XObject), static_cast<int>(images.size()));
        for (std::size_t i = 0; i < images.size(); ++i)
            pdf_dict_puts_drop(c, xobjects, ("Im" + std::to_string(i)).c_str(),
                               pdf_new_indirect(c, pdf, images[i]->id(), 0));
        pdf_obj* states = pdf_dict_put_dict(c, resources, PDF_NAME(ExtGState), 1);
        if (state)
            pdf_dict_puts_drop(c, states, "GS0", pdf_new_indirect(c, pdf, state->id(), 0));
    });
    return static_cast<PdsStream*>(form->handle());
}
