#include "document/pdf_page_tree.h"

#include "document/pdf_doc.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTree = "CPdfDoc::page_tree";
constexpr const char* kPageIndex = "CPdfDoc::get_page_num_from_object";
constexpr int kMaxParentLevels = 998;

// MuPDF's reading of a tree node: /Type /Pages, or without /Type a /Kids
// array and no /MediaBox. Anything else in /Kids counts as a page.
bool is_pages_node(fz_context* ctx, pdf_obj* obj) noexcept
{
    pdf_obj* type = pdf_dict_get(ctx, obj, PDF_NAME(Type));
    if (type)
        return pdf_name_eq(ctx, type, PDF_NAME(Pages));
    return pdf_dict_get(ctx, obj, PDF_NAME(Kids)) && !pdf_dict_get(ctx, obj, PDF_NAME(MediaBox));
}

pdf_obj* parent_of(fz_context* ctx, pdf_obj* node)
{
    return fz_guard(ctx, kTree, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* parent = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, node, PDF_NAME(Parent)));
        return pdf_is_dict(ctx, parent) ? parent : nullptr;
    });
}

constexpr const char* kSettle = "CPdfDoc::load";

// An indirect object the file defines at an offset but that reads as null:
// its text did not parse.
bool is_unparsed_object(fz_context* ctx, pdf_document* doc, pdf_obj* ref) noexcept
{
    if (!pdf_is_indirect(ctx, ref))
        return false;
    const int num = pdf_to_num(ctx, ref);
    if (num <= 0 || num >= pdf_xref_len(ctx, doc))
        return false;
    const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, doc, num);
    return entry->type == 'n' && entry->ofs > 0 && pdf_is_null(ctx, pdf_resolve_indirect_chain(ctx, ref));
}

// The byte classes the object scan needs, one table lookup per byte.
enum : unsigned char { kByteOther = 0, kByteSpace = 1, kByteDelimiter = 2 };

constexpr std::array<unsigned char, 256> make_byte_classes() noexcept
{
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {'\0', '\t', '\n', '\f', '\r', ' '})
        classes[c] = kByteSpace;
    for (const unsigned char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'})
        classes[c] = kByteDelimiter;
    return classes;
}

constexpr std::array<unsigned char, 256> kByteClasses = make_byte_classes();

inline bool is_page_tree_space(unsigned char c) noexcept
{
    return kByteClasses[c] == kByteSpace;
}

// A cursor over the bytes of an object's text, read once from the front.
struct TextCursor {
    const unsigned char* at;
    const unsigned char* end;

    // Skips white space; whether there was any.
    bool spaces() noexcept
    {
        const unsigned char* from = at;
        while (at < end && is_page_tree_space(*at))
            ++at;
        return at != from;
    }
    // An unsigned number of up to nine digits equal to expected.
    bool number(int expected) noexcept
    {
        const unsigned char* from = at;
        std::int64_t value = 0;
        while (at < end && at - from < 10 && *at >= '0' && *at <= '9')
            value = value * 10 + (*at++ - '0');
        return at != from && at - from < 10 && value == expected;
    }
    template <std::size_t N>
    bool word(const char (&text)[N]) noexcept
    {
        constexpr std::ptrdiff_t length = N - 1;
        if (end - at < length)
            return false;
        for (std::ptrdiff_t i = 0; i < length; ++i)
            if (at[i] != static_cast<unsigned char>(text[i]))
                return false;
        at += length;
        return true;
    }
};

// Whether the text "num gen obj << /Type /Page" starts the bytes: MuPDF
// then reads the object as a page, or fails to parse it, which counts as
// a page as well.
bool text_starts_page(const unsigned char* text, std::size_t size, int num, int gen) noexcept
{
    TextCursor c{text, text + size};
    c.spaces();
    if (!c.number(num) || !c.spaces() || !c.number(gen) || !c.spaces() || !c.word("obj"))
        return false;
    c.spaces();
    if (!c.word("<<"))
        return false;
    c.spaces();
    if (!c.word("/Type"))
        return false;
    c.spaces();
    if (!c.word("/Page") || c.at >= c.end)
        return false;
    return kByteClasses[*c.at] != kByteOther;
}

