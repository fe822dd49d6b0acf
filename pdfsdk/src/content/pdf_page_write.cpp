// The page's write-back: its object list becomes a new content stream and
// resource dictionary, through the object mutators so an undo step records
// it; and the document's flush of every page changed since.
#include "document/pdf_page.h"

#include "api/pdf_api_frame.h"
#include "document/pdf_doc.h"
#include "content/pds_content.h"
#include "content/pds_content_writer.h"
#include "content/pds_page_object.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "sdk/ps_fz_context.h"

#include <exception>

namespace {

constexpr int kModified = 0x1;

} // namespace

bool CPdfPage::SetContent()
{
    write_content(true);
    return true;
}

void CPdfPage::write_content(bool notify)
{
    CPdsContent& content = *this->content();
    // An undo step open now takes the content back to what is written.
    content.record_content_undo();
    // Nothing is changed until the text is complete: a failure leaves the
    // page as it was.
    CPdsContentWriter writer(_doc);
    try {
        writer.write(content);
    } catch (...) {
        _write_refused = true;
        throw;
    }
    _write_refused = false;
    if (notify)
        content.notify(kEventWillWrite);

    CPdsObjectRegistry& objects = _doc.objects();
    CPdsDictionary* page = _doc.wrap_dict(_dict);
    const std::string& text = writer.text();
    CPdsObject* stream =
        objects.create_stream(nullptr, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    PdfObjPtr reference = objects.placement_element(*stream, *page);
    page->set_element("Contents", reference.get());
    objects.placed(*stream, *page);

    fz_context* ctx = _ctx;
    pdf_obj* made = writer.resources();
    PdfObjPtr copy(fz_guard(ctx, "CPdfPage::write_content", kPdfErrorUnknown,
                            [&]() noexcept { return pdf_deep_copy_obj(ctx, made); }));
    CPdsObject* resources = objects.adopt(std::move(copy), page);
    page->set_element("Resources", resources->obj());

    _flags &= ~kModified;
    if (notify)
        content.notify(kEventDidWrite);
    // Every page object goes; the next use parses the new content.
    _content.reset();
}

void CPdfPage::drop_stale_content() noexcept
{
    if (!_content)
        return;
    // An undo that put back other /Resources put back other content too;
    // unreadable ones: parse again on the next use.
    bool same = false;
    try {
        api_attempt([&] {
            pdf_obj* found = find_inheritable(PDF_NAME(Resources));
            fz_context* ctx = _ctx;
            pdf_obj* resources = fz_guard(ctx, "CPdfPage::drop_stale_content", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
                pdf_obj* resolved = pdf_resolve_indirect(ctx, found);
                return pdf_is_dict(ctx, resolved) ? resolved : nullptr;
            });
            same = resources == _content->resources();
        });
    } catch (...) {
        // Out of memory: parse again as well.
    }
    if (same)
        return;
    _content.reset();
    _flags &= ~kModified;
}

bool CPdfPage::has_unwritten_changes()
{
    if (!_content || _write_refused)
        return false;
    if (_flags & kModified)
        return true;
    // Edits that raise no content event still mark their object.
    return !enum_page_objects(*_content, fz_identity, nullptr,
                              [](CPdsPageObject& object, const fz_matrix&, CPdsForm*) { return !object.dirty(); });
}

void CPdfDoc::flush_page_contents()
{
    // One page refused does not keep the others from being written; the
    // refusal is reported once, and the next flush passes that page by.
    std::exception_ptr refused;
    for (CPdfPage* page : _pages) {
        if (!page || !page->has_unwritten_changes())
            continue;
        try {
            page->write_content(true);
        } catch (...) {
            if (!refused)
                refused = std::current_exception();
        }
    }
    if (refused)
        std::rethrow_exception(refused);
}

void CPdfDoc::drop_stale_page_contents() noexcept
{
    for (CPdfPage* page : _pages)
        if (page)
            page->drop_stale_content();
    for (CPdfPage* page : _parked_pages)
        page->drop_stale_content();
}
