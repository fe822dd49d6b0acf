// CPdfDoc's lookups in the catalog that need no object of their own: the
// document JavaScript of the "JavaScript" name tree and the number of
// alternate presentations.
#include "document/pdf_doc.h"

#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <string>
#include <vector>

namespace {

// Answers questions about a document's scripts by flattening the JavaScript name tree into a
// vector of borrowed name and value pointers and picking one entry by position. The count, the
// script and the name all come from the same walk, so an index below the count fits both getters.
// The walk is repeated on each call and nothing is cached, so an index may mean another entry once
// the tree has been edited. The count of alternates is read straight from the catalog.
constexpr const char* kJavaScript = "CPdfDoc::get_document_javascript";

// One entry of a name tree, both borrowed from the document's objects.
struct NameEntry {
    pdf_obj* name;
    pdf_obj* value;
};

// The entries under node in name-tree order: a node's /Names pairs, then
// its /Kids one after another.
void collect_names(fz_context* ctx, pdf_obj* node, CPsWalkGuard& guard, std::vector<NameEntry>& entries)
{
    if (!guard.first_visit(node))
        return;
    const auto level = guard.descend();
    pdf_obj* names = nullptr;
    pdf_obj* kids = nullptr;
    int pairs = 0;
    int kid_count = 0;
    // Just plain pointers and ints are touched in here: MuPDF reports errors by longjmp, which
    // skips destructors, so the vector is filled outside the guarded calls.
    fz_guard(ctx, kJavaScript, kPdfErrorUnknown, [&]() noexcept {
        names = pdf_dict_get(ctx, node, PDF_NAME(Names));
        kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
        // Halving drops a last name that has no value: 5 elements give 2 pairs, read from
        // positions 0 to 3.
        pairs = pdf_is_array(ctx, names) ? pdf_array_len(ctx, names) / 2 : 0;
        kid_count = pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : 0;
    });
    for (int i = 0; i < pairs; ++i) {
        NameEntry entry{};
        fz_guard(ctx, kJavaScript, kPdfErrorUnknown, [&]() noexcept {
            entry.name = pdf_array_get(ctx, names, 2 * i);
            entry.value = pdf_array_get(ctx, names, 2 * i + 1);
        });
        // The value is not tested, so an entry with an unusable script still takes up an index and
        // later reads as empty text.
        if (entry.name)
            entries.push_back(entry);
    }
    for (int i = 0; i < kid_count; ++i) {
        // Resolved first so that the guard sees the dictionary itself, whichever reference leads
        // to it.
        pdf_obj* kid = fz_guard(ctx, kJavaScript, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* resolved = pdf_resolve_indirect(ctx, pdf_array_get(ctx, kids, i));
            return pdf_is_dict(ctx, resolved) ? resolved : nullptr;
        });
        if (kid)
            collect_names(ctx, kid, guard, entries);
    }
}

std::vector<NameEntry> javascript_entries(fz_context* ctx, pdf_document* doc)
{
    std::vector<NameEntry> entries;
    pdf_obj* root = fz_guard(ctx, kJavaScript, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* tree = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Names/JavaScript");
        return pdf_is_dict(ctx, tree) ? pdf_resolve_indirect(ctx, tree) : nullptr;
    });
    if (root) {
        CPsWalkGuard guard;
        collect_names(ctx, root, guard, entries);
    }
    return entries;
}

// The bytes of a string, or the decoded data of a stream; empty otherwise.
std::string string_or_stream_bytes(fz_context* ctx, pdf_obj* value)
{
    const char* text = nullptr;
    std::size_t size = 0;
    fz_buffer* buffer = fz_guard(ctx, kJavaScript, kPdfErrorUnknown, [&]() noexcept -> fz_buffer* {
        if (pdf_is_string(ctx, value)) {
            text = pdf_to_str_buf(ctx, value);
            // The length is kept apart because text strings may hold zero bytes: the letter A in
            // UTF-16BE is FE FF 00 41, 4 bytes, of which a search for the terminator would keep 2.
            size = pdf_to_str_len(ctx, value);
            return nullptr;
        }
        return pdf_is_stream(ctx, value) ? pdf_load_stream(ctx, value) : nullptr;
    });
    if (!buffer)
        return std::string(text ? text : "", size);
    unsigned char* data = nullptr;
    size = fz_buffer_storage(ctx, buffer, &data);
    // Copied before the drop below, since data points into the buffer, whose reference from
    // pdf_load_stream is ours to release.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    fz_drop_buffer(ctx, buffer);
    return bytes;
}

} // namespace

int CPdfDoc::GetNumDocumentJavaScripts()
{
    return static_cast<int>(javascript_entries(_ctx, _doc).size());
}

int CPdfDoc::GetDocumentJavaScript(int index, char16_t* buffer, int len)
{
    const std::vector<NameEntry> entries = javascript_entries(_ctx, _doc);
    std::string script;
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) {
        pdf_obj* action = entries[static_cast<std::size_t>(index)].value;
        // An index out of range, a value that is no dictionary and a missing /JS all leave script
        // empty, so the caller gets empty text rather than an error.
        pdf_obj* js = fz_guard(_ctx, kJavaScript, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* dict = pdf_resolve_indirect(_ctx, action);
            return pdf_is_dict(_ctx, dict) ? pdf_dict_get(_ctx, dict, PDF_NAME(JS)) : nullptr;
        });
        if (js)
            script = string_or_stream_bytes(_ctx, js);
    }
    return copy_pdf_text_to_buffer(script, buffer, len);
}

int CPdfDoc::GetDocumentJavaScriptName(int index, char16_t* buffer, int len)
{
    const std::vector<NameEntry> entries = javascript_entries(_ctx, _doc);
    std::string name;
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
        name = string_or_stream_bytes(_ctx, entries[static_cast<std::size_t>(index)].name);
    return copy_pdf_text_to_buffer(name, buffer, len);
}

int CPdfDoc::GetNumAlternates()
{
    // The length of the /Kids array under /Alternates wins, even when it is 0; without that array,
    // a /StructTreeRoot dictionary counts as 1.
    return fz_guard(_ctx, "CPdfDoc::GetNumAlternates", kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* catalog = pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Root));
        pdf_obj* kids = pdf_dict_get(_ctx, pdf_dict_gets(_ctx, catalog, "Alternates"), PDF_NAME(Kids));
        if (pdf_is_array(_ctx, kids))
            return pdf_array_len(_ctx, kids);
        return pdf_is_dict(_ctx, pdf_dict_gets(_ctx, catalog, "StructTreeRoot")) ? 1 : 0;
    });
}

bool CPdfDoc::RemoveNameTree(const char16_t* name)
{
    if (!name)
        KV_PDF_RAISE("CPdfDoc::RemoveNameTree", kPdfErrorMalformedInput);
    KV_PDF_RAISE("CPdfDoc::remove_name_tree", kPdfErrorNotImplemented);
}
