#include "Kv.Shared.Canvas.Model/Commands/CommandUpdateAnnotations.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <QDateTime>

namespace Kestrova::Shared::Canvas::Model::Commands {

namespace Data = Shared::Document::Data;
using Shared::Document::Annotations::AnnotationType;

namespace {

void AddRecordPage(QList<std::uint32_t>& pages, const Data::DataAnnotationBase& record)
{
    if (record.Page())
        CommandHelper::AddPage(pages, record.Page()->PageNumber());
}

} // namespace

CommandUpdateAnnotations::CommandUpdateAnnotations(ICommandDelegate& commandDelegate, RecordPtr update)
    : CommandUpdateAnnotations(commandDelegate, QList<RecordPtr>{std::move(update)})
{
}

CommandUpdateAnnotations::CommandUpdateAnnotations(ICommandDelegate& commandDelegate, const QList<RecordPtr>& updates)
    : _cmdDelegate(commandDelegate)
{
    for (const auto& record : updates) {
        const auto& live = record->AssociatedAnnotation();
        auto snapshot = Data::DataAnnotationBase::CreateFrom(live, false, false);
        const auto existing = std::find_if(_originals.begin(), _originals.end(),
                                           [&](const auto& entry) { return entry.first == live; });
        if (existing != _originals.end())
            existing->second = std::move(snapshot);
        else
            _originals.append({live, std::move(snapshot)});
        _updates.append(record);
    }
}

void CommandUpdateAnnotations::Apply()
{
    const auto document = _cmdDelegate.GetPdf();
    const auto now = QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc());
    QList<std::uint32_t> pages;
    for (const auto& record : _updates) {
        record->SetDateModified(now);
        if (record->Type() == AnnotationType::FreeText) {
            if (const auto text = std::dynamic_pointer_cast<Data::DataFreeText>(record))
                record->SetAppearance(Data::DataAppearance::From(*text));
        } else if (record->Type() == AnnotationType::FreeTextCallout) {
            if (const auto callout = std::dynamic_pointer_cast<Data::DataFreeTextCallout>(record))
                record->SetAppearance(Data::DataAppearance::From(*callout));
        }
        AddRecordPage(pages, *record);
    }
    document->Update(_updates);
    _cmdDelegate.InvalidatePageAppearance(pages);
}

void CommandUpdateAnnotations::ApplyInverse()
{
    const auto document = _cmdDelegate.GetPdf();
    QList<std::uint32_t> pages;
    QList<std::shared_ptr<Data::DataPageElementBase>> snapshots;
    for (const auto& [live, snapshot] : _originals) {
        // A callout keeps the appearance of its snapshot.
        if (snapshot->Type() == AnnotationType::FreeText) {
            if (const auto text = std::dynamic_pointer_cast<Data::DataFreeText>(snapshot))
                snapshot->SetAppearance(Data::DataAppearance::From(*text));
        }
        AddRecordPage(pages, *snapshot);
        snapshots.append(snapshot);
    }
    document->UpdateElements(snapshots);
    _cmdDelegate.InvalidatePageAppearance(pages);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
