#include "threads.h"

#include "gloal.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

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
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    if (QCoreApplication::instance())
        loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

void startSaveThread(QAbstractButton* saveButton, std::function<void()> procedure)
{
    startSaveThread(gloal::getInstance()->saveSignalTarget.data(), saveButton, std::move(procedure));
}

void startSaveThread(QObject* target, QAbstractButton* saveButton, std::function<void()> procedure)
{
    auto global = gloal::getInstance();
    global->joinSaveThread();
    if (saveButton)
        saveButton->setEnabled(false);
    QPointer<QObject> window(target);
    QPointer<QAbstractButton> button(saveButton);
    global->saveThread = std::make_shared<std::thread>([window, button, procedure = std::move(procedure)] {
        // Emitting from this thread: the window's connections are queued.
        if (window)
            QMetaObject::invokeMethod(window.data(), "sigSaveBegin", Qt::DirectConnection);
        try {
            procedure();
        } catch (const std::exception& e) {
            qWarning("page save failed: %s", e.what());
        }
        if (window)
            QMetaObject::invokeMethod(window.data(), "sigSaveEnd", Qt::DirectConnection);
        // The button is checked on the GUI thread, where it could be destroyed.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [button] {
                if (button)
                    button->setEnabled(true);
            }, Qt::QueuedConnection);
    });
}
