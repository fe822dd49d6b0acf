#pragma once

#include "Kv.Shared.Canvas.Model/UI/State/Enums.h"
#include "Kv.Shared.Document/Annotations/Enums.h"

#include <QList>

#include <cstdint>

namespace Kestrova::Views::Parts::Document {

// Which entries the page context menu shows.
struct PageContextMenuFlags
{
    bool AddPageBefore = false;
    bool AddPageAfter = false;
    bool DuplicatePage = false;
    bool DeleteActivePage = false;
    bool RotateClockwise = false;
    bool RotateCounterClockwise = false;
    bool InsertPicture = false;
    bool InsertOrManageNote = false;
    bool AddBookmark = false;
    bool AddOrEditText = false;
    bool SelectAllAnnotations = false;
    bool SelectAllText = false;
    bool FreeformSelectionMode = false;
    bool VertexSelectionMode = false;
    bool SeparatorGroup1 = false;
    bool SeparatorGroup2 = false;
    bool Flip = false;
    bool Arrange = false;
    bool Align = false;
    bool HorizontalAlign = false;
    bool VerticalAlign = false;
    bool ApplyToPages = false;
    bool GroupSelection = false;
    bool UngroupSelection = false;
    bool SaveToMarkupLib = false;

    bool operator==(const PageContextMenuFlags&) const = default;
};

// What the flags are computed from. Kinds of selected elements that are not
// annotations are Unknown.
struct PageContextMenuInput
{
    QList<Shared::Document::Annotations::AnnotationType> SelectedKinds;
    bool IsStoredOnDisk = true;
    bool IsCloud = false;
    std::int32_t PageCount = 0;
    Shared::Canvas::Model::UI::State::SelectionMode SelectionMode =
        Shared::Canvas::Model::UI::State::SelectionMode::Normal;
};

// The kind tables of the menu. Kinds outside them (unknown numbers too)
// answer false rather than throwing: they run on every selection change.
struct PageContextMenuKinds
{
    static bool CanBeArranged(Shared::Document::Annotations::AnnotationType type);
    static bool CanBeFlipped(Shared::Document::Annotations::AnnotationType type);
    static bool HasVertices(Shared::Document::Annotations::AnnotationType type);
    static bool CanBeAddedToMarkupLibrary(Shared::Document::Annotations::AnnotationType type);
};

PageContextMenuFlags ComputePageContextMenuFlags(const PageContextMenuInput& input);
// The view model's property of each flag ("IsAllowedPageContextMenu" and the
// flag's name), in the order the flags are written.
struct PageContextMenuFlagProperty
{
    const char* Name;
    bool PageContextMenuFlags::*Flag;
};
const QList<PageContextMenuFlagProperty>& PageContextMenuFlagProperties();
// The properties of the flags that differ, in that order: each is told by
// its own name, so a binding hears only of its own entry.
QList<const char*> ChangedPageContextMenuFlags(const PageContextMenuFlags& before, const PageContextMenuFlags& after);
// Every selected element is a markup the library takes; false for none.
bool CanSaveToMarkupLibrary(const QList<Shared::Document::Annotations::AnnotationType>& selectedKinds);

} // namespace Kestrova::Views::Parts::Document
