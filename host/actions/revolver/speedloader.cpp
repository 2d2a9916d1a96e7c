// The speedloader's visit to the open cylinder: it comes along its path, is pushed home, lets
// its rounds go into the empty chambers and leaves. The store changes only at the letting go.
#include <algorithm>

#include "engine/sprite.hpp"
#include "host/actions/revolver/core.hpp"
#include "host/gun_module.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

namespace {

constexpr double kComeMs = 350;
constexpr double kPushMs = 100;
constexpr double kKickMs = 150;
constexpr double kLeaveMs = 350;
// The share of the coming time spent before the slow point.
constexpr double kFastShare = 0.6;

}  // namespace

bool RevolverMechanism::bringSpeedloader() {
    if (loaderAtCylinder() || swing_ != Swing::Open || !host_.module) return false;
    // The empty chambers, from the one under the hammer round.
    std::vector<int> empty;
    for (int k = 0; k < chambers(); ++k) {
        int chamber = (chamberNo() - 1 + k) % chambers() + 1;
        if (host_.cylinderStatus[size_t(chamber - 1)].ammo_status == ChamberRecord::Empty)
            empty.push_back(chamber);
    }
    if (empty.empty()) {
        host_.notice(Notice::NoEmptyChamber);
        return false;
    }
    auto next = host_.db.getMagNext(host_.activeGunID, host_.gunStatus.get("addmag").number(0));
    // A speedloader with nothing on it stays in the store: there is nothing to bring.
    if (!next || next->num <= 0) {
        host_.notice(Notice::NoSpeedloader);
        return false;
    }
    recallThrown();
    // The speedloader branch draws the next stored speedloader with its round images.
    Request r = host_.custom.requestFor("magazine");
    host_.module->generateParts(r);
    // The branch shows the loader's rounds as a magazine's: here they are the chambers'.
    host_.setGunStatus("isMagazineInserted", false);
    loaderMagId_ = next->mag_id;
    empty.resize(std::min(empty.size(), size_t(next->num)));
    loaderChambers_ = empty;
    loader_ = Loader::Coming;
    loaderT_ = 0;
    host_.setGunStatus("speedloader", "coming");
    host_.setGunStatus("isMagazineReady", true);
    if (auto* loader = partNamed("magazine")) loader->isVisible = true;
    updateSpeedloader(0);
    return true;
}

void RevolverMechanism::placeLoader(double x, double y, double rotation) {
    auto* loader = partNamed("magazine");
    if (!loader) return;
    loader->x = x;
    loader->y = y;
    loader->rotation = rotation;
    // The rounds it carries stand at their chambers' places, moved with it.
    engine::Point seat = loaderSeat();
    for (int chamber : loaderChambers_) {
        auto* img = host_.parts.item("magazine_ammo", size_t(chamber));
        if (!img) continue;
        engine::Point at = chamberPlace(chamber);
        img->x = at.x - seat.x + x;
        img->y = at.y - seat.y + y;
        img->rotation = 0;
        img->isVisible = true;
        if (auto* s = dynamic_cast<engine::Sprite*>(img)) s->setFrame(1);
    }
    drawSwung();
}

void RevolverMechanism::updateSpeedloader(double dtMs) {
    if (loader_ == Loader::None) return;
    const PartRecord* rec = findRecord(host_.magazineGroup.get());
    const SpeedloaderPath* path = rec ? rec->as<SpeedloaderPath>() : nullptr;
    const Speedloader* kick = recordOn<Speedloader>("magazine");
    engine::Point home = loaderHome(), seat = loaderSeat();
    // The loader stands at its built place when the path is at its start.
    double shift = path ? home.x - path->start_x : 0;
    double endX = path ? path->end_x + shift : home.x;
    double slowX = path ? path->slow_x + shift : home.x;
    double kickX = seat.x + (kick ? kick->recoil_back : 0);
    loaderT_ += dtMs;
    switch (loader_) {
        case Loader::Coming: {
            double k = std::min(1.0, loaderT_ / kComeMs);
            double x = k < kFastShare
                           ? endX + (slowX - endX) * (k / kFastShare)
                           : slowX + (home.x - slowX) * ((k - kFastShare) / (1 - kFastShare));
            placeLoader(x, home.y, 0);
            if (k >= 1) {
                loader_ = Loader::Pushing;
                loaderT_ = 0;
            }
            break;
        }
        case Loader::Pushing: {
            double k = std::min(1.0, loaderT_ / kPushMs);
            placeLoader(home.x + (seat.x - home.x) * k, home.y + (seat.y - home.y) * k, 0);
            if (k >= 1) {
                letRoundsGo();
                loader_ = Loader::Kicking;
                loaderT_ = 0;
                host_.setGunStatus("speedloader", "seated");
            }
            break;
        }
        case Loader::Kicking: {
            double k = std::min(1.0, loaderT_ / kKickMs);
            placeLoader(seat.x + (kickX - seat.x) * k, seat.y,
                        (kick ? kick->recoil_degree : 0) * k);
            if (k >= 1) {
                loader_ = Loader::Leaving;
                loaderT_ = 0;
                host_.setGunStatus("speedloader", "leaving");
            }
            break;
        }
        case Loader::Leaving: {
            double k = std::min(1.0, loaderT_ / kLeaveMs);
            placeLoader(kickX + (endX - kickX) * k, seat.y, (kick ? kick->recoil_degree : 0));
            if (k >= 1) {
                loader_ = Loader::None;
                placeLoader(home.x, home.y, 0);
                if (auto* loader = partNamed("magazine")) loader->isVisible = false;
                host_.setGunStatus("speedloader", "none");
                host_.setGunStatus("isMagazineReady", false);
            }
            break;
        }
        case Loader::None:
            break;
    }
}

void RevolverMechanism::letRoundsGo() {
    // The store is asked again: the speedloader holds what the store says it holds now.
    int onLoader = 0;
    bool found = false;
    for (const auto& m : host_.db.magazines(host_.activeGunID))
        if (m.mag_id == loaderMagId_) {
            onLoader = m.num;
            found = true;
        }
    size_t placed = found ? std::min(loaderChambers_.size(), size_t(std::max(0, onLoader))) : 0;
    std::vector<int> filled(loaderChambers_.begin(), loaderChambers_.begin() + long(placed));
    host_.db.transaction([&] {
        // The speedloader goes back into the pouch, emptied or with the rounds it could not
        // place, to be loaded again.
        if (found) host_.db.setMagazineRounds(loaderMagId_, onLoader - int(placed));
        host_.db.setMygunOption(host_.activeGunID, kSavedRoundsOption, liveRounds() + int(placed));
    });
    for (int chamber : filled)
        host_.cylinderStatus[size_t(chamber - 1)].ammo_status = ChamberRecord::Loaded;
    chambersChanged();
    loaderChambers_.clear();
    moveCylinderAmmo();
    if (auto* s = spriteNamed("magazine")) {
        s->setSequence("rotate");
        s->play();
    }
    play("loader_change");
    host_.gunStatus.publish("loaded", Value(int(placed)));
}

}  // namespace host
