/*
 * KarvonitePad: the records and callback signatures of the device library's
 * interface, without its functions. karvonitepad.h includes it; a program
 * part that handles the records but leaves the device to others includes
 * only this.
 */
#ifndef KARVONITEPAD_TYPES_H
#define KARVONITEPAD_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records (all fields 32-bit, in this order) ---- */

/* Profile read-back: 56 values, index meaning as in the profile JSON file:
 * 0-7 left trigger (startValue, stopValue, x0, x1, y0, y1, enableMacro,
 * macroThreshold), 8-15 right trigger, 16-20 left stick X (deadZone,
 * sensitivity, x0, x1, reverseX), 21-25 left stick Y (deadZone, sensitivity,
 * y0, y1, reverseY), 26-35 right stick X and Y, 36-37 vibration left/right,
 * 38 motion sensitivity (16 bit), 39 reverseY, 40 enabled, 41 enableMapping,
 * 42 triggerMode, 43 deadZone, 44 mappingMode, 45 triggerKey,
 * 46-50 left stick other (shapeDeadZone, outputMaxValue, curveApplication,
 * curveApplicationKey, lineCorrection), 51-55 right stick other. */
typedef struct ProfileProperties {
    int32_t values[56];
} ProfileProperties;

typedef struct LightProperties {
    int32_t enabled;
    int32_t brightness;
    int32_t speed;
    int32_t mode;
    int32_t color; /* 0xRRGGBB */
} LightProperties;

/* SetLightProperty's argument: a LightProperties followed by one unused value. */
typedef struct LightBlock {
    LightProperties light;
    int32_t unused;
} LightBlock;

typedef struct IdentityRecord {
    uint32_t project;         /* 24 bit */
    uint32_t secondId;        /* 24 bit, not used by the program */
    uint32_t version;         /* firmware version, 32 bit */
    uint32_t hardwareVersion; /* 24 bit */
} IdentityRecord;

typedef struct LightEffectProfile {
    int32_t e[7];
} LightEffectProfile;

typedef struct DpiList {
    int32_t dpi[4];
} DpiList;

typedef struct StickAxisGroup {
    int32_t deadZone, sensitivity, x0, x1, reversal;
} StickAxisGroup;

typedef struct StickOtherGroup {
    int32_t outDeadZone, maxOutput, curve, curveKey, lineFix;
} StickOtherGroup;

typedef struct StickLinearGroup {
    int32_t startValue, endValue, reversalX, reversalY;
} StickLinearGroup;

typedef struct TriggerCurve {
    int32_t x0, y0, x1, y1;
} TriggerCurve;

typedef struct feelCfg {
    int32_t sensitivity, reverseY, enabled, enableMapping, triggerMode, deadZone, mappingMode,
        triggerKey;
} feelCfg;

/* KpGetDeviceInfo's record. */
typedef struct KpDeviceInfo {
    uint16_t vendorId;
    uint16_t productId;
    char path[256];
} KpDeviceInfo;

/* ---- Why no controller is open: KpDiagnose's record ---- */

/* KpDiagnosis.verdict and KpDiagnose's result. */
enum {
    KP_DIAG_NO_DEVICE = 0,    /* no interface with the controller's IDs and vendor usage page */
    KP_DIAG_NOT_OPENABLE = 1, /* present, but opening it fails: error is the errno (EACCES, EBUSY, ...) */
    KP_DIAG_OPENABLE = 2,     /* present and it opens, not held yet: the library searches again */
    KP_DIAG_OPEN = 3          /* present and held by the library */
};
/* KpInterfaceDiagnosis.state. */
enum { KP_IFACE_HELD = 0, KP_IFACE_OPENABLE = 1, KP_IFACE_FAILED = 2 };

#define KP_DIAG_MAX_INTERFACES 8

/* One interface with the controller's IDs and vendor usage page: a hidraw
 * node, or a socket file of the virtual bus (whose IDs are 0 while it
 * refuses to connect). */
typedef struct KpInterfaceDiagnosis {
    char path[256];
    uint16_t vendorId;
    uint16_t productId;
    uint16_t usagePage;
    int32_t state;  /* KP_IFACE_* */
    int32_t error;  /* KP_IFACE_FAILED: errno of the open; else 0 */
    int64_t owner;  /* the node's user and group IDs; -1 when it could not be examined */
    int64_t group;
    uint32_t mode;  /* the node's permission bits (0660, ...) */
} KpInterfaceDiagnosis;

typedef struct KpDiagnosis {
    int32_t verdict;        /* KP_DIAG_* */
    int32_t error;          /* KP_DIAG_NOT_OPENABLE: the first failed interface's errno; else 0 */
    int32_t udevRunning;    /* 1 when the system's udev daemon runs */
    int32_t interfaceCount; /* interfaces found; the first KP_DIAG_MAX_INTERFACES are listed */
    KpInterfaceDiagnosis interfaces[KP_DIAG_MAX_INTERFACES];
    char bus[256];            /* the virtual bus directory in use; empty for the system's devices */
    char rulePath[256];       /* the controller's udev rule where udev reads it; empty when not installed */
    char ruleVersion[32];     /* that rule's version line; empty when it has none */
    char libraryVersion[32];  /* this library's version */
    int32_t notExamined;      /* virtual bus: socket files left unexamined when the time ran out */
    int32_t busError;         /* virtual bus: errno of reading its folder (ENOENT, ENOTDIR, ELOOP,
                                 EACCES...); 0 when it could be read */
} KpDiagnosis;

/* ---- Callback signatures ---- */
typedef void (*KpPresenceFn)(int present);                   /* 1 arrived, 0 removed */
typedef void (*KpLinkStateFn)(int, int);
typedef void (*KpPowerFn)(int, int, int, int);
typedef void (*KpButtonsFn)(uint32_t buttons);
typedef void (*KpTriggerFn)(int which, int value);
typedef void (*KpStickFn)(int which, int x, int y);
typedef void (*KpUnusedFn)(void);                            /* stored, never called */
typedef void (*KpRockerDataFn)(int, int, int, int, int, int, uint32_t);
typedef void (*KpCalibrationFn)(int which);                  /* 0 motion sensor, 1 sticks */
typedef void (*KpByteFn)(int byte);
typedef void (*KpMacroDescFn)(int, int, int);
typedef void (*KpVoidFn)(void);
typedef void (*KpStickStatusFn)(int, int, int, int);
typedef void (*KpTestButtonsFn)(uint32_t);
typedef void (*KpIntFn)(int);
typedef void (*KpIntPairFn)(int, int);
typedef void (*KpInsertMapFn)(int button, int first, int second);
typedef void (*KpKeyMapFn)(int source, int target);

#ifdef __cplusplus
}
#endif

#endif /* KARVONITEPAD_TYPES_H */
