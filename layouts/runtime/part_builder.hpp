// Builds one part from its description, in the common order of steps every branch keeps.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

// One image of a part that takes colour-pattern layers: where they are filed, what they copy,
// where they go and the suffix their images are loaded with. A layer keeping the anchor its image
// was loaded with (copiesAnchor false) takes only the image's place and turn.
struct LayeredImage {
    std::string name;
    engine::DisplayObject* obj;
    engine::Group* holder;
    std::string suffixBase = "_pnt";
    bool copiesAnchor = true;
};
// The layers of several images of one part: each pattern's layer of every image in turn, so
// that layer i of the second image follows layer i of the first.
void buildPatternLayers(Build& b, const host::Request& r, const std::vector<LayeredImage>& images);

// Builds the sub image of `part` (loaded for the request), its shadow tied to it, into `holder`
// and `shadowHolder`; returns what its pattern layers are built from, to be listed after the
// part's own so that the layers alternate.
LayeredImage buildSubImage(Build& b, const host::Request& r, const engine::DisplayObject& part,
                           const SubImage& sub, engine::Group& holder, engine::Group& shadowHolder);

// The dust cover that is the selector's arm (docs/mechanism.md, "Dust cover on the selector"):
// the part as described, keeping its built x as org_x, its build ending by handing the
// selector's position to the host's dust-cover action, which it follows from then on.
PartSpec selectorDustCover(PartSpec spec);

// Common fields of a part made for a request.
host::PartRecord& fileRecord(engine::DisplayObject& obj, const host::Request& r);

// Ties a loaded shadow to the part and files it as <name>_shadow in `holder`.
void attachShadow(Build& b, const host::Request& r, const std::string& name,
                  engine::DisplayObject& part, engine::Group& holder);

}  // namespace layouts
