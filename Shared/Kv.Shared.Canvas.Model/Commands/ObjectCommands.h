#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Document/Data/DataBookmark.h"

#include <QList>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentLink;
class IDocumentWidgetCheckbox;
class IDocumentWidgetComboBox;
class IDocumentWidgetRadioButton;
class IDocumentWidgetTextBox;
}
namespace Kestrova::Shared::Document::Data {
class DataLink;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Adds a bookmark; each run makes a new bookmark object, which undo removes.
class CommandAddBookmark final : public IDocumentCommand
{
public:
    CommandAddBookmark(ICommandDelegate& commandDelegate, Shared::Document::Data::DataBookmark data);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

    const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& NewBookmark() const { return _newBookmark; }

private:
    ICommandDelegate& _cmdDelegate;
    Shared::Document::Data::DataBookmark _data;
    std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> _newBookmark;
};

// Writes a bookmark record; undo writes the snapshot taken at construction.
class CommandUpdateBookmark final : public IDocumentCommand
{
public:
    CommandUpdateBookmark(ICommandDelegate& commandDelegate,
                          std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> bookmark,
                          Shared::Document::Data::DataBookmark update);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> _bookmark;
    Shared::Document::Data::DataBookmark _original;
    Shared::Document::Data::DataBookmark _update;
};

// Removes a bookmark with the items under it; undo adds them back where
// they were, so a slip of Delete loses no part of the outline.
class CommandDeleteBookmark final : public IDocumentCommand
{
public:
    CommandDeleteBookmark(ICommandDelegate& commandDelegate,
                          std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> bookmark);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    // An item as it was read before the removal, with its children in order.
    struct RemovedItem
    {
        Shared::Document::Data::DataBookmark Data;
        QList<RemovedItem> Children;
    };

    static RemovedItem Read(Shared::Document::IDocument& document,
                            const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark);
    static std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>
    Restore(Shared::Document::IDocument& document, const RemovedItem& item,
            const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& parent);

    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> _bookmark;
    RemovedItem _removed;
};

// Writes a link record; undo writes the snapshot taken at construction.
class CommandUpdateLink final : public IDocumentCommand
{
public:
    CommandUpdateLink(ICommandDelegate& commandDelegate, std::shared_ptr<Shared::Document::Annotations::IDocumentLink> link,
                      std::shared_ptr<Shared::Document::Data::DataLink> update);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Annotations::IDocumentLink> _link;
    std::shared_ptr<Shared::Document::Data::DataLink> _original;
    std::shared_ptr<Shared::Document::Data::DataLink> _update;
};

// A form field's value. The value the field held when the command was built
// is kept, so undo writes back exactly that (a combo box: its first selected
// value, null when none was). Each field kind is a named command below, so
// logs and the history name the kind.
template <class Field, class Value>
class CommandUpdateFieldValue : public IDocumentCommand
{
public:
    CommandUpdateFieldValue(ICommandDelegate& commandDelegate, std::shared_ptr<Field> field, Value newValue);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Field> _field;
    Value _oldValue;
    Value _newValue;
};

class CommandUpdateTextBox final
    : public CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetTextBox, QString>
{
public:
    using CommandUpdateFieldValue::CommandUpdateFieldValue;
};

class CommandUpdateComboBox final
    : public CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetComboBox, QString>
{
public:
    using CommandUpdateFieldValue::CommandUpdateFieldValue;
};

class CommandUpdateCheckBox final
    : public CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetCheckbox, bool>
{
public:
    using CommandUpdateFieldValue::CommandUpdateFieldValue;
};

class CommandUpdateRadioButton final
    : public CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetRadioButton, bool>
{
public:
    using CommandUpdateFieldValue::CommandUpdateFieldValue;
};

extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetTextBox, QString>;
extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetComboBox, QString>;
extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetCheckbox, bool>;
extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetRadioButton, bool>;

} // namespace Kestrova::Shared::Canvas::Model::Commands
