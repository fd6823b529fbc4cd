// What a page works with, handed to it when it is built: the profile model,
// the one device queue, the live feed and the calibration service. The main window owns
// them and outlives its pages.
#pragma once

class CalibrationService;
class DeviceQueue;
class LiveFeed;
class ProfileModel;

struct PageServices {
    DeviceQueue* queue = nullptr;
    LiveFeed* feed = nullptr;
    CalibrationService* calibration = nullptr;
    ProfileModel* model = nullptr;
};
