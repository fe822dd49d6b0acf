/*
 * Supplies a context document whose pages live in a MemoryDocument, and a minimal concrete
 * DocumentModelBase to load it. A test sets the public flags or edits Memory, hands the document
 * to a model and calls Raise to announce a change. Editing Memory announces nothing through
 * TestableDoc, so the test decides whether document and announcement agree.
 */
#pragma once

#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ITestableContextDoc.h"
#include "Kv.Shared.Document/IPage.h"
#include "KvTesting/Document/MemoryDocument.h"

namespace Kestrova::DocumentManagement::Testing {

// An editing document over pages in memory; the test raises its structure
// changes itself.
class TestableDoc final : public Shared::Canvas::Model::Data::ContextDoc::ITestableContextDoc
{
public:
    // One page per width, each 1000 high.
    explicit TestableDoc(const QList<double>& widths)
    {
        QList<Shared::Types::Geometry::Rectangle2D> bounds;
        for (const double width : widths)
            bounds.append(Shared::Types::Geometry::Rectangle2D(0, 0, width, 1000));
        Memory = ::Kestrova::Testing::Document::MemoryDocument::Create(bounds);
    }

    std::optional<QList<std::shared_ptr<Shared::Document::IPage>>> GetPages() override
    {
        // Read on each call, so a test can make the pages unreadable before or after a model has
        // loaded them.
        if (FailPages)
            throw std::runtime_error("pages unreadable");
        return Memory->GetPages();
    }
    bool IsCorrupt() const override { return Corrupt; }
    bool IsPasswordProtected() const override { return Protected; }
    bool HasAccess() const override { return Access; }
    void SetHasAccess(bool value) override { Access = value; }
    QList<Shared::Document::DocumentPageDetails> GetScratchPageDetails() override { return {}; }

    // The sender is null, so a handler cannot learn from it which document changed.
    void Raise(const Shared::Document::StructureChangedArgs& args) { DocStructureChanged.Raise(nullptr, args); }

    std::shared_ptr<::Kestrova::Testing::Document::MemoryDocument> Memory;
    bool Corrupt = false;
    bool Protected = false;
    bool Access = true;
    bool FailPages = false;
};

class TestModel final : public DocumentModelBase
{
public:
    TestModel() : DocumentModelBase(StorageMediaType::Disk, DocumentFormatType::Pdf) {}
    QString DisplayName() const override { return QStringLiteral("Test"); }
};

} // namespace Kestrova::DocumentManagement::Testing
