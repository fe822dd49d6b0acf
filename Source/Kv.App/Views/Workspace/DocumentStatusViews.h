#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Foundation::Qml {
class ViewModelBridge;
}

namespace Kestrova::Views::Workspace {

class AccessDeniedViewModel;
class ActiveDocumentOperationManagerViewModel;
class ConvertingViewModel;
class DocumentMigratingViewModel;
class LoadingViewModel;
class UnavailableViewModel;

// The status view models of one window; any may be missing.
struct DocumentStatusViewModels
{
    std::shared_ptr<LoadingViewModel> Loading;
    std::shared_ptr<ConvertingViewModel> Converting;
    std::shared_ptr<UnavailableViewModel> Unavailable;
    std::shared_ptr<AccessDeniedViewModel> AccessDenied;
    std::shared_ptr<DocumentMigratingViewModel> Migrating;
    std::shared_ptr<ActiveDocumentOperationManagerViewModel> Operation;
};

// Puts the status views into their slots of the workspace markup, each bound
// once to its view model. The views go with this object.
class DocumentStatusViews final
{
public:
    // The slot each view goes into, by object name.
    static constexpr const char* LoadingSlot = "LoadingLayer";
    static constexpr const char* ConvertingSlot = "StatusConverting";
    static constexpr const char* UnavailableSlot = "StatusUnavailable";
    static constexpr const char* AccessDeniedSlot = "StatusAccessDenied";
    static constexpr const char* MigratingSlot = "StatusMigrating";
    static constexpr const char* OperationSlot = "activeDocumentOperationStatusViewPlaceholder";

    // Throws ArgumentNullException ("workspaceRoot"); a slot that is missing
    // or a view whose markup fails throws InvalidOperationException.
    DocumentStatusViews(QQmlEngine& engine, QQuickItem* workspaceRoot, const DocumentStatusViewModels& viewModels);
    ~DocumentStatusViews();

    DocumentStatusViews(const DocumentStatusViews&) = delete;
    DocumentStatusViews& operator=(const DocumentStatusViews&) = delete;

    // The view made for a slot; null when its view model was missing.
    QQuickItem* ViewIn(const QString& slotName) const;

private:
    template <typename TViewModel>
    void Place(QQmlEngine& engine, QQuickItem* root, const char* slotName, const char* file,
               const std::shared_ptr<TViewModel>& viewModel);

    struct Placed
    {
        QString Slot;
        QPointer<QQuickItem> View;
        QPointer<Shared::Foundation::Qml::ViewModelBridge> Bridge;
    };
    QList<Placed> _placed;
};

} // namespace Kestrova::Views::Workspace
