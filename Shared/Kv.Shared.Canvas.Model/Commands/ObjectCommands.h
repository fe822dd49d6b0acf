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

// Form-field values: each keeps the value read when it was built, so undo
// writes back exactly what the field held.
class CommandUpdateTextBox final : public IDocumentCommand
{
public:
    CommandUpdateTextBox(ICommandDelegate& commandDelegate,
                         std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetTextBox> textBox, QString newValue);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetTextBox> _textBox;
    QString _oldValue;
    QString _newValue;
};

// Undo writes the first value selected before, null when there was none.
class CommandUpdateComboBox final : public IDocumentCommand
{
public:
    CommandUpdateComboBox(ICommandDelegate& commandDelegate,
                          std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetComboBox> comboBox,
                          QString newValue);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetComboBox> _comboBox;
    QString _oldValue;
    QString _newValue;
};

class CommandUpdateCheckBox final : public IDocumentCommand
{
public:
    CommandUpdateCheckBox(ICommandDelegate& commandDelegate,
                          std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox> checkBox, bool newValue);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox> _checkBox;
    bool _oldValue;
    bool _newValue;
};

class CommandUpdateRadioButton final : public IDocumentCommand
{
public:
    CommandUpdateRadioButton(ICommandDelegate& commandDelegate,
                             std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton> radioButton,
                             bool newValue);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton> _radioButton;
    bool _oldValue;
    bool _newValue;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
