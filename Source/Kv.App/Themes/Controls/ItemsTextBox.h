#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QJSValue>
#include <QPointer>

#include <functional>
#include <memory>

namespace Kestrova::Themes::Controls {

class ItemDataTypeBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

// A chip: its text, its tool tip and the command that removes it.
class StringDataType : public ItemDataTypeBase
{
    Q_OBJECT
    Q_PROPERTY(QString data READ Data NOTIFY dataChanged)
    Q_PROPERTY(QString toolTip READ ToolTip NOTIFY dataChanged)

public:
    StringDataType(QString data, std::function<void(StringDataType*)> remove, std::optional<QString> toolTip = {});
    QString Data() const { return _data; }
    QString ToolTip() const { return _toolTip; }
    // A replaced text keeps its chip.
    void Replace(const QString& data);
    Q_INVOKABLE void Remove();

Q_SIGNALS:
    void dataChanged();

private:
    QString _data;
    QString _toolTip;
    std::function<void(StringDataType*)> _remove;
};

// The text-entry slot, always the entry list's last entry.
class DataEntryType : public ItemDataTypeBase
{
    Q_OBJECT
    Q_PROPERTY(QString data MEMBER _data)
public:
    using ItemDataTypeBase::ItemDataTypeBase;

private:
    QString _data;
};

// A row of chips and a text box: Space or Enter makes the text a chip (when
// the validator agrees), Backspace in the empty box takes the last chip back
// for editing. The chips and the bound Items mirror each other. Template
// parts: "PART_ItemsControl", "PART_Grid" (I-beam over it) and
// "PART_Textbox"; the template shows `chips` before the text box.
class ItemsTextBox : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QJSValue itemValidator READ ItemValidatorScript WRITE SetItemValidatorScript NOTIFY validatorChanged)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString placeholderText MEMBER _placeholder NOTIFY looksChanged)
    Q_PROPERTY(QColor primaryForeground MEMBER _primary NOTIFY looksChanged)
    Q_PROPERTY(QColor secondaryForeground MEMBER _secondary NOTIFY looksChanged)
    Q_PROPERTY(QList<QObject*> chips READ Chips NOTIFY entriesChanged)

public:
    using Texts = Shared::Types::Collections::ObservableCollection<QString>;

    explicit ItemsTextBox(QQuickItem* parent = nullptr);
    ~ItemsTextBox() override;

    std::shared_ptr<Texts> Items() const { return _items; }
    void SetItems(std::shared_ptr<Texts> items);
    QString Text() const { return _text; }
    void SetText(const QString& value);
    void SetItemValidator(std::function<bool(const QString&)> validator) { _validator = std::move(validator); }
    QJSValue ItemValidatorScript() const { return _validatorScript; }
    void SetItemValidatorScript(const QJSValue& value);
    // Chips first, the entry slot last.
    const QList<ItemDataTypeBase*>& Entries() const { return _entries; }
    QList<QObject*> Chips() const;
    QQuickItem* TextBox() const { return _textBox; }

Q_SIGNALS:
    void validatorChanged();
    void textChanged();
    void looksChanged();
    void entriesChanged();

protected:
    void OnApplyTemplate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnTextBoxTextChanged();

private:
    bool OnKey(int key);
    int ChipCount() const { return static_cast<int>(_entries.size()) - 1; }
    void InsertChip(int index, const QString& text, bool mirror);
    void RemoveChip(int index, bool mirror);
    void RemoveAllChips();
    void OnItemsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<QString>& change);
    bool Accepts(const QString& text) const;

    QList<ItemDataTypeBase*> _entries;
    std::shared_ptr<Texts> _items;
    Shared::Types::Framework::EventConnection _itemsSubscription;
    bool _isSyncInProgress = false;
    bool _isDeleting = false;
    QString _text;
    QString _placeholder;
    QColor _primary, _secondary;
    std::function<bool(const QString&)> _validator;
    QJSValue _validatorScript;
    QPointer<QQuickItem> _textBox;
    QPointer<QQuickItem> _grid;
};

} // namespace Kestrova::Themes::Controls
