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

} // namespace Kestrova::Services::Signatures
