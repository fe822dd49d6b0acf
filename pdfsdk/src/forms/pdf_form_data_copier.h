// Copies objects between a document and an FDF document with their
// references renumbered: each referenced object is copied once per map, a
// reference already in the map points at the earlier copy (so cycles end),
// a reference to a missing object becomes null rather than a number that
// means something else in the target, and annotations reached through
// references are copied without their page (P).
#ifndef KESTROVA_PDFSDK_PDF_FORM_DATA_COPIER_H
#define KESTROVA_PDFSDK_PDF_FORM_DATA_COPIER_H

#include "objects/pds_object.h"
#include "sdk/ps_walk_guard.h"

#include <map>
#include <set>
#include <string>

class CPdfFormDataCopier {
public:
    CPdfFormDataCopier(fz_context* ctx, pdf_document* source, pdf_document* target)
        : _ctx(ctx)
        , _source(source)
        , _target(target)
    {
    }

    // The copy of a value as stored in the source (references renumbered).
    PdfObjPtr copy(pdf_obj* value);
    // A new indirect object of the target holding a copy of the source's
    // dictionary without the skipped keys; recorded under source_num when
    // that is not 0. Returns the new object's number.
    int copy_indirect_dict(pdf_obj* dict, int source_num, const std::set<std::string>& skip);
    // The target number already made for a source object, 0 when none.
    int mapped(int source_num) const;
    // Starts a new map: what was copied so far is copied again.
    void clear()
    {
        _map.clear();
        _guard = CPsWalkGuard();
    }

private:
    PdfObjPtr copy_direct(pdf_obj* value, const std::set<std::string>* skip);
    PdfObjPtr copy_reference(pdf_obj* reference);

    fz_context* _ctx;
    pdf_document* _source;
    pdf_document* _target;
    std::map<int, int> _map;
    CPsWalkGuard _guard;
};

#endif // KESTROVA_PDFSDK_PDF_FORM_DATA_COPIER_H
