#include "threads.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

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
