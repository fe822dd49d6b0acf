// CPdsContent's edits: new text, path, image and form objects at a
// position, and removal. New objects start in the default graphic state
// with no marks and no clip.
#include "pds_content.h"

#include "pdf_doc.h"
#include "pdf_font.h"
#include "pdf_font_map.h"
#include "pds_content_parser.h"
#include "pds_content_writer.h"
#include "pds_form.h"
#include "pds_image.h"
#include "pds_object_registry.h"
#include "pds_path.h"
#include "pds_stream.h"
#include "pds_text.h"
#include "ps_fz_context.h"

namespace {

// Callers convert the matrix before they build anything, so a null one raises 3 under the caller's
// own name with nothing made yet.
fz_matrix matrix_of(const PdfMatrix* matrix, const char* function)
{
    if (!matrix)
        KV_PDF_RAISE(function, 3);
    return fz_make_matrix(matrix->a, matrix->b, matrix->c, matrix->d, matrix->e, matrix->f);
}

// Builds a fresh state on each call, with fill and stroke both black in DeviceGray, the same
// colours the content parser starts a page with.
std::shared_ptr<const PdsGraphicState> default_gstate()
{
    auto g = std::make_shared<PdsGraphicState>();
    const std::shared_ptr<CPdfColorSpace> gray = CPdfColorSpace::load(PDF_NAME(DeviceGray));
    g->fill.color = CPdfColor(gray, {0.0f});
    g->stroke.color = CPdfColor(gray, {0.0f});
    return g;
}

// The indirect stream of doc behind a handle; 3 for anything else.
CPdsStream& own_stream(CPdfDoc& doc, PdsStream* handle, const char* function)
{
    CPdsStream* stream = as_stream(handle ? pds_object_from_handle(handle) : nullptr);
    // The callers turn the id into an indirect reference, so it must be positive. A stream of
    // another document is refused because its number would name a different object here.
    if (!stream || &stream->registry() != &doc.objects() || stream->id() <= 0)
        KV_PDF_RAISE(function, 3);
    return *stream;
}

} // namespace

// Shared last step of the AddNew methods. The object arrives complete but without states, gets the
// caller's matrix on top of its own, and only then has its box computed, since both the states and
// the matrix affect it.
CPdsPageObject& CPdsContent::add_new(int index, std::unique_ptr<CPdsPageObject> object, const fz_matrix& matrix)
{
    object->set_states(default_gstate(), nullptr, CPdsContentMark(_doc.objects()));
    object->transform(matrix);
    object->update_box();
    object->set_dirty();
    return insert_at(index, std::move(object));
}

PdsPath* CPdsContent::AddNewPath(int index, const PdfMatrix* matrix)
{
    const fz_matrix m = matrix_of(matrix, "CPdsContent::AddNewPath");
    // The new path has no points and neither fills nor strokes, so it paints nothing until the
    // caller sets it up.
    auto path = std::make_unique<CPdsPath>(_doc, std::make_shared<PdsPathData>(), fz_identity, false, kFillRuleNone);
    return static_cast<CPdsPath*>(&add_new(index, std::move(path), m));
}

