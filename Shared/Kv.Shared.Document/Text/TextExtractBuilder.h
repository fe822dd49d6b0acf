#pragma once

#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QChar>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Elements {
class ITextElement;
}

namespace Kestrova::Shared::Document::Text {

class TextArena;
class TextElement;

// Builds a page's text tree from an engine's text lines, in nesting order;
// a call out of order throws InvalidOperationException and the builder is
// then dropped. One builder serves one extraction.
class TextExtractBuilder
{
public:
    explicit TextExtractBuilder(const std::shared_ptr<IPage>& page);

    void BeginFlow();
    void BeginParagraph();
    void BeginLine();
    // Opens flows and paragraphs as the engine's ids change.
    void BeginLine(std::int32_t flowId, std::int32_t paragraphId);
    void BeginWord();
    // The same, with room for that many characters.
    void BeginWord(std::size_t characterCount);
    void CommitCharacter(const Types::Geometry::TextQuad2D& quad, QChar value);
    // Puts a space word between this word and the previous one of the line.
    void CommitWord();
    void CommitLine();
    // Splits the paragraph where a line gap exceeds twice its tallest line.
    void CommitParagraph();
    void CommitFlow();
    // Closes what the ids left open.
    std::shared_ptr<Elements::ITextElement> ExtractRoot();

private:
    std::shared_ptr<TextElement> Create(const std::shared_ptr<TextElement>& parent,
                                        ::Kestrova::Shared::Document::TextElementType type);

    std::shared_ptr<TextArena> _arena;
    std::shared_ptr<TextElement> _root;
    std::shared_ptr<TextElement> _flow;
    std::shared_ptr<TextElement> _paragraph;
    std::shared_ptr<TextElement> _line;
    std::shared_ptr<TextElement> _word;
    std::shared_ptr<TextElement> _previousWord;
    std::optional<std::int32_t> _flowId;
    std::optional<std::int32_t> _paragraphId;
};

} // namespace Kestrova::Shared::Document::Text
