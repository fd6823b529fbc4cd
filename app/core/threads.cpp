#include "threads.h"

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
