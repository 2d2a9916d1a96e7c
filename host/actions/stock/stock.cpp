#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr const char* kUnfold = "stock_unfold";
// How long the release lever's frames take to run, pressed or let go.
constexpr double kLeverMs = 120;

engine::SpriteSequence wholeSheet(const std::string& name, int frames) {
    engine::SpriteSequence s;
    s.name = name;
    s.start = 1;
    s.count = std::max(1, frames);
    s.time = 400;
    s.loopCount = 1;
    return s;
}

SpriteOptions sheetOptions(double w, double h, int frames, int cols, int rows,
                           const std::string& sequence) {
    SpriteOptions o;
    o.width = w;
    o.height = h;
    o.sprite_num = std::max(1, frames);
    o.cols = std::max(1, cols);
    o.rows = std::max(1, rows);
    o.sequence = {wholeSheet(sequence, frames)};
    return o;
}

}  // namespace

// A piece of the stock drawn away from its touch area (a butt drawn out past it, a cheek piece
// raised over it, a monopod let down below it) is worked where it is drawn, its pattern layers
// with it; the parts drawn beneath it keep their own boxes and areas.
void StockAction::standsFor(const std::string& piece,
                            const std::shared_ptr<engine::DisplayObject>& area) {
    std::vector<engine::DisplayObject*> drawings = host_.parts.layersOf(piece);
    drawings.push_back(host_.parts.get(piece));
    for (engine::DisplayObject* d : drawings) {
        if (!d) continue;
        d->touchedAt = area;
        d->touchedAtKeepsBeneath = true;
    }
}

bool GunMechanism::touchStock(const engine::TouchEvent& e) {
    auto* stock = dynamic_cast<engine::Sprite*>(host_.parts.get("stock"));
    const PartRecord* rec = findRecord(stock);
    // A fixed stock does not move: a touch shows its name, as the grip's does.
    if (!stock || !rec || !rec->type || !stockFolds(*rec->type)) return touchHint(e, "stock");
    if (e.phase != engine::TouchPhase::Ended) return true;
    bool folded = host_.gunStatus.get("isStockFolded").isTrue();
    // Folding runs the frames forwards, unfolding backwards, each from the frame shown now (a
    // stock turned back halfway starts where it stands) and ending on its last frame.
    int shown = stock->sheetFrame();
    stock->pause();
    stock->setSequence(folded ? kUnfold : "stock");
    stock->setFrame(folded ? stock->length() - shown + 1 : shown);
    stock->play();
    play(folded ? "stock2" : "stock1");
    host_.setGunStatus("isStockFolded", !folded);
    // A folding telescopic stock's butt and cheek piece go away as it starts to fold.
    host_.actions.stockTravel.update();
    return true;
}

// The colour-pattern layers of a stock piece, over it in its frames, named after it.
void StockAction::makeLayers(const StockParams& p, const std::string& name, SpriteOptions o,
                             const engine::DisplayObject& piece) {
    Utools& u = host_.utools;
    auto patterns = u.getLayoutsPatterns(p.is_changeable, p.pattern_id, p.parts_id);
    for (size_t i = 0; i < patterns.size(); ++i) {
        o.combination = "_pnt" + patterns[i];
        auto layer = u.loadSpriteParts(p.gun_id, name, p.parts_id, o);
        layer->anchorX = piece.anchorX;
        layer->anchorY = piece.anchorY;
        layer->x = piece.x;
        layer->y = piece.y;
        layer->isVisible = false;
        host_.parts.put(name + "_layer" + std::to_string(i + 1), layer);
        host_.gunMain->insert(layer);
    }
}

