/*
 * Picks the QML view for an options form by the form's runtime type and binds the two through a
 * bridge.
 */
#include "Kv.App/Views/Modals/AdvancedOptionsViews.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"

namespace Kestrova::Views::Modals {

namespace {

// The file name serves as the end of the resource URL and again as the last argument, and is read
// as Latin-1. The concrete view model type is kept for the bridge.
template <typename TViewModel>
QQuickItem* Create(QQmlEngine& engine, std::shared_ptr<TViewModel> viewModel, const char* file, QQuickItem* parent)
{
    return CreatePlacedFace(engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Modals/") + QString::fromLatin1(file)),
                            QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(std::move(viewModel)),
                            parent, QString::fromLatin1(file));
}

} // namespace

QQuickItem* CreateAdvancedOptionsView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                      QQuickItem* parent)
{
    // A null form fails both casts and ends in nullptr, like a form of another type.
    if (auto save = std::dynamic_pointer_cast<SaveAdvancedViewModel>(form))
        return Create(engine, std::move(save), "SaveAdvancedView.qml", parent);
    if (auto print = std::dynamic_pointer_cast<PrintAdvancedViewModel>(form))
        return Create(engine, std::move(print), "PrintAdvancedView.qml", parent);
    return nullptr;
}

} // namespace Kestrova::Views::Modals
