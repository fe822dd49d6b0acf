#include "Kestrova.PDF.SDK.UWP/PdsForm.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

std::optional<PdsContent> PdsForm::GetContent() const
{
    return WrapAs<PdsContent>(PdsFormGetContent(Form()), LifetimeToken());
}

std::optional<PdfMatrix> PdsForm::GetMatrix() const
{
    PdfMatrixInt raw{};
    if (!PdsFormGetMatrix(Form(), &raw))
        return std::nullopt;
    PdfMatrix result;
    result.SetIntStruct(raw);
    return result;
}

std::shared_ptr<PdsStream> PdsForm::GetObject() const
{
    auto* stream = PdsFormGetObject(Form());
    if (!stream)
        return nullptr;
    return std::make_shared<PdsStream>(stream, LifetimeToken());
}

} // namespace Kestrova::Sdk