// A piece of a long stock (cheek piece, monopod section), hung from the stock's position; a
// piece with no frames is not drawn, one with a touch area takes the hand through it.
void StockAction::createPiece(const StockParams& p, const std::string& name,
                              const StockPiece& piece) {
    if (piece.sprite_num <= 0) return;
    // A piece of one 1 by 1 frame stands for none (a stock without a cheek piece): kept for the
    // restack, never shown, taking no touch.
    const bool empty = piece.sprite_width <= 1 && piece.sprite_height <= 1;
    Utools& u = host_.utools;
    auto obj =
        u.loadSpriteParts(p.gun_id, name, p.parts_id,
                          sheetOptions(piece.sprite_width, piece.sprite_height, piece.sprite_num,
                                       piece.sprite_cols, piece.sprite_rows, name));
    obj->anchorX = piece.anchorX.value_or(p.anchorX);
    obj->anchorY = piece.anchorY.value_or(p.anchorY);
    obj->x = p.x + piece.offsetX;
    obj->y = p.y + piece.offsetY;
    PartRecord& rec = record(*obj);
    rec.category = p.category;
    rec.parts_id = p.parts_id;
    rec.id = name;
    rec.is_body = true;
    rec.mech = StockPieceTravel{obj->x,
                                obj->y,
                                piece.distanceX.value_or(0),
                                piece.distanceY.value_or(0),
                                piece.step.value_or(0),
                                piece.end_degree,
                                piece.rides_butt};
    host_.parts.put(name, obj);
    host_.gunMain->insert(obj);
    if (empty) {
        obj->isVisible = false;
        return;
    }
    makeLayers(p, name,
               sheetOptions(piece.sprite_width, piece.sprite_height, piece.sprite_num,
                            piece.sprite_cols, piece.sprite_rows, name),
               *obj);
    double tw = piece.touch_width.value_or(0), th = piece.touch_height.value_or(0);
    if (tw <= 0 || th <= 0) return;
    auto touch = u.noImageParts(tw, th, {1, 0, 0, 0.01f});
    touch->x = obj->x + piece.touch_offsetX.value_or(0);
    touch->y = obj->y + piece.touch_offsetY.value_or(0);
    PartRecord& trec = record(*touch);
    trec.category = p.category;
    trec.id = name;
    touch->onTouch = host_.actions.handler("stock", touch.get());
    answerOnPiece(host_.parts, *touch, name);
    standsFor(name, touch);
    host_.parts.put(name + "_touch", touch);
    host_.gunMain->insert(touch);
}

// The stock's lever: a release lever the hand holds to free the butt, or (where the kind says) a
// lever that is part of the butt.
void StockAction::createLever(const StockParams& p) {
    Utools& u = host_.utools;
    // The release lever: pressed, its frames run to the last ("stock_lever"); let go, back
    // to the first ("stock_lever_release").
    SpriteOptions o = sheetOptions(p.lever_sprite_width, p.lever_sprite_height, p.lever_sprite_num,
                                   p.lever_sprite_cols, p.lever_sprite_rows, "stock_lever");
    o.sequence[0].time = kLeverMs;
    engine::SpriteSequence release = wholeSheet("stock_lever_release", p.lever_sprite_num);
    release.time = kLeverMs;
    release.reverse = true;
    o.sequence.push_back(release);
    auto lever = u.loadSpriteParts(p.gun_id, "stock_lever", p.parts_id, o);
    lever->x = p.x + p.lever_offsetX;
    lever->y = p.y + p.lever_offsetY;
    PartRecord& lrec = record(*lever);
    lrec.category = p.category;
    lrec.parts_id = p.parts_id;
    lrec.id = "stock_lever";
    lrec.is_body = true;
    host_.parts.put("stock_lever", lever);
    host_.gunMain->insert(lever);
    if (leverRidesButt(p.type)) {
        // A lever that is part of the butt, drawn in the stock's frame: it rides the butt (it has
        // no travel of its own) and takes no touch.
        lever->anchorX = p.anchorX;
        lever->anchorY = p.anchorY;
        return;
    }
    if (leverRidesCheek(p.type)) {
        // A lever in the cheek piece, drawn over it about the same anchor so that it turns with
        // it (no travel of its own). The hand takes it at the front quarter of its frame, where
        // the piece's front end lies.
        lever->anchorX = p.cheek ? p.cheek->anchorX.value_or(p.anchorX) : p.anchorX;
        lever->anchorY = p.cheek ? p.cheek->anchorY.value_or(p.anchorY) : p.anchorY;
        const double w = p.lever_sprite_width, h = p.lever_sprite_height;
        auto touch = u.noImageParts(w / 4, h, {1, 0, 0, 0.01f});
        touch->x = lever->x + (1.0 / 8 - lever->anchorX) * w;
        touch->y = lever->y + (0.5 - lever->anchorY) * h;
        PartRecord& trec = record(*touch);
        trec.category = p.category;
        trec.id = "stock_lever";
        touch->onTouch = host_.actions.handler("stock", touch.get());
        host_.parts.put("stock_lever_touch", touch);
        host_.gunMain->insert(touch);
        return;
    }
    // Drawn down by its travel while pressed.
    lrec.mech = StockPieceTravel{lever->x, lever->y,     0,           p.lever_distanceY.value_or(0),
                                 0,        std::nullopt, std::nullopt};
    // The hand takes it on its frame, or on the frame narrowed by its margin at each side.
    const double margin = p.lever_marginX.value_or(0);
    if (margin > 0 && p.lever_sprite_width > 2 * margin) {
        auto touch = u.noImageParts(p.lever_sprite_width - 2 * margin, p.lever_sprite_height,
                                    {1, 0, 0, 0.01f});
        touch->x = lever->x + (0.5 - lever->anchorX) * p.lever_sprite_width;
        touch->y = lever->y + (0.5 - lever->anchorY) * p.lever_sprite_height;
        PartRecord& trec = record(*touch);
        trec.category = p.category;
        trec.id = "stock_lever";
        touch->onTouch = host_.actions.handler("stock", touch.get());
        host_.parts.put("stock_lever_touch", touch);
        host_.gunMain->insert(touch);
    } else {
        lever->onTouch = host_.actions.handler("stock", lever.get());
    }
}

