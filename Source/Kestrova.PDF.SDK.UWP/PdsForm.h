#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

namespace Kestrova::Sdk {

class PdsStream;

class PdsForm : public PdsPageObject
{
public:
    using PdsPageObject::PdsPageObject;

    std::optional<PdsContent> GetContent() const;
    std::optional<PdfMatrix> GetMatrix() const;
    // The form XObject, owned by the document.
    std::shared_ptr<PdsStream> GetObject() const;

private:
    ::PdsForm* Form() const { return static_cast<::PdsForm*>(static_cast<void*>(Object())); }
};

} // namespace Kestrova::Sdk
