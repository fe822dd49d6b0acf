/*
 * Writes a document out as lines of text, so that a test can compare its state before and after a
 * command with one equality check. Each page gives a line, followed by an indented line for each
 * of its annotations. The order of the lines is the order the document reports, so a changed order
 * shows as a difference too.
 */
#include "CommandTestSupport.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"

namespace Kestrova::Shared::Canvas::Model::Testing {

namespace Doc = Shared::Document;

std::vector<std::string> Dump(Doc::IDocument& document)
{
    std::vector<std::string> lines;
    for (const auto& page : document.GetPages()) {
        lines.push_back(QStringLiteral("page %1 rotation %2 %3")
                            .arg(page->PageNumber())
                            .arg(static_cast<int>(page->Rotation()))
                            .arg(page->Bounds().ToString())
                            .toStdString());
        for (const auto& annotation : page->GetAllAnnotations()) {
            auto line = QStringLiteral("  %1 #%2 type %3 %4")
                            .arg(annotation->Id())
                            .arg(annotation->Index())
                            .arg(static_cast<int>(annotation->Type()))
                            .arg(annotation->Bounds().ToString());
            if (const auto markup = std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotation)) {
                // Group members are listed only for markups in a group, so leaving or joining one
                // changes the line.
                if (markup->IsInGroup())
                    line += QStringLiteral(" group [%1]").arg(markup->GroupMemberIds().join(u','));
            }
            // The type checks are independent of each other: each one that fits adds its part, and
            // an annotation that fits none keeps just id, index, type and bounds.
            if (const auto lineMarkup = std::dynamic_pointer_cast<Doc::Markup::IDocumentLine>(annotation))
                line += QStringLiteral(" line %1").arg(lineMarkup->Line().ToString());
            if (const auto polygon = std::dynamic_pointer_cast<Doc::Markup::IDocumentPolygon>(annotation)) {
                // The shape is kept in a local so that it outlives the loop over its points.
                const auto shape = polygon->Shape();
                for (const auto& point : shape.Points())
                    line += QStringLiteral(" %1").arg(point.ToString());
            }
            lines.push_back(line.toStdString());
        }
    }
    return lines;
}

} // namespace Kestrova::Shared::Canvas::Model::Testing
