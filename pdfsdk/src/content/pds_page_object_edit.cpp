// Moving and copying page objects within and between contents, and the
// copies themselves: a copy shares the source's states, has tags of its
// own and, for a form, a form XObject of its own.
#include "content/pds_page_object.h"

#include "document/pdf_doc.h"
#include "content/pds_content.h"
#include "content/pds_form.h"
#include "content/pds_image.h"
#include "content/pds_path.h"
#include "content/pds_shading.h"
#include "content/pds_soft_mask.h"
#include "content/pds_text.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

CPdsContent* content_from_handle(PdsContent* handle) noexcept
{
    return handle ? dynamic_cast<CPdsContent*>(handle) : nullptr;
}

// The target of a move or copy: given, and of the object's document, or
// of another one for text, paths and images, which are remade there.
// Forms and shadings stay in their document.
CPdsContent& checked_target(PdsContent* handle, const CPdfDoc& doc, int kind, const char* function)
{
    CPdsContent* target = content_from_handle(handle);
    const bool crosses = target && &target->doc() != &doc;
    if (!target || (crosses && kind != kPdsPageText && kind != kPdsPagePath && kind != kPdsPageImage))
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return *target;
}

void link_objects(CPdsContent& content, CPdfPage* page)
{
    for (int i = 0; i < content.size(); ++i) {
        CPdsPageObject& object = content.at(i);
        object.set_page_links(page, content.form());
        if (object.kind() == kPdsPageForm)
            link_objects(static_cast<CPdsForm&>(object).form_content(), page);
    }
}

// The tags of from, each a tag of its own: direct properties copied,
// named resources kept. From index mcid_from on, properties lose their
// MCID key; from index rename_from on, "Artifact" tags become "P".
CPdsContentMark own_tags(const CPdsContentMark& from, std::size_t mcid_from, std::size_t rename_from)
{
    fz_context* ctx = from.registry().ctx();
    CPdsContentMark made(from.registry());
    for (std::size_t i = 0; i < from.count(); ++i) {
        const CPdsContentMarkItem& tag = from.tag(i);
        std::string name = tag.name;
        if (i >= rename_from && name == "Artifact")
            name = "P";
        pdf_obj* properties = tag.properties.get();
        bool by_reference = tag.kind == CPdsContentMarkItem::kPropertyResource;
        PdfObjPtr without;
        if (i >= mcid_from && properties) {
            pdf_obj* dict = pdf_resolve_indirect(ctx, properties);
            const bool has = fz_guard(ctx, "CPdsPageObject::own_tags", kPdfErrorUnknown, [&]() noexcept {
                return pdf_is_dict(ctx, dict) && pdf_dict_get(ctx, dict, PDF_NAME(MCID)) != nullptr;
            });
            if (has) {
                without.reset(fz_guard(ctx, "CPdsPageObject::own_tags", kPdfErrorUnknown, [&]() noexcept {
                    pdf_obj* copy = pdf_deep_copy_obj(ctx, dict);
                    pdf_dict_del(ctx, copy, PDF_NAME(MCID));
                    return copy;
                }));
                properties = without.get();
                by_reference = false;
            }
        }
        made.insert_tag_at(static_cast<int>(i), std::move(name), properties, by_reference);
    }
    return made;
}

struct BufferDrop {
    fz_context* ctx;
    void operator()(fz_buffer* buffer) const noexcept { fz_drop_buffer(ctx, buffer); }
};

// A new indirect stream with source's dictionary and data, still encoded.
PdfObjPtr clone_stream(CPdfDoc& doc, pdf_obj* source)
{
    constexpr const char* kFunction = "CPdsPageObject::clone_stream";
    fz_context* ctx = doc.ctx();
    pdf_document* pdoc = doc.doc();
    // Resolved objects carry their number as the parent number.
    const int num = pdf_obj_parent_num(ctx, source);
    if (num <= 0)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    std::unique_ptr<fz_buffer, BufferDrop> raw(
        fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_load_raw_stream_number(ctx, pdoc, num); }),
        BufferDrop{ctx});
    PdfObjPtr dict(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_deep_copy_obj(ctx, source); }));
    PdfObjPtr reference(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_add_object(ctx, pdoc, dict.get()); }));
    fz_buffer* data = raw.get();
    pdf_obj* ref = reference.get();
    fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { pdf_update_stream(ctx, pdoc, ref, data, 1); });
    return reference;
}

