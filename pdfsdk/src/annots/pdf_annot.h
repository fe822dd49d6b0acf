// CPdfAnnot: the engine's view of one annotation dictionary. The document
// makes one per dictionary, of the class its Subtype selects, and keeps it
// for its life. Everything but the state flags is read from and written to
// the dictionary on each call, through the object layer (undo, events).
#ifndef KESTROVA_PDFSDK_PDF_ANNOT_H
#define KESTROVA_PDFSDK_PDF_ANNOT_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <map>
#include <string>
#include <vector>

class CPdfAction;
class CPdfDoc;
class CPdsDictionary;
class CPdsStream;

class CPdfAnnot {
public:
    // dict (resolved) is kept.
    CPdfAnnot(CPdfDoc& doc, pdf_obj* dict);
    virtual ~CPdfAnnot();
    CPdfAnnot(const CPdfAnnot&) = delete;
    CPdfAnnot& operator=(const CPdfAnnot&) = delete;

    virtual PdfAnnot* handle() noexcept = 0;
    CPdfDoc& doc() const noexcept { return _doc; }
    pdf_obj* dict() const noexcept { return _dict.get(); }

    // The subtype of a Subtype name, compared exactly; 0 for others.
    static PdfAnnotSubtype subtype_of_name(const char* name) noexcept;
    // The Subtype name of a value, "Unknown" outside 1 to 26.
    static const char* subtype_name(int subtype) noexcept;
    static bool is_markup_subtype(PdfAnnotSubtype subtype) noexcept;

    PdfAnnotSubtype map_subtype();
    bool is_valid();
    // Rect normalised; zeros when absent.
    PdfRect get_rect();
    void set_rect(const PdfRect& rect);
    int get_flags();
    void set_flags(int flags);

    // Quads are stored tl, tr, bl, br, as files and other readers use.
    // Without QuadPoints the annotation has one quad, its Rect.
    int get_num_quads();
    PdfQuad get_quad(int index);
    // Appends the quad and widens Rect over all quads.
    void add_quad(const PdfQuad& quad);
    // Removes the quad; Rect is widened over the quads left and never
    // shrinks (it keeps its extent when no whole quad is left).
    void remove_quad(int index);
    bool point_in(const PdfPoint& point);
    bool rect_in(const PdfRect& rect);
    // The quads whose boxes hold the point (edges included), and those
    // whose boxes overlap the rectangle with a positive area.
    int count_point_hits(const PdfPoint& point);
    int count_rect_hits(const PdfRect& rect);

    // The stream of a mode (N for unknown modes and absent keys), through
    // the appearance state when the entry is a state dictionary; or null.
    CPdsStream* get_appearance_stream(int mode);
    // AP's key of the mode refers to stream, replacing what it held.
    void set_appearance_stream(CPdsStream& stream, int mode);
    // The state name a state dictionary is read with: AS, else a V (own or
    // the parent's) that names a state, else "Off".
    std::string appearance_state(pdf_obj* states);

    // A new appearance from the dictionary, by the subtype the object was
    // made with; false when the subtype has no generator.
    bool refresh_appearance();
    // At construction: an appearance for a shown annotation that has none.
    void generate_missing_appearance();

    // Raises the annotation's will-change (17) or did-change (18) event.
    void emit_change(PdfEventType type);

    // Overwrites the fields the dictionary supplies; the others keep what
    // the caller passed in.
    void read_appearance(PdfAnnotAppearance& appearance);

    // The action: a go-to over Dest when present, else the A dictionary's;
    // null for neither.
    CPdfAction* get_action();
    // Links: a dictionary action goes to A and Dest is removed, a
    // destination-only action goes to Dest and A is removed, so the action
    // set is the one read back; null removes both. Widgets: A only (null
    // removes it, a destination-only action changes nothing).
    void set_action(CPdfAction* action, bool link);
    // The additional action of a trigger (3 outside 0 to 21), cached.
    CPdfAction* get_aaction(int trigger);
    const std::map<int, CPdfAction*>& get_aactions();
    // The font resource name DA's Tf names; empty without one.
    std::string get_da_font_name();
    // The page dictionary: P's, else the page whose /Annots holds this
    // annotation (the document's map); null for none.
    pdf_obj* get_page_dict();
    // The annotation's structure object (structure/pdf_annot_struct.cpp): its parent
    // tree entry, or the element holding it; null for none.
    PdsObject* get_struct_object(bool struct_parent);

    // The clipboard, through the handler of the annotation's Subtype
    // (forms/pdf_annot_handler.cpp): copy raises 632 and paste 633 when
    // the handler refuses.
    bool can_copy();
    bool can_paste(PdfPage* page, const PdfPoint* point, void* data);
    void* copy();
    PdfAnnot* paste(PdfPage* page, const PdfPoint* point, void* data);
    void destroy_clipboard_data(void* data);

