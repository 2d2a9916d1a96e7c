// Host constants the layouts read (`init`) and the debug switches (`dev`).
#pragma once

#include <string>

namespace host {

struct InitConstants {
    int enableAccessoryNum = 4;        // accessory slots per gun
    int insertAmmoImageNum = 2;        // rounds travelling from the magazine to the chamber
    int extractAmmoImageNum = 12;      // ejected cases that can be in flight at once
    int removeAmmoInsertImageNum = 2;  // whole rounds pulled from the chamber at once
    int defaultMagazineNum = 3;        // magazines a new user is given per gun
};

// Each switch counts only when exactly true.
struct DevSwitches {
    bool transparentParts = false;
    bool isMagazineAmmoForward = false;
    bool isShowFirePoint = false;
    // Sets a switch by name ("isShowFirePoint=true"); false for an unknown name.
    bool set(const std::string& name, bool value);
};

struct ScreenInfo {
    double CENTER_X = 640;
    double CENTER_Y = 360;
};

}  // namespace host