void copy_objects(const CPdsContent& from, CPdsContent& to, bool clone_images)
{
    for (int i = 0; i < from.size(); ++i)
        to.append(from.at(i).make_copy(clone_images));
    to.trailing_ops() = const_cast<CPdsContent&>(from).trailing_ops();
}

std::unique_ptr<CPdsPageObject> clone_form(const CPdsForm& form, bool clone_images)
{
    CPdfDoc& doc = form.doc();
    PdfObjPtr stream = clone_stream(doc, form.stream());
    auto made = std::make_unique<CPdsForm>(doc, pdf_resolve_indirect(doc.ctx(), stream.get()),
                                           form.form_content().resources(), form.form_matrix());
    copy_objects(form.form_content(), made->form_content(), clone_images);
    return made;
}

} // namespace

void CPdsImage::clone_image(const CPdsPageObject* target)
{
    const CPdsPageObject& receiver = target ? *target : *this;
    if (!receiver.page() || &receiver.doc() != &doc())
        KV_PDF_RAISE("CPdsImage::clone_image", kPdfErrorMalformedInput);
    take_image_copy();
}

void CPdsImage::take_image_copy()
{
    constexpr const char* kFunction = "CPdsImage::clone_image";
    if (!_xobject)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    fz_context* ctx = doc().ctx();
    pdf_document* pdoc = doc().doc();
    PdfObjPtr stream = clone_stream(doc(), _xobject);
    pdf_obj* ref = stream.get();
    fz_image* loaded = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_load_image(ctx, pdoc, ref); });
    emit(kEventWillChange);
    _soft_mask.reset();
    fz_drop_image(ctx, _image);
    _image = loaded;
    pdf_drop_obj(ctx, _xobject);
    _xobject = pdf_keep_obj(ctx, pdf_resolve_indirect(ctx, ref));
    set_dirty();
    emit(kEventDidChange);
}

// Kept out of line: inlined where an image or text was just made, g++ 12
// follows the form branch into the new object and reports its end as out of
// bounds (-Warray-bounds), though the kind test rules that branch out.
[[gnu::noinline]] void CPdsPageObject::link_to(const CPdsContent& content) noexcept
{
    CPdfPage* page = content.is_page() ? content.page() : (content.form() ? content.form()->page() : nullptr);
    set_page_links(page, content.form());
    if (_kind == kPdsPageForm)
        link_objects(static_cast<CPdsForm&>(*this).form_content(), page);
}

void CPdsPageObject::copy_state_from(const CPdsPageObject& source, bool share_marks)
{
    _gstate = source._gstate;
    _clip = source._clip;
    _marks = CPdsContentMark(share_marks ? source._marks : own_tags(source._marks, kNever, kNever), this);
    _state_flags = source._state_flags;
    _rect = source._rect;
    _dirty = true;
}

void CPdsForm::replace_with_copy(bool clone_images)
{
    CPdfDoc& doc = this->doc();
    fz_context* ctx = doc.ctx();
    PdfObjPtr stream = clone_stream(doc, _stream);
    pdf_obj* made = pdf_resolve_indirect(ctx, stream.get());
    auto content = std::make_unique<CPdsContent>(doc, nullptr, this, made, _content->resources());
    copy_objects(*_content, *content, clone_images);
    emit(kEventWillChange);
    _replaced.push_back(std::exchange(_content, std::move(content)));
    pdf_drop_obj(ctx, _stream);
    _stream = pdf_keep_obj(ctx, made);
    link_objects(*_content, page());
    set_dirty();
    emit(kEventDidChange);
}

