#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace Kestrova::Sdk {

class PdfAnnot;

// The steps of an annotation clipboard handler. The engine passes its own
// handles; a step that wants wrappers makes borrowed ones.
using PdfAnnotHandlerCanCopyProc = std::function<bool(::PdfAnnot* _annot)>;
using PdfAnnotHandlerCopyProc = std::function<void*(::PdfAnnot* _annot)>;
using PdfAnnotHandlerCanPasteProc = std::function<bool(::PdfPage* _dest_page, const PdfPoint& _center, void* _client_data)>;
using PdfAnnotHandlerPasteProc =
    std::function<std::shared_ptr<PdfAnnot>(::PdfPage* _dest_page, const PdfPoint& _center, void* _client_data)>;
using PdfAnnotHandlerDestroyDataProc = std::function<bool(void* _client_data)>;
using PdfAnnotHandlerDestroyProc = std::function<void()>;

// The clipboard handler registered for one annotation type, the caller's
// until Destroy. Its procedures live until the engine destroys the handler
// (Destroy, or a new registration of its type); a live handler with
// procedures takes one of AnnotHandlerSlots() trampoline slots.
class PdfAnnotHandler : public FlaggedOwningBase
{
public:
    PdfAnnotHandler() = default;
    explicit PdfAnnotHandler(void* obj, Lifetime life = {}, bool owning = false)
        : FlaggedOwningBase(obj, std::move(life), owning)
    {
    }
    ~PdfAnnotHandler() override { DisposeQuietly(); }
    PdfAnnotHandler(PdfAnnotHandler&&) noexcept = default;
    PdfAnnotHandler& operator=(PdfAnnotHandler&&) noexcept = default;

    static constexpr std::size_t AnnotHandlerSlots() { return 16; }
    // Slots held now, for tests and diagnostics.
    static std::size_t SlotsInUse();
    // A fresh registration: whatever a slot still kept for this handle
    // belonged to a handler the engine has freed.
    static void ForgetHandle(void* handle);

    QString GetType_() const;
    void Destroy() override;
    // Each raises InvalidOperationException when every slot is taken; an
    // empty procedure is passed as null, which the engine refuses.
    void SetCanCopyProc(PdfAnnotHandlerCanCopyProc _proc) const;
    void SetCopyProc(PdfAnnotHandlerCopyProc _proc) const;
    void SetCanPasteProc(PdfAnnotHandlerCanPasteProc _proc) const;
    void SetPasteProc(PdfAnnotHandlerPasteProc _proc) const;
    void SetDestroyDataProc(PdfAnnotHandlerDestroyDataProc _proc) const;
    void SetDestroyProc(PdfAnnotHandlerDestroyProc _proc) const;

private:
    ::PdfAnnotHandler* Handler() const { return Checked<::PdfAnnotHandler>(); }
    std::size_t Slot(::PdfAnnotHandler* handler) const;
};

} // namespace Kestrova::Sdk
