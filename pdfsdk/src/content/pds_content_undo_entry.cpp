// The content undo entries, and where the contents record them.
#include "content/pds_content_undo_entry.h"

#include "content/pds_content.h"
#include "content/pds_content_writer.h"
#include "content/pds_form.h"
#include "content/pds_page_object.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "document/pdf_page_tree.h"
#include "objects/pds_change_tracking.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"

#include <span>
#include <string>

namespace {

constexpr const char* kContentUndoFunction = "CPdsContentUndoEntry::execute";

// The value stored under key in dict itself (not inherited), kept.
PdfObjPtr content_undo_own_entry(fz_context* ctx, pdf_obj* dict, pdf_obj* key, bool& had)
{
    pdf_obj* value = fz_guard(ctx, "CPdsContentUndoEntry", kPdfErrorUnknown,
                              [&]() noexcept { return pdf_dict_get(ctx, dict, key); });
    had = value != nullptr;
    return pdf_keep(value);
}

void content_undo_put_back(CPdsDictionary& dict, std::string_view key, bool had, pdf_obj* value)
{
    if (had)
        dict.set_element(key, value);
    else if (dict.raw_element(key))
        dict.remove_element(key);
}

// Content text and resources written from objects as they stand now, the
// forms they draw named as stored.
bool content_undo_write(CPdfDoc& doc, const CPdsContent& objects, CPdsContentSnapshot& snapshot)
{
    try {
        CPdsContentWriter writer(doc, false);
        writer.name_forms_as_stored();
        if (const PdsGraphicState* g = objects.initial_gstate())
            writer.start_from(*g, objects.initial_text());
        writer.write(objects);
        snapshot.text = writer.text();
        snapshot.written_resources = pdf_keep(writer.resources());
        return true;
    } catch (const PdfException&) {
        snapshot.text.reset();
        snapshot.written_resources.reset();
        return false;
    }
}

// Every form that content draws, at any depth, whose objects changed since
// the last write-back gets its own entry in the step, once: the entry of
// the content drawing it names it as stored.
void content_undo_record_changed_forms(CPdsUndoRecorder& step, CPdfDoc& doc, const CPdsContent& content, int depth)
{
    constexpr int kMaxDepth = 32;
    if (depth > kMaxDepth)
        return;
    for (int i = 0; i < content.size(); ++i) {
        if (content.at(i).kind() != kPdsPageForm)
            continue;
        const CPdsContent& inner = static_cast<const CPdsForm&>(content.at(i)).form_content();
        if (inner.incomplete() || !inner.has_unwritten_changes())
            continue;
        CPdsStream* stream = as_stream(doc.objects().wrap(inner.dict(), nullptr));
        if (stream && step.first_content_record(inner.dict()))
            step.add_entry(std::make_unique<CPdsContentUndoEntry>(*stream, inner));
        content_undo_record_changed_forms(step, doc, inner, depth + 1);
    }
}

} // namespace

CPdsContentUndoEntry::CPdsContentUndoEntry(CPdfPage& page, CPdsContent* content)
{
    CPdfDoc& doc = page.doc();
    fz_context* ctx = doc.ctx();
    CPdsDictionary* dict = doc.wrap_dict(page.dict());
    if (!dict)
        KV_PDF_RAISE("CPdsContentUndoEntry", kPdfErrorInvalidObject);
    _page.emplace(*dict);
    // Objects changed since the last write-back show what the stored
    // stream does not have yet: they are written as they stand. Content
    // read only in part would lose the rest that way; its stored stream
    // is kept instead (its changes cannot be written back either).
    if (content && !content->incomplete() && page.has_unwritten_changes()) {
        if (content_undo_write(doc, *content, _snapshot))
            return;
        ps_log(PsLogLevel::Warning, "the page's changed content could not be kept for undo: its stored content is");
    }
    _snapshot.contents = content_undo_own_entry(ctx, page.dict(), PDF_NAME(Contents), _snapshot.had_contents);
    _snapshot.resources = content_undo_own_entry(ctx, page.dict(), PDF_NAME(Resources), _snapshot.had_resources);
}

CPdsContentUndoEntry::CPdsContentUndoEntry(CPdsStream& form)
{
    fz_context* ctx = form.registry().ctx();
    _form.emplace(form);
    _raw_data = form.raw_data();
    pdf_obj* dict = form.dict().obj();
    bool had = false;
    _filter = content_undo_own_entry(ctx, dict, PDF_NAME(Filter), had);
    _decode_parms = content_undo_own_entry(ctx, dict, PDF_NAME(DecodeParms), had);
    _snapshot.resources = content_undo_own_entry(ctx, dict, PDF_NAME(Resources), _snapshot.had_resources);
}

CPdsContentUndoEntry::CPdsContentUndoEntry(CPdsStream& form, const CPdsContent& objects)
    : CPdsContentUndoEntry(form)
{
    if (!content_undo_write(objects.doc(), objects, _snapshot))
        ps_log(PsLogLevel::Warning, "the form's changed content could not be kept for undo: its stored content is");
}

CPdsObjectRegistry* CPdsContentUndoEntry::changed_registry() const noexcept
{
    if (_page)
        if (CPdsDictionary* dict = _page->get())
            return &dict->registry();
    if (_form)
        if (CPdsStream* stream = _form->get())
            return &stream->registry();
    return nullptr;
}

