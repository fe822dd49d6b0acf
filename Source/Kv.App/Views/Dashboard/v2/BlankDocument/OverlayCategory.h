#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QList>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// One category of standard templates with its holders, for the dialogs that
// list categories. Only SelectedHolder notifies.
class OverlayCategory : public Shared::Foundation::ViewModelBase2
{
public:
    Shared::Document::Enumerations::OverlayCategoryType Type = Shared::Document::Enumerations::OverlayCategoryType::Notetaking;
    QList<std::shared_ptr<OverlayHolder>> Overlays;
    // The last category shown.
    bool IsLast = false;

    const std::shared_ptr<OverlayHolder>& SelectedHolder() const { return _selectedHolder; }
    void SetSelectedHolder(std::shared_ptr<OverlayHolder> value) { SetValue(_selectedHolder, std::move(value), "SelectedHolder"); }

private:
    std::shared_ptr<OverlayHolder> _selectedHolder;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
