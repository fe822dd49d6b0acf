#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace Kestrova::Sdk {

class PdfAction;

// The steps of an action clipboard handler, over the engine's handles.
using PdfActionHandlerCanCopyProc = std::function<bool(::PdfAction* _action)>;
using PdfActionHandlerCopyProc = std::function<void*(::PdfAction* _action)>;
using PdfActionHandlerCanPasteProc = std::function<bool(::PdfDoc* _dest_doc, void* _data)>;
using PdfActionHandlerPasteProc = std::function<std::optional<PdfAction>(::PdfDoc* _dest_doc, void* _data)>;
using PdfActionHandlerDestroyDataProc = std::function<bool(void* _data)>;
using PdfActionHandlerDestroyProc = std::function<void()>;

// The clipboard handler registered for one action type, the caller's until
// Destroy; procedures live as those of PdfAnnotHandler do, in slots of
// their own.
class PdfActionHandler : public FlaggedOwningBase
{
public:
    PdfActionHandler() = default;
    explicit PdfActionHandler(void* obj, Lifetime life = {}, bool owning = false)
        : FlaggedOwningBase(obj, std::move(life), owning)
    {
    }
    ~PdfActionHandler() override { DisposeQuietly(); }
    PdfActionHandler(PdfActionHandler&&) noexcept = default;
    PdfActionHandler& operator=(PdfActionHandler&&) noexcept = default;

    static constexpr std::size_t ActionHandlerSlots() { return 16; }
    static std::size_t SlotsInUse();
    static void ForgetHandle(void* handle);

    QString GetType_() const;
    void Destroy() override;
    void SetCanCopyProc(PdfActionHandlerCanCopyProc _proc) const;
    void SetCopyProc(PdfActionHandlerCopyProc _proc) const;
    void SetCanPasteProc(PdfActionHandlerCanPasteProc _proc) const;
    void SetPasteProc(PdfActionHandlerPasteProc _proc) const;
    void SetDestroyDataProc(PdfActionHandlerDestroyDataProc _proc) const;
    void SetDestroyProc(PdfActionHandlerDestroyProc _proc) const;

private:
    ::PdfActionHandler* Handler() const { return Checked<::PdfActionHandler>(); }
    std::size_t Slot(::PdfActionHandler* handler) const;
};

} // namespace Kestrova::Sdk
