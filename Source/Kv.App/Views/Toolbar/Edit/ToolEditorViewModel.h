#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Collections/ReadOnlyObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::AppData {
class IToolsState;
}

namespace Kestrova::Views::Toolbar::Edit {

// What every editor of the tool style panel shares: the one tool it was made
// for (never another), the handler on that tool's changes, the favourite
// colours of the tool's kind (reloaded when the kind changes) and the
// percent forms of proportions. The tool holds every value; an editor
// writes each change straight into it. UI thread only.
class ToolEditorViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using ColourList = Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>;

    ~ToolEditorViewModel() override;

    const std::shared_ptr<KvPdfTool>& Tool() const { return _tool; }
    // Null for an editor without favourite colours.
    const ColourList* FavouriteColours() const { return _favouriteColours; }
    bool IsDisposed() const { return _isDisposed; }

    // Stops following the tool and the editor's own changes; a second call
    // does nothing.
    void Dispose();
    // Reloads the favourite colours of the tool's kind; "FavouriteColours"
    // is raised when the list is another one.
    void SynchronizeFavouriteColours() { ReloadFavouriteColours(); }

    // The editor's binding as QML sees it, found through its own table.
    virtual Shared::Foundation::Qml::BoundViewModel Bound() = 0;

    // A proportion as a whole percent: 0.53 stored in single precision
    // reads 53, not 52, and 0.507 reads 50.
    static int ToPercent(float proportion);
    // Throws ArgumentOutOfRangeException ("value") outside 0 to 100.
    static Shared::Types::Numerics::ProportionF FromPercent(int percent);

protected:
    // Throws ArgumentNullException ("tool"). A null toolsState gives no
    // favourite colours.
    ToolEditorViewModel(std::shared_ptr<KvPdfTool> tool, std::shared_ptr<AppData::IToolsState> toolsState = nullptr);

    // A tool property changed; the editor copies what it shows.
    virtual void OnToolPropertyChanged(const QString& name);
    // One of the editor's own properties changed; the editor writes it into
    // the tool unless the value just came from the tool.
    virtual void OnEditorPropertyChanged(const QString& name);
    virtual void OnDispose() {}

    // True while a value read from the tool is being set on the editor, so
    // that it is not written back.
    bool IsReadingFromTool() const { return _readingFromTool > 0; }
    template <typename F>
    void ReadFromTool(F&& read)
    {
        ++_readingFromTool;
        try {
            read();
        } catch (...) {
            --_readingFromTool;
            throw;
        }
        --_readingFromTool;
    }

private:
    void ReloadFavouriteColours();

    std::shared_ptr<KvPdfTool> _tool;
    std::shared_ptr<AppData::IToolsState> _toolsState;
    const ColourList* _favouriteColours = nullptr;
    Shared::Types::Framework::EventConnection _toolChanged;
    Shared::Types::Framework::EventConnection _ownChanged;
    int _readingFromTool = 0;
    bool _isDisposed = false;
};

} // namespace Kestrova::Views::Toolbar::Edit