std::unique_ptr<CPdsPageObject> CPdsPageObject::make_copy_for(CPdfDoc& target) const
{
    constexpr const char* kFunction = "CPdsPageObject::CopyToContent";
    if (&target == &_doc)
        return make_copy();
    std::unique_ptr<CPdsPageObject> made;
    switch (_kind) {
    case kPdsPageText:
        made = static_cast<const CPdsText&>(*this).copy_into(target);
        break;
    case kPdsPagePath: {
        const auto& path = static_cast<const CPdsPath&>(*this);
        made = std::make_unique<CPdsPath>(target, path.shared_path(), path.object_matrix(), path.stroke(),
                                          path.fill_rule());
        break;
    }
    case kPdsPageImage: {
        // The image XObject is copied into target with what it refers to
        // (its colour space, masks); an inline image stays decoded.
        const auto& image = static_cast<const CPdsImage&>(*this);
        PdfObjPtr copy;
        pdf_obj* xobject = nullptr;
        if (image.xobject()) {
            copy = target.copy_object(image.xobject(), _doc, {});
            fz_context* ctx = target.ctx();
            pdf_obj* held = copy.get();
            xobject = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect(ctx, held); });
        }
        made = std::make_unique<CPdsImage>(target, xobject, image.image(), image.object_matrix());
        break;
    }
    default:
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    }
    // The states come along; the tags stay behind: their properties and
    // marked-content numbers belong to this document's structure.
    made->_gstate = _gstate;
    made->_clip = _clip;
    made->_marks = CPdsContentMark(target.objects(), made.get());
    made->_state_flags = _state_flags;
    made->_rect = _rect;
    made->_dirty = true;
    made->update_box();
    return made;
}

std::unique_ptr<CPdsPageObject> CPdsPageObject::make_copy(bool clone_images) const
{
    std::unique_ptr<CPdsPageObject> made;
    switch (_kind) {
    case kPdsPageText:
        made = static_cast<const CPdsText&>(*this).copy();
        break;
    case kPdsPagePath: {
        const auto& path = static_cast<const CPdsPath&>(*this);
        made = std::make_unique<CPdsPath>(_doc, path.shared_path(), path.object_matrix(), path.stroke(),
                                          path.fill_rule());
        break;
    }
    case kPdsPageImage: {
        const auto& image = static_cast<const CPdsImage&>(*this);
        auto copy = std::make_unique<CPdsImage>(_doc, image.xobject(), image.image(), image.object_matrix());
        if (clone_images && !copy->is_inline())
            copy->take_image_copy();
        made = std::move(copy);
        break;
    }
    case kPdsPageShading: {
        const auto& shading = static_cast<const CPdsShading&>(*this);
        made = std::make_unique<CPdsShading>(_doc, shading.shading(), shading.object_matrix(), shading.local_box());
        break;
    }
    case kPdsPageForm:
        made = clone_form(static_cast<const CPdsForm&>(*this), clone_images);
        break;
    default:
        KV_PDF_RAISE("CPdsPageObject::CopyToContent", kPdfErrorMalformedInput);
    }
    made->copy_state_from(*this, false);
    made->update_box();
    return made;
}

