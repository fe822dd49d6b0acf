/*
 * Carries out edits to bookmarks, links and form field values on the document, which is fetched
 * from the delegate at each run. The update commands capture the old state in their constructors
 * and undo by passing it to the same Update call, so they must be built before the object changes.
 * Deleting a bookmark instead records its whole subtree at each Apply, and undo builds new
 * bookmark objects from those records.
 */
#include "Kv.Shared.Canvas.Model/Commands/ObjectCommands.h"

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

// Keeps the object that Add returns, since ApplyInverse removes exactly that one; a redo replaces
// it with the newly made bookmark.
void CommandAddBookmark::Apply()
{
    _newBookmark = _cmdDelegate.GetPdf()->Add(_data);
}

void CommandAddBookmark::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Remove(_newBookmark);
}

// The snapshot is read from the _bookmark member, not from the moved-from parameter, so _bookmark
// must stay declared before _original.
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

// Walks the subtree depth first and copies it into plain records. It has to run before the
// removal, while the document can still list the children.
CommandDeleteBookmark::RemovedItem CommandDeleteBookmark::Read(Doc::IDocument& document,
                                                                const std::shared_ptr<Doc::Objects::IDocumentBookmark>& bookmark)
{
    RemovedItem item{Doc::Data::DataBookmark(bookmark), {}};
    item.Data.SetParent(bookmark->Parent());
    for (const auto& child : document.SearchBookmarks(bookmark))
        if (child)
            item.Children.append(Read(document, child));
    return item;
}

// Adds the item first and then its children, because each child needs the new parent object. A
// null parent marks the top item, which keeps the parent recorded by Read.
std::shared_ptr<Doc::Objects::IDocumentBookmark>
CommandDeleteBookmark::Restore(Doc::IDocument& document, const RemovedItem& item,
                               const std::shared_ptr<Doc::Objects::IDocumentBookmark>& parent)
{
    Doc::Data::DataBookmark data = item.Data;
    if (parent)
        data.SetParent(parent);
    auto added = document.Add(data);
    // Without a parent object there is nothing to hang the children on, so this branch ends here;
    // the caller's loop still goes on to the next sibling.
    if (!added)
        return nullptr;
    // Children are numbered from 0 in recorded order, so three of them get 0, 1 and 2, and each is
    // added when its earlier siblings have had their turn.
    std::int32_t index = 0;
    for (const auto& child : item.Children) {
        RemovedItem placed = child;
        placed.Data.SetIndex(index++);
        Restore(document, placed, added);
    }
    return added;
}

void CommandDeleteBookmark::Apply()
{
    const auto pdf = _cmdDelegate.GetPdf();
    if (!pdf || !_bookmark)
        return;
    // Read again on every run, so a redo records the subtree as it stands then, including changes
    // made since the last undo.
    _removed = Read(*pdf, _bookmark);
    pdf->Remove(_bookmark);
}

void CommandDeleteBookmark::ApplyInverse()
{
    const auto pdf = _cmdDelegate.GetPdf();
    if (!pdf || !_bookmark)
        return;
    // A redo removes the item made again, not the one gone.
    if (auto restored = Restore(*pdf, _removed, nullptr))
        _bookmark = std::move(restored);
}

// The snapshot reads _link after the parameter has been moved into it, which relies on _link being
// declared before _original.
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

namespace {

QString CurrentValue(const Doc::Annotations::IDocumentWidgetTextBox& field)
{
    return field.Text();
}

// Reduces the selection to one string: with "A" and "B" selected the result is "A", and an empty
// selection gives a null QString.
QString CurrentValue(const Doc::Annotations::IDocumentWidgetComboBox& field)
{
    const auto selected = field.Selected();
    return selected.isEmpty() ? QString() : selected.first();
}

bool CurrentValue(const Doc::Annotations::IDocumentWidgetCheckbox& field)
{
    return field.IsChecked();
}

bool CurrentValue(const Doc::Annotations::IDocumentWidgetRadioButton& field)
{
    return field.IsSelected();
}

} // namespace

// Overload resolution on the field type picks the matching CurrentValue. The field is dereferenced
// here, so it must not be null.
template <class Field, class Value>
CommandUpdateFieldValue<Field, Value>::CommandUpdateFieldValue(ICommandDelegate& commandDelegate,
                                                               std::shared_ptr<Field> field, Value newValue)
    : _cmdDelegate(commandDelegate), _field(std::move(field)), _oldValue(CurrentValue(*_field)), _newValue(std::move(newValue))
{
}

template <class Field, class Value>
void CommandUpdateFieldValue<Field, Value>::Apply()
{
    _cmdDelegate.GetPdf()->Update(_field, _newValue);
}

template <class Field, class Value>
void CommandUpdateFieldValue<Field, Value>::ApplyInverse()
{
    _cmdDelegate.GetPdf()->Update(_field, _oldValue);
}

// The template bodies live in this file, so a new field kind needs a CurrentValue overload and an
// instantiation here, besides its extern declaration in the header.
template class CommandUpdateFieldValue<Doc::Annotations::IDocumentWidgetTextBox, QString>;
template class CommandUpdateFieldValue<Doc::Annotations::IDocumentWidgetComboBox, QString>;
template class CommandUpdateFieldValue<Doc::Annotations::IDocumentWidgetCheckbox, bool>;
template class CommandUpdateFieldValue<Doc::Annotations::IDocumentWidgetRadioButton, bool>;

} // namespace Kestrova::Shared::Canvas::Model::Commands