void CPdsContentUndoEntry::execute()
{
    if (_page) {
        if (CPdsDictionary* dict = _page->get())
            execute_page(*dict);
    } else if (_form) {
        if (CPdsStream* stream = _form->get())
            execute_form(*stream);
    }
}

void CPdsContentUndoEntry::execute_page(CPdsDictionary& dict)
{
    auto* doc = dynamic_cast<CPdfDoc*>(dict.registry().pdf_doc());
    if (!doc)
        return;
    // A page no longer in the tree takes its content back all the same;
    // it simply has no page object to tell.
    const int number = CPdfPageTree(*doc).page_index(dict.obj());
    CPdfPage* page = number >= 0 ? static_cast<CPdfPage*>(doc->AcquirePage(number)) : nullptr;
    struct Release {
        CPdfPage* page;
        ~Release()
        {
            if (page)
                page->release();
        }
    } release{page};
    if (page)
        page->put_back_content(_snapshot);
    else
        CPdfPage::put_back_content(*doc, dict, _snapshot);
}

void CPdsContentUndoEntry::execute_form(CPdsStream& form)
{
    CPdsDictionary& dict = form.dict();
    if (_snapshot.text) {
        const std::string& text = *_snapshot.text;
        form.set_data(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                      true);
        content_undo_put_back(dict, "Filter", false, nullptr);
        content_undo_put_back(dict, "DecodeParms", false, nullptr);
        fz_context* ctx = form.registry().ctx();
        pdf_obj* kept = _snapshot.written_resources.get();
        PdfObjPtr copy(fz_guard(ctx, kContentUndoFunction, kPdfErrorUnknown,
                                [&]() noexcept { return kept ? pdf_deep_copy_obj(ctx, kept) : nullptr; }));
        if (!copy) {
            content_undo_put_back(dict, "Resources", false, nullptr);
            return;
        }
        CPdsObject* resources = form.registry().adopt(std::move(copy), &dict);
        dict.set_element("Resources", resources->obj());
        return;
    }
    form.set_data(_raw_data, true);
    content_undo_put_back(dict, "Filter", _filter != nullptr, _filter.get());
    content_undo_put_back(dict, "DecodeParms", _decode_parms != nullptr, _decode_parms.get());
    content_undo_put_back(dict, "Resources", _snapshot.had_resources, _snapshot.resources.get());
}

// The page's side: its content goes back to a snapshot.

void CPdfPage::put_back_content(const CPdsContentSnapshot& snapshot)
{
    // Changes not written yet are written first, so that the way back
    // (the step's redo) starts from them.
    if (has_unwritten_changes())
        write_content(false);
    CPdsContent* parsed = content();
    if (parsed)
        parsed->notify(kEventWillWrite);
    CPdsDictionary* dict = _doc.wrap_dict(_dict);
    if (!dict)
        KV_PDF_RAISE(kContentUndoFunction, kPdfErrorInvalidObject);
    put_back_content(_doc, *dict, snapshot);
    _flags &= ~0x1;
    if (parsed)
        parsed->notify(kEventDidWrite);
    // The objects go; the next use parses what was put back.
    _content.reset();
}

void CPdfPage::put_back_content(CPdfDoc& doc, CPdsDictionary& page, const CPdsContentSnapshot& snapshot)
{
    CPdsObjectRegistry& objects = doc.objects();
    if (!snapshot.text) {
        content_undo_put_back(page, "Contents", snapshot.had_contents, snapshot.contents.get());
        content_undo_put_back(page, "Resources", snapshot.had_resources, snapshot.resources.get());
        return;
    }
    const std::string& text = *snapshot.text;
    CPdsObject* stream = objects.create_stream(nullptr, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    PdfObjPtr reference = objects.placement_element(*stream, page);
    page.set_element("Contents", reference.get());
    objects.placed(*stream, page);
    fz_context* ctx = doc.ctx();
    pdf_obj* kept = snapshot.written_resources.get();
    PdfObjPtr copy(fz_guard(ctx, kContentUndoFunction, kPdfErrorUnknown,
                            [&]() noexcept { return kept ? pdf_deep_copy_obj(ctx, kept) : nullptr; }));
    if (!copy) {
        if (page.raw_element("Resources"))
            page.remove_element("Resources");
        return;
    }
    CPdsObject* resources = objects.adopt(std::move(copy), &page);
    page.set_element("Resources", resources->obj());
}

// Where contents record the entries.

void CPdsContent::record_content_undo()
{
    CPdsUndoRecorder* step = CPdsChangeTracking::recording_step();
    if (!step)
        return;
    if (_form) {
        // The form's stored stream while it still is what the objects
        // show, else the objects written as they stand.
        if (!_form->content())
            return;
        CPdsStream* stream = as_stream(_doc.objects().wrap(_dict, nullptr));
        if (!stream || !step->first_content_record(_dict))
            return;
        if (_incomplete || !has_unwritten_changes()) {
            step->add_entry(std::make_unique<CPdsContentUndoEntry>(*stream));
            return;
        }
        step->add_entry(std::make_unique<CPdsContentUndoEntry>(*stream, *this));
        content_undo_record_changed_forms(*step, _doc, *this, 0);
        return;
    }
    if (!step->first_content_record(_dict))
        return;
    if (!_incomplete && _page->has_unwritten_changes())
        content_undo_record_changed_forms(*step, _doc, *this, 0);
    step->add_entry(std::make_unique<CPdsContentUndoEntry>(*_page, this));
}

void CPdsPageObject::record_content_undo()
{
    if (_content)
        _content->record_content_undo();
}
