#include "Kestrova.PDF.SDK.UWP/PdfMarkupAnnot.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::ReadText;
using Conversions::Wide;

QString PdfMarkupAnnot::GetContents() const
{
    auto* annot = Markup();
    return ReadText([&](char16_t* b, int n) { return PdfMarkupAnnotGetContents(annot, b, n); });
}

bool PdfMarkupAnnot::SetContents(const QString& _contents) const
{
    return PdfMarkupAnnotSetContents(Markup(), Wide(_contents));
}

QString PdfMarkupAnnot::GetAuthor() const
{
    auto* annot = Markup();
    return ReadText([&](char16_t* b, int n) { return PdfMarkupAnnotGetAuthor(annot, b, n); });
}

bool PdfMarkupAnnot::SetAuthor(const QString& _author) const { return PdfMarkupAnnotSetAuthor(Markup(), Wide(_author)); }

int32_t PdfMarkupAnnot::GetNumReplies() const { return PdfMarkupAnnotGetNumReplies(Markup()); }

std::shared_ptr<PdfAnnot> PdfMarkupAnnot::GetReply(int32_t _index) const
{
    return WrapPdfAnnot(PdfMarkupAnnotGetReply(Markup(), _index), LifetimeToken());
}

std::shared_ptr<PdfAnnot> PdfMarkupAnnot::AddReply(const QString& _author, const QString& _text) const
{
    return WrapPdfAnnot(PdfMarkupAnnotAddReply(Markup(), Wide(_author), Wide(_text)), LifetimeToken());
}

} // namespace Kestrova::Sdk