// Whether the file's text of the object ref names, not yet loaded, starts
// as a page dictionary. Saves parsing every page dictionary of a large
// file at open; any other text is parsed as before.
bool starts_as_page(fz_context* ctx, pdf_document* doc, pdf_obj* ref, int xref_len)
{
    if (!pdf_is_indirect(ctx, ref))
        return false;
    const int num = pdf_to_num(ctx, ref);
    if (num <= 0 || num >= xref_len)
        return false;
    const int gen = pdf_to_gen(ctx, ref);
    const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, doc, num);
    if (entry->type != 'n' || entry->obj || entry->stm_buf || entry->ofs <= 0 || entry->gen != gen)
        return false;
    // The object's first bytes, read in place where the stream holds them;
    // a text that does not match leaves the object to MuPDF's own reading.
    constexpr std::size_t kHead = 96;
    fz_stream* file = doc->file;
    // Kids mostly follow each other in the file: a step forward inside the
    // bytes already read needs no seek.
    const std::int64_t here = file->pos - (file->wp - file->rp);
    if (entry->ofs >= here && entry->ofs < file->pos)
        file->rp += entry->ofs - here;
    else
        fz_seek(ctx, file, entry->ofs, SEEK_SET);
    const std::size_t size = fz_available(ctx, file, kHead);
    if (size >= kHead)
        return text_starts_page(file->rp, size, num, gen);
    // The text runs past the bytes read so far: copied across the refill.
    unsigned char head[kHead];
    const std::size_t read = fz_read(ctx, file, head, kHead);
    return text_starts_page(head, read, num, gen);
}

// Which entries of kids starts_as_page finds; a failed read leaves the
// rest to MuPDF's own reading.
void mark_page_texts(fz_context* ctx, pdf_document* doc, pdf_obj* kids, std::vector<bool>& pages) noexcept
{
    if (!doc->file)
        return;
    fz_try(ctx)
    {
        const int xref_len = pdf_xref_len(ctx, doc);
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i] = starts_as_page(ctx, doc, pdf_array_get(ctx, kids, static_cast<int>(i)), xref_len);
    }
    fz_catch(ctx)
    {
    }
}

// What settling a tree changes: entries dropped from /Kids arrays (in
// descending index order per array) and the /Count values set.
struct SettlePlan {
    std::vector<std::pair<pdf_obj*, int>> drops;
    std::vector<std::pair<pdf_obj*, std::int64_t>> counts;
    bool looped = false; // a node inside itself or a tree too deep: left alone
};

// The pages below node.
std::int64_t plan_node(fz_context* ctx, pdf_document* doc, pdf_obj* node, CPsWalkGuard& guard, int depth,
                       SettlePlan& plan)
{
    pdf_obj* kids = fz_guard(ctx, kSettle, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* k = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, node, PDF_NAME(Kids)));
        return pdf_is_array(ctx, k) ? k : nullptr;
    });
    // Two nodes sharing one /Kids array are left alone as well.
    if (kids && !guard.first_visit(kids))
        plan.looped = true;
    std::int64_t pages = 0;
    const int count =
        kids && !plan.looped ? fz_guard(ctx, kSettle, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(ctx, kids); }) : 0;
    // Read in file order: the pages of one node mostly follow each other.
    std::vector<bool> page_text(static_cast<std::size_t>(count));
    mark_page_texts(ctx, doc, kids, page_text);
    for (int i = count - 1; i >= 0 && !plan.looped; --i) {
        enum { kDrop, kPage, kNode } kind = kDrop;
        if (page_text[static_cast<std::size_t>(i)]) {
            ++pages;
            continue;
        }
        pdf_obj* kid = fz_guard(ctx, kSettle, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* ref = pdf_array_get(ctx, kids, i);
            pdf_obj* k = pdf_resolve_indirect_chain(ctx, ref);
            if (pdf_is_dict(ctx, k))
                kind = is_pages_node(ctx, k) ? kNode : kPage;
            else if (is_unparsed_object(ctx, doc, ref))
                kind = kPage;
            return k;
        });
        if (kind == kNode && (depth >= kMaxParentLevels || !guard.first_visit(kid)))
            plan.looped = true;
        else if (kind == kNode)
            pages += plan_node(ctx, doc, kid, guard, depth + 1, plan);
        else if (kind == kPage)
            ++pages;
        else
            plan.drops.emplace_back(kids, i);
    }
    const bool right = fz_guard(ctx, kSettle, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* stored = pdf_dict_get(ctx, node, PDF_NAME(Count));
        return pdf_is_int(ctx, stored) && pdf_to_int64(ctx, stored) == pages;
    });
    if (!right)
        plan.counts.emplace_back(node, pages);
    return pages;
}

} // namespace

