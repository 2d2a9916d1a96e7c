// famasg2's two levers, drawn from sprite frames rather than turned: the fire selector ahead of
// the trigger and the burst selector at the rear.
#include <algorithm>

#include "layouts/families/famasg2/famasg2.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

namespace {

host::SelectorPosition spritePosition(int frame, int margin, bool isSafety, int fireNum,
                                      std::optional<std::string> mode) {
    host::SelectorPosition p;
    p.sprite_no = frame;
    p.sprite_margin = margin;
    p.is_safety = isSafety;
    p.fire_num = fireNum;
    p.mode = std::move(mode);
    return p;
}

}  // namespace

SelectorSpec famasg2Selector() {
    SelectorSpec s;
    s.type = "sprite";
    // The anchor is the sprite's own centre; the lever is never turned.
    s.at = {-50, 5, std::nullopt};
    s.sprite = frameStrip(50, 35, 20, 2, "selector", 100);
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.8;
    s.selector.is_reverse = true;
    // Safe lies in the middle of the lever's frames, with the wider margin.
    s.selector.positions = {spritePosition(1, 5, false, 1, "single"),
                            spritePosition(20, 9, true, 0, std::nullopt),
                            spritePosition(40, 5, false, 999, "full")};
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false);
    return s;
}

Branch famasg2BurstSelectorBranch() {
    return [](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto lever = u.loadSpriteParts(r.gun_id, r.category, r.parts_id,
                                       frameStrip(80, 40, 1, 20, "burstselector", 100));
        host::PartRecord& rec = fileRecord(*lever, r);
        rec.id = "burstselector";
        rec.type = "sprite";
        lever->x = b.cx() + 387;
        lever->y = b.cy() + 31;
        // The lever's slant: it is never turned by the request.
        lever->rotation = 14;
        host::Selector sel;
        sel.lock_degree = 0;
        sel.move_speed = 0.5;
        sel.is_sprite = true;
        sel.is_reverse = true;
        sel.positions = {spritePosition(1, 5, false, 3, "burst"),
                         spritePosition(20, 5, false, 999, "full")};
        rec.mech = sel;
        b.host.setGunStatus("selectedBurstNo", 2);
        // Asked for a frame, it shows that one, held to its sheet; its status then follows it.
        lever->setFrame(r.frame ? std::clamp(*r.frame, 1, std::max(1, lever->length())) : 20);
        lever->onTouch = b.host.actions.handler("burstselector", lever.get());
        host::PartInfo info = partInfo("バーストセレクター", "Burst selector", 0, 0, false);
        info.category = r.category;
        b.host.partsInfo[r.category] = info;
        b.host.parts.put("burstselector", lever);
        b.host.actions.burstselector.set_status();
        rec.is_body = true;
        b.host.gunMain->insert(lever);
    };
}

}  // namespace layouts
