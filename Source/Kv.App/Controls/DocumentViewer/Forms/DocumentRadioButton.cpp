/*
 * Keeps the radio buttons of a group exclusive and writes their changes as a batch. A click goes
 * from the button to its group, which sets the controls first and then starts a save that compares
 * each control with its record. Buttons own their group through a shared_ptr while the group
 * refers back weakly, so the group lives as long as a button needs it and neither keeps the other
 * alive in a cycle. A record changed elsewhere updates just its own button, through
 * ShowRecordValue.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentRadioButton.h"

#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetRadioButton.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>
#include <utility>

namespace Kestrova::Controls {

void DocumentRadioGroup::Add(const std::shared_ptr<DocumentRadioButton>& button)
{
    _buttons.push_back(button);
}

// Locks each entry for the caller's use; buttons already released are skipped but their entries
// stay in the list.
std::vector<std::shared_ptr<DocumentRadioButton>> DocumentRadioGroup::Buttons() const
{
    std::vector<std::shared_ptr<DocumentRadioButton>> live;
    for (const auto& weak : _buttons)
        if (auto button = weak.lock())
            live.push_back(std::move(button));
    return live;
}

void DocumentRadioGroup::OnClicked(DocumentRadioButton& clicked)
{
    // A click never turns a radio button off.
    clicked.SetControlChecked(true);
    for (const auto& button : Buttons())
        if (button.get() != &clicked)
            button->SetControlChecked(false);
    if (_savePending)
        return;
    _savePending = true;
    Shared::Types::Async::FireAndForget(SaveLogged(shared_from_this()), QStringLiteral("OnChecked"));
}

Shared::Types::Async::SharedTask<> DocumentRadioGroup::SaveLogged(std::shared_ptr<DocumentRadioGroup> group)
{
    // Cleared before SaveData reads the controls, so a click that comes while the write is running
    // starts a save of its own instead of being lost.
    group->_savePending = false;
    try {
        co_await group->SaveData();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("OnChecked"));
    }
}

// Reads the controls on the calling thread, so call it on the UI thread; just the records are
// written in the background. Buttons without an editor are left out. The editor and dispatcher of
// the last changed button serve the whole batch, so the buttons of a group must share them.
Shared::Types::Async::SharedTask<> DocumentRadioGroup::SaveData()
{
    std::vector<std::pair<std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>, bool>> changes;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> dispatcher;
    for (const auto& button : Buttons()) {
        const bool checked = button->IsControlChecked();
        if (checked != button->_data->IsSelected() && button->_editor) {
            changes.emplace_back(button->_data, checked);
            editor = button->_editor;
            dispatcher = button->_threadDispatcher;
        }
    }
    if (changes.empty())
        return CompletedSave();
    // The button going on first: a field that may not be turned off takes
    // the others' "off" only once its value names another button.
    std::stable_partition(changes.begin(), changes.end(), [](const auto& change) { return change.second; });
    // One step of its own: another field's edit on the pool must not join it.
    return dispatcher->RunInBackgroundAsync(std::function<void()>([editor, changes] {
        editor->RunAsOneStep([&] {
            for (const auto& [record, checked] : changes)
                editor->UpdateRadioButton(record, checked);
        });
    }));
}

std::shared_ptr<DocumentRadioButton> DocumentRadioButton::Create(QQmlEngine& engine,
                                                                 std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                                 std::shared_ptr<IDataEditor> editor,
                                                                 std::shared_ptr<Record> data,
                                                                 std::shared_ptr<DocumentRadioGroup> group)
{
    // data is copied rather than moved because its name may be needed for a new group on the next
    // line.
    auto button = std::make_shared<DocumentRadioButton>(engine, std::move(threadDispatcher), std::move(editor), data);
    button->_group = group ? std::move(group) : std::make_shared<DocumentRadioGroup>(data->Name());
    // Add takes a shared_ptr, so joining the group has to wait until the button is built; the
    // click handler checks _group for the time before that.
    button->_group->Add(button);
    button->Start();
    return button;
}

DocumentRadioButton::DocumentRadioButton(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                         std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
    : DocumentFormElementBase(std::move(threadDispatcher), std::move(editor), data), _data(std::move(data))
{
    using namespace FormControlSupport;
    auto* item = FormControlSupport::Create(engine, ControlKind::RadioButton);
    SetElement(item);
    if (!item)
        return;
    const Placement place = Place(*_data);
    item->setObjectName(QStringLiteral("DocumentRadioButton"));
    item->setProperty("checked", _data->IsSelected());
    SetFixedSize(*item, place.Width, place.Height);
    SetColors(*item, *_data, _data->StrokeThickness());
    SetPlacement(*item, place.Matrix);
    // Hooked to the click, not to a change of "checked": OnClicked sets that property on the other
    // buttons too, and each of them would then call the group again.
    Hook(OnSignal(item, SIGNAL(clicked()), [this] {
        if (_group)
            _group->OnClicked(*this);
    }));
}

bool DocumentRadioButton::IsControlChecked() const
{
    // Without a control the record answers for it, so such a button doesn't count as changed in
    // the group's SaveData.
    return Element() ? Element()->property("checked").toBool() : _data->IsSelected();
}

void DocumentRadioButton::SetControlChecked(bool value)
{
    if (Element() && IsControlChecked() != value)
        Element()->setProperty("checked", value);
}

void DocumentRadioButton::ShowRecordValue()
{
    SetControlChecked(_data->IsSelected());
}

Shared::Types::Async::SharedTask<> DocumentRadioButton::SaveData()
{
    // Saves the whole group, not this button alone: turning one on and another off belongs in the
    // same step.
    return _group ? _group->SaveData() : CompletedSave();
}

} // namespace Kestrova::Controls
