/*
 * Looks up structure types in the role map. direct_map does the lookup and treats a missing root
 * as no mapping, while the two public calls ask the tree for its root dictionary first.
 */
#include "structure/pds_role_map.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"
#include "structure/pds_struct_read.h"
#include "structure/pds_struct_tree.h"

std::string CPdsRoleMap::direct_map(const std::string& type)
{
    if (!_tree.root())
        return {};
    pdf_obj* map = _tree.get_role_map("CPdsStructTree::get_role_map");
    return map ? pds_struct::name_of(_tree.ctx(), pds_struct::raw_entry(_tree.ctx(), map, type.c_str())) : std::string();
}

bool CPdsRoleMap::DoesMap(const char16_t* src, const char16_t* dst)
{
    if (!src || !dst)
        KV_PDF_RAISE("CPdsRoleMap::DoesMap", kPdfErrorMalformedInput);
    _tree.root_dict("CPdsRoleMap::DoesMap");
    const std::string mapped = direct_map(to_utf8_bytestring(src));
    // With P2 mapped to P1 and P1 to P, P2 does not map to P. The empty test keeps an unmapped
    // type from matching an empty dst.
    return !mapped.empty() && mapped == to_utf8_bytestring(dst);
}

int CPdsRoleMap::GetDirectMap(const char16_t* type, char16_t* buffer, int len)
{
    if (!type)
        KV_PDF_RAISE("CPdsRoleMap::GetDirectMap", kPdfErrorMalformedInput);
    _tree.root_dict("CPdsRoleMap::GetDirectMap");
    return copy_wstring_to_buffer(utf8_to_utf16(direct_map(to_utf8_bytestring(type))), buffer, len);
}
