/*
 * Follows the canvas's current tool and rebuilds the panel's editors around it. SetTool moves the
 * subscription to the new tool and raises "Tool"; the object's own handler answers by updating the
 * type, which leads to the title, and then by rebuilding the editors. A type change on the tool
 * runs the same rebuild, while a pen type change renews the ink pressure editor alone. Work posted
 * to the UI thread or to the timer carries a weak reference to _alive and ends without effect once
 * Dispose has cleared it.
 */
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Controls/Toolbar/KvPdfToolBindings.h"

#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <chrono>

namespace Kestrova::Views::Toolbar {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using ToolTypes = Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions;

namespace {

constexpr std::chrono::milliseconds kDuplicateCurrentDelay{100};

// The order in which a rebuild sets the editors; the ink pressure editor
// follows the pen type on its own.
constexpr std::array kEditorRebuildOrder{
    ToolEditorKind::Fill,         ToolEditorKind::Stroke,      ToolEditorKind::Text,
    ToolEditorKind::Thickness,    ToolEditorKind::Colour,      ToolEditorKind::Line,
    ToolEditorKind::LineEnd,      ToolEditorKind::BorderStyle, ToolEditorKind::Hyperlink,
    ToolEditorKind::PartialErase, ToolEditorKind::InkToLine,   ToolEditorKind::Signature,
    ToolEditorKind::Sound,        ToolEditorKind::MarkupLibrary, ToolEditorKind::PenStyle,
};

} // namespace

ToolbarEditViewModel::ToolbarEditViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                           std::shared_ptr<ICanvasModelUI> canvasModelUI,
                                           std::shared_ptr<AppData::IToolsState> appModelTools,
                                           ToolEditorFactories factories)
    : DeleteCommand([this] { DoDelete(); })
    , DuplicateCommand([this] { DoDuplicate(); })
    , _uiThreadService(std::move(uiThreadService))
    , _canvasModelUI(std::move(canvasModelUI))
    , _toolsState(std::move(appModelTools))
    , _factories(std::move(factories))
{
    using Shared::Diagnostics::Guard;
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
    Guard::IsNotNull(_toolsState, "appModelTools");
    // Of the sixteen factories these two are required. Any other may be empty, and its slot then
    // stays null after a rebuild.
    Guard::IsNotNull(_factories[ToolEditorKind::InkToLine], "toolbarInkToLineViewModelFactory");
    Guard::IsNotNull(_factories[ToolEditorKind::Text], "toolbarEditTextViewModelFactory");

    _canvasChanged = _canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        // The posted action may run after this object is gone, so it tests the weak reference
        // before it touches a member.
        std::weak_ptr<int> alive = _alive;
        auto follow = [this, alive, name] {
            if (alive.expired() || name != QLatin1String("CurrentTool"))
                return;
            // Reads the current tool when the action runs, not when the change was raised, so
            // several queued changes all settle on the latest tool.
            SetTool(_canvasModelUI->CurrentTool());
        };
        Shared::Types::Async::FireAndForget(_uiThreadService->InvokeAsync(Services::IUIThreadService::Action(follow), false),
                                            QStringLiteral("Following the current tool failed"));
    });
    // Must come before the first SetTool, whose "Tool" notification is what fills the type, title
    // and editors. If the canvas has no tool yet, SetTool sees null equal to null and raises
    // nothing.
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    SetTool(_canvasModelUI->CurrentTool());
}

ToolbarEditViewModel::~ToolbarEditViewModel()
{
    // Does nothing if the owner has already called Dispose.
    Dispose();
}

void ToolbarEditViewModel::SetTool(std::shared_ptr<KvPdfTool> value)
{
    if (value == _tool)
        return;
    // Drops the old tool's subscription first, so its later changes cannot rebuild editors for the
    // new tool.
    _toolChanged.Disconnect();
    _tool = std::move(value);
    if (_tool)
        _toolChanged = _tool->PropertyChanged.Subscribe([this](const QString& name) { OnToolPropertyChanged(name); });
    RaisePropertyChanged("Tool");
}

void ToolbarEditViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Tool")) {
        // With no tool the handler stops here, and the type, title and editors keep their last
        // values.
        if (!_tool)
            return;
        // The type goes first because SynchronizeViewModels picks the editors by _toolType, not by
        // asking the tool again.
        SetToolType(_tool->Type());
        SynchronizeViewModels();
    } else if (name == QLatin1String("ToolType")) {
        SetValue(_title, Converters::EnumLocalizeConverter::Convert(_toolType), "Title");
    }
}

