#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Document/Data/DataBookmark.h"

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

// Removes a bookmark; never recorded.
class CommandDeleteBookmark final : public IDocumentCommand
{
public:
    CommandDeleteBookmark(ICommandDelegate& commandDelegate,
                          std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> bookmark);

    bool IsUndoable() const override { return false; }
    void Apply() override;
    // Fails with NotImplementedException.
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> _bookmark;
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
// value, null when none was).
template <class Field, class Value>
class CommandUpdateFieldValue final : public IDocumentCommand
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

using CommandUpdateTextBox = CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetTextBox, QString>;
using CommandUpdateComboBox = CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetComboBox, QString>;
using CommandUpdateCheckBox = CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetCheckbox, bool>;
using CommandUpdateRadioButton = CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetRadioButton, bool>;

extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetTextBox, QString>;
extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetComboBox, QString>;
extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetCheckbox, bool>;
extern template class CommandUpdateFieldValue<Shared::Document::Annotations::IDocumentWidgetRadioButton, bool>;

} // namespace Kestrova::Shared::Canvas::Model::Commands
