#pragma once

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

#include <memory>

namespace Kestrova::Services::Signatures {

// A signature of the user's bank: its ink as one vector path, in screen
// orientation (y down).
struct Signature
{
    QString Id;
    std::shared_ptr<::Kestrova::Shared::Document::Geometry::Elements::Path2D> Path;
};

// The bank of the user's signatures, as the tools read it.
class ISignatureService
{
public:
    virtual ~ISignatureService() = default;
    // None when the user has not chosen one.
    virtual std::shared_ptr<const Signature> DefaultSignature() const = 0;

    ::Kestrova::Shared::Types::Framework::Event<> DefaultSignatureChanged;
};

// A bank holding one default signature in memory until the signature
// subsystem provides the stored bank.
class MemorySignatureService final : public ISignatureService
{
public:
    std::shared_ptr<const Signature> DefaultSignature() const override { return _default; }
    void SetDefaultSignature(std::shared_ptr<const Signature> value)
    {
        _default = std::move(value);
        DefaultSignatureChanged.Raise();
    }

private:
    std::shared_ptr<const Signature> _default;
};

} // namespace Kestrova::Services::Signatures