void ToolbarEditViewModel::OnToolPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Type")) {
        SetToolType(_tool->Type());
        SynchronizeViewModels();
    } else if (name == QLatin1String("PenType")) {
        SynchronisePenTypeViewModels();
    }
}

QString ToolbarEditViewModel::EditorPropertyName(ToolEditorKind kind)
{
    // Indexed by the enum's value, so the names must stay in the order of ToolEditorKind:
    // InkPressure is 10 and gives "InkPressureViewModel". The same strings serve as notification
    // names, binding names and keys of the registered views.
    static const std::array<const char*, kToolEditorKindCount> names{
        "ColourViewModel",    "FillViewModel",         "StrokeViewModel",       "TextViewModel",
        "ThicknessViewModel", "LineViewModel",         "LineEndViewModel",      "BorderStyleViewModel",
        "HyperlinkViewModel", "PartialEraseViewModel", "InkPressureViewModel",  "InkToLineViewModel",
        "SignatureViewModel", "SoundViewModel",        "MarkupLibraryViewModel", "PenStyleViewModel",
    };
    return QString::fromLatin1(names[static_cast<size_t>(kind)]);
}

bool ToolbarEditViewModel::IsEditorFor(ToolEditorKind kind, KvPdfToolType type)
{
    switch (kind) {
    case ToolEditorKind::Colour: return ToolTypes::HasColourProperties(type);
    case ToolEditorKind::Fill: return ToolTypes::HasFillProperties(type);
    case ToolEditorKind::Stroke: return ToolTypes::HasStrokeProperties(type);
    case ToolEditorKind::Text: return ToolTypes::HasFontProperties(type);
    case ToolEditorKind::Thickness: return ToolTypes::HasThicknessProperties(type);
    case ToolEditorKind::Line: return ToolTypes::HasLineProperties(type);
    case ToolEditorKind::LineEnd: return ToolTypes::HasLineStyleProperties(type);
    case ToolEditorKind::BorderStyle: return ToolTypes::HasBorderProperties(type);
    case ToolEditorKind::Hyperlink: return ToolTypes::HasHyperlinkProperties(type);
    case ToolEditorKind::PartialErase: return ToolTypes::HasPartialEraseProperties(type);
    // The pressure editor is for the pens only, not the highlighter.
    case ToolEditorKind::InkPressure: return ToolTypes::HasPenStyleProperties(type);
    case ToolEditorKind::InkToLine: return ToolTypes::HasInkToLineProperties(type);
    case ToolEditorKind::Signature: return ToolTypes::HasSignatureProperties(type);
    case ToolEditorKind::Sound: return ToolTypes::HasSoundProperties(type);
    case ToolEditorKind::MarkupLibrary: return ToolTypes::HasMarkupLibraryProperties(type);
    case ToolEditorKind::PenStyle: return ToolTypes::HasPenStyleProperties(type);
    }
    // Reached only by a value outside the enum, since every kind returns above.
    return false;
}

void ToolbarEditViewModel::ReleaseEditor(ToolEditorKind kind)
{
    // Disposes the editor but leaves it in its slot; SetEditor replaces the pointer and raises the
    // change afterwards.
    if (auto& editor = _editors[static_cast<size_t>(kind)])
        editor->Dispose();
}

void ToolbarEditViewModel::SetEditor(ToolEditorKind kind, std::shared_ptr<Edit::ToolEditorViewModel> editor)
{
    auto& slot = _editors[static_cast<size_t>(kind)];
    // An editor that was absent and stays absent raises no notification.
    if (slot == editor)
        return;
    slot = std::move(editor);
    RaisePropertyChanged(EditorPropertyName(kind));
}

void ToolbarEditViewModel::SynchronizeViewModels()
{
    // All old editors are released before a new one is made, so none of them still follows the
    // tool during the rebuild. The ink pressure editor is released here and once more in
    // SynchronisePenTypeViewModels, so an editor's Dispose has to accept a second call.
    for (int i = 0; i < kToolEditorKindCount; ++i)
        ReleaseEditor(static_cast<ToolEditorKind>(i));
    for (ToolEditorKind kind : kEditorRebuildOrder) {
        std::shared_ptr<Edit::ToolEditorViewModel> editor;
        // The slot becomes null when there is no tool, when the type lacks the property group or
        // when no factory is registered.
        if (_tool && IsEditorFor(kind, _toolType) && _factories[kind])
            editor = _factories[kind](_tool);
        SetEditor(kind, std::move(editor));
    }
    SetValue(_hasNumberDisplay, _tool && ToolTypes::HasNumberDisplay(_tool->Type()), "HasNumberDisplay");
    // InkPressure is not in the rebuild order, so this call is what fills its slot on a full
    // rebuild.
    SynchronisePenTypeViewModels();
}

