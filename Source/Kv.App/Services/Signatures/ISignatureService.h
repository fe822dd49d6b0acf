#pragma once

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace Kestrova::Cloud::Data {
struct SignatureAnnotationDto;
}

namespace Kestrova::Services::Signatures {

// A signature of the user's bank: its ink as one vector path, in screen
// orientation (y down).
struct Signature
{
    QString Id;
    std::shared_ptr<::Kestrova::Shared::Document::Geometry::Elements::Path2D> Path;
    QString Name;
    QString Company;
    QDateTime CreatedDate;
};

// The bank of the user's signatures. Its events may be raised on any
// thread.
class ISignatureService
{
public:
    using SignaturePtr = std::shared_ptr<const Signature>;

    virtual ~ISignatureService() = default;
    // None when the user has not chosen one.
    virtual SignaturePtr DefaultSignature() const = 0;
    // In bank order; empty until InitializationTask has completed.
    virtual QList<SignaturePtr> Signatures() const = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> InitializationTask() const = 0;
    // Makes the signature of that id (ordinal) the default; nothing for an
    // unknown id.
    virtual void SetDefault(const QString& id) = 0;
    // Appends the signature and raises SignatureAdded; the task ends once
    // the bank is stored and fails when storing failed.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Add(SignaturePtr signature) = 0;
    // Raises SignatureRemoved with the id when the bank held it.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Remove(QString id) = 0;
    // The address a phone opens to sign for this run; empty when no web
    // address is configured.
    virtual QString GetWebSignatureUrl() { return {}; }
    // The drawing last received from a phone; none while waiting.
    using WebSignaturePtr = std::shared_ptr<const ::Kestrova::Cloud::Data::SignatureAnnotationDto>;
    virtual WebSignaturePtr WebSignature() const { return nullptr; }
    // Signatures drawn on another device arrive through WebSignatureReceived
    // while listening.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> StartListenForWebSignature() = 0;
    virtual void StopListenForWebSignature() = 0;

    ::Kestrova::Shared::Types::Framework::Event<> DefaultSignatureChanged;
    // The whole bank was replaced.
    ::Kestrova::Shared::Types::Framework::Event<> SignaturesChanged;
    // The signature and whether it should become the chosen one (true when
    // it was added through the bank's own Add).
    ::Kestrova::Shared::Types::Framework::Event<const SignaturePtr&, bool> SignatureAdded;
    // The removed signature's id.
    ::Kestrova::Shared::Types::Framework::Event<const QString&> SignatureRemoved;
    // A phone's drawing arrived, as a signature; WebSignature holds what
    // the phone sent.
    ::Kestrova::Shared::Types::Framework::Event<const SignaturePtr&> WebSignatureReceived;
};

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
