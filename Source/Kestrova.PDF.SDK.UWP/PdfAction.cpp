#include "Kestrova.PDF.SDK.UWP/PdfAction.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::ReadText;

PdfActionType PdfAction::GetSubtype() const { return PdfActionGetSubtype(Action()); }

QString PdfAction::GetJavaScript() const
{
    auto* action = Action();
    return ReadText([&](char16_t* b, int n) { return PdfActionGetJavaScript(action, b, n); });
}

std::optional<PdsDictionary> PdfAction::GetObject() const
{
    return WrapAs<PdsDictionary>(PdfActionGetObject(Action()), LifetimeToken());
}

QString PdfAction::GetDestFile() const
{
    auto* action = Action();
    return ReadText([&](char16_t* b, int n) { return PdfActionGetDestFile(action, b, n); });
}

std::optional<PdfViewDestination> PdfAction::GetViewDestination() const
{
    return WrapAs<PdfViewDestination>(PdfActionGetViewDestination(Action()), LifetimeToken());
}

bool PdfAction::SetViewDestination(const PdfViewDestination* _view_dest) const
{
    auto* action = Action();
    return PdfActionSetViewDestination(action, HandleOf<::PdfViewDestination>(_view_dest));
}

bool PdfAction::CanCopy() const { return PdfActionCanCopy(Action()); }

bool PdfAction::CanPaste(const PdfDoc* _dest_doc, void* _data) const
{
    auto* action = Action();
    return PdfActionCanPaste(action, HandleOf<::PdfDoc>(_dest_doc), _data);
}

void* PdfAction::Copy() const { return PdfActionCopy(Action()); }

std::optional<PdfAction> PdfAction::Paste(const PdfDoc* _dest_doc, void* _data) const
{
    auto* action = Action();
    auto* doc = HandleOf<::PdfDoc>(_dest_doc);
    // The pasted action belongs to the target document.
    const Lifetime& life = _dest_doc ? _dest_doc->LifetimeToken() : LifetimeToken();
    return WrapAs<PdfAction>(PdfActionPaste(action, doc, _data), life);
}

void PdfAction::DestroyClipboardData(void* _data) const { PdfActionDestroyClipboardData(Action(), _data); }

int32_t PdfAction::GetNumChildren() const { return PdfActionGetNumChildren(Action()); }

std::optional<PdfAction> PdfAction::GetChild(int32_t _index) const
{
    return WrapAs<PdfAction>(PdfActionGetChild(Action(), _index), LifetimeToken());
}

bool PdfAction::RemoveChild(int32_t _index) const { return PdfActionRemoveChild(Action(), _index); }

} // namespace Kestrova::Sdk
