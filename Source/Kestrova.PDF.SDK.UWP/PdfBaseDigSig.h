#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

namespace Kestrova::Sdk {

class PdfDoc;

// A signature object of the engine root, the caller's until Destroy.
class PdfBaseDigSig : public FlaggedOwningBase
{
public:
    PdfBaseDigSig() = default;
    explicit PdfBaseDigSig(void* obj, Lifetime life = {}, bool owning = false)
        : FlaggedOwningBase(obj, std::move(life), owning)
    {
    }
    ~PdfBaseDigSig() override { DisposeQuietly(); }
    PdfBaseDigSig(PdfBaseDigSig&&) noexcept = default;
    PdfBaseDigSig& operator=(PdfBaseDigSig&&) noexcept = default;

    void Destroy() override;
    bool SetReason(const QString& _reason) const;
    bool SetLocation(const QString& _location) const;
    bool SetContactInfo(const QString& _contact) const;
    bool SetName(const QString& _name) const;
    // The credentials go to the engine from copies wiped after the call.
    bool SetTimeStampServer(const QString& _url, const QString& _user_name, const QString& _password) const;
    bool SignDoc(const PdfDoc* _doc, const QString& _path) const;

protected:
    ::PdfBaseDigSig* Sig() const { return Checked<::PdfBaseDigSig>(); }
    // Runs after the engine freed the object: what the class keeps for it.
    virtual void Destroyed(void* handle) noexcept { (void)handle; }
};

} // namespace Kestrova::Sdk
