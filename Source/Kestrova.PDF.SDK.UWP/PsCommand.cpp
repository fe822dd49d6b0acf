#include "Kestrova.PDF.SDK.UWP/PsCommand.h"

#include "Kestrova.PDF.SDK.UWP/PsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PsCommand::Destroy()
{
    PsCommandDestroy(Command());
    ClearHandle();
}

PsCommandStatus PsCommand::Execute(PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* command = Command();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PsCommandExecute(command, cancel.Proc(), cancel.Data());
}

bool PsCommand::LoadFromStream(const PsStream* _stream, PsDataFormat _format) const
{
    auto* command = Command();
    return PsCommandLoadFromStream(command, HandleOf<::PsStream>(_stream), _format);
}

bool PsCommand::SaveToStream(const PsStream* _stream, PsDataFormat _format) const
{
    auto* command = Command();
    return PsCommandSaveToStream(command, HandleOf<::PsStream>(_stream), _format);
}

} // namespace Kestrova::Sdk
