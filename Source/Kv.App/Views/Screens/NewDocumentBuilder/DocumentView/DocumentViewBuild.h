#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/DocumentView/DocumentViewDocument.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

namespace Kestrova::DocumentBuilder::Views {

// The builder's documents list: a card per run, in build order, kept so by
// moving cards; a run that changed gets a new card. UI thread only.
class DocumentViewBuild final
{
public:
    using Cards = Shared::Types::Collections::ObservableCollectionX<DocumentViewDocumentPtr>;

    // Throws ArgumentNullException ("buildModel").
    explicit DocumentViewBuild(std::shared_ptr<Data::DocBuilderBuildModel> buildModel);
    DocumentViewBuild(const DocumentViewBuild&) = delete;
    DocumentViewBuild& operator=(const DocumentViewBuild&) = delete;

    Cards& Documents() { return _documents; }
    const Cards& Documents() const { return _documents; }
    // True while the list is being brought in line with the build.
    bool IsIgnoreChange() const { return _isIgnoreChange; }

    // A card not in the list changes nothing.
    void RemoveDocument(const DocumentViewDocumentPtr& card);
    // After the screen moved the card in the list: its run to the same place.
    void CompleteMoveDocument(const DocumentViewDocumentPtr& card);

private:
    void OnModelChanged();

    std::shared_ptr<Data::DocBuilderBuildModel> _model;
    Cards _documents;
    bool _isIgnoreChange = false;
    Shared::Types::Framework::EventConnection _modelConnection;
};

} // namespace Kestrova::DocumentBuilder::Views
