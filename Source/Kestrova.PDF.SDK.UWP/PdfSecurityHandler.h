#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

#include <any>
#include <functional>

namespace Kestrova::Sdk {

class PdfDoc;
class PdfSecurityHandler;

// Asked by Authorize for the authorisation data. Both wrappers borrow:
// nothing the procedure does with them closes the document or frees its
// handler.
using PdfGetAuthDataProc =
    std::function<bool(PdfDoc& _doc, PdfSecurityHandler& _handler, const std::any& _client_data)>;

// A security handler. One the engine root created is the caller's (Destroy
// gives up the root's reference; a document using it keeps it alive); one
// reached from a document or a procedure is borrowed, and its Destroy
// leaves the engine object alone.
class PdfSecurityHandler : public FlaggedOwningBase
{
public:
    PdfSecurityHandler() = default;
    explicit PdfSecurityHandler(void* obj, Lifetime life = {}, bool owning = false)
        : FlaggedOwningBase(obj, std::move(life), owning)
    {
    }
    ~PdfSecurityHandler() override { DisposeQuietly(); }
    PdfSecurityHandler(PdfSecurityHandler&&) noexcept = default;
    PdfSecurityHandler& operator=(PdfSecurityHandler&&) noexcept = default;

    QString GetFilter() const;
    void Destroy() override;

protected:
    ::PdfSecurityHandler* Handler() const { return Checked<::PdfSecurityHandler>(); }
};

} // namespace Kestrova::Sdk
