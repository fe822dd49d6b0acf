/*
 * Shows a text record in a password control and writes the entered text back through the editor.
 * The constructor fills and places the control, and Create then starts watching the record. Losing
 * the focus leads through SaveFrom to SaveData, which writes in the background, while
 * CommitPending writes on the calling thread. Both compare with the record first, so an unchanged
 * password causes no edit.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentPasswordBox.h"

#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <QFont>

namespace Kestrova::Controls {

std::shared_ptr<DocumentPasswordBox> DocumentPasswordBox::Create(QQmlEngine& engine,
                                                                 std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                                 std::shared_ptr<IDataEditor> editor,
                                                                 std::shared_ptr<Record> data)
{
    auto box = std::make_shared<DocumentPasswordBox>(engine, std::move(threadDispatcher), std::move(editor), std::move(data));
    box->Start();
    return box;
}

// The base gets a copy of data and checks it for null before the body reads the record; only then
// is data moved into _data.
DocumentPasswordBox::DocumentPasswordBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                         std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
    : DocumentFormElementBase(std::move(threadDispatcher), std::move(editor), data), _data(std::move(data))
{
    using namespace FormControlSupport;
    auto* item = FormControlSupport::Create(engine, ControlKind::Password);
    SetElement(item);
    if (!item)
        return;
    const Placement place = Place(*_data);
    item->setObjectName(QStringLiteral("DocumentPasswordBox"));
    item->setProperty("text", _data->Text());
    item->setProperty("readOnly", _data->IsReadonly());
    // 0 gives 32767, 12 stays 12 and 40000 is cut to 32767. The minimum is taken while the value
    // is unsigned, so a huge limit can't turn negative in the cast.
    item->setProperty("maximumLength",
                      _data->MaxLength() == 0 ? 32767 : static_cast<int>(std::min<std::uint32_t>(_data->MaxLength(), 32767)));
    SetFixedSize(*item, place.Width, place.Height);
    // At most a third of the width: a field 90 wide and 40 high gets min(40, 30) = 30.
    item->setProperty("revealSize", std::min(place.Height, place.Width / 3));
    QFont font = item->property("font").value<QFont>();
    const double pixelSize = std::max(1.0, _data->FontSize());
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // Spacing 50 at a font size of 12 gives 50 * 12 / 1000 = 0.6 pixels.
    font.setLetterSpacing(QFont::AbsoluteSpacing, _data->CharacterSpacing() * pixelSize / 1000.0);
    item->setProperty("font", font);
    SetColors(*item, *_data, _data->StrokeThickness());
    SetPlacement(*item, place.Matrix);
    Hook(QObject::connect(item, &QQuickItem::activeFocusChanged, item, [this](bool focused) {
        if (!focused)
            SaveFrom("OnLostFocus");
    }));
}

QString DocumentPasswordBox::ControlText() const
{
    return Element() ? Element()->property("text").toString() : _data->Text();
}

void DocumentPasswordBox::ShowRecordValue()
{
    if (ControlText() != _data->Text())
        Element()->setProperty("text", _data->Text());
}

Shared::Types::Async::SharedTask<> DocumentPasswordBox::SaveData()
{
    // Read here, before the work moves to a background thread, because the control belongs to the
    // UI thread.
    const QString text = ControlText();
    if (text == _data->Text() || !_editor)
        return CompletedSave();
    return _threadDispatcher->RunInBackgroundAsync(
        std::function<void()>([editor = _editor, data = _data, text] { editor->UpdateTextBox(data, text); }));
}

void DocumentPasswordBox::CommitPending()
{
    const QString text = ControlText();
    if (_editor && text != _data->Text())
        _editor->UpdateTextBox(_data, text);
}

} // namespace Kestrova::Controls