PdsText* CPdsContent::AddNewText(int index, PdfFont* font, const PdfMatrix* matrix)
{
    constexpr const char* kFunction = "CPdsContent::AddNewText";
    const fz_matrix m = matrix_of(matrix, kFunction);
    CPdfFont* chosen = static_cast<CPdfFont*>(font);
    // A font belongs to the document that loaded it, so one from another document raises 3. A null
    // font is allowed and selects the default below.
    if (chosen && &chosen->doc() != &_doc)
        KV_PDF_RAISE(kFunction, 3);
    if (!chosen) {
        // The standard Helvetica of the document.
        fz_context* ctx = _doc.ctx();
        pdf_document* pdf = _doc.doc();
        PdfObjPtr dict(fz_guard(ctx, kFunction, 1, [&]() noexcept {
            pdf_obj* made = pdf_new_dict(ctx, pdf, 3);
            // PdfObjPtr takes ownership only once the lambda has returned, so a failure while
            // filling the dictionary must drop it here before the error goes on.
            fz_try(ctx)
            {
                pdf_dict_put(ctx, made, PDF_NAME(Type), PDF_NAME(Font));
                pdf_dict_put(ctx, made, PDF_NAME(Subtype), PDF_NAME(Type1));
                pdf_dict_put_name(ctx, made, PDF_NAME(BaseFont), "Helvetica");
            }
            fz_catch(ctx)
            {
                pdf_drop_obj(ctx, made);
                fz_rethrow(ctx);
            }
            return made;
        }));
        pdf_obj* d = dict.get();
        pdf_font_desc* desc = fz_guard(ctx, kFunction, 1, [&]() noexcept { return pdf_load_font(ctx, pdf, nullptr, d); });
        // The loaded descriptor is a reference this block owns. Its release sits in a destructor
        // so that it also happens when get_or_create throws.
        struct Drop {
            fz_context* ctx;
            pdf_font_desc* desc;
            ~Drop() { pdf_drop_font(ctx, desc); }
        } drop{ctx, desc};
        chosen = &_doc.font_map().get_or_create(d, desc);
    }
    // The run starts without any codes, so the new object holds a font and a size of 12 but shows
    // no text yet.
    auto run = std::make_shared<PdsTextRunData>();
    run->params.font = chosen;
    run->params.font_size = 12.0f;
    auto text = std::make_unique<CPdsText>(_doc, std::move(run));
    return static_cast<CPdsText*>(&add_new(index, std::move(text), m));
}

PdsImage* CPdsContent::AddNewImage(int index, PdsStream* image_xobj, const PdfMatrix* matrix)
{
    constexpr const char* kFunction = "CPdsContent::AddNewImage";
    const fz_matrix m = matrix_of(matrix, kFunction);
    CPdsStream& stream = own_stream(_doc, image_xobj, kFunction);
    fz_context* ctx = _doc.ctx();
    pdf_document* pdf = _doc.doc();
    pdf_obj* obj = stream.obj();
    const int num = stream.id();
    // MuPDF reads image data by the stream's number.
    fz_image* image = fz_guard(ctx, kFunction, 3, [&]() noexcept {
        // fz_try rests on setjmp and longjmp, so a local written inside it and read afterwards
        // must be volatile to keep its value.
        fz_image* volatile loaded = nullptr;
        pdf_obj* reference = pdf_new_indirect(ctx, pdf, num, 0);
        fz_try(ctx) { loaded = pdf_load_image(ctx, pdf, reference); }
        // The reference is needed just for the load and is dropped on success and failure alike.
        fz_always(ctx) { pdf_drop_obj(ctx, reference); }
        fz_catch(ctx) { fz_rethrow(ctx); }
        return loaded;
    });
    // Releases this function's own reference to the image on each way out, after the page object
    // has been built from it or when building it throws.
    struct Drop {
        fz_context* ctx;
        fz_image* image;
        ~Drop() { fz_drop_image(ctx, image); }
    } drop{ctx, image};
    // The image starts on the identity, so the caller's matrix alone places its unit square: {200,
    // 0, 0, 100, 50, 50} puts it at 50 to 250 across and 50 to 150 up.
    auto made = std::make_unique<CPdsImage>(_doc, obj, image, fz_identity);
    return static_cast<CPdsImage*>(&add_new(index, std::move(made), m));
}

PdsForm* CPdsContent::AddNewForm(int index, PdsStream* form_xobj, const PdfMatrix* matrix)
{
    constexpr const char* kFunction = "CPdsContent::AddNewForm";
    const fz_matrix m = matrix_of(matrix, kFunction);
    CPdsStream& stream = own_stream(_doc, form_xobj, kFunction);
    fz_context* ctx = _doc.ctx();
    pdf_document* pdf = _doc.doc();
    pdf_obj* obj = stream.obj();
    const int num = stream.id();
    pdf_obj* resources = pdf_dict_get(ctx, obj, PDF_NAME(Resources));
    // A form without a Resources dictionary of its own looks its names up in those of the content
    // it is placed in.
    if (!pdf_is_dict(ctx, resources))
        resources = _resources;
    // The form's own Matrix is its starting placement; add_new then applies the caller's matrix to
    // it.
    const fz_matrix own = pdf_dict_get_matrix(ctx, obj, PDF_NAME(Matrix));
    auto form = std::make_unique<CPdsForm>(_doc, obj, resources, own);
    // MuPDF reads a content stream by its number.
    PdfObjPtr reference(fz_guard(ctx, kFunction, 1, [&]() noexcept { return pdf_new_indirect(ctx, pdf, num, 0); }));
    // The form is filled before it is inserted, so an exception from the parser leaves this
    // content as it was.
    CPdsContentParser parser(_doc);
    parser.parse(form->form_content(), reference.get(), resources);
    return static_cast<CPdsForm*>(&add_new(index, std::move(form), m));
}

