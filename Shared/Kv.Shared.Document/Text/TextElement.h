#pragma once

#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Collections/RangeOf.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Document::Text {

class TextArena;
class TextSelectionAccumulator;

// One node of a page's text: page, flow, paragraph, line, word or
// character, covering the quad of its glyphs. Containers hold the next finer
// level in reading order.
class TextElement final : public Elements::ITextElement, public std::enable_shared_from_this<TextElement>
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    using ElementList = QList<std::shared_ptr<TextElement>>;

    // How far in from the quad's corners the selection line of a leaf runs.
    static constexpr double QuadSelectionLineVerticalFudgeFactor = 0.1;

    // created: the moment to record in milliseconds since the epoch, now
    // when null.
    TextElement(Key, std::weak_ptr<IPage> page, std::weak_ptr<TextElement> parent, TextElementType type,
                TextElementType childType, const qint64* created = nullptr);

    static std::shared_ptr<TextElement> CreatePage(const std::shared_ptr<IPage>& page);
    static std::shared_ptr<TextElement> CreateFlow(const std::shared_ptr<TextElement>& parent);
    static std::shared_ptr<TextElement> CreateParagraph(const std::shared_ptr<TextElement>& parent);
    static std::shared_ptr<TextElement> CreateLine(const std::shared_ptr<TextElement>& parent);
    static std::shared_ptr<TextElement> CreateWord(const std::shared_ptr<TextElement>& parent);
    static std::shared_ptr<TextElement> CreateCharacter(const std::shared_ptr<TextElement>& parent,
                                                        const Types::Geometry::TextQuad2D& quad, QChar value);
    // A word of one space filling the gap between two words of a line.
    static std::shared_ptr<TextElement> CreateSpace(const std::shared_ptr<TextElement>& parent,
                                                    const TextElement& text1, const TextElement& text2);
    // An element one level above the accumulator's mode holding its
    // elements; it has no parent.
    static std::shared_ptr<TextElement> Create(const TextSelectionAccumulator& accumulator);

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Text; }
    std::shared_ptr<IPage> Page() const override { return _page.lock(); }
    Types::Geometry::Rectangle2D Bounds() const override { return _quad.Bounds(); }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }

    TextElementType Type() const override { return _type; }
    TextElementType ChildType() const { return _childType; }
    std::shared_ptr<TextElement> Parent() const { return _parent.lock(); }
    // Empty for characters.
    const ElementList& Children() const { return _children; }
    // Set only for characters.
    std::optional<QChar> Value() const { return _value; }
    Types::Geometry::TextQuad2D Quad() const override { return _quad; }
    Types::Geometry::Point2D QuadSelectionLineStart() const override;
    Types::Geometry::Point2D QuadSelectionLineEnd() const override;
    QDateTime CreationTimestamp() const override { return QDateTime::fromMSecsSinceEpoch(_creationTimestamp, Qt::UTC); }

    void AddChild(std::shared_ptr<TextElement> child);
    void RemoveChild(const std::shared_ptr<TextElement>& child);
    // The union of the children's quads; characters keep theirs.
    void UpdateBounds();

    // Ligatures expanded; children joined by DocumentExtensions::Pad.
    QString ToString() const;
    void ToString(QString& builder) const;

    bool IsValidOn(const std::shared_ptr<IPage>& page) const override;

    // The first element of that level whose bounding box holds the point
    // (edges included); the tolerance does not widen the test.
    std::shared_ptr<Elements::ITextElement> FindElementAt(Types::Geometry::Point2D point, TextElementType granularity,
                                                          double tolerance) const override;
    std::shared_ptr<TextSelectionAccumulator> CreateSelection(const Types::Geometry::Line2D& selectionLine,
                                                              TextElementType mode,
                                                              TextElementType granularity) const override;
    // The first selected element at the granularity that is not blank.
    std::shared_ptr<TextSelectionAccumulator> SelectSingle(const Types::Geometry::Line2D& selectionLine,
                                                           TextElementType granularity) const override;
    // A pruned copy keeping the elements of that level that touch a
    // rectangle and the containers leading to them; null when none does.
    template <Types::Collections::RangeOf<Types::Geometry::Rectangle2D> R>
    std::shared_ptr<TextElement> SelectByQuads(R&& quads, TextElementType granularity,
                                               const std::shared_ptr<TextElement>& parent) const
    {
        const std::vector<Types::Geometry::Rectangle2D> rectangles(std::ranges::begin(quads), std::ranges::end(quads));
        return SelectByQuads(rectangles, granularity, parent);
    }
    std::shared_ptr<TextElement> SelectByQuads(const std::vector<Types::Geometry::Rectangle2D>& quads,
                                               TextElementType granularity,
                                               const std::shared_ptr<TextElement>& parent) const;

    // Steps of a selection run over this element into the accumulator.
    void Select(TextSelectionAccumulator& accumulator) const;
    void SelectInside(TextSelectionAccumulator& accumulator) const;
    void SelectOut(TextSelectionAccumulator& accumulator) const;
    void SelectIn(TextSelectionAccumulator& accumulator) const;
    void SelectAll(TextSelectionAccumulator& accumulator) const;

private:
    friend class TextExtractBuilder;

    static std::shared_ptr<TextElement> Make(const std::shared_ptr<TextElement>& parent, TextElementType type,
                                             TextElementType childType);
    // A child of that type (its own child type the next finer level) in the
    // arena's memory.
    static std::shared_ptr<TextElement> MakeIn(const std::shared_ptr<TextArena>& arena,
                                               const std::shared_ptr<TextElement>& parent, TextElementType type);
    std::shared_ptr<TextElement> DeepCopy(const std::shared_ptr<TextElement>& parent) const;
    // Smallest distance from the point to a line inside this element.
    double LineDistance(Types::Geometry::Point2D point) const;

    std::weak_ptr<IPage> _page;
    std::weak_ptr<TextElement> _parent;
    TextElementType _type;
    TextElementType _childType;
    ElementList _children;
    std::optional<QChar> _value;
    Types::Geometry::TextQuad2D _quad;
    // In UTC; a plain number, as copying and dropping a QDateTime for every
    // character of a page showed in extraction.
    qint64 _creationTimestamp;
};

} // namespace Kestrova::Shared::Document::Text
