#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Document/MarkupHistoryData.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

// One page of the markup history: how many markups it has and who made its
// most recent one, with which tool, in which colour and when. Built once on
// the loading thread, never changed.
class MarkupHistoryItemViewModel final : public Shared::Foundation::NotifyBase
{
public:
    using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // A markup of a kind no tool makes (a snapshot, rich media) is listed
    // without a tool and, where its kind has none, without a colour.
    explicit MarkupHistoryItemViewModel(const Shared::Document::MarkupHistoryData::PageData& data);

    std::int32_t PageNumber() const { return _pageNumber; }
    std::int32_t MarkupCount() const { return _markupCount; }
    const QString& Author() const { return _author; }
    const std::optional<ToolType>& Type() const { return _type; }
    const std::optional<ColorComponents>& Color() const { return _color; }
    const std::optional<QDateTime>& Date() const { return _date; }
    QString DateLabel() const;

    // The tool that makes a markup of this kind. Throws NotSupportedException
    // ("{0} is not a supported markup type.") for unknown markups and links,
    // ArgumentOutOfRangeException for the other kinds without a tool, and
    // InvalidCastException for a markup lacking its kind's interface.
    static ToolType DetermineTool(const Shared::Document::Markup::IDocumentMarkup& markup);
    // The colour that stands for the markup; throws as DetermineTool for the
    // kinds without a colour.
    static ColorComponents DetermineColor(const Shared::Document::Markup::IDocumentMarkup& markup);

private:
    std::int32_t _pageNumber = 0;
    std::int32_t _markupCount = 0;
    QString _author;
    std::optional<ToolType> _type;
    std::optional<ColorComponents> _color;
    std::optional<QDateTime> _date;
};

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