    int state_flags() const noexcept { return _state_flags; }
    void set_state_flags(int flags) noexcept { _state_flags = flags; }

protected:
    [[noreturn]] static void throw_malformed(const char* function);
    // The operations every annotation interface shares, by name.
    PdfAnnotSubtype op_get_subtype() { return map_subtype(); }
    void op_get_bbox(PdfRect* bbox);
    bool op_point_in(const PdfPoint* point);
    bool op_rect_in(const PdfRect* rect);
    PdsStream* op_get_appearance_xobject(PdfAnnotAppearanceMode mode);
    bool op_set_appearance_from_xobject(PdsStream* xobj, PdfAnnotAppearanceMode mode);
    PdsDictionary* op_get_object();
    void op_notify_will_change(const char16_t* key);
    void op_notify_did_change(const char16_t* key, int status);
    // function names the interface's operation in a failure.
    void op_get_quad(int index, PdfQuad* quad, const char* function);
    bool op_add_quad(const PdfQuad* quad, const char* function);
    bool op_remove_quad(int index);

private:
    CPdsDictionary& dict_wrapper();
    // The numbers of QuadPoints (empty when it is no array).
    std::vector<float> quad_numbers();
    // Writes Rect as the union of base (when given) and the whole quads.
    void write_quads_rect(const PdfRect* base);

    CPdfDoc& _doc;
    PdfObjPtr _dict;
    // The Subtype when the object was made: picks the generator.
    PdfAnnotSubtype _made_subtype = kAnnotUnknown;
    int _state_flags = 0;
    std::map<int, CPdfAction*> _aactions;
};

// The 23 operations of PdfAnnot over CPdfAnnot, for each interface.
template <class Base>
class CPdfAnnotOf : public Base, public CPdfAnnot {
public:
    CPdfAnnotOf(CPdfDoc& doc, pdf_obj* dict)
        : CPdfAnnot(doc, dict)
    {
    }
    PdfAnnot* handle() noexcept final { return this; }

    PdfAnnotSubtype GetSubtype() override { return op_get_subtype(); }
    PdsObject* GetStructObject(bool struct_parent) override { return get_struct_object(struct_parent); }
    void GetAppearance(PdfAnnotAppearance* appearance) override
    {
        if (!appearance)
            throw_malformed("CPdfAnnot::GetAppearance");
        read_appearance(*appearance);
    }
    int GetFlags() override { return get_flags(); }
    bool SetFlags(int flags) override
    {
        set_flags(flags);
        return true;
    }
    PdsStream* GetAppearanceXObject(PdfAnnotAppearanceMode mode) override { return op_get_appearance_xobject(mode); }
    bool SetAppearanceFromXObject(PdsStream* xobj, PdfAnnotAppearanceMode mode) override
    {
        return op_set_appearance_from_xobject(xobj, mode);
    }
    bool RefreshAppearance() override { return refresh_appearance(); }
    void GetBBox(PdfRect* bbox) override { op_get_bbox(bbox); }
    bool PointInAnnot(const PdfPoint* point) override { return op_point_in(point); }
    bool RectInAnnot(const PdfRect* rect) override { return op_rect_in(rect); }
    PdsDictionary* GetObject() override { return op_get_object(); }
    void NotifyWillChange(const char16_t* key) override { op_notify_will_change(key); }
    void NotifyDidChange(const char16_t* key, int err) override { op_notify_did_change(key, err); }
    bool IsValid() override { return is_valid(); }
    bool IsMarkup() override { return is_markup_subtype(map_subtype()); }
    int GetStateFlags() override { return state_flags(); }
    bool SetStateFlags(int flags) override
    {
        set_state_flags(flags);
        return true;
    }
    bool CanCopy() override { return can_copy(); }
    bool CanPaste(PdfPage* dest_page, const PdfPoint* center, void* data) override
    {
        return can_paste(dest_page, center, data);
    }
    void* Copy() override { return copy(); }
    PdfAnnot* Paste(PdfPage* dest_page, const PdfPoint* center, void* data) override
    {
        return paste(dest_page, center, data);
    }
    void DestroyClipboardData(void* data) override { destroy_clipboard_data(data); }
};

// Annotations of subtypes without an interface of their own.
class CPdfPlainAnnot final : public CPdfAnnotOf<CPdfAnnotBase> {
public:
    using CPdfAnnotOf::CPdfAnnotOf;
};

// The engine's annotation behind a handle, or null.
CPdfAnnot* annot_from_handle(PdfAnnot* handle) noexcept;

#endif // KESTROVA_PDFSDK_PDF_ANNOT_H
