// Worker threads of the program: a small fixed pool (the test page's vibration
// commands), one blocking library call off the GUI thread while the window
// keeps painting, and the page-save thread bracketed by the main window's
// sigSaveBegin/sigSaveEnd.
#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <queue>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QObject;

class ThreadPool {
public:
    explicit ThreadPool(size_t count);
    // Finishes every queued task, then joins the workers.
    ~ThreadPool();

    // What the destructor does, callable earlier; later enqueues throw.
    // Idempotent. Not to be called from one of the pool's own tasks.
    void shutdown();

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    template <class F, class... Args>
    auto enqueue(F&& f, Args&&... args) -> std::future<std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>>
    {
        using R = std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>;
        auto task = std::make_shared<std::packaged_task<R()>>(
            std::bind(std::forward<F>(f), std::forward<Args>(args)...));
        std::future<R> result = task->get_future();
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                throw std::runtime_error("enqueue on stopped ThreadPool");
            tasks.emplace([task] { (*task)(); });
        }
        condition.notify_one();
        return result;
    }

    // Drops every task still waiting; their futures report a broken promise.
    // A running task is not affected and the pool stays usable.
    void clearTasks();

private:
    void work();

    std::vector<std::thread> workers;
    std::mutex mutex;                          // guards tasks and stop
    std::queue<std::function<void()>> tasks;
    bool stop = false;
    std::condition_variable condition;         // tasks became non-empty or stop was set
};

// Runs task on a new thread and returns its result; meanwhile the calling
// thread keeps handling its Qt events. An exception of the task is rethrown
// here after the thread has been joined.
int runBlockingTask(std::function<int()> task);

// Page save: waits for a previous save thread, disables saveButton, then runs
// procedure on a new thread stored in gloal::saveThread, emitting
// sigSaveBegin() and sigSaveEnd() of target before and after. The button is
// enabled again on the GUI thread afterwards. target is the main window
// (gloal::saveSignalTarget) unless a caller passes another object with the
// same two signals.
void startSaveThread(QAbstractButton* saveButton, std::function<void()> procedure);
void startSaveThread(QObject* target, QAbstractButton* saveButton, std::function<void()> procedure);
