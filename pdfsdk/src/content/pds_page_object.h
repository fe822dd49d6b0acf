// CPdsPageObject: what every page object keeps beside its kind's data:
// links to its page, content and parent form, its box and quad, its graphic
// state, clip and marks as the parse left them, and the operators carried
// before it. CPdsPageObjectOf<Base> answers the shared PdsPageObject
// operations for each kind's interface.
#ifndef KESTROVA_PDFSDK_PDS_PAGE_OBJECT_H
#define KESTROVA_PDFSDK_PDS_PAGE_OBJECT_H

#include "sdk/ps_event_registrations.h"
#include "api/pdf_exception.h"
#include "api/pdf_interface_defaults.h"
#include "content/pds_content_mark.h"
#include "content/pds_graphic_state.h"

#include <mupdf/fitz.h>

#include <memory>
#include <vector>

class CPdfDoc;
class CPdfPage;
class CPdsContent;
class CPdsForm;

class CPdsPageObject : public CPdsContentMarkOwner {
public:
    CPdsPageObject(PdfPageObjectType kind, CPdfDoc& doc);
    virtual ~CPdsPageObject();
    CPdsPageObject(const CPdsPageObject&) = delete;
    CPdsPageObject& operator=(const CPdsPageObject&) = delete;

    virtual PdsPageObject* handle() noexcept = 0;

    PdfPageObjectType kind() const noexcept { return _kind; }
    CPdfDoc& doc() const noexcept { return _doc; }

    // Links set when the page numbers its objects.
    int seq() const noexcept { return _seq; }
    CPdfPage* page() const noexcept { return _page; }
    CPdsForm* parent_form() const noexcept { return _parent_form; }
    void set_links(int seq, CPdfPage* page, CPdsForm* parent_form) noexcept;
    void set_page_links(CPdfPage* page, CPdsForm* parent_form) noexcept;
    // The content whose list holds the object, or null.
    CPdsContent* content() const noexcept { return _content; }
    void set_content(CPdsContent* content) noexcept { _content = content; }

    // In the space of the containing content.
    const fz_rect& rect() const noexcept { return _rect; }
    const PdfQuad& quad() const noexcept { return _quad; }

    const std::shared_ptr<const PdsGraphicState>& gstate() const noexcept { return _gstate; }
    const std::shared_ptr<const PdsClip>& clip() const noexcept { return _clip; }
    CPdsContentMark& marks() noexcept { return _marks; }
    const CPdsContentMark& marks() const noexcept { return _marks; }
    // The object takes its own list over marks' shared tags.
    void set_states(std::shared_ptr<const PdsGraphicState> gstate, std::shared_ptr<const PdsClip> clip,
                    const CPdsContentMark& marks);
    void set_clip(std::shared_ptr<const PdsClip> clip) noexcept { _clip = std::move(clip); }
    // The first MCID of the marks, outermost first; -1 when none.
    int mcid() const { return _marks.get_marked_content_id(); }
    // Calls the registrations of type, then the content's.
    void emit(PdfEventType type);
    void content_mark_will_change() override { emit(kEventWillChange); }
    void content_mark_did_change() override { emit(kEventDidChange); }
    std::vector<PdsOpaqueOp>& leading_ops() noexcept { return _leading; }
    const std::vector<PdsOpaqueOp>& leading_ops() const noexcept { return _leading; }

    bool dirty() const noexcept { return _dirty; }
    void set_dirty() noexcept { _dirty = true; }
    // Before an edit that raises no will-change event: the content is
    // kept for the open undo step.
    void record_content_undo();

    // The box in the object's own space and the matrix that places it;
    // the rectangle and the quad follow them.
    virtual fz_rect local_box() const = 0;
    virtual fz_matrix object_matrix() const = 0;
    // Applies m after the object's own matrix; update_box follows it.
    virtual void transform(const fz_matrix& m) = 0;
    // Recomputes the quad and the rectangle (made objects start without).
    void update_box();

    // The kinds' graphic-state views; set_gstate applies what the kind
    // takes of a state (nothing for text, forms and shadings).
    virtual void get_gstate(PdfGraphicState& out) const;
    virtual void set_gstate(const PdfGraphicState& in) { kv_unused(in); }

    // The shared operations.
    void get_bbox(PdfRect* bbox) const;
    void get_quad(PdfQuad* quad) const;
    int get_id();
    PdfPage* get_page() const noexcept;
    PdsContent* get_parent_content() const noexcept;
    bool set_matrix(const PdfMatrix* matrix);
    bool register_event(PdfEventType type, PdsPageObjectEventProc proc, void* data);
    bool unregister_event(PdfEventType type, PdsPageObjectEventProc proc, void* data);
    bool remove_tags(int flags);
    // The structure object of the object (pds_page_object_struct.cpp): the
    // parent-tree entry of its content's key, or the element owning its
    // MCID on its page; null for none.
    PdsObject* get_struct_object(bool struct_parent);
    // Detaches the object's MCID from the element owning it, unless a
    // neighbour carries the same MCID on; the tags stay.
    void remove_mcid();
    // With PDF/UA retention on, the element owning MCID m loses it; false
    // when no element owns it. True, nothing changed, with retention off.
    bool release_mcid_owner(int m);
    int num_equal_tags(PdsPageObject* other) const;
    int state_flags() const noexcept { return _state_flags; }
    void set_state_flags(int flags) noexcept { _state_flags = flags; }

