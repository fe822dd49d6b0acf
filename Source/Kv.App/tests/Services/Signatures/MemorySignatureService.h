// A signature bank for the tests of the tools and views that use one.
#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"

namespace Kestrova::Services::Signatures {

// A bank held in memory only, for the tools' own tests. Its default is
// what the signature tool places. Called on one thread.
class MemorySignatureService final : public ISignatureService
{
public:
    SignaturePtr DefaultSignature() const override { return _default; }
    QList<SignaturePtr> Signatures() const override { return _signatures; }
    ::Kestrova::Shared::Types::Async::SharedTask<void> InitializationTask() const override { return Completed(); }

    void SetDefault(const QString& id) override
    {
        for (const SignaturePtr& signature : _signatures) {
            if (signature->Id == id) {
                SetDefaultSignature(signature);
                return;
            }
        }
    }

    ::Kestrova::Shared::Types::Async::SharedTask<void> Remove(QString id) override
    {
        const qsizetype removed = _signatures.removeIf([&id](const SignaturePtr& s) { return s->Id == id; });
        if (removed > 0) {
            if (_default && _default->Id == id)
                SetDefaultSignature(nullptr);
            SignatureRemoved.Raise(id);
        }
        return Completed();
    }

    ::Kestrova::Shared::Types::Async::SharedTask<void> StartListenForWebSignature() override
    {
        _isListening = true;
        return Completed();
    }
    void StopListenForWebSignature() override { _isListening = false; }
    bool IsListeningForWebSignature() const { return _isListening; }

    ::Kestrova::Shared::Types::Async::SharedTask<void> Add(SignaturePtr signature) override
    {
        Add(std::move(signature), true);
        return Completed();
    }
    // Appends the signature, announced as one to choose or not.
    void Add(SignaturePtr signature, bool select)
    {
        _signatures.append(signature);
        SignatureAdded.Raise(signature, select);
    }
    // Replaces the whole bank.
    void Reset(QList<SignaturePtr> signatures)
    {
        _signatures = std::move(signatures);
        SignaturesChanged.Raise();
    }

    // Also a signature the bank does not list, as the tool's own tests place.
    void SetDefaultSignature(SignaturePtr value)
    {
        _default = std::move(value);
        DefaultSignatureChanged.Raise();
    }

private:
    static ::Kestrova::Shared::Types::Async::SharedTask<void> Completed() { co_return; }

    QList<SignaturePtr> _signatures;
    SignaturePtr _default;
    bool _isListening = false;
};

} // namespace Kestrova::Services::Signatures
