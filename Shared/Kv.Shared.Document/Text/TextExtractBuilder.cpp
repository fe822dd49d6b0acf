/*
 * Assembles a page's text tree from nested Begin and Commit calls. A Begin creates an element that
 * knows its parent; the matching Commit computes its bounds and only then adds it to the parent,
 * so an inner level must be closed before the one around it. The member pointers hold the open
 * element of each level and are null when none is open, which is what the order checks test.
 * ExtractRoot ends the run and hands out the page.
 */
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"

#include "Kv.Shared.Document/Text/TextArena.h"
#include "Kv.Shared.Document/Text/TextElement.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <cmath>

namespace Kestrova::Shared::Document::Text {

using Diagnostics::InvalidOperationException;
using Types::Geometry::Rectangle2D;

namespace {

void Require(bool condition, const char* message)
{
    if (!condition)
        throw InvalidOperationException(QString::fromLatin1(message));
}

// Measured in the line's own text direction, so rotated text gives its true height; an invalid
// rectangle counts as 0 and cannot raise the threshold in CommitParagraph.
double LineHeight(const TextElement& line)
{
    const Rectangle2D rectangle = line.Quad().AsRightFlowingRect();
    return rectangle.IsValid() ? static_cast<double>(rectangle.Height()) : 0.0;
}

} // namespace

TextExtractBuilder::TextExtractBuilder(const std::shared_ptr<IPage>& page)
    : _arena(std::make_shared<TextArena>()), _root(TextElement::CreatePage(page))
{
}

std::shared_ptr<TextElement> TextExtractBuilder::Create(const std::shared_ptr<TextElement>& parent,
                                                        TextElementType type)
{
    return TextElement::MakeIn(_arena, parent, type);
}

void TextExtractBuilder::BeginFlow()
{
    Require(!_flow, "A flow is already active. You must call CommitFlow() first.");
    _flow = Create(_root, TextElementType::Flow);
}

void TextExtractBuilder::BeginParagraph()
{
    Require(!_paragraph, "A paragraph is already active. You must call CommitParagraph() first.");
    Require(_flow != nullptr, "No flow is active. You must call BeginFlow() first.");
    _paragraph = Create(_flow, TextElementType::Paragraph);
}

void TextExtractBuilder::BeginLine()
{
    Require(!_line, "A line is already active. You must call CommitLine() first.");
    Require(_paragraph != nullptr, "No paragraph is active. You must call BeginParagraph() first.");
    _line = Create(_paragraph, TextElementType::Line);
}

// The ids (1,1), (1,2), (2,2) open a flow with a paragraph, then a second paragraph, then a new
// flow with its own paragraph although the paragraph id is unchanged. The previous line must be
// committed before each call.
void TextExtractBuilder::BeginLine(std::int32_t flowId, std::int32_t paragraphId)
{
    if (!_flowId) {
        BeginFlow();
        BeginParagraph();
        _flowId = flowId;
        _paragraphId = paragraphId;
    } else if (flowId != *_flowId) {
        // Inner level first: CommitFlow throws while a paragraph is open.
        CommitParagraph();
        CommitFlow();
        BeginFlow();
        BeginParagraph();
        _flowId = flowId;
        _paragraphId = paragraphId;
    } else if (_paragraphId && paragraphId != *_paragraphId) {
        CommitParagraph();
        BeginParagraph();
        _paragraphId = paragraphId;
    }
    BeginLine();
}

void TextExtractBuilder::BeginWord()
{
    Require(!_word, "A word is already active. You must call CommitWord() first.");
    Require(_line != nullptr, "No line is active. You must call BeginLine() first.");
    _word = Create(_line, TextElementType::Word);
}

void TextExtractBuilder::BeginWord(std::size_t characterCount)
{
    BeginWord();
    _word->_children.reserve(static_cast<qsizetype>(characterCount));
}

void TextExtractBuilder::CommitCharacter(const Types::Geometry::TextQuad2D& quad, QChar value)
{
    Require(_word != nullptr, "No word is active. You must call BeginWord() first.");
    auto character = Create(_word, TextElementType::Character);
    character->_quad = quad;
    character->_value = value;
    _word->AddChild(std::move(character));
}

void TextExtractBuilder::CommitWord()
{
    Require(_word != nullptr, "No word is active. You must call BeginWord() first.");
    // The space's quad is derived from both words, so this word's bounds must be known first.
    _word->UpdateBounds();
    // Null for the first word of a line; the words ab and cd become three children: ab, space, cd.
    if (_previousWord) {
        auto space = Create(_line, TextElementType::Word);
        auto character = Create(space, TextElementType::Character);
        character->_quad = Types::Geometry::TextQuad2D::CreateSpace(_previousWord->Quad(), _word->Quad());
        character->_value = QChar(u' ');
        space->AddChild(std::move(character));
        space->UpdateBounds();
        _line->AddChild(std::move(space));
    }
    _line->AddChild(_word);
    // The move leaves _word null, which lets the next BeginWord pass.
    _previousWord = std::move(_word);
}

void TextExtractBuilder::CommitLine()
{
    Require(!_word, "A word is currently active. You must call CommitWord() first.");
    Require(_line != nullptr, "No line is active. You must call BeginLine() first.");
    _line->UpdateBounds();
    _paragraph->AddChild(std::move(_line));
    _line.reset();
    // Otherwise the next line would begin with a space reaching back to this one.
    _previousWord.reset();
}

void TextExtractBuilder::CommitParagraph()
{
    Require(!_line, "A line is currently active. You must call CommitLine() first.");
    Require(_paragraph != nullptr, "No paragraph is active. You must call BeginParagraph() first.");

    double tallest = 0;
    for (const auto& line : _paragraph->Children())
        tallest = std::max(tallest, LineHeight(*line));
    const double threshold = 2 * tallest;

    // One engine paragraph may hold several visual ones: cut where the gap
    // between two lines exceeds the threshold.
    qsizetype i = 0;
    while (i + 1 < _paragraph->Children().size()) {
        const auto& lines = _paragraph->Children();
        const double gap = std::abs(lines[i]->Quad().AsRightFlowingRect().MinY()
                                    - lines[i + 1]->Quad().AsRightFlowingRect().MaxY());
        // Negated so that a NaN gap does not cut.
        if (!(gap > threshold)) {
            ++i;
            continue;
        }
        auto piece = Create(_flow, TextElementType::Paragraph);
        // A copy, because RemoveChild shortens the list that lines refers to.
        const TextElement::ElementList moved = lines.mid(0, i + 1);
        for (const auto& line : moved) {
            _paragraph->RemoveChild(line);
            line->_parent = piece;
            piece->AddChild(line);
        }
        piece->UpdateBounds();
        _flow->AddChild(std::move(piece));
        i = 0;
    }
    _paragraph->UpdateBounds();
    // What is left holds the last lines, so adding it after the pieces keeps their order in the
    // flow.
    _flow->AddChild(std::move(_paragraph));
    _paragraph.reset();
}

void TextExtractBuilder::CommitFlow()
{
    Require(!_paragraph, "A paragraph is currently active. You must call CommitParagraph() first.");
    Require(_flow != nullptr, "No flow is active. You must call BeginFlow() first.");
    _flow->UpdateBounds();
    _root->AddChild(std::move(_flow));
    _flow.reset();
}

std::shared_ptr<Elements::ITextElement> TextExtractBuilder::ExtractRoot()
{
    // Only a run that used ids is closed here; a flow opened by hand must already be committed.
    if (_paragraphId && _paragraph)
        CommitParagraph();
    if (_flowId && _flow)
        CommitFlow();
    // Testing the flow is enough: no paragraph, line or word can be open without one.
    Require(!_flow, "A flow is currently active. You must call CommitFlow() first.");
    _root->UpdateBounds();
    return _root;
}

} // namespace Kestrova::Shared::Document::Text
