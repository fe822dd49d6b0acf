/*
 * Shows a check box widget of the document as a QML control and writes the user's changes back to
 * its record. The constructor fills the control from the record and then hooks its change signal,
 * which leads to a save through the base class. SaveData compares the control with the record and
 * sends a real difference to the editor in the background. ShowRecordValue goes the other way,
 * from record to control.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentCheckBox.h"

#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

namespace Kestrova::Controls {

std::shared_ptr<DocumentCheckBox> DocumentCheckBox::Create(QQmlEngine& engine,
                                                           std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                           std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
{
    auto box = std::make_shared<DocumentCheckBox>(engine, std::move(threadDispatcher), std::move(editor), std::move(data));
    // Start runs once a shared pointer owns the object, which is not yet so inside the
    // constructor; calling the constructor directly skips this step.
    box->Start();
    return box;
}

DocumentCheckBox::DocumentCheckBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                   std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
    : DocumentFormElementBase(std::move(threadDispatcher), std::move(editor), data), _data(std::move(data))
{
    using namespace FormControlSupport;
    auto* item = FormControlSupport::Create(engine, ControlKind::CheckBox);
    SetElement(item);
    // Without a control the object still exists, and IsControlChecked then answers from the
    // record.
    if (!item)
        return;
    const Placement place = Place(*_data);
    item->setObjectName(QStringLiteral("DocumentCheckBox"));
    // Set before the signal is hooked below, so that showing the initial value does not count as a
    // change to save.
    item->setProperty("checked", _data->IsChecked());
    SetFixedSize(*item, place.Width, place.Height);
    SetColors(*item, *_data, _data->StrokeThickness());
    SetPlacement(*item, place.Matrix);
    // Space, a click or a tap: each change is saved.
    Hook(OnSignal(item, SIGNAL(checkedChanged()), [this] { SaveFrom(IsControlChecked() ? "OnChecked" : "OnUnchecked"); }));
}

bool DocumentCheckBox::IsControlChecked() const
{
    return Element() ? Element()->property("checked").toBool() : _data->IsChecked();
}

void DocumentCheckBox::ShowRecordValue()
{
    // Without an element both sides come from the record and are equal, so the null element is
    // never dereferenced.
    if (IsControlChecked() != _data->IsChecked())
        Element()->setProperty("checked", _data->IsChecked());
}

Shared::Types::Async::SharedTask<> DocumentCheckBox::SaveData()
{
    const bool checked = IsControlChecked();
    // A value that was just copied from the record is equal here and is not written back.
    if (checked == _data->IsChecked() || !_editor)
        return CompletedSave();
    // The task captures its own copies of the editor, the record and the value, so it does not
    // touch the control from the background.
    return _threadDispatcher->RunInBackgroundAsync(
        std::function<void()>([editor = _editor, data = _data, checked] { editor->UpdateCheckBox(data, checked); }));
}

} // namespace Kestrova::Controls
