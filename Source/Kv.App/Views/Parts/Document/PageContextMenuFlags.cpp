/*
 * Turns the current selection and document state into the set of visible menu entries, and tells
 * which entries differ between two such sets. ComputePageContextMenuFlags asks the kind predicates
 * about the selection, derives the page, insert and select entries from one shared test, and works
 * out the separators last, from flags already set. The property table ties each flag to a name,
 * and ChangedPageContextMenuFlags walks it to compare two results. Apart from that constant table
 * nothing is kept between calls.
 */
#include "Kv.App/Views/Parts/Document/PageContextMenuFlags.h"

#include <algorithm>
#include <initializer_list>

namespace Kestrova::Views::Parts::Document {

namespace {

using Shared::Document::Annotations::AnnotationType;

bool In(AnnotationType type, std::initializer_list<AnnotationType> kinds)
{
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

} // namespace

bool PageContextMenuKinds::CanBeFlipped(AnnotationType type)
{
    using T = AnnotationType;
    return In(type, {T::Rectangle, T::Ellipse, T::Line, T::Polygon, T::Path, T::FreeText, T::Note, T::PolyLine,
                     T::FreeTextCallout, T::Snapshot});
}

bool PageContextMenuKinds::CanBeArranged(AnnotationType type)
{
    // A redaction preview can be arranged but not flipped. Since this predicate also decides
    // whether the page entries are hidden, a kind added here hides those entries as well.
    return CanBeFlipped(type) || type == AnnotationType::RedactionPreview;
}

bool PageContextMenuKinds::HasVertices(AnnotationType type)
{
    using T = AnnotationType;
    return In(type, {T::Line, T::Polygon, T::PolyLine, T::FreeTextCallout});
}

bool PageContextMenuKinds::CanBeAddedToMarkupLibrary(AnnotationType type)
{
    using T = AnnotationType;
    // Not the same set as CanBeFlipped: Note is left out and SnapshotPreview is added, so neither
    // list can stand in for the other.
    return In(type, {T::Rectangle, T::Ellipse, T::Line, T::Polygon, T::Path, T::FreeText, T::PolyLine,
                     T::FreeTextCallout, T::Snapshot, T::SnapshotPreview});
}

PageContextMenuFlags ComputePageContextMenuFlags(const PageContextMenuInput& input)
{
    using Shared::Canvas::Model::UI::State::SelectionMode;
    const auto& kinds = input.SelectedKinds;
    const auto n = kinds.size();
    const auto any = [&](auto test) { return std::any_of(kinds.begin(), kinds.end(), test); };
    // std::all_of answers true for an empty range, so without the n > 0 test the text alignment
    // entries would show with nothing selected.
    const auto all = [&](auto test) { return n > 0 && std::all_of(kinds.begin(), kinds.end(), test); };

    // One arrangeable element is enough: {Unknown, Line} hides the page, insert and select
    // entries, while {Unknown} alone leaves them available.
    const bool blocked = any(&PageContextMenuKinds::CanBeArranged);
    const bool pageEdit = !blocked && input.IsStoredOnDisk;
    // Keeps the last page from being deleted: a PageCount of 1 gives false, 2 gives true.
    const bool pageDelete = pageEdit && input.PageCount > 1;

    PageContextMenuFlags f;
    f.AddPageBefore = false;
    f.AddPageAfter = pageEdit;
    f.DuplicatePage = pageEdit;
    f.DeleteActivePage = pageDelete;
    f.RotateClockwise = pageEdit;
    f.RotateCounterClockwise = pageEdit;
    f.InsertPicture = !blocked;
    f.InsertOrManageNote = !blocked;
    f.AddBookmark = !blocked;
    f.AddOrEditText = !blocked;
    f.SelectAllAnnotations = !blocked;
    f.SelectAllText = !blocked;
    // A single flippable element in a mixed selection shows Flip. A lone RedactionPreview gives
    // Arrange without Flip.
    f.Flip = any(&PageContextMenuKinds::CanBeFlipped);
    // Counts selected elements of whatever kind, so two Unknown elements are enough.
    f.Align = n > 1;
    f.Arrange = blocked;
    f.ApplyToPages = n >= 1;
    // Every selected element must qualify. FreeText together with FreeTextCallout gives horizontal
    // alignment only, because the vertical test below accepts callouts alone.
    f.HorizontalAlign = !input.IsCloud && all([](AnnotationType t) {
        return t == AnnotationType::FreeText || t == AnnotationType::FreeTextCallout;
    });
    f.VerticalAlign = !input.IsCloud && all([](AnnotationType t) { return t == AnnotationType::FreeTextCallout; });
    // The count is tested first so that front() is not reached on an empty list. Each entry offers
    // the mode the view is not in: Vertex offers the freeform entry, Normal the vertex entry.
    if (n == 1 && PageContextMenuKinds::HasVertices(kinds.front())) {
        f.FreeformSelectionMode = input.SelectionMode == SelectionMode::Vertex;
        f.VertexSelectionMode = input.SelectionMode == SelectionMode::Normal;
    }
    // Groups are read back from the finished flags, so this must follow the assignments above.
    // DuplicatePage needs no term of its own, as it has the same value as AddPageAfter.
    const bool pageGroup = f.AddPageBefore || f.AddPageAfter || f.DeleteActivePage || f.RotateClockwise ||
                           f.RotateCounterClockwise;
    const bool insertGroup = f.InsertPicture || f.InsertOrManageNote || f.AddBookmark || f.AddOrEditText;
    const bool selectGroup = f.SelectAllAnnotations || f.SelectAllText;
    // A separator appears only with something on both sides. With nothing selected and the
    // document on disk both show; not on disk, the page group is empty and only the second
    // remains; with a Line selected neither does.
    f.SeparatorGroup1 = pageGroup && (insertGroup || selectGroup);
    f.SeparatorGroup2 = insertGroup && selectGroup;
    f.UngroupSelection = n >= 1;
    f.GroupSelection = n >= 1;
    f.SaveToMarkupLib = n >= 1;
    return f;
}

const QList<PageContextMenuFlagProperty>& PageContextMenuFlagProperties()
{
    using F = PageContextMenuFlags;
    // Built once, on the first call. A flag added to the struct needs a row here too, otherwise
    // ChangedPageContextMenuFlags will not report it even though operator== sees the difference.
    static const QList<PageContextMenuFlagProperty> properties = {
        {"IsAllowedPageContextMenuAddPageBefore", &F::AddPageBefore},
        {"IsAllowedPageContextMenuAddPageAfter", &F::AddPageAfter},
        {"IsAllowedPageContextMenuDuplicatePage", &F::DuplicatePage},
        {"IsAllowedPageContextMenuDeleteActivePage", &F::DeleteActivePage},
        {"IsAllowedPageContextMenuRotateClockwise", &F::RotateClockwise},
        {"IsAllowedPageContextMenuRotateCounterClockwise", &F::RotateCounterClockwise},
        {"IsAllowedPageContextMenuInsertPicture", &F::InsertPicture},
        {"IsAllowedPageContextMenuInsertOrManageNote", &F::InsertOrManageNote},
        {"IsAllowedPageContextMenuAddBookmark", &F::AddBookmark},
        {"IsAllowedPageContextMenuAddOrEditText", &F::AddOrEditText},
        {"IsAllowedPageContextMenuSelectAllAnnotations", &F::SelectAllAnnotations},
        {"IsAllowedPageContextMenuSelectAllText", &F::SelectAllText},
        {"IsAllowedPageContextMenuFlip", &F::Flip},
        {"IsAllowedPageContextMenuAlign", &F::Align},
        {"IsAllowedPageContextMenuArrange", &F::Arrange},
        {"IsAllowedPageContextMenuApplyToPages", &F::ApplyToPages},
        {"IsAllowedPageContextMenuHorizontalAlign", &F::HorizontalAlign},
        {"IsAllowedPageContextMenuVerticalAlign", &F::VerticalAlign},
        {"IsAllowedPageContextMenuFreeformSelectionMode", &F::FreeformSelectionMode},
        {"IsAllowedPageContextMenuVertexSelectionMode", &F::VertexSelectionMode},
        {"IsAllowedPageContextMenuSeparatorGroup1", &F::SeparatorGroup1},
        {"IsAllowedPageContextMenuSeparatorGroup2", &F::SeparatorGroup2},
        {"IsAllowedPageContextMenuUngroupSelection", &F::UngroupSelection},
        {"IsAllowedPageContextMenuGroupSelection", &F::GroupSelection},
        {"IsAllowedPageContextMenuSaveToMarkupLib", &F::SaveToMarkupLib},
    };
    return properties;
}

QList<const char*> ChangedPageContextMenuFlags(const PageContextMenuFlags& before, const PageContextMenuFlags& after)
{
    QList<const char*> changed;
    for (const auto& property : PageContextMenuFlagProperties()) {
        // The member pointer reads the same flag from both sets. The names appended are string
        // literals, so they stay valid after the list is returned.
        if (before.*property.Flag != after.*property.Flag)
            changed.append(property.Name);
    }
    return changed;
}

bool CanSaveToMarkupLibrary(const QList<AnnotationType>& selectedKinds)
{
    // Stricter than the SaveToMarkupLib flag, which needs only a non-empty selection: {Line, Note}
    // sets that flag but answers false here, because of the Note.
    return !selectedKinds.isEmpty() &&
           std::all_of(selectedKinds.begin(), selectedKinds.end(), &PageContextMenuKinds::CanBeAddedToMarkupLibrary);
}

} // namespace Kestrova::Views::Parts::Document
