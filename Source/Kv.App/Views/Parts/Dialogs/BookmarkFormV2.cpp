/*
 * Joins the bookmark view model to its QML form. The bridge forwards reads, writes and button
 * presses to the view model and turns its property changes into one signal, so it keeps no second
 * copy of the values. The form wraps a new bridge in a face when it is built, and retires that
 * face when it is destroyed.
 */
#include "Kv.App/Views/Parts/Dialogs/BookmarkFormV2.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/Dialogs/BookmarkFormV2Bridge.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <algorithm>

namespace Kestrova::Views::Parts::Dialogs {

BookmarkFormV2Bridge::BookmarkFormV2Bridge(std::shared_ptr<ViewModels::Dialogs::BookmarkFormV2ViewModel> viewModel,
                                           QObject* parent)
    : QObject(parent), _viewModel(std::move(viewModel))
{
    // Tests the member because the parameter has already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // The changed property's name is dropped, so one change makes QML re-read every bound value.
    // The handler captures this, so the subscription must not outlive the bridge.
    _changed = _viewModel->PropertyChanged.Subscribe([this](const auto&...) { Q_EMIT Changed(); });
}

BookmarkFormV2Bridge::~BookmarkFormV2Bridge() = default;

QString BookmarkFormV2Bridge::BookmarkTitle() const { return _viewModel->BookmarkTitle(); }
void BookmarkFormV2Bridge::SetBookmarkTitle(const QString& value) { _viewModel->SetBookmarkTitle(value); }
int BookmarkFormV2Bridge::BookmarkPageNumber() const { return static_cast<int>(_viewModel->BookmarkPageNumber()); }
int BookmarkFormV2Bridge::MaxDocumentPageNumber() const { return _viewModel->MaxDocumentPageNumber(); }
QString BookmarkFormV2Bridge::SaveButtonText() const { return _viewModel->SaveButtonText(); }
bool BookmarkFormV2Bridge::CanSubmit() const { return _viewModel->CanSubmit(); }
void BookmarkFormV2Bridge::submit() { _viewModel->OnSubmit(); }
void BookmarkFormV2Bridge::cancel() { _viewModel->OnCancel(); }
void BookmarkFormV2Bridge::setCurrentPage() { _viewModel->OnSetCurrentPage(); }

void BookmarkFormV2Bridge::SetBookmarkPageNumber(int value)
{
    // A plain cast would wrap negatives, turning -1 into 4294967295; here -1 becomes 0. No upper
    // limit is applied at this point.
    _viewModel->SetBookmarkPageNumber(static_cast<std::uint32_t>(std::max(value, 0)));
}

BookmarkFormV2::BookmarkFormV2(std::shared_ptr<ViewModels::Dialogs::BookmarkFormV2ViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = Views::CreateFace(Shared::Services::Controls::TemplateEngine::For(nullptr),
                              QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/BookmarkFormV2.qml")),
                              QStringLiteral("form"), new BookmarkFormV2Bridge(_viewModel), QStringLiteral("bookmark form"));
}

BookmarkFormV2::~BookmarkFormV2()
{
    // A QPointer reads null once its item is deleted, so this never passes a dangling pointer.
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Parts::Dialogs
