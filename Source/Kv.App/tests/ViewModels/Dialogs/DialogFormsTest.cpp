#include "Kv.App/ViewModels/Dialogs/BookmarkFormViewModel.h"
#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"
#include "Kv.App/ViewModels/Dialogs/TextEntryViewModel.h"

#include "AppStrings.h"
#include "KvTesting/Document/MemoryDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Kestrova::ViewModels::Dialogs {
namespace dialog_forms_test {

namespace {

using Framework::Views::ViewType;

struct Presses
{
    const char* Name;
    std::function<std::shared_ptr<DialogOperationBase>()> Make;
    std::function<void(DialogOperationBase&)> First;
    std::function<void(DialogOperationBase&)> Second;
    bool Succeeds;
};

TEST(DialogFormsTest, EveryFormCompletesOnceWhateverIsPressedAfter)
{
    Kestrova::Testing::UseAppStrings();
    const auto text = [] {
        auto form = std::make_shared<TextEntryViewModel>(TextEntryViewModel::Options{.CanDelete = true});
        form->SetText(QStringLiteral("A"));
        return form;
    };
    const auto asText = [](DialogOperationBase& f) -> TextEntryViewModel& { return static_cast<TextEntryViewModel&>(f); };
    const auto asMerge = [](DialogOperationBase& f) -> MergePromptFormViewModel& {
        return static_cast<MergePromptFormViewModel&>(f);
    };
    const Presses rows[] = {
        {"text submit then delete", text, [&](auto& f) { asText(f).Submit(); }, [&](auto& f) { asText(f).Delete(); }, true},
        {"text cancel then submit", text, [](auto& f) { f.Cancel(); }, [&](auto& f) { asText(f).Submit(); }, false},
        {"bookmark submit then cancel",
         [] { return std::make_shared<BookmarkFormViewModel>(BookmarkFormViewModel::Options{}); },
         [](auto& f) { static_cast<BookmarkFormViewModel&>(f).Submit(); }, [](auto& f) { f.Cancel(); }, true},
        {"merge submit then cancel", [] { return std::make_shared<MergePromptFormViewModel>(); },
         [&](auto& f) { asMerge(f).OnSubmit(); }, [&](auto& f) { asMerge(f).OnCancel(); }, true},
        {"merge cancel then submit", [] { return std::make_shared<MergePromptFormViewModel>(); },
         [&](auto& f) { asMerge(f).OnCancel(); }, [&](auto& f) { asMerge(f).OnSubmit(); }, false},
        {"password cancel then unlock", [] { return std::make_shared<PasswordPromptFormViewModel>(); },
         [](auto& f) { static_cast<PasswordPromptFormViewModel&>(f).OnCancel(); },
         [](auto& f) {
             auto& p = static_cast<PasswordPromptFormViewModel&>(f);
             p.SetPassword(QStringLiteral("user"));
             p.OnUnlock();
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        auto form = row.Make();
        auto task = form->Task();
        row.First(*form);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.IsCompletedSuccessfully(), row.Succeeds);
        row.Second(*form);
        EXPECT_EQ(task.IsCompletedSuccessfully(), row.Succeeds);
    }
    // A delete after a submit is no delete.
    auto form = text();
    form->Submit();
    form->Delete();
    EXPECT_FALSE(form->IsDeleted());
    auto merged = std::make_shared<MergePromptFormViewModel>();
    merged->OnCancel();
    merged->OnSubmit();
    EXPECT_FALSE(merged->IsConfirmed());
}

TEST(DialogFormsTest, ThePasswordPromptUnlocksOnlyWithAPasswordAndSkipsAnOpenDocument)
{
    Kestrova::Testing::UseAppStrings();
    PasswordPromptFormViewModel prompt;
    EXPECT_EQ(prompt.Id(), static_cast<int>(ViewType::PasswordPromptModal));
    EXPECT_FALSE(prompt.CanUnlock());
    prompt.SetPassword(QStringLiteral("x"));
    EXPECT_TRUE(prompt.CanUnlock());
    // No document to unlock: the password is wrong, the form stays open.
    prompt.OnUnlock();
    EXPECT_TRUE(prompt.IsInvalidPassword());
    EXPECT_FALSE(prompt.CanUnlock());
    EXPECT_FALSE(prompt.Task().IsCompleted());
    prompt.SetPassword(QStringLiteral("xy"));
    EXPECT_FALSE(prompt.IsInvalidPassword());
    EXPECT_TRUE(prompt.CanUnlock());
    prompt.SetPassword(QString());
    EXPECT_FALSE(prompt.CanUnlock());

    auto open = Kestrova::Testing::Document::MemoryDocument::Create({});
    PasswordPromptFormViewModel skipped(open);
    EXPECT_TRUE(skipped.IsUnlocked());

    const std::pair<std::shared_ptr<DialogOperationBase>, ViewType> kinds[] = {
        {std::make_shared<TextEntryViewModel>(TextEntryViewModel::Options{}), ViewType::TextEntryModal},
        {std::make_shared<BookmarkFormViewModel>(BookmarkFormViewModel::Options{}), ViewType::BookmarkModal},
        {std::make_shared<MergePromptFormViewModel>(), ViewType::MergePromptModal},
    };
    for (const auto& [form, kind] : kinds)
        EXPECT_EQ(form->Id(), static_cast<int>(kind));
}

} // namespace

} // namespace dialog_forms_test
} // namespace Kestrova::ViewModels::Dialogs
