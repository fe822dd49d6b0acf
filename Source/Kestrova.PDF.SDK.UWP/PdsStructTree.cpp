#include "Kestrova.PDF.SDK.UWP/PdsStructTree.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdsClassMap.h"
#include "Kestrova.PDF.SDK.UWP/PdsRoleMap.h"
#include "Kestrova.PDF.SDK.UWP/PdsStructElement.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

std::optional<PdsDictionary> PdsStructTree::GetObject() const
{
    return WrapAs<PdsDictionary>(PdsStructTreeGetObject(Tree()), LifetimeToken());
}

std::optional<PdfDoc> PdsStructTree::GetDoc() const
{
    auto* doc = PdsStructTreeGetDoc(Tree());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, LifetimeToken(), false);
}

int32_t PdsStructTree::GetNumChildren() const { return PdsStructTreeGetNumChildren(Tree()); }

std::shared_ptr<PdsObject> PdsStructTree::GetChildObject(int32_t _index) const
{
    return WrapPdsObject(PdsStructTreeGetChildObject(Tree(), _index), LifetimeToken());
}

std::optional<PdsStructElement> PdsStructTree::GetStructElementFromObject(const PdsObject* _object) const
{
    auto* tree = Tree();
    return WrapAs<PdsStructElement>(PdsStructTreeGetStructElementFromObject(tree, HandleOf<::PdsObject>(_object)),
                                    LifetimeToken());
}

bool PdsStructTree::RemoveChild(int32_t _index) const { return PdsStructTreeRemoveChild(Tree(), _index); }

bool PdsStructTree::AddChild(const PdsStructElement* _element, int32_t _index) const
{
    auto* tree = Tree();
    return PdsStructTreeAddChild(tree, HandleOf<::PdsStructElement>(_element), _index);
}

std::optional<PdsStructElement> PdsStructTree::AddNewChild(const QString& _type, int32_t _index) const
{
    return WrapAs<PdsStructElement>(PdsStructTreeAddNewChild(Tree(), Wide(_type), _index), LifetimeToken());
}

std::optional<PdsClassMap> PdsStructTree::GetClassMap() const
{
    return WrapAs<PdsClassMap>(PdsStructTreeGetClassMap(Tree()), LifetimeToken());
}

std::optional<PdsClassMap> PdsStructTree::CreateClassMap() const
{
    return WrapAs<PdsClassMap>(PdsStructTreeCreateClassMap(Tree()), LifetimeToken());
}

bool PdsStructTree::RemoveClassMap() const { return PdsStructTreeRemoveClassMap(Tree()); }

std::optional<PdsRoleMap> PdsStructTree::GetRoleMap() const
{
    return WrapAs<PdsRoleMap>(PdsStructTreeGetRoleMap(Tree()), LifetimeToken());
}

std::optional<PdsRoleMap> PdsStructTree::CreateRoleMap() const
{
    return WrapAs<PdsRoleMap>(PdsStructTreeCreateRoleMap(Tree()), LifetimeToken());
}

bool PdsStructTree::RemoveRoleMap() const { return PdsStructTreeRemoveRoleMap(Tree()); }

bool PdsStructTree::UpdateParentTree() const { return PdsStructTreeUpdateParentTree(Tree()); }

} // namespace Kestrova::Sdk
