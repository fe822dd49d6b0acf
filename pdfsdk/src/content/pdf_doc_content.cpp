// CPdfDoc's content of its own: form XObject page objects made from a
// stream, empty contents, the device colour spaces and the font map.
#include "document/pdf_doc.h"

#include "content/pdf_color_space.h"
#include "content/pdf_font_map.h"
#include "content/pds_content.h"
#include "content/pds_content_mark.h"
#include "content/pds_content_parser.h"
#include "content/pds_form.h"
#include "content/pds_graphic_state.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_geometry.h"
#include "sdk/ps_fz_context.h"

#include <array>

namespace {

// A form over stream (resolved, of doc), parsed with its own resources and
// the default graphic state (black in DeviceGray).
std::unique_ptr<CPdsForm> make_form(CPdfDoc& doc, pdf_obj* stream, const fz_matrix& matrix, const char* function)
{
    fz_context* ctx = doc.ctx();
    pdf_document* pdf = doc.doc();
    // MuPDF reads stream data by object number, so the number is recovered from the resolved
    // dictionary and a new reference is made from it. A number of 0 or less means there is no such
    // object, and it is refused below.
    const int num = pdf_obj_parent_num(ctx, stream);
    PdfObjPtr reference = pds_new_reference(ctx, pdf, num, 0);
    pdf_obj* ref = reference.get();
    if (num <= 0 || !fz_guard(ctx, function, kPdfErrorMalformedInput, [&]() noexcept { return pdf_is_stream(ctx, ref); }))
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    // Missing or malformed resources count as none and are passed on as null.
    pdf_obj* resources = fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* r = pdf_dict_get(ctx, stream, PDF_NAME(Resources));
        return pdf_is_dict(ctx, r) ? r : nullptr;
    });
    auto form = std::make_unique<CPdsForm>(doc, stream, resources, matrix);
    CPdsContentParser parser(doc);
    // Parses through ref, since the resolved dictionary alone does not identify a stream to MuPDF.
    parser.parse(form->form_content(), ref, resources);
    auto g = std::make_shared<PdsGraphicState>();
    auto gray = CPdfColorSpace::load(PDF_NAME(DeviceGray));
    g->fill.color = CPdfColor(gray, {0.0f});
    g->stroke.color = CPdfColor(gray, {0.0f});
    form->set_states(std::move(g), nullptr, CPdsContentMark(doc.objects()));
    // Comes last, once the content, matrix and graphic state are in place.
    form->update_box();
    return form;
}

} // namespace

PdsForm* CPdfDoc::CreateFormFromObject(PdsStream* stream, const PdfMatrix* matrix)
{
    constexpr const char* kFunction = "CPdfDoc::CreateFormFromObject";
    CPdsObject* object = stream ? pds_object_from_handle(stream) : nullptr;
    // A stream of another document would be drawn into this one as a
    // foreign reference.
    if (!object || &object->registry() != &objects() || object->id() <= 0)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // Without a matrix the form is placed unchanged.
    const fz_matrix m = matrix ? to_fz_matrix(*matrix) : fz_identity;
    pdf_obj* dict = fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect(_ctx, object->obj()); });
    // The document owns the form and the caller gets a borrowed pointer. If make_form raises,
    // nothing is added to _forms.
    _forms.push_back(make_form(*this, dict, m, kFunction));
    return _forms.back().get();
}

PdsContent* CPdfDoc::CreateContent()
{
    constexpr const char* kFunction = "CPdfDoc::CreateContent";
    pdf_document* pdf = _doc;
    // Adds an empty stream to the document and carries just its number out of the guard, as a
    // plain int that needs no cleanup.
    const int num = fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* dict = pdf_new_dict(_ctx, pdf, 1);
        // volatile keeps the pointer's value across a longjmp, so fz_always drops the right
        // buffer.
        fz_buffer* volatile empty = nullptr;
        int made = 0;
        fz_try(_ctx)
        {
            empty = fz_new_buffer(_ctx, 0);
            pdf_obj* ref = pdf_add_stream(_ctx, pdf, empty, dict, 0);
            made = pdf_to_num(_ctx, ref);
            // The document keeps the new object, so this reference can go once its number is
            // known.
            pdf_drop_obj(_ctx, ref);
        }
        fz_always(_ctx)
        {
            fz_drop_buffer(_ctx, empty);
            pdf_drop_obj(_ctx, dict);
        }
        fz_catch(_ctx) { fz_rethrow(_ctx); }
        return made;
    });
    PdfObjPtr reference = pds_new_reference(_ctx, pdf, num, 0);
    pdf_obj* held = reference.get();
    pdf_obj* stream = fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect(_ctx, held); });
    _forms.push_back(make_form(*this, stream, fz_identity, kFunction));
    // The content is part of the form, so it lives as long as _forms holds that form.
    return &_forms.back()->form_content();
}

PdfColorSpace* CPdfDoc::CreateColorSpace(PdfColorSpaceFamily family)
{
    // The device spaces are shared by every document and live as long as
    // the library (never freed, so nothing runs after MuPDF has gone).
    static const auto* const kDevice = new std::array<std::shared_ptr<CPdfColorSpace>, 3>{
        CPdfColorSpace::load(PDF_NAME(DeviceGray)), CPdfColorSpace::load(PDF_NAME(DeviceRGB)),
        CPdfColorSpace::load(PDF_NAME(DeviceCMYK))};
    // Accepts a run of consecutive enum values, and the index below relies on the array having the
    // same order: DeviceRGB gives 1.
    if (family < kColorSpaceDeviceGray || family > kColorSpaceDeviceCMYK)
        KV_PDF_RAISE("CPdfDoc::create_color_space", kPdfErrorMalformedInput);
    // Borrowed from the shared list; the caller does not own it.
    return (*kDevice)[static_cast<std::size_t>(family - kColorSpaceDeviceGray)].get();
}

CPdfFontMap& CPdfDoc::font_map()
{
    // Made on first use; later calls return the same map.
    if (!_fonts)
        _fonts = std::make_unique<CPdfFontMap>(*this);
    return *_fonts;
}

// Defined where CPdfFontMap is a complete type, because deleting through an incomplete one would
// not run its destructor.
void CPsLayerDelete::operator()(CPdfFontMap* object) const noexcept
{
    delete object;
}

void CPsLayerDelete::operator()(CPdsForm* object) const noexcept
{
    delete object;
}
