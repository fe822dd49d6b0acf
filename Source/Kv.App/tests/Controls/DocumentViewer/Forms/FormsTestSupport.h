// A real viewer over a kit document with a small AcroForm, in an offscreen
// window under an item the QML engine made (the controls come from it).
#pragma once

// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "ViewerInput/KitViewerHarness.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Controls/DocumentViewer/Forms/FormPdf.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/ImageArtifacts.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kestrova::Controls::FormsTesting {

namespace Viewer = Shared::Canvas::KestrovaCanvas;
namespace Annots = Shared::Document::Annotations;
using Kestrova::Testing::QuickWindow;

// The viewer over the form, in its window.
class FormViewerFixture : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // A failed ASSERT leaves just this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. A test may open a second form, but has to reset the viewer first.
    void OpenForm(const std::string& pdf, double width = 700, double height = 900)
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        // The same name each time: a second call in a test overwrites the first form.
        const auto path = scratch.file("form.pdf");
        kit_test::write_file(path, pdf);
        auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Shared::Services::Storage::StorageType::LocalState);
        auto document = Kestrova::Testing::WaitFor(Shared::Canvas::Tools::Testing::PdfTronDocument::Open(file, false, true));
        ASSERT_TRUE(document);
        context = std::make_shared<Shared::Canvas::Tools::Testing::KitContextDoc>(std::move(document));

        // Built through the engine and not with new, so the item belongs to a QML context.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem {}\n", QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root);
        root->setSize(QSizeF(width, height));
        // This sets the visual parent, which does not own the item; root stays the owner.
        root->setParentItem(window.Root());

        auto made = services.Make();
        // The viewer and the features under test share this one queue.
        made.ThreadDispatcher = dispatcher;
        viewer = std::make_unique<Viewer::DocumentViewer>();
        viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(made));
        viewer->setSize(QSizeF(width, height));
        viewer->setAcceptHoverEvents(false);
        viewer->SetDocument(context);
        viewer->setParentItem(root.get());
        // The page is not ready as soon as the document is set. Tests use GetPage(1) without a
        // null check and rely on this wait.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                const auto page = viewer->GetPage(1);
                return page && page->IsDrawReady() && viewer->VisiblePages() && !viewer->VisiblePages()->empty();
            },
            20000));
    }

    // The viewer goes before the item it sits in, and the events run while engine and window still
    // exist. Members of a derived fixture, such as a form manager, are destroyed later and so
    // outlive the viewer.
    void TearDown() override
    {
        viewer.reset();
        root.reset();
        QuickWindow::ProcessEvents();
    }

    std::shared_ptr<Shared::Document::IPage> Page() const { return context->document->GetPage(1); }
    // Read from the page at each call, in the order of its annotations.
    std::vector<std::shared_ptr<Annots::IDocumentWidget>> Widgets() const
    {
        std::vector<std::shared_ptr<Annots::IDocumentWidget>> widgets;
        for (const auto& a : Page()->GetAllAnnotations())
            if (auto w = std::dynamic_pointer_cast<Annots::IDocumentWidget>(a))
                widgets.push_back(w);
        return widgets;
    }
    // Counts only widgets that match in both name and type, since nth drops after the cast has
    // succeeded. With nth = 1 the first match lowers it to 0 and the second is returned. Null when
    // there are too few.
    template <typename T>
    std::shared_ptr<T> Widget(const QString& name, int nth = 0) const
    {
        for (const auto& w : Widgets())
            if (w->Name() == name)
                if (auto typed = std::dynamic_pointer_cast<T>(w); typed && nth-- == 0)
                    return typed;
        return nullptr;
    }
    // The editor as the field controls get it.
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> Editor() const
    {
        // Points at the editor but shares ownership of the context, so whoever holds the editor
        // keeps its document alive.
        return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(context, &context->DataEditor());
    }

    void Shot(const QString& name)
    {
        // Pending changes go through first, so the picture shows the current state.
        QuickWindow::ProcessEvents();
        Kestrova::Testing::KeepImage(window.Window->grabWindow(), QString::fromLatin1(KV_TEST_ARTIFACTS), name);
    }

    // Members are destroyed from the bottom up: the viewer before its document, the root item
    // before its engine and window, and the folder with the PDF last. Keep this order when adding
    // one.
    kit_test::ScratchDir scratch;
    QuickWindow window{700, 900};
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    Shared::Canvas::KestrovaCanvas::Testing::ViewerServices services;
    std::shared_ptr<Shared::Canvas::Tools::Testing::QueuedUIDispatcher> dispatcher =
        std::make_shared<Shared::Canvas::Tools::Testing::QueuedUIDispatcher>();
    std::shared_ptr<Shared::Canvas::Tools::Testing::KitContextDoc> context;
    std::unique_ptr<Viewer::DocumentViewer> viewer;
};

} // namespace Kestrova::Controls::FormsTesting
