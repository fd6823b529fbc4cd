#include "threads.h"

#include "configstore.h"
#include "gloal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

ThreadPool::ThreadPool(size_t count)
{
    workers.reserve(count);
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool()
{
    shutdown();
}

void ThreadPool::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    condition.notify_all();
    for (std::thread& worker : workers) {
        if (worker.joinable())
            worker.join();
    }
}

void ThreadPool::clearTasks()
{
    std::queue<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped.swap(tasks);
    }
    // Destroyed outside the lock: breaking a promise wakes waiters right away.
}

void ThreadPool::work()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex);
            condition.wait(lock, [this] { return stop || !tasks.empty(); });
            if (stop && tasks.empty())
                return;
            task = std::move(tasks.front());
            tasks.pop();
        }
        task();
    }
}

int runBlockingTask(std::function<int()> task)
{
    int result = 0;
    std::exception_ptr failure;
    QEventLoop loop;
    // The worker quits the loop through a queued call, so a quit that comes
    // before exec() starts is still delivered once the loop runs.
    std::thread worker([&] {
        try {
            result = task();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    if (QCoreApplication::instance())
        loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

SaveContext::SaveContext() : profileNo_(1), profileIndex_(-1)
{
    QVariant value;
    if (ConfigStore::instance().getValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"), value,
                                         -1, ConfigScope{1, -1}) == 0)
        profileIndex_ = value.toInt();
    if (profileIndex_ >= 0 && profileIndex_ <= 3)
        profileNo_ = profileIndex_ + 1;
}

namespace {

// Runs f on the GUI thread, after everything posted there before it.
void onGuiThread(std::function<void()> f)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

void report(const SaveReports& reports, const std::function<void()> SaveReports::*which)
{
    onGuiThread([reports, which] {
        if (reports.owner && reports.*which)
            (reports.*which)();
    });
}

} // namespace

void startSaveThread(SaveButton saveButton, SaveProcedure procedure)
{
    startSaveThread(gloal::getInstance()->saveReports, std::move(saveButton), std::move(procedure));
}

void startSaveThread(const SaveReports& reports, SaveButton button, SaveProcedure procedure)
{
    auto global = gloal::getInstance();
    global->joinSaveThread();
    button.setEnabled(false);
    auto context = std::make_shared<SaveContext>();
    global->saveThread = std::make_shared<std::thread>([reports, button, context, procedure = std::move(procedure)] {
        report(reports, &SaveReports::begun);
        try {
            procedure(*context);
        } catch (const std::exception& e) {
            context->check(false);
            qWarning("page save failed: %s", e.what());
        }
        report(reports, &SaveReports::ended);
        if (!context->confirmed())
            report(reports, &SaveReports::notConfirmed);
        // The button is touched on the GUI thread, where it could be destroyed.
        onGuiThread([button] { button.setEnabled(true); });
    });
}

void startSaveThread(SaveButton saveButton, std::function<void()> procedure)
{
    startSaveThread(std::move(saveButton),
                    SaveProcedure([procedure = std::move(procedure)](SaveContext&) { procedure(); }));
}

void startSaveThread(const SaveReports& reports, SaveButton saveButton, std::function<void()> procedure)
{
    startSaveThread(reports, std::move(saveButton),
                    SaveProcedure([procedure = std::move(procedure)](SaveContext&) { procedure(); }));
}
