#pragma once

#include "Kv.Shared.Document/Objects/IDocumentObject.h"

#include "kit_obj.h"

namespace Kestrova::Shared::Document::PdfTron {

// A document object over one kit object.
class PdfTronObjectBase : public virtual Objects::IDocumentObject
{
public:
    const kit::Obj& TronObject() const { return _tronObject; }

protected:
    explicit PdfTronObjectBase(kit::Obj tronObject) : _tronObject(std::move(tronObject)) {}

    kit::Obj _tronObject;
};

} // namespace Kestrova::Shared::Document::PdfTron