bool CPdsPageObject::move_to_content(PdsContent* target_handle, int index)
{
    constexpr const char* kFunction = "CPdsPageObject::MoveToContent";
    CPdsContent& target = checked_target(target_handle, _doc, _kind, kFunction);
    CPdsContent* source = _content;
    if (!source)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    // A form moved into its own content, or deeper, would draw itself.
    for (const CPdsContent* c = &target; c && c->form(); c = c->form()->content())
        if (c->form() == this)
            KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    const int from = source->index_of(this);
    if (from < 0)
        KV_PDF_RAISE(kFunction, kPdfErrorObjectNotFound);
    if (&target.doc() != &_doc) {
        // Into another document: a copy made there takes this object's place.
        std::unique_ptr<CPdsPageObject> made = make_copy_for(target.doc());
        made->link_to(target);
        target.insert_at(std::clamp(index, 0, target.size()), std::move(made));
        // Removed as RemoveObject removes: the handle stays valid.
        source->RemoveObject(handle());
        return true;
    }
    // Both contents change: each is marked, so both are written back.
    source->notify(kEventWillChange);
    std::unique_ptr<CPdsPageObject> owned = source->take(from);
    source->notify(kEventDidChange);
    owned->link_to(target);
    owned->set_dirty();
    target.insert_at(std::clamp(index, 0, target.size()), std::move(owned));
    return true;
}

PdsPageObject* CPdsPageObject::copy_to_content(PdsContent* target_handle, int index)
{
    CPdsContent& target = checked_target(target_handle, _doc, _kind, "CPdsPageObject::CopyToContent");
    std::unique_ptr<CPdsPageObject> made = make_copy_for(target.doc());
    made->link_to(target);
    return target.insert_at(std::clamp(index, 0, target.size()), std::move(made)).handle();
}

bool CPdsPageObject::move_to_object(PdsPageObject* ref_handle, bool after, int tags_to_copy, int tags_to_remove)
{
    constexpr const char* kFunction = "CPdsPageObject::MoveToObject";
    CPdsPageObject* ref = pds_page_object_from_handle(ref_handle);
    if (!ref)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    CPdsContent* content = _content;
    if (!content || ref->_content != content)
        KV_PDF_RAISE(kFunction, kPdfErrorObjectNotFound);
    const int from = content->index_of(this);
    const int at = content->index_of(ref);
    if (from < 0 || at < 0)
        KV_PDF_RAISE(kFunction, kPdfErrorObjectNotFound);

    // The sequence the object leaves goes on in a neighbour that shares
    // its MCID: the object no longer carries it.
    const int m = mcid();
    const bool shared = m != -1 && ((from > 0 && content->at(from - 1).mcid() == m) ||
                                    (from + 1 < content->size() && content->at(from + 1).mcid() == m));
    if (shared)
        _marks = CPdsContentMark(own_tags(_marks, 0, kNever), this);
    // Otherwise the sequence ends here: its element no longer names it. An
    // MCID no element owns leaves the object where it is.
    else if (m != -1 && !release_mcid_owner(m))
        return true;

    const CPdsContentMark ref_tags(ref->_marks, nullptr);
    const int insert = at + (after ? 1 : 0);
    content->notify(kEventWillChange);
    CPdsContentMark work(_marks, nullptr);
    const int remove = tags_to_remove < 0 ? static_cast<int>(work.count())
                                          : std::min(tags_to_remove, static_cast<int>(work.count()));
    for (int i = 0; i < remove; ++i)
        work.remove_tag_at(0);
    const int copy = tags_to_copy < 0 ? static_cast<int>(ref_tags.count())
                                      : std::min(tags_to_copy, static_cast<int>(ref_tags.count()));
    for (int i = 0; i < copy; ++i) {
        const CPdsContentMarkItem& tag = ref_tags.tag(static_cast<std::size_t>(i));
        work.insert_tag_at(i, tag.name, tag.properties.get(), tag.kind == CPdsContentMarkItem::kPropertyResource);
    }
    content->move_within(from, from < insert ? insert - 1 : insert);
    // Inside an artifact or a tagged sequence nothing nests another.
    const int artifact = work.find_artifact_tag();
    const int tagged = work.find_mcid_tag();
    const int first = artifact < 0 ? tagged : tagged < 0 ? artifact : std::min(artifact, tagged);
    if (first >= 0)
        work = own_tags(work, static_cast<std::size_t>(first) + 1, static_cast<std::size_t>(first) + 1);
    _marks = CPdsContentMark(work, this);
    _dirty = true;
    content->notify(kEventDidChange);
    return true;
}
