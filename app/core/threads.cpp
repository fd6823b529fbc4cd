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
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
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

void tellNotConfirmed(const QPointer<QObject>& window)
{
    if (window)
        QMetaObject::invokeMethod(window.data(), "saveNotConfirmed", Qt::QueuedConnection);
}

} // namespace

void startSaveThread(QObject* saveButton, SaveProcedure procedure)
{
    startSaveThread(gloal::getInstance()->saveSignalTarget.data(), saveButton, std::move(procedure));
}

void startSaveThread(QObject* target, QObject* saveButton, SaveProcedure procedure)
{
    auto global = gloal::getInstance();
    global->joinSaveThread();
    QPointer<QObject> window(target);
    QPointer<QObject> button(saveButton);
    if (button)
        QMetaObject::invokeMethod(button.data(), "setEnabled", Qt::DirectConnection, Q_ARG(bool, false));
    auto context = std::make_shared<SaveContext>();
    global->saveThread = std::make_shared<std::thread>([window, button, context, procedure = std::move(procedure)] {
        // Emitting from this thread: the window's connections are queued.
        if (window)
            QMetaObject::invokeMethod(window.data(), "sigSaveBegin", Qt::DirectConnection);
        try {
            procedure(*context);
        } catch (const std::exception& e) {
            context->check(false);
            qWarning("page save failed: %s", e.what());
        }
        if (window)
            QMetaObject::invokeMethod(window.data(), "sigSaveEnd", Qt::DirectConnection);
        if (!context->confirmed())
            tellNotConfirmed(window);
        // The button is touched on the GUI thread, where it could be destroyed.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [button] {
                if (button)
                    QMetaObject::invokeMethod(button.data(), "setEnabled", Qt::DirectConnection, Q_ARG(bool, true));
            }, Qt::QueuedConnection);
    });
}

void startSaveThread(QObject* saveButton, std::function<void()> procedure)
{
    startSaveThread(saveButton, SaveProcedure([procedure = std::move(procedure)](SaveContext&) { procedure(); }));
}

void startSaveThread(QObject* target, QObject* saveButton, std::function<void()> procedure)
{
    startSaveThread(target, saveButton,
                    SaveProcedure([procedure = std::move(procedure)](SaveContext&) { procedure(); }));
}

bool runBlockingSave(SaveProcedure procedure)
{
    SaveContext context;
    try {
        runBlockingTask([&] {
            procedure(context);
            return 0;
        });
    } catch (const std::exception& e) {
        context.check(false);
        qWarning("page save failed: %s", e.what());
    }
    if (!context.confirmed()) {
        QPointer<QObject> window = gloal::getInstance()->saveSignalTarget;
        if (window)
            QMetaObject::invokeMethod(window.data(), "saveNotConfirmed", Qt::DirectConnection);
    }
    return context.confirmed();
}
