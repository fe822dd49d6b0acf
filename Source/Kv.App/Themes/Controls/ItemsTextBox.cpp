/*
 * Keeps a row of text chips and a text box in step with a bound list of strings. Key presses in
 * the box reach OnKey through the event filter, which turns the text into a chip or takes the last
 * chip back; InsertChip and RemoveChip then pass that change to the list. Changes made to the list
 * itself arrive through OnItemsChanged. _isSyncInProgress is set while one side is being updated
 * from the other, so the change isn't echoed back. The last entry is the text slot, so chip
 * indexes run from 0 to ChipCount() - 1.
 */
#include "Kv.App/Themes/Controls/ItemsTextBox.h"

#include <QKeyEvent>

namespace Kestrova::Themes::Controls {

using Shared::Types::Collections::CollectionChangedEventArgs;
using Shared::Types::Collections::NotifyCollectionChangedAction;

// The tool tip falls back to _data and not to the parameter, which has been moved from by then.
// This relies on _data being declared before _toolTip.
StringDataType::StringDataType(QString data, std::function<void(StringDataType*)> remove,
                               std::optional<QString> toolTip)
    : _data(std::move(data)), _toolTip(toolTip.value_or(_data)), _remove(std::move(remove))
{
}

void StringDataType::Replace(const QString& data)
{
    _data = data;
    _toolTip = data;
    Q_EMIT dataChanged();
}

void StringDataType::Remove()
{
    if (_remove)
        _remove(this);
}

ItemsTextBox::ItemsTextBox(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ItemsTextBox.qml")), parent)
{
    // ChipCount() is the entry count minus one, so the slot must exist before chips are counted or
    // inserted.
    _entries.append(new DataEntryType(this));
}

ItemsTextBox::~ItemsTextBox()
{
    // The list is shared and can outlive this control, while the subscription's callback holds a
    // raw this.
    _itemsSubscription.Disconnect();
}

QList<QObject*> ItemsTextBox::Chips() const
{
    QList<QObject*> chips;
    for (int i = 0; i < ChipCount(); ++i)
        chips.append(_entries[i]);
    return chips;
}

void ItemsTextBox::SetItemValidatorScript(const QJSValue& value)
{
    _validatorScript = value;
    if (value.isCallable()) {
        _validator = [this](const QString& text) {
            QJSValue script = _validatorScript;
            return script.call({QJSValue(text)}).toBool();
        };
    } else {
        _validator = nullptr;
    }
    Q_EMIT validatorChanged();
}

bool ItemsTextBox::Accepts(const QString& text) const
{
    return !_validator || _validator(text);
}

void ItemsTextBox::SetText(const QString& value)
{
    if (_text != value) {
        _text = value;
        Q_EMIT textChanged();
    }
    // Setting the box raises its textChanged, which leads back here through OnTextBoxTextChanged.
    // The comparison ends that round trip.
    if (_textBox && _textBox->property("text").toString() != value)
        _textBox->setProperty("text", value);
}

void ItemsTextBox::OnApplyTemplate()
{
    if (_textBox)
        _textBox->removeEventFilter(this);
    _grid = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Grid"));
    _textBox = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Textbox"));
    if (!_textBox)
        return;
    _textBox->installEventFilter(this);
    connect(_textBox, SIGNAL(textChanged()), this, SLOT(OnTextBoxTextChanged()));
    // Text set before the template existed reaches the box here.
    _textBox->setProperty("text", _text);
    if (!_placeholder.trimmed().isEmpty())
        _textBox->setProperty("placeholderText", _placeholder);
}

void ItemsTextBox::OnTextBoxTextChanged()
{
    if (_textBox)
        SetText(_textBox->property("text").toString());
}

bool ItemsTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _textBox && event->type() == QEvent::KeyPress) {
        // The box's own text, as the user typed it so far.
        _text = _textBox->property("text").toString();
        // True swallows the key, so the space that makes a chip isn't typed into the box as well.
        if (OnKey(static_cast<QKeyEvent*>(event)->key())) {
            event->accept();
            return true;
        }
        return false;
    }
    return TemplatedControl::eventFilter(watched, event);
}

