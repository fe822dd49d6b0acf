// CPdsClassMap: the structure root's /ClassMap, read afresh on every call:
// each class holds one attribute object or an array of them.
#ifndef KESTROVA_PDFSDK_PDS_CLASS_MAP_H
#define KESTROVA_PDFSDK_PDS_CLASS_MAP_H

#include "api/pdf_interface_defaults.h"

class CPdsStructTree;

class CPdsClassMap final : public CPdsClassMapBase {
public:
    explicit CPdsClassMap(CPdsStructTree& tree) noexcept : _tree(tree) {}

    PdsObject* GetAttrObject(const char16_t* class_name, int index) override;
    int GetNumAttrObjects(const char16_t* class_name) override;
    PdsDictionary* GetObject() override;

private:
    CPdsStructTree& _tree;
};

#endif // KESTROVA_PDFSDK_PDS_CLASS_MAP_H
