// CPdsPageObject's moves and copies between contents of one document.
#include "pds_page_object.h"

#include "pdf_doc.h"
#include "pds_content.h"
#include "pds_content_parser.h"
#include "pds_form.h"
#include "pds_image.h"
#include "pds_path.h"
#include "pds_shading.h"
#include "pds_text.h"
#include "ps_fz_context.h"

#include <algorithm>

namespace {

// The target of a move or copy; 3 for none and for another document's.
CPdsContent& target_of(PdsContent* handle, CPdfDoc& doc, const char* function)
{
    auto* content = static_cast<CPdsContent*>(handle);
    if (!content || &content->doc() != &doc)
        KV_PDF_RAISE(function, 3);
    return *content;
}

int clamped(int index, const CPdsContent& content) noexcept
{
    return std::clamp(index, 0, content.size());
}

// True when content lies inside form (its own or a nested form's).
bool inside(const CPdsContent& content, const CPdsPageObject& form)
{
    for (const CPdsContent* c = &content; c && c->form(); c = c->form()->content())
        if (c->form() == &form)
            return true;
    return false;
}

// The page and parent-form links of the first linked object of content.
void take_links(CPdsPageObject& object, const CPdsContent& content)
{
    for (int i = 0; i < content.size(); ++i) {
        const CPdsPageObject& other = content.at(i);
        if (other.page()) {
            object.set_page_links(other.page(), other.parent_form());
            return;
        }
    }
}

std::unique_ptr<CPdsPageObject> copy_of(const CPdsPageObject& source)
{
    CPdfDoc& doc = source.doc();
    switch (source.kind()) {
    case kPdsPageText:
        return std::make_unique<CPdsText>(doc, static_cast<const CPdsText&>(source).shared_run());
    case kPdsPagePath: {
        const auto& path = static_cast<const CPdsPath&>(source);
        return std::make_unique<CPdsPath>(doc, path.shared_path(), path.object_matrix(), path.stroke(), path.fill_rule());
    }
    case kPdsPageImage: {
        const auto& image = static_cast<const CPdsImage&>(source);
        return std::make_unique<CPdsImage>(doc, image.xobject(), image.image(), image.object_matrix());
    }
    case kPdsPageShading: {
        const auto& shading = static_cast<const CPdsShading&>(source);
        return std::make_unique<CPdsShading>(doc, shading.shading(), shading.object_matrix(), shading.local_box());
    }
    case kPdsPageForm: {
        const auto& form = static_cast<const CPdsForm&>(source);
        const CPdsContent& inner = form.form_content();
        auto made = std::make_unique<CPdsForm>(doc, form.stream(), inner.resources(), form.form_matrix());
        // The copy's objects are read again from the form's stream.
        fz_context* ctx = doc.ctx();
        pdf_document* pdf = doc.doc();
        const int num = pdf_obj_parent_num(ctx, form.stream());
        PdfObjPtr reference(fz_guard(ctx, "CPdsPageObject::CopyToContent", 1,
                                     [&]() noexcept { return pdf_new_indirect(ctx, pdf, num, 0); }));
        CPdsContentParser parser(doc);
        parser.parse(made->form_content(), reference.get(), inner.resources());
        return made;
    }
    default:
        KV_PDF_RAISE("CPdsPageObject::CopyToContent", 3);
    }
}

} // namespace

bool CPdsPageObject::move_to_content(PdsContent* handle, int index)
{
    constexpr const char* kFunction = "CPdsPageObject::MoveToContent";
    CPdsContent& target = target_of(handle, _doc, kFunction);
    CPdsContent* source = _content;
    if (!source)
        KV_PDF_RAISE(kFunction, 120);
    // A form inside itself would be drawn without end.
    if (_kind == kPdsPageForm && inside(target, *this))
        KV_PDF_RAISE(kFunction, 3);
    const int at = source->index_of(this);
    if (at < 0)
        KV_PDF_RAISE(kFunction, 120);
    // Both contents change: the old one must be written without it.
    source->notify(kEventWillChange);
    std::unique_ptr<CPdsPageObject> taken = source->take(at);
    source->notify(kEventDidChange);
    take_links(*this, target);
    target.insert_at(clamped(index, target), std::move(taken));
    _dirty = true;
    return true;
}

PdsPageObject* CPdsPageObject::copy_to_content(PdsContent* handle, int index)
{
    CPdsContent& target = target_of(handle, _doc, "CPdsPageObject::CopyToContent");
    if (_kind == kPdsPageForm && inside(target, *this))
        KV_PDF_RAISE("CPdsPageObject::CopyToContent", 3);
    std::unique_ptr<CPdsPageObject> copy = copy_of(*this);
    copy->set_states(_gstate, _clip, _marks);
    copy->_leading = _leading;
    copy->_state_flags = _state_flags;
    copy->_dirty = true;
    copy->update_box();
    take_links(*copy, target);
    return target.insert_at(clamped(index, target), std::move(copy)).handle();
}
