#pragma once

#include "Kestrova.PDF.SDK.UWP/Enums.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdfAnnot;
class PdsPageObject;
class PdsStructTree;

// An element of the structure tree, borrowed from the document.
class PdsStructElement : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    QString GetType_(bool _mapped) const;
    QString GetActualText() const;
    QString GetAlt() const;
    bool SetAlt(const QString& _alt) const;
    bool SetActualText(const QString& _alt) const;
    QString GetAbbreviation() const;
    int32_t GetPageNumber() const;
    std::shared_ptr<PdsObject> GetAttrObject(int32_t _index) const;
    bool AddAttrObj(const PdsObject* _object) const;
    bool RemoveAttrObj() const;
    std::optional<PdsDictionary> GetObject() const;
    int32_t GetNumChildren() const;
    PdfStructElementType GetChildType(int32_t _index) const;
    std::shared_ptr<PdsObject> GetChildObject(int32_t _index) const;
    int32_t GetChildMcid(int32_t _index) const;
    int32_t GetNumAttrObjects() const;
    std::optional<PdsDictionary> GetParentObject() const;
    QString GetTitle() const;
    QString GetId() const;
    QString GetLang() const;
    bool RemoveChild(int32_t _index) const;
    bool MoveChild(int32_t _index, const PdsStructElement* _dest_element, int32_t _dest_index) const;
    std::optional<PdsStructElement> AddAnnot(const PdfAnnot* _annot, int32_t _index) const;
    bool AddPageObject(const PdsPageObject* _object, int32_t _index) const;
    bool AddChild(const PdsStructElement* _element, int32_t _index) const;
    std::optional<PdsStructElement> AddNewChild(const QString& _type, int32_t _index) const;
    bool SetType(const QString& _type) const;
    bool SetTitle(const QString& _title) const;
    bool SetId(const QString& _id) const;
    bool SetLang(const QString& _lang) const;
    int32_t GetChildPageNumber(int32_t _index) const;
    std::optional<PdsStructTree> GetStructTree() const;

private:
    ::PdsStructElement* Element() const { return Checked<::PdsStructElement>(); }
};

} // namespace Kestrova::Sdk
