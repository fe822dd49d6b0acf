#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

namespace Kestrova::Sdk {

// An entry of a document's undo or redo list, borrowed from the document.
class PdfDocUndo : public PdfSDKBase
{
public:
    PdfDocUndo() = default;
    explicit PdfDocUndo(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdfDocUndo(const PdfDocUndo&) = default;
    PdfDocUndo& operator=(const PdfDocUndo&) = default;

    bool BeginOperation() const;
    bool EndOperation() const;
    int32_t GetNumEntries() const;
    bool Execute() const;
    QString GetTitle() const;
    void* GetData() const;
};

} // namespace Kestrova::Sdk
