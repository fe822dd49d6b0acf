/*
 * Looks up values by name in one of the catalog's name trees and hands them out as wrapped
 * objects. The instance method first confirms that the catalog still points at the root it keeps,
 * then passes the key as PDF text bytes to the static lookup, which can also be used without an
 * instance.
 */
#include "document/pdf_name_tree.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

CPdfNameTree::CPdfNameTree(CPdfDoc& doc, pdf_obj* root, std::string name)
    : _doc(doc)
    , _root(pdf_keep(root))
    , _name(std::move(name))
{
}

PdsObject* CPdfNameTree::GetObject()
{
    CPdsObject* root = _doc.objects().wrap(_root.get(), nullptr);
    return root ? root->handle() : nullptr;
}

pdf_obj* CPdfNameTree::lookup(fz_context* ctx, pdf_document* doc, const char* which, const std::string& key)
{
    return fz_guard(ctx, "CPdfNameTree::lookup", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* found = nullptr;
        pdf_obj* tree = nullptr;
        pdf_obj* needle = nullptr;
        // Assigned inside fz_try and read after a possible longjmp; without fz_var their values
        // could be lost and the drops below would miss them.
        fz_var(found);
        fz_var(tree);
        fz_var(needle);
        fz_try(ctx)
        {
            tree = pdf_new_name(ctx, which);
            needle = pdf_new_string(ctx, key.data(), key.size());
            // The result is borrowed from the document, unlike the two temporaries, so it is not
            // dropped.
            found = pdf_lookup_name(ctx, doc, tree, needle);
        }
        fz_always(ctx)
        {
            pdf_drop_obj(ctx, needle);
            pdf_drop_obj(ctx, tree);
        }
        fz_catch(ctx)
            fz_rethrow(ctx);
        return pdf_resolve_indirect_chain(ctx, found);
    });
}

PdsObject* CPdfNameTree::Lookup(const char16_t* name)
{
    if (!name)
        KV_PDF_RAISE("CPdfNameTree::Lookup", kPdfErrorMalformedInput);
    fz_context* ctx = _doc.ctx();
    // The catalog may name another tree by now: then this one has nothing.
    const bool current = fz_guard(ctx, "CPdfNameTree::Lookup", kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* names = pdf_dict_getp(ctx, pdf_trailer(ctx, _doc.doc()), "Root/Names");
        // Compares object identity, not content: an equal tree under another root dictionary does
        // not count as this one.
        return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, names, _name.c_str())) == _root.get();
    });
    // A replaced tree and an unknown name both end in null, without an exception.
    pdf_obj* value = current ? lookup(ctx, _doc.doc(), _name.c_str(), utf16_to_pdf_text_string(wide_view(name))) : nullptr;
    CPdsObject* object = value ? _doc.objects().wrap(value, nullptr) : nullptr;
    return object ? object->handle() : nullptr;
}