// Takes the object out of the list but keeps it alive in _removed. An object that is not in this
// content is left alone, yet both events are still sent and the result is true.
bool CPdsContent::RemoveObject(PdsPageObject* object)
{
    CPdsPageObject* removed = pds_page_object_from_handle(object);
    if (!removed)
        KV_PDF_RAISE("CPdsContent::RemoveObject", 3);
    notify(kEventWillChange);
    const int at = index_of(removed);
    // The handle stays valid while the content lives.
    if (at >= 0) {
        _removed.push_back(take(at));
        removed->set_page_links(nullptr, nullptr);
    }
    notify(kEventDidChange);
    return true;
}

// Serialises the objects into a new stream of the same document. Flag 0x2 also fills in the
// dictionary of a form XObject; flags 0x1 and 0x4 raise 4 before anything is created.
PdsStream* CPdsContent::ToObject(PdfDoc* doc, const PdsContentParams* content_params)
{
    constexpr const char* kFunction = "CPdsContent::ToObject";
    if (!doc || !content_params)
        KV_PDF_RAISE(kFunction, 3);
    // The objects name this document's resources.
    if (static_cast<CPdfDoc*>(doc) != &_doc)
        KV_PDF_RAISE(kFunction, 3);
    const PdsContentParams& params = *content_params;
    if (params.flags & (0x1 | 0x4))
        KV_PDF_RAISE(kFunction, 4);
    CPdsContentWriter writer(_doc, false);
    // Writing comes first, because the text and the resources are read from the writer afterwards.
    writer.write(*this);
    const std::string& text = writer.text();
    CPdsObjectRegistry& objects = _doc.objects();
    CPdsStream* stream = as_stream(
        objects.create_stream(nullptr, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!stream)
        KV_PDF_RAISE(kFunction, 1);
    if (params.flags & 0x2) {
        fz_context* ctx = _doc.ctx();
        pdf_document* pdf = _doc.doc();
        CPdsDictionary& dict = stream->dict();
        // Hands the value to the registry with this dictionary as its parent, then stores the
        // adopted object under the key.
        const auto put = [&](const char* key, PdfObjPtr value) {
            CPdsObject* adopted = objects.adopt(std::move(value), &dict);
            dict.set_element(key, adopted->obj());
        };
        const auto name = [&](const char* value) {
            return PdfObjPtr(fz_guard(ctx, kFunction, 1, [&]() noexcept { return pdf_new_name(ctx, value); }));
        };
        put("Type", name("XObject"));
        put("Subtype", name("Form"));
        if (params.form_type == kContentToForm)
            put("FormType", PdfObjPtr(fz_guard(ctx, kFunction, 1, [&]() noexcept { return pdf_new_int(ctx, 1); })));
        const PdfRect& b = params.bbox;
        // A fz_rect takes its corners as x0, y0, x1, y1, and y grows upwards in PDF, so bottom
        // comes before top: left 10, bottom 20, right 110, top 70 gives [10 20 110 70].
        const fz_rect box{b.left, b.bottom, b.right, b.top};
        put("BBox", PdfObjPtr(fz_guard(ctx, kFunction, 1, [&]() noexcept { return pdf_new_rect(ctx, pdf, box); })));
        const PdfMatrix& m = params.matrix;
        const fz_matrix matrix = fz_make_matrix(m.a, m.b, m.c, m.d, m.e, m.f);
        put("Matrix",
            PdfObjPtr(fz_guard(ctx, kFunction, 1, [&]() noexcept { return pdf_new_matrix(ctx, pdf, matrix); })));
        pdf_obj* resources = writer.resources();
        // A deep copy gives the stream its own resource tree, independent of the writer, which
        // ends with this function.
        put("Resources",
            PdfObjPtr(fz_guard(ctx, kFunction, 1, [&]() noexcept { return pdf_deep_copy_obj(ctx, resources); })));
    }
    return stream;
}
