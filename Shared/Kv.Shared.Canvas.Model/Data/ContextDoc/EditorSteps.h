#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// The steps an editor runs (a command, an undo, a redo), which may run on
// the pool while the UI thread closes their document. Once closed no step
// begins; the steps still running keep the document to their end, and what
// the close lets go of is released when the last of them has ended, never
// under one.
//
//   const auto step = _steps.Begin();   // throws once closed
//   ... the command runs ...
//
//   _steps.Close(pdf);                  // the running steps keep pdf
//   ... the owner drops its own pointer ...
//   _steps.AfterSteps([pdf] { pdf->Dispose(); });   // now, or at the last step's end
class EditorSteps
{
public:
    using DocumentPtr = std::shared_ptr<Shared::Document::IDocument>;

    // Ends its step on destruction. Move-only.
    class Step
    {
    public:
        Step(Step&& other) noexcept;
        Step& operator=(Step&&) = delete;
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step();

    private:
        friend class EditorSteps;
        explicit Step(EditorSteps* owner) : _owner(owner) {}
        EditorSteps* _owner;
    };

    EditorSteps() = default;
    EditorSteps(const EditorSteps&) = delete;
    EditorSteps& operator=(const EditorSteps&) = delete;
    // Runs a release still waiting, should the owner go first.
    ~EditorSteps();

    // Throws ObjectDisposedException once closed, unless this thread already
    // runs a step (a command inside an undo, a check before its edit).
    [[nodiscard]] Step Begin();
    // No step begins from now on; the running ones keep document.
    void Close(DocumentPtr document);
    // Runs release at once when no step runs, else on the thread of the
    // last step to end.
    void AfterSteps(std::function<void()> release);
    bool IsClosed() const;
    // The document a close left to the running steps; null before a close
    // and once they have ended.
    DocumentPtr Document() const;

private:
    void End();
    static void Run(const std::function<void()>& release) noexcept;

    mutable std::mutex _mutex;
    bool _closed = false;
    DocumentPtr _document;
    std::vector<std::thread::id> _running;
    std::function<void()> _release;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
