#include "Kestrova.PDF.SDK.UWP/PdfDocUndo.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

bool PdfDocUndo::BeginOperation() const { return PdfDocUndoBeginOperation(Checked<::PdfDocUndo>()); }
bool PdfDocUndo::EndOperation() const { return PdfDocUndoEndOperation(Checked<::PdfDocUndo>()); }
int32_t PdfDocUndo::GetNumEntries() const { return PdfDocUndoGetNumEntries(Checked<::PdfDocUndo>()); }
bool PdfDocUndo::Execute() const { return PdfDocUndoExecute(Checked<::PdfDocUndo>()); }

QString PdfDocUndo::GetTitle() const
{
    auto* undo = Checked<::PdfDocUndo>();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfDocUndoGetTitle(undo, b, n); });
}

void* PdfDocUndo::GetData() const { return PdfDocUndoGetData(Checked<::PdfDocUndo>()); }

} // namespace Kestrova::Sdk
