/*
 * Gives the view model tests instrumented classes that write their hooks and activity changes into
 * a shared journal, so a test can compare the order of steps across several objects. Probe derives
 * from the real base class, overrides its lifecycle hooks and sends each through one function.
 * TestViewModel and TestPart apply it to the two base classes. Failing, Gates and During are keyed
 * by hook name, such as "OnActivate", and a test fills them before it starts the step.
 */
#pragma once

#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Foundation/ViewModelPartBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>

namespace Kestrova::Shared::Foundation::Testing {

// What the view models of one test did, in order: "name.Hook" for each
// hook (with "+" when it ran while active) and "name.IsActive=v" for each
// notification.
using Journal = std::shared_ptr<QStringList>;

// Hooks that log themselves, fail on request, or wait for a gate.
template <typename TBase>
class Probe : public TBase
{
public:
    Probe(QString name, Journal journal, int id = 0) : _name(std::move(name)), _journal(std::move(journal)), _id(id)
    {
        _changes = this->PropertyChanged.Subscribe([this](const QString& property) {
            if (property == u"IsActive")
                _journal->append(_name + QStringLiteral(".IsActive=") +
                                 (this->IsActive() ? QStringLiteral("true") : QStringLiteral("false")));
        });
    }

    int Id() const override { return _id; }
    const QString& Name() const { return _name; }

    std::set<QString> Failing;
    // The map holds a copy of the test's completion source. Both copies refer to one task, so the
    // test lets the hook finish through its own copy.
    std::map<QString, Types::Async::TaskCompletionSource<void>> Gates;
    // Runs inside the named hook, before it returns.
    std::map<QString, std::function<void()>> During;

    using TBase::AddDependent;
    using TBase::AddDependents;
    using TBase::RemoveDependents;
    using TBase::CreateCollectionMultiSelect;
    using TBase::CreateCollectionSingleSelect;
    using TBase::RemoveDependent;
    using TBase::SetDependent;
    using TBase::ThrowIfDisposed;

protected:
    Types::Async::SharedTask<void> OnInitialize() override { return Hook(QStringLiteral("OnInitialize")); }
    Types::Async::SharedTask<void> OnActivate() override { return Hook(QStringLiteral("OnActivate")); }
    Types::Async::SharedTask<void> OnDeactivate() override { return Hook(QStringLiteral("OnDeactivate")); }
    Types::Async::SharedTask<void> OnDispose() override { return Hook(QStringLiteral("OnDispose")); }

private:
    // The entry is written first, so a hook that fails or waits still leaves its trace. Failing is
    // looked at before Gates, so a hook named in both fails without waiting.
    Types::Async::SharedTask<void> Hook(const QString& hook)
    {
        // Gives "m.OnActivate+" while the view model is active and "m.OnDeactivate" once it no
        // longer is.
        _journal->append(_name + u'.' + hook + (this->IsActive() ? QStringLiteral("+") : QString()));
        if (auto during = During.find(hook); during != During.end())
            during->second();
        if (Failing.contains(hook)) {
            Types::Async::TaskCompletionSource<void> failed;
            // The error travels in the returned task; the hook itself does not throw.
            failed.TrySetException(std::make_exception_ptr(
                Diagnostics::InvalidOperationException(_name + u' ' + hook + QStringLiteral(" failed"))));
            return failed.Task();
        }
        if (auto gate = Gates.find(hook); gate != Gates.end())
            return gate->second.Task();
        return ActivationSteps::Completed();
    }

    QString _name;
    Journal _journal;
    int _id;
    Types::Framework::EventConnection _changes;
};

class TestViewModel final : public Probe<ViewModelBase>
{
public:
    using Probe::Probe;
};

class TestPart final : public Probe<ViewModelPartBase>
{
public:
    using Probe::Probe;
};

} // namespace Kestrova::Shared::Foundation::Testing
