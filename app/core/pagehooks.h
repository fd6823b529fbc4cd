// Load operations of the pages, called after a profile read-back or a JSON
// import. Each page plugs its own operation in when it is constructed; an
// operation whose owner has been destroyed is skipped. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

template <typename... Args>
class PageHook {
public:
    // owner: the page; when it is destroyed the hook falls silent.
    void set(QObject* owner, std::function<void(Args...)> fn)
    {
        this->owner = owner;
        hasOwner = owner != nullptr;
        this->fn = std::move(fn);
    }
    void clear() { set(nullptr, nullptr); }
    bool isSet() const { return fn && (!hasOwner || owner); }
    void operator()(Args... args) const
    {
        if (isSet())
            fn(args...);
    }

private:
    QPointer<QObject> owner;
    bool hasOwner = false;
    std::function<void(Args...)> fn;
};

struct PageHooks {
    PageHook<> keyMapIcons;       // key mapping page: redraw from keyMapTable
    PageHook<> stick;             // stick page: refill from profileProps
    PageHook<> trigger;           // trigger page: from profileProps
    PageHook<> motion;            // motion page: from profileProps
    PageHook<> turbo;             // turbo page: from turboTable (read-back only)
    // Lighting page after a read-back or an import: enabled, mode,
    // brightness, "#RRGGBB".
    PageHook<bool, int, int, QString> lightValues;
    PageHook<int, int> vibration; // vibration page: left, right motor strength
};

// The one registry of the program.
PageHooks& pageHooks();