void StockAction::createParts(const StockParams& p) {
    Utools& u = host_.utools;
    // A sheet laid out "horizontal" runs its frames left to right, row by row. A folding stock
    // folds through them ("stock") and unfolds back through them ("stock_unfold").
    SpriteOptions frames =
        sheetOptions(p.stock_sprite_width, p.stock_sprite_height, p.stock_sprite_num,
                     p.stock_sprite_cols, p.stock_sprite_rows, "stock");
    engine::SpriteSequence unfold = wholeSheet(kUnfold, p.stock_sprite_num);
    unfold.reverse = true;
    frames.sequence.push_back(unfold);
    auto stock = u.loadSpriteParts(p.gun_id, "stock", p.parts_id, frames);
    stock->anchorX = p.anchorX;
    stock->anchorY = p.anchorY;
    stock->x = p.x;
    stock->y = p.y;
    // Built unfolded, or folded where the gun stands folded (a stock rebuilt while folded).
    bool folded = stockFolds(p.type) && host_.gunStatus.get("isStockFolded").isTrue();
    stock->setFrame(folded ? stock->length() : 1);
    PartRecord& rec = record(*stock);
    rec.category = p.category;
    rec.parts_id = p.parts_id;
    rec.id = "stock";
    rec.type = p.type;
    rec.is_body = true;
    // A long stock with a cheek piece or monopod lies over the action and the trigger, and a
    // folding stock's frame spans its folded picture over the grip: each takes the hand only
    // through its own touch areas, never across its whole picture.
    // A stock with a release lever takes the hand on its lever, drawn over the body.
    const bool touchArea = p.stock_touch_width > 0 && p.stock_touch_height > 0;
    if (!p.cheek && !p.monopod && !touchArea && p.lever_sprite_num <= 0)
        stock->onTouch = host_.actions.handler("stock", stock.get());
    host_.parts.put("stock", stock);

    double sw =
        p.stock_shadow_sprite_width > 0 ? p.stock_shadow_sprite_width : p.stock_sprite_width;
    double sh =
        p.stock_shadow_sprite_height > 0 ? p.stock_shadow_sprite_height : p.stock_sprite_height;
    auto shadow = u.loadShadow(p.gun_id, "stock", p.parts_id);
    shadow->setSize(sw, sh);
    u.createShadow(stock.get(), shadow);
    host_.parts.put("stock_shadow", shadow);
    // A fixed stock on a pipe: the pipe hangs as the stock does, at its offset, behind it.
    if (p.type == "fixed" && (p.pipe_offsetX || p.pipe_offsetY)) {
        auto pipe = u.loadParts(p.gun_id, "stock_pipe", p.parts_id);
        pipe->anchorX = p.anchorX;
        pipe->anchorY = p.anchorY;
        pipe->x = p.x + p.pipe_offsetX.value_or(0);
        pipe->y = p.y + p.pipe_offsetY.value_or(0);
        PartRecord& prec = record(*pipe);
        prec.category = p.category;
        prec.parts_id = p.parts_id;
        prec.is_body = true;
        host_.parts.put("stock_pipe", pipe);
        host_.gunMain->insert(pipe);
    }
    host_.gunMain->insert(stock);
    host_.gunShadow->insert(shadow);

    makeLayers(p, "stock",
               sheetOptions(p.stock_sprite_width, p.stock_sprite_height, p.stock_sprite_num,
                            p.stock_sprite_cols, p.stock_sprite_rows, "stock"),
               *stock);

    if (p.stock_touch_width > 0 && p.stock_touch_height > 0) {
        auto touch = u.noImageParts(p.stock_touch_width, p.stock_touch_height, {1, 0, 0, 0.01f});
        touch->x = p.x + p.stock_touch_offsetX;
        touch->y = p.y + p.stock_touch_offsetY;
        record(*touch).id = "stock";
        touch->onTouch = host_.actions.handler("stock", touch.get());
        // The stock is worked where it is drawn, folded along the gun as well, its pattern
        // layers with it.
        stock->touchedAt = touch;
        for (engine::DisplayObject* layer : host_.parts.layersOf("stock")) layer->touchedAt = touch;
        host_.parts.put("stock_touch", touch);
        host_.gunMain->insert(touch);
    }

    if (p.butt_sprite_num > 0) {
        auto butt = u.loadSpriteParts(
            p.gun_id, "stock_butt", p.parts_id,
            sheetOptions(p.butt_sprite_width, p.butt_sprite_height, p.butt_sprite_num,
                         p.butt_sprite_cols, p.butt_sprite_rows, "stock_butt"));
        // A rest turns about its own anchor; a sliding butt hangs as the stock does.
        const bool rest = p.type == "withRest";
        butt->anchorX = rest ? p.butt_anchorX.value_or(p.anchorX) : p.anchorX;
        butt->anchorY = rest ? p.butt_anchorY.value_or(p.anchorY) : p.anchorY;
        butt->x = p.x + p.butt_offsetX;
        butt->y = p.y + p.butt_offsetY;
        PartRecord& brec = record(*butt);
        brec.id = "stock_butt";
        if (rest)
            brec.mech = FoldAngles{p.butt_start_degree.value_or(0), p.butt_end_degree.value_or(0),
                                   0, std::nullopt};
        else  // a sliding butt travels rearwards in its steps
            brec.mech = StockPieceTravel{butt->x,
                                         butt->y,
                                         p.butt_distanceX,
                                         p.butt_distanceY.value_or(0),
                                         double(p.butt_step),
                                         std::nullopt,
                                         std::nullopt};
        host_.parts.put("stock_butt", butt);
        makeLayers(p, "stock_butt",
                   sheetOptions(p.butt_sprite_width, p.butt_sprite_height, p.butt_sprite_num,
                                p.butt_sprite_cols, p.butt_sprite_rows, "stock_butt"),
                   *butt);
        auto buttShadow = u.loadShadow(p.gun_id, "stock_butt", p.parts_id);
        buttShadow->setSize(
            p.butt_shadow_sprite_width > 0 ? p.butt_shadow_sprite_width : p.butt_sprite_width,
            p.butt_shadow_sprite_height > 0 ? p.butt_shadow_sprite_height : p.butt_sprite_height);
        u.createShadow(butt.get(), buttShadow);
        host_.parts.put("stock_butt_shadow", buttShadow);
        host_.gunMain->insert(butt);
        host_.gunShadow->insert(buttShadow);
        if (p.butt_touch_width > 0 && p.butt_touch_height > 0) {
            auto touch = u.noImageParts(p.butt_touch_width, p.butt_touch_height, {1, 0, 0, 0.01f});
            touch->x = butt->x + p.butt_touch_offsetX;
            touch->y = butt->y + p.butt_touch_offsetY;
            if (rest) {
                touch->anchorX = p.butt_touch_anchorX.value_or(touch->anchorX);
                touch->anchorY = p.butt_touch_anchorY.value_or(touch->anchorY);
            }
            record(*touch).id = "stock_butt";
            touch->onTouch = host_.actions.handler("stock", touch.get());
            answerOnPiece(host_.parts, *touch, "stock_butt");
            standsFor("stock_butt", touch);
            host_.parts.put("stock_butt_touch", touch);
            host_.gunMain->insert(touch);
        }
        // The rest is built at its start angle, its touch area and layers turned with it.
        if (rest) turnRest(host_.parts, p.butt_start_degree.value_or(0));
    }

    if (p.lever_sprite_num > 0) createLever(p);

    // The long stocks with a cheek piece and a monopod under the butt.
    for (const auto& [name, piece] :
         {std::pair{"stock_cheek", &p.cheek}, std::pair{"stock_lever2", &p.lever2},
          std::pair{"stock_monopod", &p.monopod}, std::pair{"stock_monopod2", &p.monopod2}})
        if (*piece) createPiece(p, name, **piece);
    // Built anew, every piece stands home.
    host_.actions.stockTravel.stockBuilt();
}

}  // namespace host
