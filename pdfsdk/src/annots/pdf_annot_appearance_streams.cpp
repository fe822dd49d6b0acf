// The appearance streams and resources the generators write into.
#include "annots/pdf_annot_generate.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_fz_context.h"

#include <span>

namespace appearance {

namespace {

// holder's dictionary under key, made empty when missing.
CPdsDictionary& take_dict(CPdfDoc& doc, CPdsDictionary& holder, const char* key)
{
    CPdsDictionary* dict = as_dictionary(holder.element(key));
    // A value of another type under key counts as missing and is replaced, and so does a stream,
    // although a stream carries a dictionary too.
    if (!dict || dict->stream()) {
        holder.set_element(key, pds_new_dict(doc.ctx(), doc.doc()).get());
        // The new dictionary is read back through the holder because callers need its
        // CPdsDictionary wrapper, not the raw pdf_obj just stored.
        dict = as_dictionary(holder.element(key));
        if (!dict)
            KV_PDF_RAISE("appearance::take_dict", kPdfErrorUnknown);
    }
    return *dict;
}

} // namespace

CPdsDictionary& take_ap(CPdfDoc& doc, CPdsDictionary& annot)
{
    return take_dict(doc, annot, "AP");
}

// A stream already under key is reused together with its Resources. Otherwise a new empty one is
// created, and holder does not refer to it until set_stream_ref is called.
CPdsStream& take_stream(CPdfDoc& doc, CPdsDictionary& holder, const char* key)
{
    fz_context* ctx = doc.ctx();
    // MuPDF answers pdf_is_stream from an object number, so the test needs the raw reference; a
    // resolved dictionary would test false.
    pdf_obj* raw = holder.raw_element(key);
    const bool is_stream = raw && fz_guard(ctx, "appearance::take_stream", kPdfErrorUnknown,
                                           [&]() noexcept -> bool { return pdf_is_stream(ctx, raw); });
    if (is_stream)
        if (CPdsStream* stream = as_stream(holder.element(key)))
            return *stream;
    CPdsStream* stream = as_stream(doc.objects().create_stream(nullptr, nullptr, 0));
    if (!stream)
        KV_PDF_RAISE("appearance::take_stream", kPdfErrorUnknown);
    return *stream;
}

void finish_stream(CPdfDoc& doc, CPdsDictionary& annot, CPdsStream& stream, const std::string& content)
{
    fz_context* ctx = doc.ctx();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    stream.set_data(std::span<const std::uint8_t>(bytes, content.size()), true);
    CPdsDictionary& dict = stream.dict();
    // BBox gets its own copy, so it shares no array with Rect. Without a Rect the stream's BBox
    // entry is left as it was.
    if (pdf_obj* rect = annot.raw_element("Rect"))
        dict.set_element("BBox", pds_deep_copy(ctx, pds_resolve(ctx, rect)).get());
    dict.set_element("FormType", pds_new_int(ctx, 1).get());
    dict.set_element("Type", pds_new_name(ctx, "XObject").get());
    dict.set_element("Subtype", pds_new_name(ctx, "Form").get());
    // With the box equal to Rect and this identity matrix, a viewer's mapping of the form onto the
    // annotation moves nothing: a point written as 120 130 lands at 120 130 on the page.
    PdfObjPtr matrix = pds_new_array(ctx, doc.doc());
    fz_guard(ctx, "appearance::finish_stream", kPdfErrorUnknown, [&]() noexcept {
        for (int v : {1, 0, 0, 1, 0, 0})
            pdf_array_push_int(ctx, matrix.get(), v);
    });
    dict.set_element("Matrix", matrix.get());
}

// Only a reference is stored, so one stream can stand under several keys, as the Redact overlay
// does under RO, D and R.
void set_stream_ref(CPdfDoc& doc, CPdsDictionary& holder, const char* key, CPdsStream& stream)
{
    holder.set_element(key, pds_new_reference(doc.ctx(), doc.doc(), stream.id(), stream.gen()).get());
}

// Adds a fresh graphics state on each call and returns its resource name without the slash. CA
// applies to strokes and ca to fills; the caller still has to write the gs operator.
std::string add_ext_gstate_resource(CPdfDoc& doc, CPdsStream& stream, float stroke_alpha, float fill_alpha)
{
    fz_context* ctx = doc.ctx();
    CPdsDictionary& resources = take_dict(doc, stream.dict(), "Resources");
    CPdsDictionary& states = take_dict(doc, resources, "ExtGState");
    PdfObjPtr state = pds_new_dict(ctx, doc.doc());
    PdfObjPtr type = pds_new_name(ctx, "ExtGState"), normal = pds_new_name(ctx, "Normal");
    PdfObjPtr ca_stroke = pds_new_real(ctx, stroke_alpha), ca_fill = pds_new_real(ctx, fill_alpha);
    PdfObjPtr ais = pds_new_bool(ctx, false);
    fz_guard(ctx, "appearance::add_ext_gstate_resource", kPdfErrorUnknown, [&]() noexcept {
        pdf_dict_put(ctx, state.get(), PDF_NAME(Type), type.get());
        pdf_dict_put(ctx, state.get(), PDF_NAME(CA), ca_stroke.get());
        pdf_dict_put(ctx, state.get(), PDF_NAME(ca), ca_fill.get());
        pdf_dict_puts(ctx, state.get(), "AIS", ais.get());
        pdf_dict_put(ctx, state.get(), PDF_NAME(BM), normal.get());
    });
    CPdsObject* object = doc.objects().create_object(std::move(state), true);
    // The candidate name is checked against the states present, since a reused stream may still
    // hold names from an earlier run.
    const std::string name = PdfUtils::find_unique_name("G", states.GetNumKeys(),
                                                        [&](const std::string& key) { return states.has_key(key); });
    states.set_element(name, pds_new_reference(ctx, doc.doc(), object->id(), object->gen()).get());
    return name;
}

// Returns the key to use with Tf, which is "Helv" for an empty name.
std::string add_default_font_resource(CPdfDoc& doc, const std::string& name, CPdsStream& stream)
{
    fz_context* ctx = doc.ctx();
    const std::string key = name.empty() ? "Helv" : name;
    CPdsDictionary& resources = take_dict(doc, stream.dict(), "Resources");
    CPdsDictionary& fonts = take_dict(doc, resources, "Font");
    // An entry already under this key wins, whatever font it describes.
    if (fonts.has_key(key))
        return key;
    PdfObjPtr font = pds_new_dict(ctx, doc.doc());
    PdfObjPtr type = pds_new_name(ctx, "Font"), subtype = pds_new_name(ctx, "Type1");
    // The base font is Helvetica for every key added here, so a name such as "Foo" becomes a key
    // and does not select a typeface.
    PdfObjPtr base = pds_new_name(ctx, "Helvetica"), encoding = pds_new_name(ctx, "WinAnsiEncoding");
    fz_guard(ctx, "appearance::add_default_font_resource", kPdfErrorUnknown, [&]() noexcept {
        pdf_dict_put(ctx, font.get(), PDF_NAME(Type), type.get());
        pdf_dict_put(ctx, font.get(), PDF_NAME(Subtype), subtype.get());
        pdf_dict_put(ctx, font.get(), PDF_NAME(BaseFont), base.get());
        pdf_dict_put(ctx, font.get(), PDF_NAME(Encoding), encoding.get());
    });
    CPdsObject* object = doc.objects().create_object(std::move(font), true);
    fonts.set_element(key, pds_new_reference(ctx, doc.doc(), object->id(), object->gen()).get());
    return key;
}

} // namespace appearance
