#include "Kestrova.PDF.SDK.UWP/PdfBaseDigSig.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/SecretText.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

void PdfBaseDigSig::Destroy()
{
    auto* sig = Sig();
    ReleaseWith([&] {
        PdfBaseDigSigDestroy(sig);
        Destroyed(sig);
    });
}

bool PdfBaseDigSig::SetReason(const QString& _reason) const { return PdfBaseDigSigSetReason(Sig(), Wide(_reason)); }

bool PdfBaseDigSig::SetLocation(const QString& _location) const
{
    return PdfBaseDigSigSetLocation(Sig(), Wide(_location));
}

bool PdfBaseDigSig::SetContactInfo(const QString& _contact) const
{
    return PdfBaseDigSigSetContactInfo(Sig(), Wide(_contact));
}

bool PdfBaseDigSig::SetName(const QString& _name) const { return PdfBaseDigSigSetName(Sig(), Wide(_name)); }

bool PdfBaseDigSig::SetTimeStampServer(const QString& _url, const QString& _user_name, const QString& _password) const
{
    auto* sig = Sig();
    const SecretText user(_user_name);
    const SecretText password(_password);
    return PdfBaseDigSigSetTimeStampServer(sig, Wide(_url), user.Get(), password.Get());
}

bool PdfBaseDigSig::SignDoc(const PdfDoc* _doc, const QString& _path) const
{
    auto* sig = Sig();
    return PdfBaseDigSigSignDoc(sig, HandleOf<::PdfDoc>(_doc), Wide(_path));
}

} // namespace Kestrova::Sdk