void CPdfPageTree::settle_counts(fz_context* ctx, pdf_document* doc)
{
    pdf_obj* root = fz_guard(ctx, kSettle, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* pages = pdf_resolve_indirect_chain(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages"));
        return pdf_is_dict(ctx, pages) ? pages : nullptr;
    });
    if (!root)
        return;
    CPsWalkGuard guard;
    guard.first_visit(root);
    SettlePlan plan;
    // Deep recursion is bounded by the level limit; a tree that loops or
    // goes deeper is MuPDF's to read as it does.
    plan_node(ctx, doc, root, guard, 0, plan);
    if (plan.looped)
        return;
    fz_guard(ctx, kSettle, kPdfErrorUnknown, [&]() noexcept {
        for (const auto& [kids, index] : plan.drops)
            pdf_array_delete(ctx, kids, index);
        for (const auto& [node, pages] : plan.counts)
            pdf_dict_put_int(ctx, node, PDF_NAME(Count), pages);
    });
}

CPdfPageTree::CPdfPageTree(CPdfDoc& doc)
    : _doc(doc)
    , _ctx(doc.ctx())
{
}

pdf_obj* CPdfPageTree::inherited(fz_context* ctx, pdf_obj* page, const char* key)
{
    return fz_guard(ctx, kTree, kPdfErrorInvalidPageObject, [&]() noexcept -> pdf_obj* {
        pdf_obj* node = page;
        for (int level = 0; node && level <= kMaxParentLevels; ++level) {
            if (pdf_obj* value = pdf_dict_gets(ctx, node, key))
                return value;
            node = pdf_dict_get(ctx, node, PDF_NAME(Parent));
            if (!pdf_name_eq(ctx, pdf_dict_get(ctx, node, PDF_NAME(Type)), PDF_NAME(Pages)))
                return nullptr;
        }
        return nullptr;
    });
}

pdf_obj* CPdfPageTree::root_node()
{
    return fz_guard(_ctx, kTree, kPdfErrorInvalidDocument, [&]() noexcept -> pdf_obj* {
        pdf_obj* pages = pdf_resolve_indirect_chain(_ctx, pdf_dict_getp(_ctx, pdf_trailer(_ctx, _doc.doc()), "Root/Pages"));
        return pdf_is_dict(_ctx, pages) ? pages : nullptr;
    });
}

CPdsDictionary& CPdfPageTree::wrap(pdf_obj* dict, const char* function, int code)
{
    CPdsDictionary* wrapped = as_dictionary(_doc.objects().wrap(dict, nullptr));
    if (!wrapped || wrapped->stream())
        KV_PDF_RAISE(function, code);
    return *wrapped;
}

bool CPdfPageTree::locate(int index, Location& at)
{
    CPsWalkGuard guard;
    std::int64_t skip = index;
    for (pdf_obj* node = root_node(); node;) {
        if (!guard.first_visit(node))
            return false; // a node inside itself
        const int count = fz_guard(_ctx, kTree, kPdfErrorUnknown, [&]() noexcept {
            return pdf_array_len(_ctx, pdf_dict_get(_ctx, node, PDF_NAME(Kids)));
        });
        pdf_obj* next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            bool pages = false;
            int kid_count = 0;
            pdf_obj* kid = fz_guard(_ctx, kTree, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
                pdf_obj* k = pdf_array_get(_ctx, pdf_dict_get(_ctx, node, PDF_NAME(Kids)), i);
                k = pdf_resolve_indirect_chain(_ctx, k);
                pages = is_pages_node(_ctx, k);
                kid_count = pages ? pdf_dict_get_int(_ctx, k, PDF_NAME(Count)) : 0;
                return k;
            });
            if (pages) {
                if (skip < kid_count)
                    next = kid;
                else
                    skip -= kid_count;
            } else if (skip == 0) {
                at.node = node;
                at.kid = i;
                return true;
            } else {
                --skip;
            }
        }
        node = next;
    }
    return false;
}

void CPdfPageTree::add_to_counts(pdf_obj* node, int delta)
{
    CPsWalkGuard guard;
    for (pdf_obj* n = node; n && guard.first_visit(n); n = parent_of(_ctx, n)) {
        CPdsDictionary& dict = wrap(n, kTree, kPdfErrorInvalidPageObject);
        const std::int64_t count = pds_value_integer(_ctx, dict.raw_element("Count"));
        PdfObjPtr value(fz_guard(_ctx, kTree, kPdfErrorUnknown, [&]() noexcept { return pdf_new_int(_ctx, count + delta); }));
        dict.set_element("Count", value.get());
    }
}

