/*
 * Keeps a document locked and its MuPDF page map loaded for the life of a scope; the map is
 * dropped before the mutex is released.
 */
#include "kit_page_map.h"

#include "kit_document_core.h"
#include "kit_error.h"

#include <mupdf/pdf.h>

namespace kit {

PageMapScope::PageMapScope(const Document& document) : _core(document.core())
{
    _core->mutex.lock();
    try {
        fz_context* ctx = _core->ctx();
        pdf_document* doc = _core->live();
        KIT_FZ(ctx, pdf_load_page_tree(ctx, doc));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the lock is given back here.
        _core->mutex.unlock();
        throw;
    }
}

PageMapScope::~PageMapScope()
{
    fz_context* ctx = _core->ctx();
    if (_core->doc)
        pdf_drop_page_tree(ctx, _core->doc);
    _core->mutex.unlock();
}

} // namespace kit
