// CPdsObjectRegistry: a document's PDF object wrappers. It keeps one wrapper
// per pdf_obj (and a reference to the pdf_obj) for the life of the
// document, knows which objects the document owns, and holds the few pieces
// of document state the object layer needs: the interface handed out as the
// objects' document, and the document flags with their events.
#ifndef KESTROVA_PDFSDK_PDS_OBJECT_REGISTRY_H
#define KESTROVA_PDFSDK_PDS_OBJECT_REGISTRY_H

#include "objects/pds_object.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

class CPdsObjectRegistry {
public:
    // Keeps doc until the registry goes; the wrappers go first.
    explicit CPdsObjectRegistry(pdf_document* doc);
    ~CPdsObjectRegistry();
    CPdsObjectRegistry(const CPdsObjectRegistry&) = delete;
    CPdsObjectRegistry& operator=(const CPdsObjectRegistry&) = delete;

    fz_context* ctx() const noexcept;
    pdf_document* doc() const noexcept { return _doc; }

    // The document's interface: what PdsObjectGetDoc and events hand out.
    PdfDoc* pdf_doc() const noexcept { return _pdf_doc; }
    void set_pdf_doc(PdfDoc* doc) noexcept { _pdf_doc = doc; }

    // Document flags (kDocNeedsSave ...). Setting them emits
    // kEventDocWillChangeFlags and kEventDocDidChangeFlags when they change.
    int flags() const noexcept { return _flags; }
    void set_flags(int flags);
    bool is_closing() const noexcept { return (_flags & kDocIsClosing) != 0; }

    // While above zero an object event is being delivered; the document
    // must not go away until it returns to zero.
    int delivery_depth() const noexcept { return _delivery_depth; }
    class DeliveryScope {
    public:
        explicit DeliveryScope(CPdsObjectRegistry& registry) noexcept : _registry(registry) { ++_registry._delivery_depth; }
        ~DeliveryScope() { --_registry._delivery_depth; }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        CPdsObjectRegistry& _registry;
    };

    // The wrapper of an element as a container stores it: references are
    // followed (their target is the indirect object). Null for nothing: a
    // null element or a reference to a missing object.
    CPdsObject* wrap(pdf_obj* element, CPdsObject* container);
    // The wrapper of a direct null element of container: a null stored in
    // an array is an object of its own kind, unlike a missing entry.
    CPdsObject* wrap_null(CPdsObject& container);
    // The wrapper of indirect object num, or null when there is none.
    CPdsObject* wrap_indirect(int num);
    // A new direct object made by a container operation, already modified.
    CPdsObject* adopt(PdfObjPtr obj, CPdsObject* container);
    // The document's object constructors: an indirect object is added to
    // the document; a direct one waits, unplaced, to be placed once.
    CPdsObject* create_object(PdfObjPtr obj, bool indirect);
    // A new indirect stream holding a copy of data as stored (no filter
    // applied). dict, when given, must be an unplaced direct dictionary of
    // this document (else 120): that very dictionary becomes the stream's.
    CPdsObject* create_stream(CPdsObject* dict, const std::uint8_t* data, std::size_t size);
    // The existing wrapper of an allocated pdf_obj, or null.
    CPdsObject* find(pdf_obj* obj) const noexcept;

    // What a container stores when value is placed into it: a reference
    // for an indirect object, the object itself for an unplaced direct one.
    // Raises 120 for an object of another document, an object already
    // placed (or never made unplaced) and a container inside value.
    PdfObjPtr placement_element(const CPdsObject& value, const CPdsObject& container) const;
    // After a container stored value: it is placed and has its parent.
    void placed(CPdsObject& value, CPdsObject& container) noexcept;

    // Parent links of a direct element stored into or taken out of container.
    void link(pdf_obj* element, CPdsObject& container) noexcept;
    void unlink(pdf_obj* element, const CPdsObject& container) noexcept;

    bool is_trailer(pdf_obj* obj) const noexcept;

    // Expires with the registry; undo entries hold it to know whether
    // their objects are still there.
    std::weak_ptr<const void> lifetime() const noexcept { return _lifetime; }

private:
    CPdsObject* make(pdf_obj* obj, int id, int gen, bool modified);
    CPdsObject* wrap_resolved(pdf_obj* obj, int num);
    CPdsObject* keep_wrapper(std::unique_ptr<CPdsObject> wrapper);
    // The indirect object number of a resolved object when it is the one
    // the document's table holds under its parent number, else 0.
    int indirect_number(pdf_obj* obj) const;

    pdf_document* _doc;
    PdfDoc* _pdf_doc = nullptr;
    int _flags = 0;
    int _delivery_depth = 0;
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
    std::vector<std::unique_ptr<CPdsObject>> _wrappers;
    std::unordered_map<pdf_obj*, CPdsObject*> _by_obj;
    // MuPDF's constants have no identity of their own: their wrappers are
    // one per constant per container (or per object number).
    std::map<std::tuple<pdf_obj*, pdf_obj*, int>, CPdsObject*> _by_value;
};

#endif // KESTROVA_PDFSDK_PDS_OBJECT_REGISTRY_H
