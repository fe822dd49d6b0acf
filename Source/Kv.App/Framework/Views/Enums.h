#pragma once

#include <QObject>

namespace Kestrova::Framework::Views {
Q_NAMESPACE

// The kind of a view model, returned as its Id: screens, sections, menus,
// panels and dialogs have their own value, items keep Unknown.
enum class ViewType {
    Unknown = 0,
    About = 1,
    Account = 2,
    Annotation = 3,
    Bookmarks = 4,
    Dashboard = 5,
    BookmarkModal = 6,
    DocBuilder = 7,
    DocBuilderFilterModal = 8,
    DocBuilderProgressModal = 9,
    Document = 10,
    DocumentNavigation = 11,
    DocumentNew = 12,
    DocumentOptions = 13,
    Documents = 14,
    DocInfo = 15,
    Directory = 16,
    DiscoverFerntack = 17,
    EditSelectedAnnots = 19,
    Explorer = 20,
    ExportUserMarkup = 21,
    FavouriteTools = 22,
    File = 23,
    Home = 24,
    Help = 25,
    History = 26,
    Layout = 27,
    Login = 28,
    MarkupHistory = 29,
    MarkupHistoryModal = 30,
    Menu = 31,
    MergePromptModal = 32,
    Miscellaneous = 33,
    Online = 34,
    Pages = 35,
    PasswordPromptModal = 36,
    PrintAdvancedModal = 37,
    SaveAdvancedModal = 39,
    Search = 40,
    SelectedAnnots = 41,
    Settings = 42,
    SignatureModal = 43,
    SignatureSelectionModal = 44,
    Tabs = 45,
    TextEntryModal = 46,
    Touch = 47,
    PinnedFolders = 48,
    ViewportModal = 49,
    Workspace = 50,
    DocumentTemplate = 51,
};
Q_ENUM_NS(ViewType)

} // namespace Kestrova::Framework::Views
