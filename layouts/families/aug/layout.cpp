#include "layouts/families/aug/aug.hpp"

#include <algorithm>

#include "engine/shapes.hpp"
#include "host/parts.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/trigger_window.hpp"

namespace layouts {

namespace {

constexpr const char* kForegripGroup = "foregripGroup";

// The upper receiver; it also tells the foregrip whether the receiver fitted switches it off.
Branch receiverBranch(PartSpec spec, bool disabledFlag, std::vector<std::string> offWith) {
    return [spec, disabledFlag, offWith](Build& b, host::Request& r) {
        buildPart(b, r, spec);
        if (!disabledFlag) return;
        bool off =
            r.parts_id && std::find(offWith.begin(), offWith.end(), *r.parts_id) != offWith.end();
        b.host.setGunStatus("isForegripDisabled", off);
    };
}

// The foregrip in its own group, which stands at the hinge (the foregrip's top centre) and turns
// about it; the shadow lies outside the group. A rebuilt foregrip starts unfolded.
Branch foregripBranch(ForegripSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto group = b.host.namedGroup(kForegripGroup);
        group->rotation = 0;
        PartSpec s = spec.part;
        s.container = kForegripGroup;
        s.finish = Finish::ShadowOnly;
        engine::DisplayObject* grip = buildPart(b, r, s);
        settleOnMarker(*group, {grip->x, grip->y});
        host::PartRecord& grec = host::record(*group);
        grec.type = "pulldown";
        host::ForegripFold fold;
        fold.open_degree = spec.open_degree;
        fold.close_degree = spec.close_degree;
        fold.set_y = group->y;
        fold.catch_y = group->y + spec.catchDrop;
        fold.move_speed = spec.move_speed;
        fold.is_x_reverse = spec.is_x_reverse;
        fold.is_y_reverse = spec.is_y_reverse;
        fold.is_degree_reverse = spec.is_degree_reverse;
        grec.mech = fold;
        b.host.gunMain->insert(group);
        if (b.host.gunStatus.get("isForegripFolded").isTrue())
            b.host.setGunStatus("isForegripFolded", false);
    };
}

// The swivel: a sprite cut straight from the gun's sheet, spinning without end once played, or
// a still image.
Branch swivelBranch(SwivelSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& h = b.host;
        engine::ObjectPtr swivel;
        if (spec.sheet) {
            auto sheet = h.utools.loadMaterialSheet("materials/" + r.gun_id + "/images/swivel.png",
                                                    *spec.sheet);
            engine::SpriteSequence spin;
            spin.name = "ammo_rotate";
            spin.start = 1;
            spin.count = spec.sheet->numFrames;
            spin.time = spec.spinMs;
            spin.loopCount = 0;
            auto sprite =
                std::make_shared<engine::Sprite>(sheet, std::vector<engine::SpriteSequence>{spin});
            sprite->setFrame(1);
            swivel = sprite;
        } else {
            swivel = h.utools.loadParts(r.gun_id, r.category, r.parts_id);
        }
        host::PartRecord& rec = fileRecord(*swivel, r);
        rec.id = "swivel";
        swivel->x = b.cx() + spec.at.dx;
        swivel->y = b.cy() + spec.at.dy;
        swivel->rotation = spec.rotation;
        host::PartInfo info = spec.info;
        info.category = r.category;
        h.partsInfo[r.category] = info;
        rec.is_body = true;
        h.parts.put(r.category, swivel);
        h.gunMain->insert(swivel);
    };
}

// The crossbolt starts off safe on every build.
Branch crossboltSafetyBranch(PartSpec spec) {
    return [spec](Build& b, host::Request& r) {
        buildPart(b, r, spec);
        b.host.setGunStatus("safetyNo", 1);
        b.host.actions.safety.set_status();
    };
}

}  // namespace

AugGun auga1() {
    AugGun g;
    g.gun_id = "auga1";
    g.createPartsList = {
        "bolt",     "barrel",        "barrelfar", "muzzle",     "hammer",        "trigger",
        "mounter",  "receiverupper", "cocker",    "cockhandle", "receiverlower", "magazinecatch",
        "foregrip", "boltstop",      "swivel",    "selector",   "safety",        "magazine",
        "grip",     "stock",         "accessory", "firepoint",  "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"barrelfar", 0.5},     {"mounter", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "muzzle"});

    augBoltGroup(g);
    augBody(g);
    augFireControl(g);
    augMagazine(g);

    // Fire and smoke in front of the gun; case smoke and cases fall behind it.
    g.effects = gunEffects("PropertiesFireNormal", "Properties1");
    g.effects.caseSmokeLayer = "gunFar";
    g.effects.caseLayer = "gunFar";
    return g;
}

bool foregripDisabledBy(const AugGun& g, const std::optional<std::string>& upperPartsId) {
    const auto& ids = g.foregripOffWith;
    return upperPartsId && std::find(ids.begin(), ids.end(), *upperPartsId) != ids.end();
}

GunLayout augLayout(const AugGun& g) {
    GunLayout l = layoutFrame(g, "bullpup");
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = cockerBranch(g.cocker);
    for (const PartSpec* p : {&g.cockhandle, &g.boltstop, &g.hammer, &g.magazinecatch, &g.barrelfar,
                              &g.mounter, &g.grip, &g.stock})
        l.branches[p->category] = partBranch(*p);
    // The lower receiver is the housing from the trigger guard to the butt: the trigger is seen
    // through the guard's opening over the whole of its slide.
    l.branches["receiverlower"] = withTriggerWindow(g.receiverlower);
    l.branches["receiverupper"] =
        receiverBranch(g.receiverupper, !g.foregripOffWith.empty(), g.foregripOffWith);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["trigger"] = slideTriggerBranch(g.trigger, g.slide);
    l.branches["selector"] = selectorBranch(g.selector);
    l.branches["safety"] = crossboltSafetyBranch(g.safety);
    l.branches["foregrip"] = foregripBranch(g.foregrip);
    l.branches["swivel"] = swivelBranch(g.swivel);
    l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.restack = augRestack();
    return l;
}

}  // namespace layouts
