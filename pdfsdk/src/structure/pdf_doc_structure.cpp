// CPdfDoc's structure tree operations and the outline built from the
// tree's headings.
#include "document/pdf_doc.h"

#include "api/pdf_exception.h"
#include "document/pdf_bookmark.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_walk_guard.h"
#include "structure/pds_struct_element.h"
#include "structure/pds_struct_read.h"
#include "structure/pds_struct_tree.h"

namespace {

// The level of a heading type "H1" to "H5", 0 for any other type.
int heading_level(const std::string& type)
{
    // "H3" gives 3, while "H", "H6" and "H10" give 0 and are walked through like other
    // non-headings.
    if (type.size() == 2 && type[0] == 'H' && type[1] >= '1' && type[1] <= '5')
        return type[1] - '0';
    return 0;
}

} // namespace

// Made on first use and kept even when the document has no structure root, so callers test root()
// to learn whether there is a tree.
CPdsStructTree& CPdfDoc::struct_tree()
{
    if (!_struct_tree)
        _struct_tree = std::make_unique<CPdsStructTree>(*this);
    return *_struct_tree;
}

PdsStructTree* CPdfDoc::CreateStructTree()
{
    struct_tree().create();
    return &struct_tree();
}

PdsStructTree* CPdfDoc::GetStructTree()
{
    return struct_tree().root() ? &struct_tree() : nullptr;
}

// The tree object itself stays, so struct_tree() goes on returning the same one.
bool CPdfDoc::RemoveStructTree()
{
    struct_tree().remove();
    return true;
}

bool CPdfDoc::CreateBookmarks(PdfCancelProc, void*)
{
    // The outline is built whole: the caller's cancel procedure is never asked.
    CPdfSDKProgressControl progress(nullptr, nullptr, 0, 1, 1);
    CPdfBookmark& root = create_bookmark_root();
    // Entry 0 is the outline root, and a heading of depth d keeps at most d entries above it.
    std::vector<CPdfBookmark*> stack{&root};
    create_bookmarks(struct_tree(), nullptr, stack, progress);
    return true;
}

void CPdfDoc::create_bookmarks(CPdsStructTree& tree, CPdsStructElement* parent, std::vector<CPdfBookmark*>& stack,
                               CPdfSDKProgressControl& progress)
{
    constexpr const char* kFunction = "CPdfDoc::create_bookmarks";
    CPsWalkGuard guard;
    // Walks the kids in order. A heading becomes an item and is not entered, its kids giving the
    // title through get_content; other elements are passed through. The lambda gets itself as self
    // because it cannot name itself.
    auto visit = [&](auto&& self, CPdsStructElement* from) -> void {
        // The first call has no element, so the tree's root dictionary is treated as one to read
        // its K.
        CPdsStructElement& holder = from ? *from : tree.get_struct_element_from_object(tree.root_dict("CPdsStructTree::get_num_children").obj());
        // An element reached again, as in a cycle of kids, is not walked twice.
        if (!guard.first_visit(holder.obj()))
            return;
        const auto level = guard.descend();
        const int n = holder.kid_count();
        for (int i = 0; i < n; ++i) {
            if (from && holder.kid_kind(i, kFunction) != kPdsStructChildElement)
                continue;
            pdf_obj* kid = pds_struct::resolve(_ctx, holder.get_kid_object(i, kFunction));
            if (!pds_struct::is_dict(_ctx, kid))
                continue;
            progress.check_cancel(kFunction);
            CPdsStructElement& element = tree.get_struct_element_from_object(kid);
            const std::string type = element.get_mapped_type(true);
            const int depth = heading_level(type);
            if (depth == 0) {
                self(self, &element);
                continue;
            }
            // For H1, H2, H2 the stack holds root, H1, H2 when the last heading comes; cut to 2
            // entries it ends in H1, which makes the two H2 items siblings.
            if (stack.size() > static_cast<std::size_t>(depth))
                stack.resize(static_cast<std::size_t>(depth));
            // The element's own page wins; without one, the first page found through its kids is
            // used.
            pdf_obj* page = element.page_dict(false);
            int number = -1;
            if (page)
                number = element.get_page_number_up(false);
            else
                number = element.get_first_page_number();
            if (number < 0)
                continue;
            pdf_obj* page_dict = page ? page : lookup_page(number);
            CPdsObject* page_object = objects().wrap(page_dict, nullptr);
            // Id 0 marks a direct object, which the reference made below could not point to.
            if (!page_object || page_object->id() == 0)
                continue;
            // A heading without text still gets an item, named by its type.
            std::u16string title = utf8_to_utf16(element.get_content());
            if (title.empty())
                title = utf8_to_utf16(type);
            auto* item = static_cast<CPdfBookmark*>(stack.back()->AddNewChild(-1, title.c_str()));

            PdfObjPtr dest = pds_new_array(_ctx, _doc);
            PdfObjPtr page_ref = pds_new_reference(_ctx, _doc, page_object->id(), page_object->gen());
            fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
                pdf_array_push(_ctx, dest.get(), page_ref.get());
                pdf_array_push(_ctx, dest.get(), PDF_NAME(XYZ));
            });
            // The action is an object of its own, and the item holds a reference to it under A.
            CPdsDictionary* action = as_dictionary(objects().create_object(pds_new_dict(_ctx, _doc), true));
            action->set_element("Type", pds_new_name(_ctx, "Action").get());
            action->set_element("S", pds_new_name(_ctx, "GoTo").get());
            action->set_element("D", dest.get());
            PdfObjPtr action_ref = pds_new_reference(_ctx, _doc, action->id(), action->gen());
            if (CPdsDictionary* item_dict = wrap_dict(item->obj()))
                item_dict->set_element("A", action_ref.get());
            // The new item is now the parent for deeper headings that follow.
            stack.push_back(item);
        }
    };
    visit(visit, parent);
}

// Defined where CPdsStructTree is a complete type, because delete needs to see its destructor.
void CPsLayerDelete::operator()(CPdsStructTree* object) const noexcept
{
    delete object;
}
