/*
 * Fills the panel's factory map with the closures that make the style editors and registers a QML
 * view for each of their kinds. Registration runs once per process, but the factories are stored
 * on each call, so a second map gets a full set too. The colour, fill and stroke closures share
 * one tools state; the others need only the tool.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolStyleEditors.h"

#include "Kv.App/Controls/Toolbar/ToolbarColorPicker.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditBorderStyleViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditColourViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditFillViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditLineEndViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditLineViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditStrokeViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditThicknessViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "Kv.DataModel.Win10/Controls/NumericUpDown.h"

#include <QQmlEngine>

#include <mutex>

namespace Kestrova::Views::Toolbar::Edit {

namespace {

void RegisterToolStyleEditorViews()
{
    static std::once_flag once;
    // Later calls pass straight through, and a call made meanwhile on another thread waits until
    // the registration is done.
    std::call_once(once, [] {
        Controls::Toolbar::ToolbarColorPicker::Register();
        // The control must be known to QML before a view that imports it is loaded, so it is
        // registered ahead of the views.
        qmlRegisterType<Controls::NumericUpDown>("Kestrova.Controls", 1, 0, "NumericUpDown");
        // Turns a bare file name into its full resource address; the name must match the file in
        // that folder exactly.
        const auto view = [](ToolEditorKind kind, const char* file) {
            ToolbarEditView::RegisterEditorView(
                kind, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/") + QLatin1String(file)));
        };
        view(ToolEditorKind::Colour, "ToolbarEditColourView.qml");
        view(ToolEditorKind::Fill, "ToolbarEditFillView.qml");
        view(ToolEditorKind::Stroke, "ToolbarEditStrokeView.qml");
        view(ToolEditorKind::Thickness, "ToolbarEditThicknessView.qml");
        view(ToolEditorKind::Line, "ToolbarEditLineView.qml");
        view(ToolEditorKind::LineEnd, "ToolbarEditLineEndView.qml");
        view(ToolEditorKind::BorderStyle, "ToolbarEditBorderStyleView.qml");
    });
}

} // namespace

void AddToolStyleEditors(ToolEditorFactories& factories, std::shared_ptr<AppData::IToolsState> toolsState)
{
    using Tool = std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>;
    RegisterToolStyleEditorViews();
    // The closure holds its own shared pointer to the tools state and passes a copy to each
    // editor, so it can be called again. The tool is moved, as the closure has no further use for
    // it.
    factories[ToolEditorKind::Colour] = [toolsState](Tool tool) {
        return std::make_shared<ToolbarEditColourViewModel>(std::move(tool), toolsState);
    };
    factories[ToolEditorKind::Fill] = [toolsState](Tool tool) {
        return std::make_shared<ToolbarEditFillViewModel>(std::move(tool), toolsState);
    };
    factories[ToolEditorKind::Stroke] = [toolsState](Tool tool) {
        return std::make_shared<ToolbarEditStrokeViewModel>(std::move(tool), toolsState);
    };
    // No tools state is passed from here on, so these editors are made without favourite colours
    // from this function.
    factories[ToolEditorKind::Thickness] = [](Tool tool) {
        return std::make_shared<ToolbarEditThicknessViewModel>(std::move(tool));
    };
    factories[ToolEditorKind::Line] = [](Tool tool) { return std::make_shared<ToolbarEditLineViewModel>(std::move(tool)); };
    factories[ToolEditorKind::LineEnd] = [](Tool tool) {
        return std::make_shared<ToolbarEditLineEndViewModel>(std::move(tool));
    };
    factories[ToolEditorKind::BorderStyle] = [](Tool tool) {
        return std::make_shared<ToolbarEditBorderStyleViewModel>(std::move(tool));
    };
}

} // namespace Kestrova::Views::Toolbar::Edit
