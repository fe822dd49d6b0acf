/*
 * Answers queries about the attribute objects that the class map gives a class name. The count and
 * the indexed lookup treat a single object like an array of length one. Both start from
 * class_value, which returns the stored value without following a reference, so that the lookup
 * can wrap it as it stands in the map.
 */
#include "structure/pds_class_map.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_dictionary.h"
#include "sdk/pdf_text.h"
#include "structure/pds_struct_read.h"
#include "structure/pds_struct_tree.h"

namespace {

// The class's value as stored, or null.
pdf_obj* class_value(CPdsStructTree& tree, const char16_t* class_name, const char* function)
{
    if (!class_name)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    pdf_obj* map = tree.get_class_map("CPdsStructTree::get_class_map");
    return map ? pds_struct::raw_entry(tree.ctx(), map, to_utf8_bytestring(class_name).c_str()) : nullptr;
}

} // namespace

PdsObject* CPdsClassMap::GetAttrObject(const char16_t* class_name, int index)
{
    constexpr const char* kFunction = "CPdsClassMap::GetAttrObject";
    fz_context* ctx = _tree.ctx();
    pdf_obj* raw = class_value(_tree, class_name, kFunction);
    // The resolved value decides the shape, array or single; raw is kept for wrapping.
    pdf_obj* value = pds_struct::resolve(ctx, raw);
    CPdsDictionary* map = _tree.doc().wrap_dict(_tree.get_class_map("CPdsStructTree::get_class_map"));
    if (pds_struct::is_array(ctx, value)) {
        if (index < 0 || index >= pds_struct::array_len(ctx, value))
            KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
        // Each wrap is given the holder of its value: the map for the array, the array for the
        // item.
        CPdsObject* array = _tree.doc().objects().wrap(raw, map);
        CPdsObject* item = _tree.doc().objects().wrap(pds_struct::array_get(ctx, value, index), array);
        return item ? item->handle() : nullptr;
    }
    // A class that is missing raises here even for index 0, while GetNumAttrObjects reports it as
    // 0.
    if (!value || index != 0)
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    CPdsObject* item = _tree.doc().objects().wrap(raw, map);
    return item ? item->handle() : nullptr;
}

int CPdsClassMap::GetNumAttrObjects(const char16_t* class_name)
{
    fz_context* ctx = _tree.ctx();
    pdf_obj* value = pds_struct::resolve(ctx, class_value(_tree, class_name, "CPdsClassMap::GetNumAttrObjects"));
    if (!value)
        return 0;
    return pds_struct::is_array(ctx, value) ? pds_struct::array_len(ctx, value) : 1;
}

PdsDictionary* CPdsClassMap::GetObject()
{
    CPdsDictionary* map = _tree.doc().wrap_dict(_tree.get_class_map("CPdsStructTree::get_class_map"));
    return map ? static_cast<PdsDictionary*>(map) : nullptr;
}
