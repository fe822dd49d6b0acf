#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::Testing {

// The author every test annotation is stamped with.
class CanvasSettings final : public Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// A data editor's view of an open kit document; nothing else is notified.
class Context final : public Canvas::Model::Data::ContextDoc::IDataEditorDelegate
{
public:
    explicit Context(std::shared_ptr<Document::PdfTron::PdfTronDocument> document) : document(std::move(document)) {}
    std::shared_ptr<Document::IDocument> GetPdf() override { return document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Document::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override {}
    std::shared_ptr<Document::PdfTron::PdfTronDocument> document;
};

} // namespace Kestrova::Shared::Canvas::Tools::Testing
