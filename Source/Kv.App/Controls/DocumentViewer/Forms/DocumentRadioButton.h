#pragma once

#include "Kv.App/Controls/DocumentViewer/Forms/DocumentFormElementBase.h"

#include <QString>

class QQmlEngine;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidgetRadioButton;
}

namespace Kestrova::Controls {

class DocumentRadioButton;

// The radio buttons of one field name on a page: checking one unchecks the
// others, and the buttons that changed are written together as one
// undoable step, so one undo restores the whole group.
class DocumentRadioGroup final : public std::enable_shared_from_this<DocumentRadioGroup>
{
public:
    explicit DocumentRadioGroup(QString name) : _name(std::move(name)) {}

    const QString& Name() const { return _name; }
    void Add(const std::shared_ptr<DocumentRadioButton>& button);
    // The user checked button: the others go off, then all are saved.
    void OnClicked(DocumentRadioButton& button);
    // The buttons whose control differs from their record, in one step.
    Shared::Types::Async::SharedTask<> SaveData();
    std::vector<std::shared_ptr<DocumentRadioButton>> Buttons() const;

private:
    static Shared::Types::Async::SharedTask<> SaveLogged(std::shared_ptr<DocumentRadioGroup> group);

    QString _name;
    std::vector<std::weak_ptr<DocumentRadioButton>> _buttons;
    bool _savePending = false;
};

// A radio button at the widget's size in the group of its field name.
class DocumentRadioButton final : public DocumentFormElementBase
{
public:
    using Record = Shared::Document::Annotations::IDocumentWidgetRadioButton;

    // Without a group the button makes its own.
    static std::shared_ptr<DocumentRadioButton> Create(QQmlEngine& engine,
                                                       std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                       std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data,
                                                       std::shared_ptr<DocumentRadioGroup> group = nullptr);

    DocumentRadioButton(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                        std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    Shared::Types::Async::SharedTask<> SaveData() override;

    const std::shared_ptr<Record>& Data() const { return _data; }
    bool IsControlChecked() const;
    void SetControlChecked(bool value);

protected:
    void ShowRecordValue() override;

private:
    friend class DocumentRadioGroup;

    std::shared_ptr<Record> _data;
    std::shared_ptr<DocumentRadioGroup> _group;
};

} // namespace Kestrova::Controls
