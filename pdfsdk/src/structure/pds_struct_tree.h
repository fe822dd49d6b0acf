// CPdsStructTree: the logical structure of one document (the catalog's
// /StructTreeRoot), made and destroyed with the document, so its handle
// stays valid whether or not the file has a structure tree. The root is
// looked up afresh on every call; the tree keeps only the wrappers of
// element dictionaries (one per dictionary, never evicted while the
// document lives), the role and class maps, and the MCID index.
//
// The MCID index answers "which element owns MCID m on page p" without a
// search of the whole tree per call: it is built by one walk on first use
// and kept in step by the tree's own edits (tagging, kid removal); edits
// that move whole subtrees drop it, and the next look-up builds it again.
//
// Parent tree as the engine writes it: a flat /Nums array of key, value
// pairs; a page's or form's value is an array whose entry i refers to the
// element owning MCID i there, an annotation's value refers to its element.
#ifndef KESTROVA_PDFSDK_PDS_STRUCT_TREE_H
#define KESTROVA_PDFSDK_PDS_STRUCT_TREE_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"
#include "structure/pds_class_map.h"
#include "structure/pds_role_map.h"

#include <mupdf/pdf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CPdfDoc;
class CPdsArray;
class CPdsDictionary;
class CPdsPageObject;
class CPdsStructElement;

class CPdsStructTree final : public CPdsStructTreeBase {
public:
    explicit CPdsStructTree(CPdfDoc& doc);
    ~CPdsStructTree();
    CPdsStructTree(const CPdsStructTree&) = delete;
    CPdsStructTree& operator=(const CPdsStructTree&) = delete;

    CPdfDoc& doc() const noexcept { return _doc; }
    fz_context* ctx() const noexcept;
    // "user.retain_pdfua" of the root's settings.
    static bool retain_pdfua();

    // The /StructTreeRoot dictionary, or null.
    pdf_obj* root();
    // The root's wrapper; raises 510 from function without a root.
    CPdsDictionary& root_dict(const char* function);

    // Wrapper of an element dictionary; raises 3 for null or another kind.
    CPdsStructElement& get_struct_element_from_object(pdf_obj* dict);
    // Makes root and parent tree when missing (events 42 and 43).
    void create();
    // Drops the root's entries and /StructTreeRoot (events 44 and 45).
    void remove();

    pdf_obj* get_role_map(const char* function);
    pdf_obj* get_class_map(const char* function);
    // The /ParentTree dictionary, or null; raises 510 without a root.
    pdf_obj* get_parent_tree();
    CPdsDictionary& create_parent_tree();
    int get_parent_tree_next_key(const char* function);
    void set_parent_tree_next_key(int key, const char* function);
    // A new empty entry at the next key; its array.
    CPdsArray& create_parent_tree_array();
    // The value under key, resolved; null without parent tree or key.
    pdf_obj* lookup_parent_tree(int key);
    // Deletes key from a flat or nested number tree.
    void remove_parent_tree_key(int key);
    // An owner's entry goes when a kid leaves: index mcid of its array
    // (mcid >= 0, /StructParents) or its /StructParent key.
    void remove_parent_tree_entry(pdf_obj* owner, int mcid);
    // The element dictionary owning MCID m on a page dictionary, null when
    // none; raises 510 without a root.
    pdf_obj* find_struct_element_for_mcid(int mcid, pdf_obj* page);
    // The element holding an OBJR kid whose /Obj is obj, or null.
    pdf_obj* find_element_for_object(pdf_obj* obj);
    // An annotation leaves its page: its OBJR kid goes with upkeep.
    void remove_annot_from_struct_tree(pdf_obj* annot);
    // max(MCID in use) + 1 in the content holding object; raises 150 when
    // the object has no page.
    int get_next_mcid(CPdsPageObject& object);

    // Index upkeep for the edits of elements.
    void index_added(pdf_obj* page, int mcid, pdf_obj* element);
    void index_removed(pdf_obj* page, int mcid, pdf_obj* element);
    void invalidate_index() noexcept;

    // Kept across calls: a content's MCIDs in use, valid while it is the
    // same content unchanged.
    struct ContentMcids {
        std::uint64_t serial = 0;
        std::uint64_t revision = 0;
        int next = 0;
        // mcid -> the content's objects carrying it, in content order.
        std::unordered_map<int, std::vector<CPdsPageObject*>> objects;
    };
    ContentMcids& content_mcids(class CPdsContent& content);

    PdsDictionary* GetObject() override;
    PdsClassMap* GetClassMap() override;
    PdsClassMap* CreateClassMap() override;
    bool RemoveClassMap() override;
    PdsObject* GetChildObject(int index) override;
    int GetNumChildren() override;
    PdsRoleMap* GetRoleMap() override;
    PdsRoleMap* CreateRoleMap() override;
    bool RemoveRoleMap() override;
    PdsStructElement* GetStructElementFromObject(PdsObject* object) override;
    bool RemoveChild(int index) override;
    bool AddChild(PdsStructElement* element, int index) override;
    PdsStructElement* AddNewChild(const char16_t* type, int index) override;
    PdfDoc* GetDoc() override;
    bool UpdateParentTree() override;

private:
    void build_index();
    CPdsStructElement& root_element(const char* function);

    CPdfDoc& _doc;
    CPdsRoleMap _role_map;
    CPdsClassMap _class_map;
    std::map<pdf_obj*, std::unique_ptr<CPdsStructElement>> _elements;
    // page dictionary -> MCID -> element dictionary
    std::unordered_map<pdf_obj*, std::unordered_map<int, pdf_obj*>> _mcid_index;
    bool _index_built = false;
    std::unordered_map<const CPdsContent*, ContentMcids> _content_mcids;
};

#endif // KESTROVA_PDFSDK_PDS_STRUCT_TREE_H
