// What a page works with, handed to it when it is built: the one device
// queue, the live feed and the calibration service. The main window owns
// them and outlives its pages.
#pragma once

class CalibrationService;
class DeviceQueue;
class LiveFeed;

struct PageServices {
    DeviceQueue* queue = nullptr;
    LiveFeed* feed = nullptr;
    CalibrationService* calibration = nullptr;
};
