/*
 * Fills the panel's factory map with one closure for each tool option editor and registers the QML
 * view that belongs to each kind. The views are registered once per process, while the factories
 * are stored on each call, in whichever map is passed. A closure keeps its own copies of the
 * services its editor needs and makes a new editor for the tool it is handed.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolOptionEditors.h"

#include "Kv.App/Controls/Toolbar/ToolbarColorPicker.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditHyperlinkViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditInkPressureViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditPenStyleViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditSoundViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditTextViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarInkToLineViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarPartialEraseViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "Kv.DataModel.Win10/Controls/NumericUpDown.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QQmlEngine>

#include <mutex>

namespace Kestrova::Views::Toolbar::Edit {

namespace {

void RegisterToolOptionEditorViews()
{
    static std::once_flag once;
    // If the body throws, the flag stays unset and the next call runs it again from the start.
    std::call_once(once, [] {
        // The views' controls, as the style editors' views take them.
        Controls::Toolbar::ToolbarColorPicker::Register();
        // The style editors register the same control under a flag of their own, so neither set
        // depends on the other being added first.
        qmlRegisterType<Controls::NumericUpDown>("Kestrova.Controls", 1, 0, "NumericUpDown");
        // Joins the common resource folder and the file name, so the lines below differ only in
        // kind and file. A new kind needs a line here as well as a factory.
        const auto view = [](ToolEditorKind kind, const char* file) {
            ToolbarEditView::RegisterEditorView(
                kind, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/") + QLatin1String(file)));
        };
        view(ToolEditorKind::Text, "ToolbarEditTextView.qml");
        view(ToolEditorKind::PenStyle, "ToolbarEditPenStyleView.qml");
        view(ToolEditorKind::InkPressure, "ToolbarEditInkPressureView.qml");
        view(ToolEditorKind::InkToLine, "ToolbarInkToLineView.qml");
        view(ToolEditorKind::Hyperlink, "ToolbarEditHyperlinkView.qml");
        view(ToolEditorKind::Sound, "ToolbarEditSoundView.qml");
        view(ToolEditorKind::PartialErase, "ToolbarPartialEraseView.qml");
    });
}

} // namespace

void AddToolOptionEditors(ToolEditorFactories& factories, ToolOptionEditorServices services)
{
    using Tool = std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>;
    using Editor = std::shared_ptr<ToolEditorViewModel>;
    RegisterToolOptionEditorViews();
    // Copies the whole set, as this editor takes five of the services. The shared pointers in the
    // closure keep them alive for as long as the factory exists.
    factories[ToolEditorKind::Text] = [s = services](Tool tool) -> Editor {
        return std::make_shared<ToolbarEditTextViewModel>(s.TextInputUiContainer, s.UIThreadService, s.FontService,
                                                          s.DocumentHostDisplay, std::move(tool), s.ToolsState);
    };
    factories[ToolEditorKind::PenStyle] = [](Tool tool) -> Editor {
        return std::make_shared<ToolbarEditPenStyleViewModel>(std::move(tool));
    };
    factories[ToolEditorKind::InkPressure] = [](Tool tool) -> Editor {
        // Caught here so that the exception does not leave the factory; the null returned instead
        // stands for no editor.
        try {
            return std::make_shared<ToolbarEditInkPressureViewModel>(std::move(tool));
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                        QStringLiteral("The pen's pressure editor could not be made"));
            return nullptr;
        }
    };
    // Captures just the one service this editor takes, so the closure does not hold on to the
    // others.
    factories[ToolEditorKind::InkToLine] = [app = services.AppModelApp](Tool tool) -> Editor {
        return std::make_shared<ToolbarInkToLineViewModel>(app, std::move(tool));
    };
    factories[ToolEditorKind::Hyperlink] = [tools = services.ToolsState](Tool tool) -> Editor {
        return std::make_shared<ToolbarEditHyperlinkViewModel>(std::move(tool), tools);
    };
    // Captures nothing: the sound, pen style and partial-erase editors are made from the tool
    // alone.
    factories[ToolEditorKind::Sound] = [](Tool tool) -> Editor {
        return std::make_shared<ToolbarEditSoundViewModel>(std::move(tool));
    };
    factories[ToolEditorKind::PartialErase] = [](Tool tool) -> Editor {
        return std::make_shared<ToolbarPartialEraseViewModel>(std::move(tool));
    };
}

} // namespace Kestrova::Views::Toolbar::Edit