    // Moves and copies (pds_page_object_edit.cpp).
    bool move_to_object(PdsPageObject* ref, bool after, int tags_to_copy, int tags_to_remove);
    bool move_to_content(PdsContent* target, int index);
    PdsPageObject* copy_to_content(PdsContent* target, int index);
    // A copy with its own tags and, for a form, its own form XObject;
    // not in any content yet. clone_images: images inside a copied form
    // get image XObjects of their own too.
    std::unique_ptr<CPdsPageObject> make_copy(bool clone_images = false) const;
    // The same copy made in target, which may be another document: text,
    // paths and images only (3 for others); its font and image XObject are
    // copied into target, its tags left behind.
    std::unique_ptr<CPdsPageObject> make_copy_for(CPdfDoc& target) const;
    // Takes what a copy shares with source: states, marks (shared when
    // share_marks, else copied), rectangle and state flags; marks it dirty.
    void copy_state_from(const CPdsPageObject& source, bool share_marks);
    // Links the object (and a form's objects) to the page and form of content.
    void link_to(const CPdsContent& content) noexcept;

protected:
    // A reported colour part: solid or pattern, and the colour.
    static void color_part(const PdsColorValue& color, PdfFillType& type, PdfColor*& value) noexcept;
    static int opacity(float alpha);
    // A private copy of the state to change.
    PdsGraphicState& edit_gstate();
    // Replaces the state; the old one stays while the object lives, since
    // colours read from it may still be held.
    void replace_gstate(std::shared_ptr<const PdsGraphicState> gstate);
    // Sets target to the given colour (kept when it already is the
    // object's, shown as current), or to DeviceRGB black without one.
    static void apply_color(PdsColorValue& target, PdfFillType type, PdfColor* given, const PdfColor* current);

private:
    PdfPageObjectType _kind;
    CPdfDoc& _doc;
    int _seq = -1;
    int _id = -1;
    int _state_flags = 0;
    CPdfPage* _page = nullptr;
    CPdsForm* _parent_form = nullptr;
    CPdsContent* _content = nullptr;
    fz_rect _rect{0, 0, 0, 0};
    PdfQuad _quad{};
    bool _dirty = false;
    std::shared_ptr<const PdsGraphicState> _gstate;
    std::shared_ptr<const PdsClip> _clip;
    std::vector<std::shared_ptr<const PdsGraphicState>> _replaced_gstates;
    CPdsContentMark _marks;
    std::vector<PdsOpaqueOp> _leading;
    PsEventRegistrations<PdsPageObjectEventProc> _registrations;
};

// The engine object behind a page-object handle, or null.
CPdsPageObject* pds_page_object_from_handle(PdsPageObject* handle) noexcept;

template <class Base>
class CPdsPageObjectOf : public Base, public CPdsPageObject {
public:
    PdsPageObject* handle() noexcept final { return this; }

    PdfPageObjectType GetObjectType() final { return kind(); }
    void GetBBox(PdfRect* bbox) final { get_bbox(bbox); }
    void GetQuad(PdfQuad* quad) final { get_quad(quad); }
    int GetId() final { return get_id(); }
    int GetStateFlags() final { return state_flags(); }
    bool SetStateFlags(int flags) final
    {
        set_state_flags(flags);
        return true;
    }
    PdsContentMark* GetContentMark() final { return &marks(); }
    int GetMcid() final { return mcid(); }
    PdsObject* GetStructObject(bool struct_parent) final { return get_struct_object(struct_parent); }
    bool RemoveTags(int flags) final { return remove_tags(flags); }
    int GetNumEqualTags(PdsPageObject* object) final { return num_equal_tags(object); }
    PdfPage* GetPage() final { return get_page(); }
    PdsContent* GetParentContent() final { return get_parent_content(); }
    bool GetGState(PdfGraphicState* g_state) final
    {
        if (!g_state)
            KV_PDF_RAISE("CPdsPageObject::GetGState", kPdfErrorMalformedInput);
        get_gstate(*g_state);
        return true;
    }
    bool SetGState(const PdfGraphicState* g_state) final
    {
        if (!g_state)
            KV_PDF_RAISE("CPdsPageObject::SetGState", kPdfErrorMalformedInput);
        // The change marks the page modified, so it is written back.
        emit(kEventWillChange);
        set_gstate(*g_state);
        set_dirty();
        emit(kEventDidChange);
        return true;
    }
    bool SetMatrix(const PdfMatrix* matrix) final { return set_matrix(matrix); }
    bool MoveToObject(PdsPageObject* ref_obj, bool after, int dst_tag_index, int obj_tag_index) final
    {
        return move_to_object(ref_obj, after, dst_tag_index, obj_tag_index);
    }
    bool MoveToContent(PdsContent* content, int index) final { return move_to_content(content, index); }
    PdsPageObject* CopyToContent(PdsContent* content, int index) final { return copy_to_content(content, index); }
    PdfDoc* GetDoc() final;
    bool RegisterEvent(PdfEventType type, PdsPageObjectEventProc proc, void* data) final
    {
        return register_event(type, proc, data);
    }
    bool UnregisterEvent(PdfEventType type, PdsPageObjectEventProc proc, void* data) final
    {
        return unregister_event(type, proc, data);
    }

protected:
    using CPdsPageObject::CPdsPageObject;
};

PdfDoc* pds_page_object_doc(const CPdsPageObject& object) noexcept;

template <class Base>
PdfDoc* CPdsPageObjectOf<Base>::GetDoc()
{
    return pds_page_object_doc(*this);
}

#endif // KESTROVA_PDFSDK_PDS_PAGE_OBJECT_H
