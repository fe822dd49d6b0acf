#pragma once

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Toolbar {

class ToolbarEditViewModel;
enum class ToolEditorKind;

// The tool style panel's view over its view model (none allowed: then it
// binds nothing). Editors register the view of their slot; a slot without
// one stays empty.
class ToolbarEditView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load.
    explicit ToolbarEditView(QQmlEngine& engine, QQuickItem* parent = nullptr);
    ~ToolbarEditView();
    ToolbarEditView(const ToolbarEditView&) = delete;
    ToolbarEditView& operator=(const ToolbarEditView&) = delete;

    QQuickItem* Item() const { return _item; }
    const std::shared_ptr<ToolbarEditViewModel>& ViewModel() const { return _viewModel; }
    void SetViewModel(std::shared_ptr<ToolbarEditViewModel> viewModel);

    static void RegisterEditorView(ToolEditorKind kind, QUrl view);

private:
    std::shared_ptr<ToolbarEditViewModel> _viewModel;
    QPointer<QObject> _bridge;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Toolbar
