/*
 * Gives tests a document host over a ContextDoc of their choice, with a one-page model that is
 * readable or not as the constructor is told. Identity, name and access token are passed on from
 * the document, while the cloud and stub answers are fixed and both initialisation tasks finish
 * without doing work. The loading flag is the only state a caller can change through the tab
 * itself.
 */
#pragma once

#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

namespace Kestrova::Views::Workspace::Testing {

// A tab over a document whose model says whether the document can be read;
// the test decides.
class ReadableTab final : public Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

    // The document must not be null, as the identity methods dereference it unchecked. The model
    // already exists here, because member initialisers run before the constructor's body.
    ReadableTab(std::shared_ptr<ContextDoc> doc, bool readable) : _doc(std::move(doc))
    {
        _model->SetPageCount(1);
        _model->SetIsAvailable(readable);
    }
    QUuid DocId() const override { return _doc->DocId(); }
    QUuid UniqueDocId() const override { return _doc->UniqueDocId(); }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return _doc->SourceFileAccessToken(); }
    QString DisplayName() const override { return _doc->DisplayName(); }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return _model; }
    Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    bool IsLoading() const override { return _isLoading; }
    // Goes through SetValue with the property's name so that listeners hear of the change.
    void SetIsLoading(bool value) override { SetValue(_isLoading, value, "IsLoading"); }

private:
    std::shared_ptr<ContextDoc> _doc;
    std::shared_ptr<Services::FakeDisplayedPages> _model = std::make_shared<Services::FakeDisplayedPages>();
    bool _isLoading = false;
};

} // namespace Kestrova::Views::Workspace::Testing
