/*
 * Builds style editors over duplicated catalogue tools and can put one editor's QML view into a
 * window. SetUp wraps the inherited tools state and registers the editor factories over that
 * wrapper. A test then takes a tool, passes it to a factory, and either drives the view model
 * directly or hands it to ShownEditor. Test and editor work on the same tool object, so what one
 * side writes can be read on the other.
 */
#pragma once

// The style editors over real tools of the catalogue and a real tools state
// whose highlighter kind has favourite colours of its own; views are shown
// in an offscreen window and photographed into build/test-artifacts.
#include "../ToolbarTestFixture.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Views/Toolbar/Edit/ToolStyleEditors.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QPainterPath>
#include <QQuickItem>

namespace Kestrova::Views::Toolbar::Testing {

using ColorComponents = Shared::Types::Color::ColorComponents;

// The real tools state, except that the highlighter's favourite colours
// are another list than the others'.
class SplitColoursToolsState final : public AppData::IToolsState
{
public:
    explicit SplitColoursToolsState(std::shared_ptr<Services::Tools::ToolsState> inner) : _inner(std::move(inner))
    {
        // The values are alpha, red, green, blue from the top byte down: opaque yellow, then
        // opaque green. Both are added after the view over the list exists, and the view shows
        // them all the same.
        _highlight.Add(ColorComponents(0xFFFFFF00u));
        _highlight.Add(ColorComponents(0xFF00FF00u));
    }
    const Shared::Types::Collections::ReadOnlyObservableCollection<ToolPointer>& FavouriteTools() const override
    {
        return _inner->FavouriteTools();
    }
    const std::shared_ptr<const ToolList>& RadialTools() const override { return _inner->RadialTools(); }
    const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>& FavouriteColours() const override
    {
        return _inner->FavouriteColours();
    }
    const ToolList& AllTools() const override { return _inner->AllTools(); }
    const ToolList& StaticTools() const override { return _inner->StaticTools(); }
    const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>&
    GetFavouriteColours(KvPdfToolType type) const override
    {
        // The highlighter pen alone gets the separate list. FavouriteColours() above takes no type
        // and still answers with the inner state's list.
        return type == KvPdfToolType::HighlightPen ? _highlightView : _inner->GetFavouriteColours(type);
    }
    void AddFavouriteTool(ToolPointer tool) override { _inner->AddFavouriteTool(std::move(tool)); }
    void InsertFavouriteTool(int index, ToolPointer tool) override { _inner->InsertFavouriteTool(index, std::move(tool)); }
    void RemoveFavoriteTool(const ToolPointer& tool) override { _inner->RemoveFavoriteTool(tool); }
    void SetFavouriteTools(const ToolList& tools) override { _inner->SetFavouriteTools(tools); }
    void SetRadialTools(std::shared_ptr<const ToolList> tools) override { _inner->SetRadialTools(std::move(tools)); }

private:
    std::shared_ptr<Services::Tools::ToolsState> _inner;
    Shared::Types::Collections::ObservableCollection<ColorComponents> _highlight;
    // Must stay declared after _highlight: members are initialised in declaration order, and this
    // view is built over that list.
    Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents> _highlightView{_highlight};
};

class ToolEditorsFixture : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        // Wraps the state held by the base fixture, so the base SetUp has to come first.
        split = std::make_shared<SplitColoursToolsState>(tools);
        Edit::AddToolStyleEditors(factories, split);
    }
    // A fresh tool of the kind, as the catalogue has it.
    ToolPointer Tool(KvPdfToolType type)
    {
        for (const auto& tool : tools->AllTools()) {
            // The first match is duplicated, so a test may change the tool without changing the
            // catalogue entry that later calls start from.
            if (tool->Type() == type)
                return tool->Duplicate(false);
        }
        // ADD_FAILURE marks the test as failed but does not end it, so the caller goes on with a
        // null tool.
        ADD_FAILURE() << "no catalogue tool of kind " << static_cast<int>(type);
        return nullptr;
    }
    template <typename T>
    std::shared_ptr<T> Editor(ToolEditorKind kind, const ToolPointer& tool)
    {
        // The cast yields null when the factory made an editor of another type; the expectation
        // records that and the null is still returned.
        auto editor = std::dynamic_pointer_cast<T>(factories[kind](tool));
        EXPECT_TRUE(editor);
        return editor;
    }
    static QList<QString> Names(Shared::Foundation::INotifyPropertyChanged& source, const std::function<void()>& act)
    {
        QList<QString> names;
        // Names are kept in the order raised, repeats included. The lambda writes to a local list
        // by reference, so it must not run after this function has returned.
        auto token = source.PropertyChanged.Subscribe([&](const QString& name) { names.append(name); });
        act();
        return names;
    }
    static QString Artifact(const QString& name)
    {
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there.
        QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
        return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
    }

    // One editor's view in a window, bound through the bridge QML sees.
    struct ShownEditor
    {
        // Declared first and therefore destroyed last, so the QML engine outlives the view and the
        // bridge.
        Kestrova::Testing::QuickWindow window{420, 360};
        std::unique_ptr<QObject> bridge;
        QQuickItem* view = nullptr;

        ShownEditor(ToolEditorKind kind, const std::shared_ptr<Edit::ToolEditorViewModel>& editor, int toolType = 0)
        {
            Controls::RegisterControlTypes();
            const QString file = ViewFile(kind);
            QQmlComponent component(&window.Engine, QUrl(file));
            // The bridge has to exist before the view, which receives it as an initial property
            // and so has it when its bindings are first evaluated.
            bridge = std::make_unique<Shared::Foundation::Qml::ViewModelBridge>(editor->Bound());
            QObject* made = component.createWithInitialProperties(
                {{QStringLiteral("viewModel"), QVariant::fromValue(bridge.get())}});
            view = qobject_cast<QQuickItem*>(made);
            // Null both when the markup failed to load and when its root is not a visual item. In
            // the second case the object exists and is deleted here; in the first the delete does
            // nothing.
            if (!view) {
                ADD_FAILURE() << file.toStdString() << ": " << component.errorString().toStdString();
                delete made;
                return;
            }
            // Zero leaves the property at the view's own default.
            if (toolType)
                view->setProperty("toolType", toolType);
            // This sets the visual parent, not the owner, so the view is still deleted by the
            // destructor below. At x 10 and 400 wide it leaves 10 on each side of the 420 wide
            // window.
            view->setParentItem(window.Root());
            view->setPosition({10, 10});
            view->setWidth(400);
            window.ProcessEvents();
        }
        // The markup of the editor's view; two editors' views drop "Edit".
        static QString ViewFile(ToolEditorKind kind)
        {
            // Cuts the last nine characters off the property name, which must be at least that
            // long. If "Stroke" remains, the file is ToolbarEditStrokeView.qml; a plain kind
            // leaving "InkToLine" gives ToolbarInkToLineView.qml.
            const QString name = ToolbarEditViewModel::EditorPropertyName(kind).chopped(9);
            const bool plain = kind == ToolEditorKind::InkToLine || kind == ToolEditorKind::PartialErase;
            return QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/Toolbar%1%2View.qml")
                .arg(plain ? QString() : QStringLiteral("Edit"), name);
        }
        ~ShownEditor()
        {
            // The view goes before the bridge because its bindings read from the bridge.
            delete view;
            bridge.reset();
        }
        QQuickItem* Find(const QString& name) const
        {
            // findChild searches descendants only, so the root itself is compared first.
            if (view && view->objectName() == name)
                return view;
            return view ? view->findChild<QQuickItem*>(name) : nullptr;
        }
        // Popups put their content outside the view's tree.
        QObject* FindAnywhere(const QString& name) const
        {
            if (auto* item = Find(name))
                return item;
            // The window's objects are searched after the view's items. The last step looks
            // through the view again for objects that are not visual items, which Find skips.
            for (auto* object : window.Window->findChildren<QObject*>()) {
                if (object->objectName() == name)
                    return object;
            }
            return view ? view->findChild<QObject*>(name) : nullptr;
        }
        bool Save(const QString& path) const { return window.Window->grabWindow().save(path); }
    };

    ToolEditorFactories factories;
    std::shared_ptr<SplitColoursToolsState> split;
};

} // namespace Kestrova::Views::Toolbar::Testing
