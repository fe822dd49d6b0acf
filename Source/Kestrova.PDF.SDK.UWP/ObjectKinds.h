#pragma once

#include "Kestrova.PDF.SDK.UWP/HandleWrappers.h"
#include "Kestrova.PDF.SDK.UWP/PdsObject.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

#include <memory>

namespace Kestrova::Sdk {

// The dispatches by which a handle whose kind the export does not fix
// becomes a class: the object kind (a null object and an unresolved
// reference stay plain PdsObject), the annotation subtype and the page
// object kind (an unknown one stays plain PdsPageObject).
std::shared_ptr<PdsObject> WrapPdsObject(::PdsObject* handle, const Lifetime& life);
std::shared_ptr<PdfAnnot> WrapPdfAnnot(::PdfAnnot* handle, const Lifetime& life);
std::shared_ptr<PdsPageObject> WrapPdsPageObject(::PdsPageObject* handle, const Lifetime& life);

// A fixed-class wrapper result: empty for a zero handle.
template <typename W, typename H>
std::optional<W> WrapAs(H* handle, const Lifetime& life)
{
    if (!handle)
        return std::nullopt;
    return W(handle, life);
}

// An owning wrapper result: the caller holds the engine object.
template <typename W, typename H>
std::optional<W> WrapOwned(H* handle, const Lifetime& life)
{
    if (!handle)
        return std::nullopt;
    return W(handle, life, true);
}

} // namespace Kestrova::Sdk
