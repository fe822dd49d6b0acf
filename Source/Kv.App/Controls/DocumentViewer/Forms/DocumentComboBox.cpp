/*
 * Shows a document's combo box widget as a QML control and saves the option the user picks. The
 * constructor copies options, selection, font and colours from the record, then hooks the
 * activation signal. Values are compared as option text, not as indexes, both when finding the
 * entry to show and when deciding whether to save. Changed text is handed to the editor in the
 * background.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentComboBox.h"

#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <QFont>

namespace Kestrova::Controls {

namespace {
// An automatic size takes this share of the field's height.
constexpr double AutoFontShare = 0.6;
} // namespace

std::shared_ptr<DocumentComboBox> DocumentComboBox::Create(QQmlEngine& engine,
                                                           std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                           std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
{
    auto box = std::make_shared<DocumentComboBox>(engine, std::move(threadDispatcher), std::move(editor), std::move(data));
    // Start needs the finished object, so it follows construction and is not part of the
    // constructor.
    box->Start();
    return box;
}

DocumentComboBox::DocumentComboBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                   std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
    : DocumentFormElementBase(std::move(threadDispatcher), std::move(editor), data), _data(std::move(data))
{
    using namespace FormControlSupport;
    auto* item = FormControlSupport::Create(engine, ControlKind::ComboBox);
    SetElement(item);
    if (!item)
        return;
    const Placement place = Place(*_data);
    item->setObjectName(QStringLiteral("DocumentComboBox"));
    const QStringList options = _data->Options();
    item->setProperty("model", options);
    // A recorded value that is not among the options gives -1, so no entry is selected.
    item->setProperty("currentIndex", options.indexOf(RecordValue(*_data)));
    SetFixedSize(*item, place.Width, place.Height);
    QFont font = item->property("font").value<QFont>();
    // 0 is the record's "auto": a size that fits the field, not 1 px.
    const double size = _data->FontSize() > 0 ? _data->FontSize() : place.Height * AutoFontShare;
    // Qt needs a pixel size above 0, hence the lower limit of 1. An automatic size in a field 20
    // high gives 20 × 0.6 = 12 px; a recorded size of 0.4 rounds to 0 and is raised to 1.
    font.setPixelSize(std::max(1, qRound(size)));
    item->setProperty("font", font);
    SetColors(*item, *_data, _data->StrokeThickness());
    SetPlacement(*item, place.Matrix);
    Hook(OnSignal(item, SIGNAL(activated(int)), [this] { SaveFrom("OnSelectionChanged"); }));
}

// Only the first selected entry counts, even if the record lists more; with no selection the
// result is a null string.
QString DocumentComboBox::RecordValue(const Record& record)
{
    const QStringList selected = record.Selected();
    return selected.isEmpty() ? QString() : selected.first();
}

QString DocumentComboBox::ControlValue() const
{
    if (!Element())
        return RecordValue(*_data);
    const int index = Element()->property("currentIndex").toInt();
    const QStringList options = Element()->property("model").toStringList();
    // The index is checked against the control's own list: with three options, 1 gives the second,
    // while -1 or 3 gives a null string, meaning no choice.
    return index >= 0 && index < options.size() ? options.at(index) : QString();
}

void DocumentComboBox::ShowRecordValue()
{
    const QStringList options = _data->Options();
    // The list is replaced only when it differs. The index is set after it and in every case,
    // since it has meaning only for the list now in the control.
    if (Element()->property("model").toStringList() != options)
        Element()->setProperty("model", options);
    Element()->setProperty("currentIndex", options.indexOf(RecordValue(*_data)));
}

Shared::Types::Async::SharedTask<> DocumentComboBox::SaveData()
{
    const QString value = ControlValue();
    // A null value means that nothing valid is selected, so the record keeps what it has; an
    // unchanged choice is not written either.
    if (value.isNull() || value == RecordValue(*_data) || !_editor)
        return CompletedSave();
    // The text was read from the control before this point and is captured by value, so the
    // background task needs no access to the control.
    return _threadDispatcher->RunInBackgroundAsync(
        std::function<void()>([editor = _editor, data = _data, value] { editor->UpdateComboBox(data, value); }));
}

} // namespace Kestrova::Controls
