// CPdsContent: the ordered page objects of a page or of a form XObject,
// first drawn first. A page's content is owned by its page, a form's by
// its form object. Operators that have no object of their own travel with
// the object after them, or with the content when nothing follows.
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_H
#define KESTROVA_PDFSDK_PDS_CONTENT_H

#include "sdk/ps_event_registrations.h"
#include "api/pdf_interface_defaults.h"
#include "content/pds_graphic_state.h"

#include <mupdf/pdf.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CPdfDoc;
class CPdfPage;
class CPdsForm;
class CPdsPageObject;

class CPdsContent final : public CPdsContentBase {
public:
    // Exactly one of page and form is given. dict is the page dictionary
    // or the form stream; both it and resources are kept.
    CPdsContent(CPdfDoc& doc, CPdfPage* page, CPdsForm* form, pdf_obj* dict, pdf_obj* resources);
    ~CPdsContent();

    bool is_page() const noexcept { return _page != nullptr; }
    CPdfPage* page() const noexcept { return _page; }
    CPdsForm* form() const noexcept { return _form; }
    CPdfDoc& doc() const noexcept { return _doc; }
    pdf_obj* dict() const noexcept { return _dict; }
    pdf_obj* resources() const noexcept { return _resources; }
    // The content's space to the page's: the identity for a page, the
    // placements of the form and of the contents around it otherwise.
    fz_matrix content_matrix() const;

    int size() const noexcept { return static_cast<int>(_objects.size()); }
    CPdsPageObject& at(int index) const { return *_objects[static_cast<size_t>(index)]; }
    // Position of object in the list, -1 when it is not there.
    int index_of(const CPdsPageObject* object) const noexcept;
    // Appends while parsing: no events, nothing marked.
    CPdsPageObject& append(std::unique_ptr<CPdsPageObject> object);
    // Inserts at index (negative appends; above the count raises 3, the
    // object destroyed) between will-change and did-change.
    CPdsPageObject& insert_at(int index, std::unique_ptr<CPdsPageObject> object);
    // Takes the object at index out of the list without events.
    std::unique_ptr<CPdsPageObject> take(int index);
    // Destroys the object at index between will-change and did-change.
    void remove_at(int index);
    void clear() noexcept;
    // Part of the content could not be read: its objects lack the rest,
    // and writing them back would lose it.
    bool incomplete() const noexcept { return _incomplete; }
    void set_incomplete() noexcept { _incomplete = true; }
    // A change event was raised on the content since it was parsed.
    bool changed() const noexcept { return _changed; }
    // Changed since it was parsed, in its list or in an object.
    bool has_unwritten_changes() const noexcept;
    // A form's: the graphic and text state where the form is drawn, which
    // its content was parsed from; none for a page.
    void set_initial_state(std::shared_ptr<const PdsGraphicState> g, const PdsTextParams& text)
    {
        _initial_g = std::move(g);
        _initial_text = text;
    }
    const PdsGraphicState* initial_gstate() const noexcept { return _initial_g.get(); }
    const PdsTextParams& initial_text() const noexcept { return _initial_text; }
    // Image and form XObjects (by object number) whose content must not
    // stay named in the resources a write-back gives the content: they are
    // named again only when an object still draws them.
    void drop_resource(int num) { _dropped_resources.insert(num); }
    const std::set<int>& dropped_resources() const noexcept { return _dropped_resources; }
    // Never reused by another content, unlike the address; the revision
    // moves on with every change event and every change of the list, so
    // what is derived from the objects can be kept while both stay.
    std::uint64_t serial() const noexcept { return _serial; }
    std::uint64_t revision() const noexcept { return _revision; }
    std::vector<PdsOpaqueOp>& trailing_ops() noexcept { return _trailing; }
    const std::vector<PdsOpaqueOp>& trailing_ops() const noexcept { return _trailing; }

    // The content events: a form's go to the content holding it; a page's
    // mark the page modified and reach the registrations.
    void notify(PdfEventType type);
    // Adds an entry that puts the content back as it is now to the undo
    // step being recorded, once per step (pds_content_undo_entry.cpp).
    void record_content_undo();

    // Edits (pds_content_edit.cpp). move_within moves the object at from
    // to index to (both in the list) without events.
    void move_within(int from, int to);
    PdsText* AddNewText(int index, PdfFont* font, const PdfMatrix* matrix) override;
    PdsPath* AddNewPath(int index, const PdfMatrix* matrix) override;
    PdsImage* AddNewImage(int index, PdsStream* image_xobj, const PdfMatrix* matrix) override;
    PdsForm* AddNewForm(int index, PdsStream* form_xobj, const PdfMatrix* matrix) override;
    bool RemoveObject(PdsPageObject* object) override;
    PdsStream* ToObject(PdfDoc* doc, const PdsContentParams* content_params) override;

    int GetNumObjects() override { return size(); }
    PdsPageObject* GetObject(int index) override;
    bool RegisterEvent(PdfEventType type, PdsContentEventProc proc, void* data) override;
    bool UnregisterEvent(PdfEventType type, PdsContentEventProc proc, void* data) override;

private:
    CPdfDoc& _doc;
    CPdfPage* _page;
    CPdsForm* _form;
    pdf_obj* _dict;
    pdf_obj* _resources;
    std::vector<std::unique_ptr<CPdsPageObject>> _objects;
    std::vector<PdsOpaqueOp> _trailing;
    std::set<int> _dropped_resources;
    bool _incomplete = false;
    bool _changed = false;
    std::shared_ptr<const PdsGraphicState> _initial_g;
    PdsTextParams _initial_text;
    std::uint64_t _serial;
    std::uint64_t _revision = 0;
    PsEventRegistrations<PdsContentEventProc> _registrations;
    // Removed objects: their handles stay valid while the content lives.
    std::vector<std::unique_ptr<CPdsPageObject>> _removed;
};

#endif // KESTROVA_PDFSDK_PDS_CONTENT_H
