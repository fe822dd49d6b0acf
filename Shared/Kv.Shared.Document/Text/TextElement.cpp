/*
 * Builds and queries the tree of a page's text, which runs from page through flow, paragraph, line
 * and word to character. Parents own their children, while children point back weakly. Only
 * characters receive a quad and a value directly; the bounds of the levels above are unions that
 * UpdateBounds computes from the children, so a builder adds children first and updates from the
 * bottom up. Reading text, hit testing and selecting all descend recursively, and selecting
 * returns a new tree, leaving this one untouched.
 */
#include "Kv.Shared.Document/Text/TextElement.h"

#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Text/TextArena.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "Kv.Shared.Types/StringExtensions.h"

namespace Kestrova::Shared::Document::Text {

using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;

// The weak parent pointer avoids an ownership cycle with the parent's child list. A null created
// means the element starts a tree of its own and reads the clock.
TextElement::TextElement(Key, std::weak_ptr<IPage> page, std::weak_ptr<TextElement> parent, TextElementType type,
                         TextElementType childType, const qint64* created)
    : _page(std::move(page))
    , _parent(std::move(parent))
    , _type(type)
    , _childType(childType)
    // In UTC: the local time costs a time-zone lookup (a file check) for
    // every element, and a page's text has thousands.
    , _creationTimestamp(created ? *created : QDateTime::currentMSecsSinceEpoch())
{
}

// A null parent is allowed and gives an element without a page, which IsValidOn then rejects.
std::shared_ptr<TextElement> TextElement::Make(const std::shared_ptr<TextElement>& parent, TextElementType type,
                                               TextElementType childType)
{
    // An element is as old as the tree it is built into: the cache checks
    // compare it with the root's moment, and reading the clock for every
    // character cost a tenth of an extraction.
    return std::make_shared<TextElement>(Key(), parent ? parent->_page : std::weak_ptr<IPage>(), parent, type,
                                         childType, parent ? &parent->_creationTimestamp : nullptr);
}

// Like Make, but the element and its reference counts live in the arena. The parent must not be
// null here, since its page and timestamp are read unconditionally.
std::shared_ptr<TextElement> TextElement::MakeIn(const std::shared_ptr<TextArena>& arena,
                                                 const std::shared_ptr<TextElement>& parent, TextElementType type)
{
    // Relies on the enumerators following the tree downwards in steps of one, so that Line gives
    // Word. Inserting a level or reordering them changes the child types made here and the parent
    // type computed in Create.
    const TextElementType childType =
        type == TextElementType::Character ? TextElementType::None : static_cast<TextElementType>(static_cast<int>(type) + 1);
    return std::allocate_shared<TextElement>(TextArenaAllocator<TextElement>(arena), Key(), parent->_page, parent, type,
                                             childType, &parent->_creationTimestamp);
}

std::shared_ptr<TextElement> TextElement::CreatePage(const std::shared_ptr<IPage>& page)
{
    return std::make_shared<TextElement>(Key(), page, std::weak_ptr<TextElement>(), TextElementType::Page,
                                         TextElementType::Flow);
}

std::shared_ptr<TextElement> TextElement::CreateFlow(const std::shared_ptr<TextElement>& parent)
{
    return Make(parent, TextElementType::Flow, TextElementType::Paragraph);
}

std::shared_ptr<TextElement> TextElement::CreateParagraph(const std::shared_ptr<TextElement>& parent)
{
    return Make(parent, TextElementType::Paragraph, TextElementType::Line);
}

std::shared_ptr<TextElement> TextElement::CreateLine(const std::shared_ptr<TextElement>& parent)
{
    return Make(parent, TextElementType::Line, TextElementType::Word);
}

std::shared_ptr<TextElement> TextElement::CreateWord(const std::shared_ptr<TextElement>& parent)
{
    return Make(parent, TextElementType::Word, TextElementType::Character);
}

// Sets the parent link only; the caller still has to pass the character to AddChild. This holds
// for the other factories that take a parent too.
std::shared_ptr<TextElement> TextElement::CreateCharacter(const std::shared_ptr<TextElement>& parent,
                                                          const TextQuad2D& quad, QChar value)
{
    auto character = Make(parent, TextElementType::Character, TextElementType::None);
    character->_quad = quad;
    character->_value = value;
    return character;
}

// Makes a word holding a single space character whose quad is derived from the two neighbours, so
// a gap can be handled like any other word. The word is returned without being added to the
// parent.
std::shared_ptr<TextElement> TextElement::CreateSpace(const std::shared_ptr<TextElement>& parent,
                                                      const TextElement& text1, const TextElement& text2)
{
    auto word = CreateWord(parent);
    word->AddChild(CreateCharacter(word, TextQuad2D::CreateSpace(text1.Quad(), text2.Quad()), QChar(u' ')));
    word->UpdateBounds();
    return word;
}

// Wraps the accumulated elements in a parentless element one level above their mode: Word elements
// end up under a Line.
std::shared_ptr<TextElement> TextElement::Create(const TextSelectionAccumulator& accumulator)
{
    const auto mode = accumulator.Mode();
    // Nothing lies above the page.
    if (mode <= TextElementType::Page || mode > TextElementType::None)
        throw Diagnostics::ArgumentException(QStringLiteral("Invalid mode."), QStringLiteral("accumulator"));
    const auto root = accumulator.Root();
    auto element = std::make_shared<TextElement>(Key(), root ? root->_page : std::weak_ptr<IPage>(),
                                                 std::weak_ptr<TextElement>(),
                                                 static_cast<TextElementType>(static_cast<int>(mode) - 1), mode);
    // Only the list is taken over; the elements' own parent links are not redirected to the new
    // element.
    element->_children = accumulator.Elements();
    element->UpdateBounds();
    return element;
}

// Follows the first child down to a leaf, then takes a point on the edge from Point4 to Point3.
// The factor sets how far along it lies: 0 would give Point4 and 1 would give Point3.
Point2D TextElement::QuadSelectionLineStart() const
{
    if (_children.isEmpty())
        return _quad.Point4() + (_quad.Point3() - _quad.Point4()) * QuadSelectionLineVerticalFudgeFactor;
    return _children.front()->QuadSelectionLineStart();
}

// The mirror of the start: the last child at each level, and the edge from Point2 to Point1.
Point2D TextElement::QuadSelectionLineEnd() const
{
    if (_children.isEmpty())
        return _quad.Point2() + (_quad.Point1() - _quad.Point2()) * QuadSelectionLineVerticalFudgeFactor;
    return _children.back()->QuadSelectionLineEnd();
}

// Neither adding nor removing touches the bounds; call UpdateBounds once the children are
// complete.
void TextElement::AddChild(std::shared_ptr<TextElement> child) { _children.append(std::move(child)); }

// Compares pointers, not content, and does nothing if the child is not in the list.
void TextElement::RemoveChild(const std::shared_ptr<TextElement>& child) { _children.removeOne(child); }

// Reads the children's stored quads without refreshing them, so after a change deep in the tree
// call this on each ancestor, lowest first.
void TextElement::UpdateBounds()
{
    // A character has no children, so going on would replace its real quad with the empty one.
    if (_type == TextElementType::Character)
        return;
    if (_children.isEmpty()) {
        _quad = TextQuad2D::CreateEmpty();
        return;
    }
    // Starts from the first child so that an empty quad never enters the union.
    TextQuad2D quad = _children.front()->Quad();
    for (qsizetype i = 1; i < _children.size(); ++i)
        quad = quad.Union(_children[i]->Quad());
    _quad = quad;
}

QString TextElement::ToString() const
{
    QString builder;
    ToString(builder);
    return builder;
}

// An element with a value writes it and stops. Otherwise the children are written in order, with
// padding suited to their type between neighbours but not before the first or after the last.
void TextElement::ToString(QString& builder) const
{
    if (_value) {
        builder += Types::StringExtensions::ExpandLigature(*_value);
        return;
    }
    for (qsizetype i = 0; i < _children.size(); ++i) {
        if (i > 0)
            DocumentExtensions::Pad(builder, _childType);
        _children[i]->ToString(builder);
    }
}

// Compares document and page number instead of page pointers, so another object for the same page
// is accepted. False once the element's own page is gone.
bool TextElement::IsValidOn(const std::shared_ptr<IPage>& page) const
{
    const auto own = _page.lock();
    if (!own || !page)
        return false;
    // A tie counts as valid: with a cache update at 1000, an element created at 1000 passes and
    // one from 999 does not.
    return own->Document() == page->Document() && own->PageNumber() == page->PageNumber()
           && CreationTimestamp() >= page->RootTextCacheLastUpdatedTimestamp();
}

std::shared_ptr<Elements::ITextElement> TextElement::FindElementAt(Point2D point, TextElementType granularity,
                                                                   double tolerance) const
{
    // The point is not tested at this level; the parent's loop has already done so for every
    // element but the one the search began on.
    if (_type == granularity)
        return std::const_pointer_cast<TextElement>(shared_from_this());
    for (const auto& child : _children) {
        if (child->Quad().Bounds().Contains(point, 0))
            return child->FindElementAt(point, granularity, tolerance);
    }
    // Reached when the point lies in a gap between children, or when a leaf comes before the
    // wanted granularity.
    return nullptr;
}

// Copies the whole subtree, linking each copied child to its copied parent. The copies are
// allocated on the heap, so they do not keep the source's arena alive.
std::shared_ptr<TextElement> TextElement::DeepCopy(const std::shared_ptr<TextElement>& parent) const
{
    auto copy = std::make_shared<TextElement>(Key(), _page, parent, _type, _childType);
    copy->_value = _value;
    copy->_quad = _quad;
    for (const auto& child : _children)
        copy->_children.append(child->DeepCopy(copy));
    return copy;
}

// Prunes the tree to what the quads touch. At the granularity level an element is copied whole or
// left out, so with Word granularity a quad over part of a word selects the entire word. Null
// means nothing was hit.
std::shared_ptr<TextElement> TextElement::SelectByQuads(const std::vector<Rectangle2D>& quads,
                                                        TextElementType granularity,
                                                        const std::shared_ptr<TextElement>& parent) const
{
    if (_type == granularity) {
        const Rectangle2D bounds = _quad.Bounds();
        for (const auto& quad : quads) {
            if (bounds.IntersectsWith(quad, 0))
                return DeepCopy(parent);
        }
        return nullptr;
    }
    if (_children.isEmpty())
        return nullptr;
    // Created before its children because they need it as their parent; it is simply dropped if
    // none of them is kept.
    auto copy = std::make_shared<TextElement>(Key(), _page, parent, _type, _childType);
    for (const auto& child : _children) {
        if (auto kept = child->SelectByQuads(quads, granularity, copy))
            copy->_children.append(std::move(kept));
    }
    if (copy->_children.isEmpty())
        return nullptr;
    // Shrinks the bounds to the kept children: a line of three words with only the second selected
    // gets that word's quad. The children's bounds are already final, as the recursion finishes
    // them first.
    copy->UpdateBounds();
    return copy;
}

} // namespace Kestrova::Shared::Document::Text