void ToolbarEditViewModel::SynchronisePenTypeViewModels()
{
    ReleaseEditor(ToolEditorKind::InkPressure);
    std::shared_ptr<Edit::ToolEditorViewModel> editor;
    // Asks the tool for its type directly, so this method does not depend on _toolType being up to
    // date.
    if (_tool && IsEditorFor(ToolEditorKind::InkPressure, _tool->Type()) && _factories[ToolEditorKind::InkPressure])
        editor = _factories[ToolEditorKind::InkPressure](_tool);
    SetEditor(ToolEditorKind::InkPressure, std::move(editor));
}

void ToolbarEditViewModel::DoDelete()
{
    if (_tool)
        _toolsState->RemoveFavoriteTool(_tool);
}

void ToolbarEditViewModel::DoDuplicate()
{
    if (!_tool)
        return;
    auto copy = _tool->Duplicate(_tool->IsToolLocked());
    // Stays -1 when the tool is not among the favourites, and the copy then goes in at index 0. A
    // tool found at index 2 gets its copy at 3.
    int index = -1;
    const auto& favourites = _toolsState->FavouriteTools();
    for (int i = 0; i < favourites.Count(); ++i) {
        // Accepts the same object or an equal one, and the first match decides the position.
        if (favourites[i] == _tool || favourites[i]->Equals(_tool.get())) {
            index = i;
            break;
        }
    }
    _toolsState->InsertFavouriteTool(index + 1, copy);
    // Remembered so that the delayed step can tell whether another tool was chosen during the
    // wait.
    const auto currentAtStart = _canvasModelUI->CurrentTool();
    std::weak_ptr<int> alive = _alive;
    auto finish = [this, alive, copy, currentAtStart] {
        // The liveness test must stay first: after destruction, reading _canvasModelUI would use a
        // dead object.
        if (alive.expired() || _canvasModelUI->CurrentTool() != currentAtStart)
            return;
        _canvasModelUI->SetCurrentTool(copy);
    };
    // The timer callback owns its own pointer to the service, so it can hand over the work without
    // reading this object from the timer.
    auto ui = _uiThreadService;
    Shared::Types::Async::TimeSource::Current()->Schedule(kDuplicateCurrentDelay,
                                                          [ui, finish] { ui->Invoke(finish, false); });
}

void ToolbarEditViewModel::Dispose()
{
    // _alive also marks the disposed state, which makes repeated calls harmless.
    if (!_alive)
        return;
    _alive.reset();
    _canvasChanged.Disconnect();
    _ownChanged.Disconnect();
    _toolChanged.Disconnect();
    // The subscriptions are already cut at this point, and the slots are cleared without raising
    // property changes.
    for (auto& editor : _editors) {
        if (editor)
            editor->Dispose();
        editor.reset();
    }
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditViewModel>& ToolbarEditViewModel::Bindings()
{
    using Table = Shared::Foundation::Qml::BindingTable<ToolbarEditViewModel>;
    static const Table table = [] {
        auto t = Table()
                     .ViewModel("Tool", [](const ToolbarEditViewModel& vm) { return KvPdfToolBindings::Bind(vm.Tool()); })
                     .Property("ToolType", [](const ToolbarEditViewModel& vm) { return static_cast<int>(vm.ToolType()); })
                     .Property("Title", &ToolbarEditViewModel::Title)
                     .Property("HasNumberDisplay", &ToolbarEditViewModel::HasNumberDisplay)
                     .Command("ChangeToolCommand", &ToolbarEditViewModel::ChangeToolCommand)
                     .Command("DeleteCommand", &ToolbarEditViewModel::DeleteCommand)
                     .Command("DuplicateCommand", &ToolbarEditViewModel::DuplicateCommand);
        for (int i = 0; i < kToolEditorKindCount; ++i) {
            const auto kind = static_cast<ToolEditorKind>(i);
            // Captures the kind by value, because the table outlives the loop. An absent editor is
            // given to the bindings as an empty BoundViewModel.
            std::move(t).ViewModel(EditorPropertyName(kind), [kind](const ToolbarEditViewModel& vm) {
                const auto& editor = vm.Editor(kind);
                return editor ? editor->Bound() : Shared::Foundation::Qml::BoundViewModel{};
            });
        }
        return t;
    }();
    return table;
}

} // namespace Kestrova::Views::Toolbar
