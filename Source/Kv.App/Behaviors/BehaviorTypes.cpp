/*
 * Makes the behaviour classes known to QML as version 1.0 of two imports, so that markup can
 * create them by name. Registration is process-wide and must come before the engine loads markup
 * that uses these types. Interaction goes first, then the types of the first import, then the
 * three of the second, all inside one guarded block.
 */
#include "Kv.App/Behaviors/BehaviorTypes.h"

#include "Kv.App/Behaviors/AbsorbKeyUpEvents.h"
#include "Kv.App/Behaviors/AbsorbPointerEvents.h"
#include "Kv.App/Behaviors/BindingHelper.h"
#include "Kv.App/Behaviors/ClipToBounds.h"
#include "Kv.App/Behaviors/ConditionalTabStopBehavior.h"
#include "Kv.App/Behaviors/DisabledEmptySelection.h"
#include "Kv.App/Behaviors/FilteredText.h"
#include "Kv.App/Behaviors/FlickAndBounce.h"
#include "Kv.App/Behaviors/FocusOnLoad.h"
#include "Kv.App/Behaviors/Form.h"
#include "Kv.App/Behaviors/FormButton.h"
#include "Kv.App/Behaviors/FormText.h"
#include "Kv.App/Behaviors/FormToggle.h"
#include "Kv.App/Behaviors/GestureTranslationBehavior.h"
#include "Kv.App/Behaviors/ListViewScrollPositionBehavior.h"
#include "Kv.App/Behaviors/ScrollAnchor.h"
#include "Kv.App/Behaviors/ScrollPersistence.h"
#include "Kv.App/Behaviors/ScrollToSelectedItem.h"
#include "Kv.App/Behaviors/SetFocusAction.h"
#include "Kv.App/Behaviors/SliderBehavior.h"
#include "Kv.App/Behaviors/SyncSelectedItemWithDataContext.h"
#include "Kv.App/Behaviors/TextboxFocusBehavior.h"
#include "Kv.App/Behaviors/TrackedInteraction.h"
#include "Kv.App/Behaviors/VisualStateBinding.h"
#include "Kv.App/Behaviours/AvoidNullFocusBehavior.h"
#include "Kv.App/Behaviours/ScrollPersistence2.h"
#include "Kv.App/Behaviours/ToolTipStickyFixBehvaior.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Behaviors {

void RegisterBehaviorTypes()
{
    // The flag belongs to the process, not to an engine. A second thread that calls during the
    // first pass waits for it to finish, so a return means that the types are registered.
    static std::once_flag once;
    std::call_once(once, [] {
        Interaction::Register();
        constexpr const char* uri = "Kestrova.Behaviors";
        qmlRegisterType<VisualStateBinding>(uri, 1, 0, "VisualStateBinding");
        qmlRegisterType<FilteredText>(uri, 1, 0, "FilteredText");
        qmlRegisterType<FocusOnLoad>(uri, 1, 0, "FocusOnLoad");
        qmlRegisterType<ConditionalTabStopBehavior>(uri, 1, 0, "ConditionalTabStopBehavior");
        qmlRegisterType<Form>(uri, 1, 0, "Form");
        // FormElement has no header of its own name among the includes; its declaration comes in
        // through one of the others. The same holds for FormSubmit, ToggleSwitchBehavior and
        // FlyoutVisibility, so removing an include can break a line that does not mention it.
        qmlRegisterType<FormElement>(uri, 1, 0, "FormElement");
        qmlRegisterType<FormText>(uri, 1, 0, "FormText");
        qmlRegisterType<FormToggle>(uri, 1, 0, "FormToggle");
        qmlRegisterType<FormButton>(uri, 1, 0, "FormButton");
        qmlRegisterType<FormSubmit>(uri, 1, 0, "FormSubmit");
        qmlRegisterType<ScrollPersistence>(uri, 1, 0, "ScrollPersistence");
        qmlRegisterType<ScrollAnchor>(uri, 1, 0, "ScrollAnchor");
        qmlRegisterType<ListViewScrollPositionBehavior>(uri, 1, 0, "ListViewScrollPositionBehavior");
        qmlRegisterType<ScrollToSelectedItem>(uri, 1, 0, "ScrollToSelectedItem");
        qmlRegisterType<DisabledEmptySelection>(uri, 1, 0, "DisabledEmptySelection");
        qmlRegisterType<SyncSelectedItemWithDataContext>(uri, 1, 0, "SyncSelectedItemWithDataContext");
        // Markup can use the attached property but not create an object of the type; an attempt
        // reports the given text. TextboxFocusBehavior is registered the same way.
        qmlRegisterUncreatableType<BindingHelper>(uri, 1, 0, "BindingHelper", QStringLiteral("attached only"));
        qmlRegisterType<SetFocusAction>(uri, 1, 0, "SetFocusAction");
        qmlRegisterUncreatableType<TextboxFocusBehavior>(uri, 1, 0, "TextboxFocusBehavior", QStringLiteral("attached only"));
        qmlRegisterType<FlickAndBounce>(uri, 1, 0, "FlickAndBounce");
        qmlRegisterType<GestureTranslationBehavior>(uri, 1, 0, "GestureTranslationBehavior");
        qmlRegisterType<SliderBehavior>(uri, 1, 0, "SliderBehavior");
        qmlRegisterType<ToggleSwitchBehavior>(uri, 1, 0, "ToggleSwitchBehavior");
        qmlRegisterType<AbsorbPointerEvents>(uri, 1, 0, "AbsorbPointerEvents");
        qmlRegisterType<AbsorbKeyUpEvents>(uri, 1, 0, "AbsorbKeyUpEvents");
        qmlRegisterType<ClipToBounds>(uri, 1, 0, "ClipToBounds");
        qmlRegisterType<TrackedInteraction>(uri, 1, 0, "TrackedInteraction");
        qmlRegisterType<FlyoutVisibility>(uri, 1, 0, "FlyoutVisibility");
        // These classes come from a C++ namespace that differs by one letter, as does the import.
        // Markup has to import this name separately to use them.
        constexpr const char* british = "Kestrova.Behaviours";
        qmlRegisterType<Behaviours::AvoidNullFocusBehavior>(british, 1, 0, "AvoidNullFocusBehavior");
        qmlRegisterType<Behaviours::ScrollPersistence2>(british, 1, 0, "ScrollPersistence2");
        // The string is the name that markup writes, so its spelling is part of the contract:
        // changing it breaks markup that uses the type.
        qmlRegisterType<Behaviours::ToolTipStickyFixBehvaior>(british, 1, 0, "ToolTipStickyFixBehvaior");
    });
}

} // namespace Kestrova::Behaviors
