/*
 * Reads an HTML alternate out of its dictionary: the names, the embedded content file and the
 * resource files. The handle methods check their pointers and pass on to save_content,
 * get_file_name and save_resource, and CPdfFileSpec does the writing. A resource is found by its
 * name in the tree under /AltParams /Resources, which name_tree_lookup walks depth first.
 */
#include "convert/pdf_html_alternate.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_filespec.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

namespace {

// The value of key in the name tree below node (names compared as text,
// /Kids walked), resolved; null when absent.
pdf_obj* name_tree_lookup(fz_context* ctx, pdf_obj* node, const std::string& key, CPsWalkGuard& guard)
{
    // A node met before is passed by, so a /Kids entry that leads back to an ancestor ends here
    // instead of recursing for ever.
    if (!guard.first_visit(node))
        return nullptr;
    const auto level = guard.descend();
    pdf_obj* kids = nullptr;
    int kid_count = 0;
    pdf_obj* found = fz_guard(ctx, "CPdfHtmlAlternate::save_resource", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* names = pdf_dict_get(ctx, node, PDF_NAME(Names));
        // Names and values alternate, so 5 entries make 2 pairs and the odd last one is ignored.
        const int pairs = pdf_is_array(ctx, names) ? pdf_array_len(ctx, names) / 2 : 0;
        for (int i = 0; i < pairs; ++i) {
            pdf_obj* name = pdf_array_get(ctx, names, 2 * i);
            // Lengths are compared first, so compare reads exactly the bytes the string has; zero
            // bytes inside a name count too.
            if (pdf_is_string(ctx, name) && pdf_to_str_len(ctx, name) == key.size() &&
                key.compare(0, key.size(), pdf_to_str_buf(ctx, name), key.size()) == 0) {
                pdf_obj* value = pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, names, 2 * i + 1));
                // A match whose value is no dictionary ends the search of this node: kids is still
                // null, so the loop below does not run.
                return pdf_is_dict(ctx, value) ? value : nullptr;
            }
        }
        kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
        kid_count = pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : 0;
        return nullptr;
    });
    // The recursion runs outside the noexcept lambda, on the kids and count it left behind, and
    // stops at the first hit.
    for (int i = 0; !found && i < kid_count; ++i) {
        pdf_obj* kid = fz_guard(ctx, "CPdfHtmlAlternate::save_resource", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* resolved = pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, kids, i));
            return pdf_is_dict(ctx, resolved) ? resolved : nullptr;
        });
        if (kid)
            found = name_tree_lookup(ctx, kid, key, guard);
    }
    return found;
}

} // namespace

CPdfAlternate* alternate_from_handle(PdfAlternate* handle) noexcept
{
    // The two classes are separate bases of the alternate, so the cast has to go across at run
    // time; a null handle gives null.
    return dynamic_cast<CPdfAlternate*>(handle);
}

void CPdfHtmlAlternate::save_content(const std::u16string& folder)
{
    if (pdf_obj* file = embedded_file())
        CPdfFileSpec(doc(), file).save(folder);
}

std::u16string CPdfHtmlAlternate::get_file_name()
{
    pdf_obj* file = embedded_file();
    return file ? CPdfFileSpec(doc(), file).get_file_name() : std::u16string();
}

void CPdfHtmlAlternate::save_resource(const std::u16string& name, const std::u16string& folder)
{
    constexpr const char* kFunction = "CPdfHtmlAlternate::save_resource";
    // An alternate made from the structure tree alone has no dictionary, and so no resources.
    if (!dict())
        KV_PDF_RAISE(kFunction, kPdfErrorResourceNotFound);
    fz_context* ctx = doc().ctx();
    const std::string key = utf16_to_pdf_text_string(name);
    pdf_obj* resources = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* params = pdf_dict_gets(ctx, dict(), "AltParams");
        pdf_obj* tree = pdf_is_dict(ctx, params) ? pdf_dict_gets(ctx, params, "Resources") : nullptr;
        return pdf_is_dict(ctx, tree) ? pdf_resolve_indirect_chain(ctx, tree) : nullptr;
    });
    CPsWalkGuard guard;
    pdf_obj* filespec = resources ? name_tree_lookup(ctx, resources, key, guard) : nullptr;
    // A missing /AltParams, a missing tree and an unknown name all end in this one error.
    if (!filespec)
        KV_PDF_RAISE(kFunction, kPdfErrorResourceNotFound);
    CPdfFileSpec(doc(), filespec).save(folder);
}

int CPdfHtmlAlternate::GetName(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(entry_text("Name"), buffer, len);
}

int CPdfHtmlAlternate::GetDescription(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(entry_text("Description"), buffer, len);
}

int CPdfHtmlAlternate::GetFileName(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(get_file_name(), buffer, len);
}

bool CPdfHtmlAlternate::SaveContent(const char16_t* path)
{
    if (!path)
        KV_PDF_RAISE("CPdfHtmlAlternate::SaveContent", kPdfErrorMalformedInput);
    save_content(utf8_to_utf16(to_utf8_bytestring(path)));
    return true;
}

bool CPdfHtmlAlternate::SaveResource(const char16_t* resource_name, const char16_t* path)
{
    if (!resource_name || !path)
        KV_PDF_RAISE("CPdfHtmlAlternate::SaveResource", kPdfErrorMalformedInput);
    save_resource(std::u16string(wide_view(resource_name)), std::u16string(wide_view(path)));
    return true;
}
