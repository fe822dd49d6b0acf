// CPdfObjectCopier: copies PDF objects of a source document into a
// destination document, keeping the shape of the source graph. Every
// indirect source object is copied at most once per destination: the
// destination's copy map (source number -> destination number, per source
// document) is consulted first and filled before an object's contents are
// copied, so shared objects stay shared and cycles end in a reference.
//
// Indirect objects are copied from a work list rather than by recursion, so
// a long chain of objects in a hostile file costs no stack; only the nesting
// of direct objects recurses, under a walk guard. A reference to a missing
// object becomes null. Stream data is moved as stored (still encoded).
//
// The objects made here are new and unreachable until the caller stores the
// result somewhere, so they are built directly; only that storing is an
// edit that goes through the object layer.
#ifndef KESTROVA_PDFSDK_PDF_OBJECT_COPIER_H
#define KESTROVA_PDFSDK_PDF_OBJECT_COPIER_H

#include "objects/pds_object.h"
#include "sdk/ps_walk_guard.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

// Per source document (its serial number, never reused), source object
// number -> destination object number.
using CPdfCopyMap = std::map<std::uint64_t, std::map<int, int>>;
// Dictionary keys left out of a copy.
using CPdfCopySkipSet = std::set<std::string, std::less<>>;

class CPdfObjectCopier {
public:
    // map: the destination's entries for this source document.
    CPdfObjectCopier(pdf_document* dest, pdf_document* source, std::map<int, int>& map, const CPdfCopySkipSet& skip);

    // The copy of obj, a value of the source as stored or an indirect object
    // already resolved: a reference for an indirect object, a new direct
    // object otherwise. The skip set applies to the dictionaries reached
    // through direct objects and indirect dictionaries, not inside indirect
    // arrays nor to the values of a stream's dictionary. On failure nothing
    // that was not completely copied stays in the map.
    PdfObjPtr copy(pdf_obj* obj);

    // Records that source object number source_num is copied as dest_num;
    // forget_copy takes the record back when that copy was not completed.
    void register_copy(int source_num, int dest_num);
    void forget_copy(int source_num) noexcept { _map.erase(source_num); }

    // The number under which doc holds obj as an indirect object, 0 for a
    // direct object.
    static int indirect_number(fz_context* ctx, pdf_document* doc, pdf_obj* obj);

private:
    struct Pending {
        int source_num;
        int dest_num;
        bool skip; // the skip set applies to this object's dictionary
    };

    PdfObjPtr copy_value(pdf_obj* obj, bool skip);
    PdfObjPtr copy_reference(int num, pdf_obj* target, bool skip);
    PdfObjPtr copy_dict(pdf_obj* dict, bool skip, bool skip_values, bool is_stream);
    PdfObjPtr copy_array(pdf_obj* array, bool skip);
    void fill(const Pending& pending);
    void drain();

    fz_context* _ctx;
    pdf_document* _dest;
    pdf_document* _source;
    std::map<int, int>& _map;
    const CPdfCopySkipSet& _skip;
    std::deque<Pending> _pending;
    CPsWalkGuard _guard;
};

#endif // KESTROVA_PDFSDK_PDF_OBJECT_COPIER_H
