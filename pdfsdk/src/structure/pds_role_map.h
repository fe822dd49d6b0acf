// CPdsRoleMap: the structure root's /RoleMap, read afresh on every call.
// A direct map is one step: chains of mappings are not followed.
#ifndef KESTROVA_PDFSDK_PDS_ROLE_MAP_H
#define KESTROVA_PDFSDK_PDS_ROLE_MAP_H

#include "api/pdf_interface_defaults.h"

#include <string>

class CPdsStructTree;

class CPdsRoleMap final : public CPdsRoleMapBase {
public:
    explicit CPdsRoleMap(CPdsStructTree& tree) noexcept : _tree(tree) {}

    // The name type (UTF-8) maps to, empty when unmapped or without a map.
    std::string direct_map(const std::string& type);

    bool DoesMap(const char16_t* src, const char16_t* dst) override;
    int GetDirectMap(const char16_t* type, char16_t* buffer, int len) override;

private:
    CPdsStructTree& _tree;
};

#endif // KESTROVA_PDFSDK_PDS_ROLE_MAP_H
