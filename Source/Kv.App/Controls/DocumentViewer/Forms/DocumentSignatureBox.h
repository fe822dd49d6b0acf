#pragma once

#include "Kv.App/Controls/DocumentViewer/Forms/IDocumentFormElement.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>

class QQmlEngine;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidgetSignature;
}

namespace Kestrova::Controls {

// A signature field as a "SIGN" button. It shows the signature the user
// picks and writes nothing to the document.
class DocumentSignatureBox final : public IDocumentFormElement,
                                   public std::enable_shared_from_this<DocumentSignatureBox>
{
public:
    using Record = Shared::Document::Annotations::IDocumentWidgetSignature;
    // Asks the user for a signature; the picture to show, or a null item
    // when nothing was chosen.
    using SignatureChooser = std::function<Shared::Types::Async::SharedTask<QQuickItem*>()>;

    // Fails naming "data" or "signatureChooser".
    static std::shared_ptr<DocumentSignatureBox> Create(QQmlEngine& engine, std::shared_ptr<Record> data,
                                                        SignatureChooser signatureChooser);
    DocumentSignatureBox(QQmlEngine& engine, std::shared_ptr<Record> data, SignatureChooser signatureChooser);
    ~DocumentSignatureBox() override;

    QQuickItem* Element() const override { return _button; }
    void Dispose() override;

private:
    Shared::Types::Async::SharedTask<> OnClick();

    std::shared_ptr<Record> _data;
    SignatureChooser _signatureChooser;
    QPointer<QQuickItem> _button;
    QMetaObject::Connection _click;
    Shared::Types::Framework::EventConnection _modified;
};

} // namespace Kestrova::Controls
