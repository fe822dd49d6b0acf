#include "Kestrova.PDF.SDK.UWP/PdsStructElement.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"
#include "Kestrova.PDF.SDK.UWP/PdsStructTree.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::ReadText;
using Conversions::Wide;

QString PdsStructElement::GetType_(bool _mapped) const
{
    auto* element = Element();
    return ReadText([&](char16_t* b, int n) { return PdsStructElementGetType(element, _mapped, b, n); });
}

QString PdsStructElement::GetAbbreviation() const
{
    auto* element = Element();
    return ReadText([&](char16_t* b, int n) { return PdsStructElementGetAbbreviation(element, b, n); });
}

QString PdsStructElement::GetActualText() const
{
    auto* element = Element();
    return ReadText([&](char16_t* b, int n) { return PdsStructElementGetActualText(element, b, n); });
}

QString PdsStructElement::GetAlt() const
{
    auto* element = Element();
    return ReadText([&](char16_t* b, int n) { return PdsStructElementGetAlt(element, b, n); });
}

QString PdsStructElement::GetTitle() const
{
    auto* element = Element();
    return ReadText([&](char16_t* b, int n) { return PdsStructElementGetTitle(element, b, n); });
}

QString PdsStructElement::GetId() const
{
    auto* element = Element();
    return ReadText([&](char16_t* b, int n) { return PdsStructElementGetId(element, b, n); });
}

QString PdsStructElement::GetLang() const
{
    auto* element = Element();
    return ReadText([&](char16_t* b, int n) { return PdsStructElementGetLang(element, b, n); });
}

bool PdsStructElement::SetAlt(const QString& _alt) const { return PdsStructElementSetAlt(Element(), Wide(_alt)); }

bool PdsStructElement::SetActualText(const QString& _alt) const { return PdsStructElementSetActualText(Element(), Wide(_alt)); }

bool PdsStructElement::SetTitle(const QString& _title) const { return PdsStructElementSetTitle(Element(), Wide(_title)); }

bool PdsStructElement::SetId(const QString& _id) const { return PdsStructElementSetId(Element(), Wide(_id)); }

bool PdsStructElement::SetLang(const QString& _lang) const { return PdsStructElementSetLang(Element(), Wide(_lang)); }

bool PdsStructElement::SetType(const QString& _type) const { return PdsStructElementSetType(Element(), Wide(_type)); }

int32_t PdsStructElement::GetPageNumber() const { return PdsStructElementGetPageNumber(Element()); }

std::shared_ptr<PdsObject> PdsStructElement::GetAttrObject(int32_t _index) const
{
    return WrapPdsObject(PdsStructElementGetAttrObject(Element(), _index), LifetimeToken());
}

bool PdsStructElement::AddAttrObj(const PdsObject* _object) const
{
    auto* element = Element();
    return PdsStructElementAddAttrObj(element, HandleOf<::PdsObject>(_object));
}

bool PdsStructElement::RemoveAttrObj() const { return PdsStructElementRemoveAttrObj(Element()); }

std::optional<PdsDictionary> PdsStructElement::GetObject() const
{
    return WrapAs<PdsDictionary>(PdsStructElementGetObject(Element()), LifetimeToken());
}

int32_t PdsStructElement::GetNumChildren() const { return PdsStructElementGetNumChildren(Element()); }

PdfStructElementType PdsStructElement::GetChildType(int32_t _index) const
{
    return PdsStructElementGetChildType(Element(), _index);
}

std::shared_ptr<PdsObject> PdsStructElement::GetChildObject(int32_t _index) const
{
    return WrapPdsObject(PdsStructElementGetChildObject(Element(), _index), LifetimeToken());
}

int32_t PdsStructElement::GetChildMcid(int32_t _index) const { return PdsStructElementGetChildMcid(Element(), _index); }

int32_t PdsStructElement::GetNumAttrObjects() const { return PdsStructElementGetNumAttrObjects(Element()); }

std::optional<PdsDictionary> PdsStructElement::GetParentObject() const
{
    return WrapAs<PdsDictionary>(PdsStructElementGetParentObject(Element()), LifetimeToken());
}

bool PdsStructElement::RemoveChild(int32_t _index) const { return PdsStructElementRemoveChild(Element(), _index); }

bool PdsStructElement::MoveChild(int32_t _index, const PdsStructElement* _dest_element, int32_t _dest_index) const
{
    auto* element = Element();
    return PdsStructElementMoveChild(element, _index, HandleOf<::PdsStructElement>(_dest_element), _dest_index);
}

std::optional<PdsStructElement> PdsStructElement::AddAnnot(const PdfAnnot* _annot, int32_t _index) const
{
    auto* element = Element();
    return WrapAs<PdsStructElement>(PdsStructElementAddAnnot(element, HandleOf<::PdfAnnot>(_annot), _index),
                                    LifetimeToken());
}

bool PdsStructElement::AddPageObject(const PdsPageObject* _object, int32_t _index) const
{
    auto* element = Element();
    return PdsStructElementAddPageObject(element, HandleOf<::PdsPageObject>(_object), _index);
}

bool PdsStructElement::AddChild(const PdsStructElement* _element, int32_t _index) const
{
    auto* element = Element();
    return PdsStructElementAddChild(element, HandleOf<::PdsStructElement>(_element), _index);
}

std::optional<PdsStructElement> PdsStructElement::AddNewChild(const QString& _type, int32_t _index) const
{
    return WrapAs<PdsStructElement>(PdsStructElementAddNewChild(Element(), Wide(_type), _index), LifetimeToken());
}

int32_t PdsStructElement::GetChildPageNumber(int32_t _index) const
{
    return PdsStructElementGetChildPageNumber(Element(), _index);
}

std::optional<PdsStructTree> PdsStructElement::GetStructTree() const
{
    return WrapAs<PdsStructTree>(PdsStructElementGetStructTree(Element()), LifetimeToken());
}

} // namespace Kestrova::Sdk
