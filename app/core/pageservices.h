// What a page works with, handed to it when it is built: the profile model
// and what saves it, the device object and its parts (the one device queue, the live feed, the
// calibration service), the window parts pages share, and the way to tell
// the user something. The main window owns them and outlives its pages.
// Each may be null (a page shown on its own, in a test).
#pragma once

#include <functional>

class CalibrationService;
class Device;
class DeviceQueue;
class HintWindow;
class LiveFeed;
class ProfileModel;
class ProfileSaver;
class QObject;
class QString;
class StickDirectionPicker;

struct PageServices {
    DeviceQueue* queue = nullptr;
    LiveFeed* feed = nullptr;
    CalibrationService* calibration = nullptr;
    ProfileModel* model = nullptr;
    // Writes the model's edits to the controller (commit) or puts them back.
    ProfileSaver* saver = nullptr;
    // Live report mode leases and the commands that are no page's save.
    Device* device = nullptr;
    // The stick-direction key picker of the stick and motion pages.
    StickDirectionPicker* stickPicker = nullptr;
    // The calibration window, which follows the calibration service.
    HintWindow* hintWindow = nullptr;
    // A short notice in the window, closed by the user or after a few seconds.
    std::function<void(const QString& text)> notice = nullptr;
};

// The device object's parts, with model.
PageServices servicesOf(Device& device, ProfileModel* model);

// A page handed no model (a page shown on its own, in a test) keeps one of its
// own, a child of owner; afterwards services.model is never null.
ProfileModel& ensureModel(PageServices& services, QObject* owner);
