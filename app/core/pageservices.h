// What a page works with, handed to it when it is built: the profile model
// and what saves it, the one device queue, the live feed and the calibration
// service. The main window owns them and outlives its pages.
#pragma once

class CalibrationService;
class DeviceQueue;
class LiveFeed;
class ProfileModel;
class ProfileSaver;
class QObject;

struct PageServices {
    DeviceQueue* queue = nullptr;
    LiveFeed* feed = nullptr;
    CalibrationService* calibration = nullptr;
    ProfileModel* model = nullptr;
    ProfileSaver* saver = nullptr;
};

// A page handed no model (a page shown on its own, in a test) keeps one of its
// own, a child of owner; afterwards services.model is never null.
ProfileModel& ensureModel(PageServices& services, QObject* owner);
