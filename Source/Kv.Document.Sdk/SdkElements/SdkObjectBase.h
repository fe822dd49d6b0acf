#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsObject.h"

#include "Kv.Shared.Document/Objects/IDocumentObject.h"

namespace Kestrova::Sdk {

// A live object over one engine object: the annotation dictionary of an
// annotation, the stream of an appearance, the dictionary of a viewport.
// The handle is borrowed from the document.
class SdkObjectBase : public virtual Shared::Document::Objects::IDocumentObject
{
public:
    const PdsObject& SdkObject() const { return _sdkObject; }
    // The object read as a dictionary (annotations and viewports).
    PdsDictionary Dictionary() const { return PdsDictionary(_sdkObject._obj(), _sdkObject.LifetimeToken()); }

protected:
    explicit SdkObjectBase(PdsObject sdkObject) : _sdkObject(std::move(sdkObject)) {}
    void SetSdkObject(PdsObject sdkObject) { _sdkObject = std::move(sdkObject); }

    PdsObject _sdkObject;
};

} // namespace Kestrova::Sdk
