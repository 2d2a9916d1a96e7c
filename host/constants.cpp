/*
 * Matches a debug switch's name exactly, case included, and stores the value; an unknown name
 * leaves every switch unchanged.
 */
#include "host/constants.hpp"

namespace host {

bool DevSwitches::set(const std::string& name, bool value) {
    if (name == "transparentParts")
        transparentParts = value;
    else if (name == "isMagazineAmmoForward")
        isMagazineAmmoForward = value;
    else if (name == "isShowFirePoint")
        isShowFirePoint = value;
    else
        return false;
    return true;
}

}  // namespace host
