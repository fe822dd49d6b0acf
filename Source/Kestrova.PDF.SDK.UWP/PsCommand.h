#pragma once

#include "Kestrova.PDF.SDK.UWP/DelegateExtensions.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <any>

namespace Kestrova::Sdk {

class PsStream;

// A command with a tree of parameters; owned.
class PsCommand : public OwningBase
{
public:
    PsCommand() = default;
    explicit PsCommand(void* obj, Lifetime life = {}) : OwningBase(obj, std::move(life)) {}
    PsCommand(PsCommand&&) noexcept = default;
    PsCommand& operator=(PsCommand&&) noexcept = default;
    ~PsCommand() override { DisposeQuietly(); }

    void Destroy() override;
    PsCommandStatus Execute(PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    bool LoadFromStream(const PsStream* _stream, PsDataFormat _format) const;
    bool SaveToStream(const PsStream* _stream, PsDataFormat _format) const;

private:
    ::PsCommand* Command() const { return Checked<::PsCommand>(); }
};

} // namespace Kestrova::Sdk
