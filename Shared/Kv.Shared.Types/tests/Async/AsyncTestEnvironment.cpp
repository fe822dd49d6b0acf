#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Flows posted back to the test thread need an application to dispatch
// them; the Qt test main brings its own.
class AsyncTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            _app = std::make_unique<QCoreApplication>(_argc, _argv);
    }

    void TearDown() override { _app.reset(); }

private:
    int _argc = 1;
    char _name[8] = "tests";
    char* _argv[2] = {_name, nullptr};
    std::unique_ptr<QCoreApplication> _app;
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new AsyncTestEnvironment());

} // namespace