bool ItemsTextBox::OnKey(int key)
{
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (_text.isEmpty())
            return false;
        // Refused text stays in the box for correction, and the key is still swallowed.
        if (!Accepts(_text))
            return true;
        InsertChip(ChipCount(), _text, true);
        SetText(QString());
        return true;
    }
    if (key == Qt::Key_Backspace) {
        if (!_text.isEmpty() || ChipCount() == 0)
            return false;
        // With chips "a" and "b" and an empty box, "b" goes into the box, its chip is removed and
        // the cursor moves to position 1, behind the text.
        auto* last = static_cast<StringDataType*>(_entries[ChipCount() - 1]);
        SetText(last->Data());
        RemoveChip(ChipCount() - 1, true);
        if (_textBox)
            _textBox->setProperty("cursorPosition", static_cast<int>(_text.size()));
        return true;
    }
    return false;
}

void ItemsTextBox::InsertChip(int index, const QString& text, bool mirror)
{
    auto* chip = new StringDataType(text, [this](StringDataType* entry) {
        // The position is looked up at removal time, because earlier removals shift it. A chip
        // that was already taken out gives -1 and is ignored.
        const int at = static_cast<int>(_entries.indexOf(entry));
        if (at >= 0 && at < ChipCount())
            RemoveChip(at, true);
    });
    chip->setParent(this);
    _entries.insert(index, chip);
    if (mirror && _items && !_isSyncInProgress && !_isDeleting) {
        // Makes OnItemsChanged skip the event raised by this Add, since the chip is already in
        // place.
        _isSyncInProgress = true;
        _items->Add(text);
        _isSyncInProgress = false;
    }
    Q_EMIT entriesChanged();
}

void ItemsTextBox::RemoveChip(int index, bool mirror)
{
    auto* chip = static_cast<StringDataType*>(_entries.takeAt(index));
    if (mirror && _items && !_isSyncInProgress && !_isDeleting) {
        _isSyncInProgress = true;
        _items->Remove(chip->Data());
        _isSyncInProgress = false;
    }
    // The call may come from the chip's own Remove(), whose callback is still running, so the
    // deletion waits for the event loop.
    chip->deleteLater();
    Q_EMIT entriesChanged();
}

void ItemsTextBox::RemoveAllChips()
{
    // Going from the back keeps the indexes still to be visited valid.
    for (int i = ChipCount() - 1; i >= 0; --i)
        RemoveChip(i, false);
}

void ItemsTextBox::SetItems(std::shared_ptr<Texts> items)
{
    if (_items) {
        _itemsSubscription.Disconnect();
        _isSyncInProgress = true;
        RemoveAllChips();
        _isSyncInProgress = false;
    }
    _items = std::move(items);
    if (!_items)
        return;
    _isSyncInProgress = true;
    for (const QString& text : _items->ToList())
        InsertChip(ChipCount(), text, false);
    _isSyncInProgress = false;
    _itemsSubscription = _items->CollectionChanged.Subscribe(
        [this](const CollectionChangedEventArgs<QString>& change) { OnItemsChanged(change); });
}

void ItemsTextBox::OnItemsChanged(const CollectionChangedEventArgs<QString>& change)
{
    if (_isSyncInProgress)
        return;
    // A replaced text swaps its chip in place, so the chips keep showing
    // what the list holds.
    if (change.Action() == NotifyCollectionChangedAction::Replace) {
        const int at = change.NewStartingIndex();
        if (at >= 0 && at < ChipCount() && !change.NewItems().isEmpty())
            static_cast<StringDataType*>(_entries[at])->Replace(change.NewItems().first());
        Q_EMIT entriesChanged();
        return;
    }
    if (_entries.size() == _items->Count() + 1)
        return;
    _isSyncInProgress = true;
    for (const QString& text : change.NewItems())
        InsertChip(ChipCount(), text, false);
    _isDeleting = true;
    for (const QString& text : change.OldItems()) {
        for (int i = 0; i < ChipCount(); ++i) {
            if (static_cast<StringDataType*>(_entries[i])->Data() == text) {
                // One chip goes for each removed text, so further chips with the same text stay.
                RemoveChip(i, false);
                break;
            }
        }
    }
    if (change.Action() == NotifyCollectionChangedAction::Reset)
        RemoveAllChips();
    _isDeleting = false;
    _isSyncInProgress = false;
}

} // namespace Kestrova::Themes::Controls
