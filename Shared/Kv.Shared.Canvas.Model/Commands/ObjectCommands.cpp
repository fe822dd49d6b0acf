#include "Kv.Shared.Canvas.Model/Commands/ObjectCommands.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetRadioButton.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

namespace Doc = Shared::Document;

CommandAddBookmark::CommandAddBookmark(ICommandDelegate& commandDelegate, Doc::Data::DataBookmark data)
    : _cmdDelegate(commandDelegate), _data(std::move(data))
{
}

void CommandAddBookmark::Apply()
{
    _newBookmark = _cmdDelegate.GetPdf()->Add(_data);
}

void CommandAddBookmark::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Remove(_newBookmark);
}

CommandUpdateBookmark::CommandUpdateBookmark(ICommandDelegate& commandDelegate,
                                             std::shared_ptr<Doc::Objects::IDocumentBookmark> bookmark,
                                             Doc::Data::DataBookmark update)
    : _cmdDelegate(commandDelegate), _bookmark(std::move(bookmark)), _original(_bookmark), _update(std::move(update))
{
}

void CommandUpdateBookmark::Apply()
{
    _cmdDelegate.GetPdf()->Update(_bookmark, _update);
}

void CommandUpdateBookmark::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Update(_bookmark, _original);
}

CommandDeleteBookmark::CommandDeleteBookmark(ICommandDelegate& commandDelegate,
                                             std::shared_ptr<Doc::Objects::IDocumentBookmark> bookmark)
    : _cmdDelegate(commandDelegate), _bookmark(std::move(bookmark))
{
}

void CommandDeleteBookmark::Apply()
{
    _cmdDelegate.GetPdf()->Remove(_bookmark);
}

void CommandDeleteBookmark::ApplyInverse()
{
    throw Diagnostics::NotImplementedException(QStringLiteral("Deleting a bookmark cannot be undone."));
}

CommandUpdateLink::CommandUpdateLink(ICommandDelegate& commandDelegate, std::shared_ptr<Doc::Annotations::IDocumentLink> link,
                                     std::shared_ptr<Doc::Data::DataLink> update)
    : _cmdDelegate(commandDelegate)
    , _link(std::move(link))
    , _original(std::make_shared<Doc::Data::DataLink>(_link, false))
    , _update(std::move(update))
{
}

void CommandUpdateLink::Apply()
{
    _cmdDelegate.GetPdf()->Update(_link, *_update);
}

void CommandUpdateLink::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Update(_link, *_original);
}

CommandUpdateTextBox::CommandUpdateTextBox(ICommandDelegate& commandDelegate,
                                           std::shared_ptr<Doc::Annotations::IDocumentWidgetTextBox> textBox,
                                           QString newValue)
    : _cmdDelegate(commandDelegate), _textBox(std::move(textBox)), _oldValue(_textBox->Text()), _newValue(std::move(newValue))
{
}

void CommandUpdateTextBox::Apply()
{
    _cmdDelegate.GetPdf()->Update(_textBox, _newValue);
}

void CommandUpdateTextBox::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Update(_textBox, _oldValue);
}

CommandUpdateComboBox::CommandUpdateComboBox(ICommandDelegate& commandDelegate,
                                             std::shared_ptr<Doc::Annotations::IDocumentWidgetComboBox> comboBox,
                                             QString newValue)
    : _cmdDelegate(commandDelegate), _comboBox(std::move(comboBox)), _newValue(std::move(newValue))
{
    const auto selected = _comboBox->Selected();
    if (!selected.isEmpty())
        _oldValue = selected.first();
}

void CommandUpdateComboBox::Apply()
{
    _cmdDelegate.GetPdf()->Update(_comboBox, _newValue);
}

void CommandUpdateComboBox::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Update(_comboBox, _oldValue);
}

CommandUpdateCheckBox::CommandUpdateCheckBox(ICommandDelegate& commandDelegate,
                                             std::shared_ptr<Doc::Annotations::IDocumentWidgetCheckbox> checkBox,
                                             bool newValue)
    : _cmdDelegate(commandDelegate), _checkBox(std::move(checkBox)), _oldValue(_checkBox->IsChecked()), _newValue(newValue)
{
}

void CommandUpdateCheckBox::Apply()
{
    _cmdDelegate.GetPdf()->Update(_checkBox, _newValue);
}

void CommandUpdateCheckBox::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Update(_checkBox, _oldValue);
}

CommandUpdateRadioButton::CommandUpdateRadioButton(ICommandDelegate& commandDelegate,
                                                   std::shared_ptr<Doc::Annotations::IDocumentWidgetRadioButton> radioButton,
                                                   bool newValue)
    : _cmdDelegate(commandDelegate)
    , _radioButton(std::move(radioButton))
    , _oldValue(_radioButton->IsSelected())
    , _newValue(newValue)
{
}

void CommandUpdateRadioButton::Apply()
{
    _cmdDelegate.GetPdf()->Update(_radioButton, _newValue);
}

void CommandUpdateRadioButton::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Update(_radioButton, _oldValue);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
