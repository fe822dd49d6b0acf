#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfViewDestination.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include <QString>

#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;

// An action, borrowed from its document. The clipboard data of Copy is
// opaque and belongs to the handler of the action's type.
class PdfAction : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    PdfActionType GetSubtype() const;
    QString GetJavaScript() const;
    std::optional<PdsDictionary> GetObject() const;
    QString GetDestFile() const;
    std::optional<PdfViewDestination> GetViewDestination() const;
    bool SetViewDestination(const PdfViewDestination* _view_dest) const;
    bool CanCopy() const;
    bool CanPaste(const PdfDoc* _dest_doc, void* _data) const;
    void* Copy() const;
    std::optional<PdfAction> Paste(const PdfDoc* _dest_doc, void* _data) const;
    void DestroyClipboardData(void* _data) const;
    int32_t GetNumChildren() const;
    std::optional<PdfAction> GetChild(int32_t _index) const;
    bool RemoveChild(int32_t _index) const;

private:
    ::PdfAction* Action() const { return Checked<::PdfAction>(); }
};

} // namespace Kestrova::Sdk
