/*
 * Keeps a list of cards in step with the runs of a build model. The constructor fills the list and
 * subscribes to the model's structure changes, and each change runs the same matching pass, which
 * reuses cards whose run is still there. In the other direction, removing or moving a card is
 * passed on to the model.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocumentView/DocumentViewBuild.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::DocumentBuilder::Views {

DocumentViewBuild::DocumentViewBuild(std::shared_ptr<Data::DocBuilderBuildModel> buildModel)
{
    Shared::Diagnostics::Guard::IsNotNull(buildModel, "buildModel");
    _model = std::move(buildModel);
    _modelConnection = _model->StructureChanged.Subscribe([this](const Data::DocBuilderBuildModel&) { OnModelChanged(); });
    OnModelChanged();
}

void DocumentViewBuild::OnModelChanged()
{
    _isIgnoreChange = true;
    const auto& runs = _model->Documents();
    for (int i = 0; i < runs.size(); ++i) {
        int found = -1;
        // Cards before i are already in place, so the search starts at i. With cards A, B, C and
        // runs C, A, the first pass moves C to the front, giving C, A, B; the second finds A in
        // place; B is left over and trimmed below.
        for (int k = i; k < _documents.Count(); ++k)
            if (Data::SameDocument(_documents.At(k)->Model(), runs.at(i))) {
                found = k;
                break;
            }
        if (found < 0)
            _documents.Insert(i, DocumentViewDocument::Create(runs.at(i)));
        else if (found != i)
            _documents.Move(found, i);
    }
    while (_documents.Count() > runs.size())
        _documents.RemoveAt(_documents.Count() - 1);
    _isIgnoreChange = false;
}

void DocumentViewBuild::RemoveDocument(const DocumentViewDocumentPtr& card)
{
    // Held here: the caller's reference may be the list's own entry.
    const auto removed = card;
    if (!removed || !_documents.Contains(removed))
        return;
    // The card goes first, so if the model answers with a structure change, the matching pass
    // finds the list already right.
    _documents.Remove(removed);
    _model->RemoveDocument(removed->Model());
}

void DocumentViewBuild::CompleteMoveDocument(const DocumentViewDocumentPtr& card)
{
    const int index = card ? _documents.IndexOf(card) : -1;
    if (index < 0)
        return;
    _model->MoveDocument(card->Model(), index);
}

} // namespace Kestrova::DocumentBuilder::Views
