// Builds one part from its description, in the common order of steps every branch keeps.
#pragma once

#include <memory>
#include <string>

#include "host/request.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// Makes, places and files the part; returns it (also stored in `parts` under its category).
engine::DisplayObject* buildPart(Build& b, host::Request& r, const PartSpec& spec);

// The colour-pattern layers of `obj` (stored as <name>_layer<i>), hidden, at its position and
// anchors, after it in `holder`.
void buildPatternLayers(Build& b, const host::Request& r, const std::string& name,
                        engine::DisplayObject& obj, engine::Group& holder,
                        const std::string& suffixBase = "_pnt");

// Common fields of a part made for a request.
host::PartRecord& fileRecord(engine::DisplayObject& obj, const host::Request& r);

// Ties a loaded shadow to the part and files it as <name>_shadow in `holder`.
void attachShadow(Build& b, const host::Request& r, const std::string& name,
                  engine::DisplayObject& part, engine::Group& holder);

}  // namespace layouts
