// CPdsStructElement: the wrapper of one structure element dictionary (/S
// type, /P parent, /K kids, /Pg page, /A attributes and the text entries),
// made and owned by the structure tree's cache. The root dictionary is
// handled by the same operations when the tree acts on its kids.
//
// Kids are the /K entry read as a list: absent = none, an array = its
// entries, any single object = one kid. Every walk over kids, parents and
// subtrees goes through a CPsWalkGuard: a kid that leads back is skipped.
#ifndef KESTROVA_PDFSDK_PDS_STRUCT_ELEMENT_H
#define KESTROVA_PDFSDK_PDS_STRUCT_ELEMENT_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <mupdf/pdf.h>

#include <string>

class CPdfDoc;
class CPdfSDKProgressControl;
class CPdsDictionary;
class CPdsStructTree;
class CPsWalkGuard;

class CPdsStructElement final : public CPdsStructElementBase {
public:
    CPdsStructElement(CPdsStructTree& tree, pdf_obj* dict);

    pdf_obj* obj() const noexcept { return _dict.get(); }
    CPdsStructTree& tree() const noexcept { return _tree; }
    CPdfDoc& doc() const noexcept;
    CPdsDictionary& dict() const;

    // --- kids (read) ---
    int kid_count() const;
    // The kid as stored (raises 9 outside the kids) and resolved.
    pdf_obj* get_kid_object(int index, const char* function) const;
    PdfStructElementType kid_kind(int index, const char* function) const;
    int kid_mcid(int index, const char* function) const;
    // Null for an integer; /Stm for kind 3; /Obj for kind 4; the kid
    // dictionary otherwise.
    pdf_obj* get_kid_target(int index, const char* function) const;
    // The page dictionary of a kid (Pg of an MCR or OBJR, else the
    // element's own or nearest ancestor's), or null.
    pdf_obj* kid_page(int index, const char* function) const;
    // The element's /Pg; with walk_up the first /Pg up the /P chain.
    pdf_obj* page_dict(bool walk_up) const;
    int get_page_number_up(bool walk_up) const;
    int get_first_page_number() const;
    // /S, or its role-map entry when mapped and there is one.
    std::string get_mapped_type(bool mapped) const;
    // UTF-8 text of the element's content, kids in order.
    std::string get_content();

    // --- kids (write) ---
    // Inserts kid (a dictionary, its /P set to parent) or the integer mcid
    // at index (-1 appends).
    static void add_struct_child(CPdfDoc& doc, CPdsDictionary& parent, CPdsDictionary* kid, int mcid, int index);
    // Moves an existing element under this one (with retain on).
    void attach_struct_child(CPdsStructElement& child, int index);
    // A new element of type under parent (attached with retain on).
    static CPdsStructElement& new_struct_element(CPdsStructTree& tree, CPdsStructElement* parent,
                                                 const std::string& type, int index);
    void remove_child(int index, bool upkeep, CPdfSDKProgressControl& progress);
    void move_child(int index, CPdsStructElement* dest, int dest_index);
    // Removes the page-content kids with mcid on page, last first.
    void remove_mcid_kid(int mcid, pdf_obj* page);
    void add_page_object(PdsPageObject* object, int index);
    CPdsStructElement& add_annot(PdfAnnot* annot, int index);

    int GetType(bool mapped, char16_t* buffer, int len) override;
    bool SetType(const char16_t* type) override;
    int GetActualText(char16_t* buffer, int len) override;
    bool SetActualText(const char16_t* alt) override;
    int GetAlt(char16_t* buffer, int len) override;
    bool SetAlt(const char16_t* alt) override;
    int GetTitle(char16_t* buffer, int len) override;
    bool SetTitle(const char16_t* title) override;
    int GetAbbreviation(char16_t* buffer, int len) override;
    int GetPageNumber() override;
    PdsObject* GetAttrObject(int index) override;
    bool AddAttrObj(PdsObject* object) override;
    bool RemoveAttrObj() override;
    PdsDictionary* GetObject() override;
    PdsObject* GetChildObject(int index) override;
    PdfStructElementType GetChildType(int index) override;
    int GetChildPageNumber(int index) override;
    int GetChildMcid(int index) override;
    int GetNumAttrObjects() override;
    int GetNumChildren() override;
    PdsDictionary* GetParentObject() override;
    int GetId(char16_t* buffer, int len) override;
    bool SetId(const char16_t* id) override;
    int GetLang(char16_t* buffer, int len) override;
    bool SetLang(const char16_t* lang) override;
    bool RemoveChild(int index) override;
    bool MoveChild(int index, PdsStructElement* dest_element, int dest_index) override;
    bool AddChild(PdsStructElement* element, int index) override;
    PdsStructElement* AddNewChild(const char16_t* type, int index) override;
    bool AddPageObject(PdsPageObject* object, int index) override;
    PdsStructElement* AddAnnot(PdfAnnot* annot, int index) override;
    PdsStructTree* GetStructTree() override;

private:
    int get_text(const char* key, char16_t* buffer, int len) const;
    bool set_text(const char* key, const char16_t* text, const char* function);
    void emit(PdfEventType type, int index);
    void collect_content(std::string& out, CPsWalkGuard& guard);
    int first_page_number(CPsWalkGuard& guard) const;
    void remove_child_guarded(int index, bool upkeep, CPdfSDKProgressControl& progress, CPsWalkGuard& guard);
    // Takes kid index out of /K (and /Pg with a single /K).
    void take_out_kid(int index);

    CPdsStructTree& _tree;
    PdfObjPtr _dict;
};

// The structure element behind a handle, or null.
CPdsStructElement* struct_element_from_handle(PdsStructElement* handle) noexcept;

#endif // KESTROVA_PDFSDK_PDS_STRUCT_ELEMENT_H
