// The content's edits: new text, path, image and form objects at a
// position, removal, and moves inside the list. New objects start with
// the default graphic state (black in DeviceGray) and no tags.
#include "content/pds_content.h"

#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "sdk/pdf_geometry.h"
#include "content/pds_content_parser.h"
#include "content/pds_form.h"
#include "content/pds_image.h"
#include "objects/pds_object.h"
#include "content/pds_path.h"
#include "content/pds_text.h"
#include "sdk/ps_fz_context.h"

namespace {

fz_matrix checked_matrix(const PdfMatrix* matrix, const char* function)
{
    if (!matrix)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return to_fz_matrix(*matrix);
}

// An indirect stream of doc, else 3: an object of another document would
// be written into this one as a foreign reference.
CPdsObject& checked_stream(CPdfDoc& doc, PdsStream* stream, const char* function)
{
    CPdsObject* object = pds_object_from_handle(stream);
    if (!object || &object->registry() != &doc.objects() || object->id() <= 0)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return *object;
}

// A reference to the stream: MuPDF knows a stream by its number.
PdfObjPtr indirect_reference(CPdfDoc& doc, const CPdsObject& object, const char* function)
{
    fz_context* ctx = doc.ctx();
    pdf_document* pdoc = doc.doc();
    const int num = object.id();
    const int gen = object.gen();
    PdfObjPtr reference(fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_new_indirect(ctx, pdoc, num, gen); }));
    pdf_obj* ref = reference.get();
    if (!fz_guard(ctx, function, kPdfErrorMalformedInput, [&]() noexcept { return pdf_is_stream(ctx, ref); }))
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return reference;
}

void prepare_new(CPdsPageObject& object, CPdfDoc& doc)
{
    auto g = std::make_shared<PdsGraphicState>();
    auto gray = CPdfColorSpace::load(PDF_NAME(DeviceGray));
    g->fill.color = CPdfColor(gray, {0.0f});
    g->stroke.color = CPdfColor(gray, {0.0f});
    object.set_states(std::move(g), nullptr, CPdsContentMark(doc.objects()));
    object.update_box();
    object.set_dirty();
}

} // namespace

void CPdsContent::move_within(int from, int to)
{
    if (from < 0 || from >= size() || to < 0 || to >= size())
        KV_PDF_RAISE("CPdsContent::move_within", kPdfErrorIndexOutOfBounds);
    auto object = std::move(_objects[static_cast<size_t>(from)]);
    _objects.erase(_objects.begin() + from);
    _objects.insert(_objects.begin() + to, std::move(object));
    ++_revision;
}

PdsText* CPdsContent::AddNewText(int index, PdfFont* font, const PdfMatrix* matrix)
{
    constexpr const char* kFunction = "CPdsContent::AddNewText";
    const fz_matrix m = checked_matrix(matrix, kFunction);
    CPdfFont* used = font ? dynamic_cast<CPdfFont*>(font) : &_doc.font_map().standard_font();
    if (!used || &used->doc() != &_doc)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    auto run = std::make_shared<PdsTextRunData>();
    run->params.font = used;
    run->params.font_size = 12.0f;
    run->matrix = m;
    auto text = std::make_unique<CPdsText>(_doc, std::move(run));
    prepare_new(*text, _doc);
    text->link_to(*this);
    return static_cast<CPdsText*>(&insert_at(index, std::move(text)));
}

PdsPath* CPdsContent::AddNewPath(int index, const PdfMatrix* matrix)
{
    const fz_matrix m = checked_matrix(matrix, "CPdsContent::AddNewPath");
    auto path = std::make_unique<CPdsPath>(_doc, std::make_shared<PdsPathData>(), m, false, kFillRuleNone);
    prepare_new(*path, _doc);
    path->link_to(*this);
    return static_cast<CPdsPath*>(&insert_at(index, std::move(path)));
}

PdsImage* CPdsContent::AddNewImage(int index, PdsStream* image_xobj, const PdfMatrix* matrix)
{
    constexpr const char* kFunction = "CPdsContent::AddNewImage";
    const fz_matrix m = checked_matrix(matrix, kFunction);
    CPdsObject& stream = checked_stream(_doc, image_xobj, kFunction);
    PdfObjPtr reference = indirect_reference(_doc, stream, kFunction);
    fz_context* ctx = _doc.ctx();
    pdf_document* pdoc = _doc.doc();
    pdf_obj* ref = reference.get();
    // A stream MuPDF cannot read as an image is no image XObject.
    fz_image* loaded = fz_guard(ctx, kFunction, kPdfErrorMalformedInput, [&]() noexcept { return pdf_load_image(ctx, pdoc, ref); });
    std::unique_ptr<CPdsImage> image;
    try {
        image = std::make_unique<CPdsImage>(_doc, ref, loaded, m);
    } catch (...) {
        fz_drop_image(ctx, loaded);
        throw;
    }
    fz_drop_image(ctx, loaded);
    prepare_new(*image, _doc);
    image->link_to(*this);
    return static_cast<CPdsImage*>(&insert_at(index, std::move(image)));
}

PdsForm* CPdsContent::AddNewForm(int index, PdsStream* form_xobj, const PdfMatrix* matrix)
{
    constexpr const char* kFunction = "CPdsContent::AddNewForm";
    const fz_matrix m = checked_matrix(matrix, kFunction);
    CPdsObject& stream = checked_stream(_doc, form_xobj, kFunction);
    PdfObjPtr reference = indirect_reference(_doc, stream, kFunction);
    pdf_obj* resources = pdf_dict_get(_doc.ctx(), stream.obj(), PDF_NAME(Resources));
    if (!pdf_is_dict(_doc.ctx(), resources))
        resources = _resources;
    auto form = std::make_unique<CPdsForm>(_doc, stream.obj(), resources, m);
    // MuPDF opens a content stream by its number: the reference is parsed.
    CPdsContentParser parser(_doc);
    parser.parse(form->form_content(), reference.get(), resources);
    prepare_new(*form, _doc);
    form->link_to(*this);
    return static_cast<CPdsForm*>(&insert_at(index, std::move(form)));
}

bool CPdsContent::RemoveObject(PdsPageObject* object)
{
    CPdsPageObject* removed = pds_page_object_from_handle(object);
    if (object && (!removed || removed->kind() < kPdsPageText || removed->kind() > kPdsPageForm))
        KV_PDF_RAISE("CPdsContent::RemoveObject", kPdfErrorMalformedInput);
    notify(kEventWillChange);
    // The structure tree must not keep pointing at content that is gone; an
    // object of another page loses its id too, as it leaves its content.
    if (removed && removed->content())
        removed->remove_mcid();
    const int index = removed ? index_of(removed) : -1;
    if (index >= 0) {
        std::unique_ptr<CPdsPageObject> taken = take(index);
        // It belongs to no content now: no page, no parent form.
        taken->set_page_links(nullptr, nullptr);
        _removed.push_back(std::move(taken));
    }
    notify(kEventDidChange);
    return true;
}
