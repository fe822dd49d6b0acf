#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Foundation::Qml {
class ViewModelBridge;
}
namespace Kestrova::Views::Workspace {
class WorkspaceRegionRegistry;
}

namespace Kestrova::Views::Parts::Document {

class DocumentViewModel;

// The document view's code-behind: makes the markup, hands it one view
// model at a time and feeds the menu's page back into it.
class DocumentView final : public QObject
{
    Q_OBJECT

public:
    static const QUrl& ComponentUrl();
    // Shows this view in the workspace's document region.
    static void RegisterRegion(Workspace::WorkspaceRegionRegistry& regions);

    // The markup's errors throw InvalidOperationException with its text.
    explicit DocumentView(QQmlEngine& engine, QObject* parent = nullptr);
    ~DocumentView() override;

    QQuickItem* Root() const { return _root; }
    const std::shared_ptr<DocumentViewModel>& ViewModel() const { return _viewModel; }
    // The old view model's bindings and subscriptions end here; null shows
    // nothing.
    void SetViewModel(std::shared_ptr<DocumentViewModel> viewModel);

private slots:
    void OnPageContextMenuRequested(qreal x, qreal y, int pageNumber);
    void OnFilesDropped(const QVariant& urls);

private:
    std::shared_ptr<DocumentViewModel> _viewModel;
    QPointer<Shared::Foundation::Qml::ViewModelBridge> _bridge;
    QPointer<QQuickItem> _root;
};

} // namespace Kestrova::Views::Parts::Document
