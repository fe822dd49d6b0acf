// CPdsObject: the engine's wrapper of one MuPDF pdf_obj, the handle the
// application holds. A document's registry makes exactly one wrapper per
// pdf_obj and keeps it, with a reference to the pdf_obj, until the document
// goes, so a handle stays valid and compares equal for the document's life.
//
// MuPDF has no parent pointers, modified flags or event registrations on its
// objects; the wrapper carries them. Every change of an array, dictionary or
// stream goes through the mutators of CPdsArray, CPdsDictionary and
// CPdsStream, which use the three shared steps here: record an undo entry,
// mark modified, emit the object events.
#ifndef KESTROVA_PDFSDK_PDS_OBJECT_H
#define KESTROVA_PDFSDK_PDS_OBJECT_H

#include "sdk/ps_event_registrations.h"
#include "api/pdf_interface_defaults.h"

#include <mupdf/pdf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPdsObjectRegistry;

// A counted reference to a pdf_obj; MuPDF's static objects (null, booleans,
// standard names) need no reference and are dropped as no-ops.
struct PdfObjDrop {
    void operator()(pdf_obj* obj) const noexcept;
};
using PdfObjPtr = std::unique_ptr<pdf_obj, PdfObjDrop>;
PdfObjPtr pdf_keep(pdf_obj* obj) noexcept;

// True for the values MuPDF keeps as constants rather than allocated objects.
inline bool pdf_is_static(pdf_obj* obj) noexcept
{
    return obj < PDF_LIMIT;
}

class CPdsObject {
public:
    CPdsObject(const CPdsObject&) = delete;
    CPdsObject& operator=(const CPdsObject&) = delete;
    virtual ~CPdsObject();

    // The kind's own interface, what the engine hands to the application.
    virtual PdsObject* handle() noexcept = 0;

    PdfObjectType kind() const noexcept { return _kind; }
    pdf_obj* obj() const noexcept { return _obj.get(); }
    // The object number, 0 for a direct object.
    int id() const noexcept { return _id; }
    int gen() const noexcept { return _gen; }
    CPdsObjectRegistry& registry() const noexcept { return *_registry; }
    fz_context* ctx() const noexcept;

    // The container that holds this object as a direct element, or none.
    CPdsObject* parent() const noexcept { return _parent; }
    void set_parent(CPdsObject* parent) noexcept { _parent = parent; }

    // The document's registry when the object belongs to it: parent links
    // lead to an indirect object or to the trailer; none otherwise.
    CPdsObjectRegistry* owner() const noexcept;
    // The owning document's interface, or null.
    PdfDoc* owner_doc() const noexcept;

    bool is_modified() const noexcept { return _modified; }
    // Modified itself or in any direct element, recursively; references
    // are not followed.
    bool is_modified_deep() const;

    // A direct object made by the document's constructors and not yet
    // placed into a container; it can be placed once.
    bool is_unplaced() const noexcept { return _unplaced; }
    void set_unplaced(bool unplaced) noexcept { _unplaced = unplaced; }

    // The shared steps of every recorded change.
    void mark_modified();
    void emit(PdfEventType type, std::string_view key, int index);

    // Registrations of PdsObjectEventProc; false when already registered
    // (or, for removal, not registered).
    bool register_event(PdfEventType type, PdsObjectEventProc proc, void* data);
    bool unregister_event(PdfEventType type, PdsObjectEventProc proc, void* data);

protected:
    // obj is kept by the wrapper; modified is the state a new wrapper starts in.
    CPdsObject(CPdsObjectRegistry& registry, pdf_obj* obj, PdfObjectType kind, int id, int gen, bool modified);

private:
    CPdsObjectRegistry* _registry;
    PdfObjPtr _obj;
    PdfObjectType _kind;
    int _id;
    int _gen;
    CPdsObject* _parent = nullptr;
    bool _modified;
    bool _unplaced = false;
    PsEventRegistrations<PdsObjectEventProc> _registrations;
};

// The engine object behind a handle; null for a handle the engine did not
// make for a PDF object.
CPdsObject* pds_object_from_handle(PdsObject* handle) noexcept;
// The object argument of a placing operation: null raises 3, a handle that
// is no engine object of kind 1 to 8 raises 120.
CPdsObject& pds_placeable(PdsObject* handle, const char* function);

// The PdsObject operations, shared by every kind.
template <class Base>
class CPdsObjectOf : public Base, public CPdsObject {
public:
    PdsObject* handle() noexcept final { return this; }

    PdfObjectType GetObjectType() final { return kind(); }
    int GetId() final { return id(); }
    int GetGenId() final { return gen(); }
    PdfDoc* GetDoc() final { return owner_doc(); }
    bool RegisterEvent(PdfEventType type, PdsObjectEventProc proc, void* data) final
    {
        return register_event(type, proc, data);
    }
    bool UnregisterEvent(PdfEventType type, PdsObjectEventProc proc, void* data) final
    {
        return unregister_event(type, proc, data);
    }

protected:
    using CPdsObject::CPdsObject;
};

#endif // KESTROVA_PDFSDK_PDS_OBJECT_H
