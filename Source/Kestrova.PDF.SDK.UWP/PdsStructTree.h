#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;
class PdsClassMap;
class PdsRoleMap;
class PdsStructElement;

// The document's logical structure tree, borrowed from the document.
class PdsStructTree : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    std::optional<PdsDictionary> GetObject() const;
    // Borrowed: disposing it never closes the document.
    std::optional<PdfDoc> GetDoc() const;
    int32_t GetNumChildren() const;
    std::shared_ptr<PdsObject> GetChildObject(int32_t _index) const;
    std::optional<PdsStructElement> GetStructElementFromObject(const PdsObject* _object) const;
    bool RemoveChild(int32_t _index) const;
    bool AddChild(const PdsStructElement* _element, int32_t _index) const;
    std::optional<PdsStructElement> AddNewChild(const QString& _type, int32_t _index) const;
    std::optional<PdsClassMap> GetClassMap() const;
    std::optional<PdsClassMap> CreateClassMap() const;
    bool RemoveClassMap() const;
    std::optional<PdsRoleMap> GetRoleMap() const;
    std::optional<PdsRoleMap> CreateRoleMap() const;
    bool RemoveRoleMap() const;
    bool UpdateParentTree() const;

private:
    ::PdsStructTree* Tree() const { return Checked<::PdsStructTree>(); }
};

} // namespace Kestrova::Sdk
