#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsObject.h"

#include <QString>

#include <memory>

namespace Kestrova::Sdk {

// A name tree of the document's catalogue, borrowed from the document.
class PdfNameTree : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    std::shared_ptr<PdsObject> GetObject() const;
    // The value stored under the name, in the class of its kind.
    std::shared_ptr<PdsObject> Lookup(const QString& _name) const;

private:
    ::PdfNameTree* Tree() const { return Checked<::PdfNameTree>(); }
};

} // namespace Kestrova::Sdk
