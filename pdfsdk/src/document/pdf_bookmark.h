// CPdfBookmark: one outline dictionary of a document (the catalog's
// /Outlines root included). The document makes one per dictionary and
// keeps it for its life. Links and /Count are kept exactly as the edits
// below describe; every walk over the file's chains is bounded, so an
// outline that loops ends the walk.
#ifndef KESTROVA_PDFSDK_PDF_BOOKMARK_H
#define KESTROVA_PDFSDK_PDF_BOOKMARK_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <string_view>
#include <vector>

class CPdfDoc;
class CPdsDictionary;

class CPdfBookmark final : public CPdfBookmarkBase {
public:
    // dict (resolved) is kept; the parent link starts empty.
    CPdfBookmark(CPdfDoc& doc, pdf_obj* dict);

    CPdfDoc& doc() const noexcept { return _doc; }
    pdf_obj* obj() const noexcept { return _dict.get(); }
    void set_parent(CPdfBookmark* parent) noexcept { _parent = parent; }

    int GetTitle(char16_t* buffer, int len) override;
    void SetTitle(const char16_t* title) override;
    bool GetAppearance(PdfBookmarkAppearance* appearance) override;
    bool SetAppearance(const PdfBookmarkAppearance* appearance) override;
    PdfAction* GetAction() override;
    bool SetAction(PdfAction* action) override;
    int GetNumChildren() override;
    PdfBookmark* GetChild(int index) override;
    PdfBookmark* GetParent() override;
    PdfBookmark* GetNext() override;
    PdfBookmark* GetPrev() override;
    PdsDictionary* GetObject() override;
    bool AddChild(int index, PdfBookmark* bmk) override;
    PdfBookmark* AddNewChild(int index, const char16_t* title) override;
    bool IsValid() override;
    PdfBookmark* RemoveChild(int index) override;
    bool IsOpen() override;
    bool SetOpen(bool open) override;

    // Removes First, Last and Count between a will-change and a
    // did-change event named "Count" (the outline root's clearing).
    void clear_children();

private:
    CPdsDictionary& dictionary();
    // The children's dictionaries, First then each Next, as far as the
    // chain runs without coming back.
    std::vector<pdf_obj*> children();
    CPdfBookmark& child(int index, const char* function);
    // The item under key (Parent, Next, Prev, First, Last) or null.
    CPdfBookmark* linked(const char* key);
    void link(int index, CPdfBookmark& child);
    void unlink();
    // Rewrites Count from this item up to the outline root as the format
    // defines it: an open item counts the descendants it shows, a closed
    // one the negative of what it would show; the root is never negative.
    void recount_upwards();
    void recount_parents();
    void emit(PdfEventType type, std::string_view name = {}, int index = -1);
    void set_link(CPdfBookmark& item, const char* key);
    int count();

    CPdfDoc& _doc;
    PdfObjPtr _dict;
    CPdfBookmark* _parent = nullptr;
};

// The engine's bookmark behind a handle, or null.
CPdfBookmark* bookmark_from_handle(PdfBookmark* handle) noexcept;

#endif // KESTROVA_PDFSDK_PDF_BOOKMARK_H
