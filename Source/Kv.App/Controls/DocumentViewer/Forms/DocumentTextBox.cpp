/*
 * Shows a text record in a one-line or multi-line control and writes the typed text back through
 * the editor. The control is laid out at double size and its placement matrix is halved to match,
 * so every length passed to it has to be doubled as well. A key filter on the control keeps
 * navigation keys from the viewer. Losing the focus saves in the background, while CommitPending
 * writes on the calling thread; both skip a text equal to the record's.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentTextBox.h"

#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <QFont>
#include <QKeyEvent>

namespace Kestrova::Controls {

namespace {

using namespace FormControlSupport;
using Shared::Types::Geometry::Enumerations::CharacterAlignment;

// Arrow, page and Home/End keys stay in the field: the field acts on them
// first, and one it ignores (Left at the start, Down on the last line) never
// goes on to scroll the viewer.
class TextBoxKeyGuard final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !_delivering && IsGuarded(static_cast<QKeyEvent*>(event)->key())) {
            _delivering = true;
            // Calls the field's handler directly, and returning true below stops the normal
            // delivery, so the key acts once. The flag lets a guarded key that arrives during this
            // call pass through.
            watched->event(event);
            _delivering = false;
            // Set after the field has run, since the field may have marked the event as ignored
            // and it would then travel on to the parent items.
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Looks at the key alone, so combinations such as Shift+Left or Ctrl+End are held in the field
    // too.
    static bool IsGuarded(int key)
    {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

    bool _delivering = false;
};

int TextBoxAlignment(CharacterAlignment alignment)
{
    switch (alignment) {
    case CharacterAlignment::Right:
        return Qt::AlignRight;
    case CharacterAlignment::Center:
        return Qt::AlignHCenter;
    case CharacterAlignment::Justify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

std::shared_ptr<DocumentTextBox> DocumentTextBox::Create(QQmlEngine& engine,
                                                         std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                         std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
{
    auto box = std::make_shared<DocumentTextBox>(engine, std::move(threadDispatcher), std::move(editor), std::move(data));
    box->Start();
    return box;
}

DocumentTextBox::DocumentTextBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                 std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data)
    : DocumentFormElementBase(std::move(threadDispatcher), std::move(editor), data), _data(std::move(data))
{
    const bool multiline = _data->IsMultline();
    auto* item = FormControlSupport::Create(engine, multiline ? ControlKind::TextArea : ControlKind::TextField);
    SetElement(item);
    if (!item)
        return;
    const Placement place = Place(*_data);
    item->setObjectName(QStringLiteral("DocumentTextBox"));
    item->setProperty("text", _data->Text());
    item->setProperty("readOnly", _data->IsReadonly());
    // A single line that is justified shows as it is typed: left.
    const auto alignment = _data->TextAlignment();
    item->setProperty("horizontalAlignment",
                      multiline || alignment != CharacterAlignment::Justify ? TextBoxAlignment(alignment) : int(Qt::AlignLeft));
    // 0 means no limit: a field without one takes any length.
    if (!multiline)
        item->setProperty("maximumLength", _data->MaxLength() == 0 ? 32767 : static_cast<int>(std::min<std::uint32_t>(_data->MaxLength(), 32767)));
    // A widget of 100 by 20 is laid out at 200 by 40. Size, font, stroke and matrix must change
    // together, or the field no longer fits its place on the page.
    SetFixedSize(*item, 2 * place.Width, 2 * place.Height);
    QFont font = item->property("font").value<QFont>();
    // Font size 5.25 doubles to 10.5 and rounds to 11, which shows as 5.5; whole pixels here are
    // half pixels on the page. The lower bound of 1 covers a record with font size 0.
    const double pixelSize = std::max(1.0, 2 * _data->FontSize());
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // The record's spacing is in thousandths of an em.
    font.setLetterSpacing(QFont::AbsoluteSpacing, _data->CharacterSpacing() * pixelSize / 1000.0);
    item->setProperty("font", font);
    SetColors(*item, *_data, 2 * _data->StrokeThickness());
    SetPlacement(*item, Halved(place.Matrix));
    // The control is the filter's parent and deletes it.
    item->installEventFilter(new TextBoxKeyGuard(item));
    // Captures a plain this, which holds because Dispose cuts the connection before the object
    // goes.
    Hook(QObject::connect(item, &QQuickItem::activeFocusChanged, item, [this](bool focused) {
        if (!focused)
            SaveFrom("OnLostFocus");
    }));
}

QString DocumentTextBox::ControlText() const
{
    return Element() ? Element()->property("text").toString() : _data->Text();
}

void DocumentTextBox::ShowRecordValue()
{
    // Skipping an equal text avoids resetting the field after its own save. The base calls this
    // only while the control exists.
    if (ControlText() != _data->Text())
        Element()->setProperty("text", _data->Text());
}

Shared::Types::Async::SharedTask<> DocumentTextBox::SaveData()
{
    const QString text = ControlText();
    if (text == _data->Text() || !_editor)
        return CompletedSave();
    // The closure carries its own references and the text, not this, so the write doesn't depend
    // on the box or its control.
    return _threadDispatcher->RunInBackgroundAsync(
        std::function<void()>([editor = _editor, data = _data, text] { editor->UpdateTextBox(data, text); }));
}

// After a finished save the record normally equals the control and nothing is written; after a
// failed one they still differ, and the text is written here.
void DocumentTextBox::CommitPending()
{
    const QString text = ControlText();
    if (_editor && text != _data->Text())
        _editor->UpdateTextBox(_data, text);
}

} // namespace Kestrova::Controls