void CPdfPageTree::insert_page(int index, CPdsDictionary& page)
{
    constexpr const char* kInsert = "CPdfDoc::insert_page";
    const int count = _doc.page_count();
    if (index < 0 || index > count)
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    Location at;
    if (count == 0) {
        at.node = root_node();
    } else if (index == count) {
        if (!locate(count - 1, at))
            KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
        ++at.kid;
    } else if (!locate(index, at)) {
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    }
    if (!at.node)
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    CPdsDictionary& node = wrap(at.node, kInsert, kPdfErrorInsertPage);
    // /Parent can only point at a node that has an object number.
    if (node.id() == 0 || page.id() == 0)
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    CPdsArray* kids = as_array(node.element("Kids"));
    if (!kids) {
        if (count != 0)
            KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
        CPdsObject* made = _doc.objects().adopt(pds_new_array(_ctx, _doc.doc()), &node);
        node.set_element("Kids", made->obj());
        kids = as_array(node.element("Kids"));
        if (!kids)
            KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    }
    PdfObjPtr kid = pds_new_reference(_ctx, _doc.doc(), page.id(), page.gen());
    kids->insert_element(at.kid, kid.get());
    PdfObjPtr parent = pds_new_reference(_ctx, _doc.doc(), node.id(), node.gen());
    page.set_element("Parent", parent.get());
    add_to_counts(at.node, 1);
}

void CPdfPageTree::delete_page(int index)
{
    constexpr const char* kDelete = "CPdfDoc::delete_page";
    if (index < 0 || index >= _doc.page_count())
        return;
    Location at;
    if (!locate(index, at))
        KV_PDF_RAISE(kDelete, kPdfErrorInvalidPageObject);
    CPdsDictionary& node = wrap(at.node, kDelete, kPdfErrorInvalidPageObject);
    CPdsArray* kids = as_array(node.element("Kids"));
    if (!kids)
        KV_PDF_RAISE(kDelete, kPdfErrorInvalidPageObject);
    kids->remove_element(at.kid);
    add_to_counts(at.node, -1);
}

int CPdfPageTree::page_index(pdf_obj* obj)
{
    pdf_obj* page = pds_resolve(_ctx, obj);
    const bool is_page = fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept {
        return pdf_is_dict(_ctx, page) && pdf_name_eq(_ctx, pdf_dict_get(_ctx, page, PDF_NAME(Type)), PDF_NAME(Page));
    });
    if (!is_page)
        KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
    CPsWalkGuard guard;
    std::int64_t index = 0;
    for (pdf_obj* node = page;;) {
        pdf_obj* parent = parent_of(_ctx, node);
        const bool is_node = parent && fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept {
            return pdf_name_eq(_ctx, pdf_dict_get(_ctx, parent, PDF_NAME(Type)), PDF_NAME(Pages)) != 0;
        });
        if (!is_node)
            break;
        if (!guard.first_visit(parent))
            KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject); // a /Parent chain that loops
        const int count = fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept {
            pdf_obj* kids = pdf_resolve_indirect_chain(_ctx, pdf_dict_get(_ctx, parent, PDF_NAME(Kids)));
            return pdf_is_array(_ctx, kids) ? pdf_array_len(_ctx, kids) : -1;
        });
        if (count < 0)
            KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
        constexpr std::int64_t kThisNode = std::numeric_limits<std::int64_t>::min();
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const std::int64_t before = fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept -> std::int64_t {
                pdf_obj* kid = pdf_resolve_indirect_chain(
                    _ctx, pdf_array_get(_ctx, pdf_resolve_indirect_chain(_ctx, pdf_dict_get(_ctx, parent, PDF_NAME(Kids))), i));
                if (kid == node)
                    return kThisNode;
                if (pdf_name_eq(_ctx, pdf_dict_get(_ctx, kid, PDF_NAME(Type)), PDF_NAME(Page)))
                    return 1;
                return pdf_dict_get_int(_ctx, kid, PDF_NAME(Count));
            });
            if (before == kThisNode)
                found = true;
            else
                index += before;
        }
        if (!found)
            KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
        node = parent;
    }
    if (index < 0 || index > std::numeric_limits<int>::max())
        KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
    return static_cast<int>(index);
}
