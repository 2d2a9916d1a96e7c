// A part drawn anew in each frame of its sheet (a cylinder turned by a chamber, a bolt by its
// lift) draws each frame the first time it is shown: the gun built has drawn only the frame it
// shows, and a frame shown later is drawn as the sheet drawn whole shows it, in its texels and
// where it is drawn on the picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "host/host.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/own_assets.hpp"

namespace stand_in_sheet_frames_test {

namespace {

std::vector<std::string> turningGuns() {
    std::vector<std::string> ids = gun_test::familyGunIds("revolver");
    for (const std::string& id : gun_test::familyGunIds("bolt_action")) ids.push_back(id);
    return ids;
}

// The parts whose sheets still hold frames to draw.
std::vector<std::string> partsWithFramesToDraw(gun_test::BuiltGun& g) {
    std::vector<std::string> names;
    for (const std::string& name : g.host().parts.names())
        if (auto* s = dynamic_cast<engine::Sprite*>(g.part(name));
            s && s->sheet()->texture()->piecesPending() > 0)
            names.push_back(name);
    return names;
}

// The texels of one frame, row by row.
std::vector<uint8_t> texelsOf(const engine::Texture& t, const engine::TextureRegion& r) {
    const SDL_Surface* s = t.surface();
    std::vector<uint8_t> texels;
    for (int y = int(r.y); y < int(r.y + r.h); ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        texels.insert(texels.end(), row + int(r.x) * 4, row + int(r.x + r.w) * 4);
    }
    return texels;
}

// A sprite of the sheet alone, scaled up on a small picture so that its texels are filtered,
// drawn in each of `frames` in turn; the last drawing.
std::vector<uint8_t> drawnAt(const std::shared_ptr<const engine::ImageSheet>& sheet,
                             const std::vector<int>& frames) {
    auto r = engine::Renderer::headless(320, 180);
    auto s = std::make_shared<engine::Sprite>(sheet, std::vector<engine::SpriteSequence>{});
    s->x = 640;
    s->y = 360;
    s->xScale = s->yScale = 2.3;
    for (int frame : frames) {
        s->setFrame(frame);
        r->render(*s);
    }
    const SDL_Surface* p = r->surface();
    const auto* px = static_cast<const uint8_t*>(p->pixels);
    return std::vector<uint8_t>(px, px + size_t(p->pitch) * size_t(p->h));
}

}  // namespace

class SheetFramesDrawnAsShown : public testing::TestWithParam<std::string> {};

TEST_P(SheetFramesDrawnAsShown, AFrameIsDrawnWhenFirstShownAsTheWholeSheetShowsIt) {
    gun_test::BuiltGun built(GetParam(), gun_test::ownAssets()),
        whole(GetParam(), gun_test::ownAssets());
    ASSERT_TRUE(built.loaded());
    ASSERT_TRUE(whole.loaded());
    const std::vector<std::string> names = partsWithFramesToDraw(built);
    EXPECT_FALSE(names.empty()) << "no part is drawn anew in each frame";
    for (const std::string& name : names) {
        auto* sprite = dynamic_cast<engine::Sprite*>(built.part(name));
        auto* other = dynamic_cast<engine::Sprite*>(whole.part(name));
        ASSERT_TRUE(other) << name;
        const auto& sheet = sprite->sheet();
        const engine::TexturePtr& texture = sheet->texture();
        const int frames = sheet->numFrames(), rest = sprite->sheetFrame();
        // Only the frame shown is drawn (with the first, which gives the sheet its size).
        EXPECT_EQ(int(texture->piecesPending()), frames - (rest == 1 ? 1 : 2)) << name;
        const int later = rest == frames / 2 + 1 ? frames : frames / 2 + 1;
        other->sheet()->texture()->drawAllPending();
        const std::vector<uint8_t> late = drawnAt(sheet, {rest, later});
        EXPECT_TRUE(late == drawnAt(other->sheet(), {later})) << name << " frame " << later;
        EXPECT_EQ(int(texture->piecesPending()), frames - (rest == 1 ? 2 : 3)) << name;
        const engine::TextureRegion region = sheet->frame(later);
        EXPECT_TRUE(texelsOf(*texture, region) == texelsOf(*other->sheet()->texture(), region))
            << name << " frame " << later;
    }
}

INSTANTIATE_TEST_SUITE_P(Turning, SheetFramesDrawnAsShown, testing::ValuesIn(turningGuns()),
                         gun_test::gunName);

}  // namespace stand_in_sheet_frames_test
