/*
 * Carries out parsed script commands on a loaded gun. Runner::run picks a handler by the action's
 * type, and the handler sends touches to the stage, lets frames pass or calls the host; it returns
 * "" on success and otherwise the reason that stops the script. down_ keeps the latest place of a
 * held touch, so a later move or release carries on from there. Subscriptions are made on the
 * current host's gun status, so restart drops the range before unloading and listens again after
 * loading. runScript wraps each command in one store transaction.
 */
#include "app/play_runner.hpp"

#include <cmath>
#include <optional>
#include <ostream>

#include "app/gun_commands.hpp"
#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "app/range_commands.hpp"
#include "app/range_session.hpp"
#include "engine/echo.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace app::play {

namespace {

// Joins several lambdas into one callable, so that std::visit chooses by the type the action
// holds. An action type that no lambda accepts fails to compile, which shows where a new command
// still needs its handler.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Deduces the lambda types, which cannot be written out by name.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// "insert_ammo[1]" as ("insert_ammo", 1).
std::optional<std::pair<std::string, size_t>> listEntry(const std::string& name) {
    auto open = name.find('[');
    // A '[' was found by the time name.back() is read, so the name is not empty there. The closing
    // ']' also guarantees that the length taken below does not wrap round.
    if (open == std::string::npos || open == 0 || name.back() != ']') return std::nullopt;
    // For "insert_ammo[1]", open is 11 and the size 14, so 14 - 11 - 2 = 1 character is taken:
    // "1".
    std::string index = name.substr(open + 1, name.size() - open - 2);
    // At most six digits, so std::stoul cannot go out of range and throw.
    if (index.empty() || index.size() > 6) return std::nullopt;
    for (char c : index)
        if (c < '0' || c > '9') return std::nullopt;
    return std::pair{name.substr(0, open), size_t(std::stoul(index))};
}

// Climbs from the object through its parents; the root itself counts as on stage. A detached
// part's chain ends in null without meeting the root.
bool isOnStage(const engine::DisplayObject& object, const engine::Group& root) {
    for (const engine::DisplayObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// While it lives the whole gun stands where the gun screen (and `gunsim shot`) places it, then
// back where it stood: a script's picture shows the whole gun in its area, while its touches and
// the places it is told stay those of the gun as built, its parts at the layout's own places.
class PlacedAsShown {
  public:
    // Needs a loaded gun, since the host pointer is dereferenced at once; run checks for it before
    // any command.
    explicit PlacedAsShown(GunSession& session) : host_(*session.host()) {
        if (!host_.gunGlobal) return;
        kept_.keep(host_.gunGlobal.get());
        // The origin in the part record is saved beside the pose and must be read before placeGun
        // is called.
        const host::PartRecord& rec = host::record(*host_.gunGlobal);
        orgX_ = rec.org_x;
        orgY_ = rec.org_y;
        placeGun(host_, gunArea(session.stage()));
    }
    // A copy would put the gun back a second time when it went.
    PlacedAsShown(const PlacedAsShown&) = delete;
    PlacedAsShown& operator=(const PlacedAsShown&) = delete;
    // This body runs before the members are destroyed, so the origin is back in the record before
    // kept_ restores the pose.
    ~PlacedAsShown() {
        if (!host_.gunGlobal) return;
        host::PartRecord& rec = host::record(*host_.gunGlobal);
        rec.org_x = orgX_;
        rec.org_y = orgY_;
    }

  private:
    host::Host& host_;
    host::PoseKeeper kept_;  // gives the gun back where it stood as this goes
    // Optional, so that an origin that was unset goes back as unset.
    std::optional<double> orgX_, orgY_;
};

}  // namespace

// The owner of the runner's subscription to the mechanism's notices.
static const char* const kNoticeOwner = "play.notice";

Runner::Runner(GunSession& session, std::ostream& out) : session_(session), out_(out) {
    listenForNotices();
}

// The callback captures `this`, so it must be unsubscribed before the Runner goes, which the
// destructor does. restart calls this again for the newly built gun.
void Runner::listenForNotices() {
    // What the app would tell the user, a line each where it happens: "notice safe".
    if (host::Host* host = session_.host())
        host->gunStatus.subscribe(kNoticeOwner,
                                  [this](const std::string& key, const host::Value& v) {
                                      if (key == "notice") out_ << "notice " << v.text() << '\n';
                                  });
}

// The session must outlive the Runner: both steps reach the host or the clock through it.
Runner::~Runner() {
    leaveRange();
    if (host::Host* host = session_.host()) host->gunStatus.unsubscribe(kNoticeOwner);
}

// The cases (or rounds) thrown out of the gun and, on a belt-fed gun, its belt links, in the air
// or lying on the floor now: `casesOut`, `linksOut`.
static void addThrownFigures(host::Host& host, nlohmann::json& status) {
    int cases = 0;
    // Counting starts at entry 1, and a null or hidden entry adds 0. With null, visible and hidden
    // at 1, 2 and 3, casesOut is 1.
    for (size_t i = 1; i < host.extractAmmoGroup.size(); ++i)
        cases += host.extractAmmoGroup[i] && host.extractAmmoGroup[i]->isVisible;
    status["casesOut"] = cases;
    const auto& links = host.parts.list("beltlink");
    // A gun without belt links gets no linksOut key at all, rather than a 0.
    if (links.empty()) return;
    int out = 0;
    for (const auto& link : links) out += link->isVisible;
    status["linksOut"] = out;
}

// The owner of the range's subscription to the gun status.
static const char* const kRangeOwner = "play.range";

// Loads the new range before leaving the current one, so a range whose table cannot be read leaves
// the current one in use. Other exceptions pass through to runScript, which reports them as the
// line's problem.
std::string Runner::enterRange(const std::string& name) {
    std::unique_ptr<RangeSession> range;
    try {
        range = std::make_unique<RangeSession>(RangeSession::load(
            rangesDir(), name, session_.stage().contentWidth(), session_.stage().contentHeight()));
    } catch (const ranges::TargetTableError& e) {
        return e.what();
    }
    // Must come before the assignment, because leaveRange resets range_ and would throw the new
    // range away.
    leaveRange();
    range_ = std::move(range);
    host::Host& host = *session_.host();
    // The value is ignored: a notice under the key "fired" is one shot at the current aim point.
    host.gunStatus.subscribe(kRangeOwner, [this](const std::string& key, const host::Value&) {
        if (key == "fired" && range_) range_->fire();
    });
    // Ties the range's time to the stage's frames. The returned handle is kept because leaveRange
    // needs it to remove the listener.
    rangeClock_ = session_.stage().clock().addFrameListener([this](double dt) {
        if (range_) range_->advance(dt);
    });
    playRangeSound(host, "range_gunup");
    return "";
}

// Does nothing without a range, so enterRange, restart and the destructor call it unconditionally.
// The host may be gone, but the clock belongs to the stage, so the listener is removed either way.
// The range itself goes last, after the callbacks that use it.
void Runner::leaveRange() {
    if (!range_) return;
    if (host::Host* host = session_.host()) {
        host->gunStatus.unsubscribe(kRangeOwner);
        playRangeSound(*host, "range_gundown");
    }
    session_.stage().clock().removeFrameListener(rangeClock_);
    range_.reset();
}

engine::DisplayObject* Runner::find(const std::string& name) const {
    host::Host* host = session_.host();
    if (!host) return nullptr;
    // Alternatives, for a drill shared by guns whose controls are named apart.
    if (auto bar = name.find('|'); bar != std::string::npos) {
        // Splits at the first bar and recurses, so "a|b|c" tries "a" and then "b|c". An
        // alternative that is off the stage counts as missing, and the next one is tried.
        if (auto* first = find(name.substr(0, bar))) return first;
        return find(name.substr(bar + 1));
    }
    // The whole name is tried as a part and then as a group before its brackets are read as a list
    // index, so a group called "mountGroup[2]" is found under that name.
    engine::DisplayObject* object = host->parts.get(name);
    if (!object) object = host->group(name);
    if (!object)
        if (auto entry = listEntry(name)) object = host->parts.item(entry->first, entry->second);
    // A part taken off the gun may live on in an effect; the user cannot touch it there.
    if (object && !isOnStage(*object, session_.stage().root())) return nullptr;
    return object;
}

std::string Runner::touchAt(int id, const std::string& name) {
    engine::DisplayObject* object = find(name);
    if (!object) return "no object " + engine::quoted(name) + " on " + session_.gunId();
    engine::Bounds bounds = object->contentBounds();
    // An empty object has no centre to touch. Both refusals come before anything is dispatched, so
    // a failed touchAt leaves no touch down.
    if (bounds.empty())
        return "object " + engine::quoted(name) + " on " + session_.gunId() + " is empty";
    // Bounds of 100 to 140 across and 60 to 80 down give a touch at (120, 70).
    engine::Point centre{(bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2};
    session_.stage().touches().dispatch(engine::TouchPhase::Began, id, centre.x, centre.y);
    down_[id] = centre;
    return "";
}

void Runner::moveBy(int id, double dx, double dy, double ms) {
    const double frameMs = session_.stage().clock().frameMs();
    // At least one step, so a move of 0 ms still lets one frame pass and covers the whole
    // distance. With 20 ms frames, 100 ms makes 5 steps.
    const long steps = std::max(1L, std::lround(ms / frameMs));
    // The id must already be down: the index operator would otherwise add a touch at the default
    // point. The callers make sure of it through touchAt or notDown.
    const engine::Point start = down_[id];
    for (long k = 1; k <= steps; ++k) {
        // The frame runs before the step is sent, so the first movement comes a frame after the
        // touch began.
        session_.advance(frameMs);
        // Each place is worked out from the start instead of adding up steps, so rounding does not
        // build up and the last step has f = 1. At step 2 of 5 a dx of 50 has moved 20.
        double f = double(k) / double(steps);
        engine::Point p{start.x + dx * f, start.y + dy * f};
        session_.stage().touches().dispatch(engine::TouchPhase::Moved, id, p.x, p.y);
        down_[id] = p;
    }
}

// An id that is not down is ignored. The point is copied and the entry erased before the dispatch,
// so the id is already free while the release is handled.
void Runner::end(int id) {
    auto it = down_.find(id);
    if (it == down_.end()) return;
    engine::Point p = it->second;
    down_.erase(it);
    session_.stage().touches().dispatch(engine::TouchPhase::Ended, id, p.x, p.y);
}

// Gives the lowest id not held, so drags and taps can run while the script keeps other fingers
// down. Empty when all ids from 0 to kMaxTouchId are in use.
std::optional<int> Runner::freeId() const {
    for (int id = 0; id <= kMaxTouchId; ++id)
        if (!down_.count(id)) return id;
    return std::nullopt;
}

// end erases the entry it releases, so the loop must take begin() afresh each time and stops once
// down_ is empty.
void Runner::finish() {
    while (!down_.empty()) end(down_.begin()->first);
}

std::string Runner::fit(const Fit& fit) {
    // The choice is checked before anything is changed; a problem here leaves the gun as it was.
    std::string problem =
        checkPartChoice(session_, session_.gunId(), fit.category, fit.slot, fit.partsId);
    if (!problem.empty()) return problem;
    host::Host& host = *session_.host();
    // A magazine part comes out of the pouch, and the pouch may refuse it (full).
    if (fit.category == "magazine") return fitMagazine(host, fit.partsId);
    // The slot is given only by the accessory form of the command; other categories go by name.
    if (fit.slot)
        session_.host()->custom.fitAccessory(*fit.slot, fit.partsId);
    else
        session_.host()->custom.fit(fit.category, fit.partsId);
    return "";
}

// The pouch's refusal text becomes the command's result, so a refused change stops the script. add
// uses partsId, the other two use magId.
std::string Runner::pouch(const Pouch& p) {
    host::MagazinePouch& pouch = session_.host()->pouch;
    switch (p.op) {
        case Pouch::Op::add:
            return pouch.add(p.partsId).refused;
        case Pouch::Op::remove:
            return pouch.remove(p.magId).refused;
        case Pouch::Op::next:
            return pouch.setNext(p.magId).refused;
    }
    return "";
}

std::string Runner::load(const Load& l) {
    host::MagazinePouch& pouch = session_.host()->pouch;
    return (l.unload ? pouch.unloadRound(l.magId, l.rounds) : pouch.loadRound(l.magId, l.rounds))
        .refused;
}

std::string Runner::restart(const Restart& r) {
    // Touches are lifted and the range left while the old gun still exists, since both work on it.
    finish();
    leaveRange();
    // Copied, because the id is needed after the gun has been unloaded.
    const std::string gun = session_.gunId();
    std::vector<std::pair<std::string, host::Value>> status;
    for (const auto& [key, value] : r.status) status.emplace_back(key, host::Value::parse(value));
    session_.unload();
    if (!session_.load(gun, status)) return "cannot build " + engine::quoted(gun) + " again";
    // The earlier subscription was on the gun status of the host just closed.
    listenForNotices();
    return "";
}

// Stops at the first name not found, with the earlier objects already written into `status`; the
// caller then drops it. Keys carry the name as typed, so "crcocker|hammer" reports under
// "crcocker|hammer.x".
std::string Runner::addPlaces(const std::vector<std::string>& names, nlohmann::json& status) const {
    host::Host& host = *session_.host();
    for (const std::string& name : names) {
        engine::DisplayObject* object = find(name);
        if (!object) return "no object " + engine::quoted(name) + " on " + session_.gunId();
        // Measured from the screen centre: x = 260 with the centre at 240 gives 20.
        status[name + ".x"] = object->x - host.Screen.CENTER_X;
        status[name + ".y"] = object->y - host.Screen.CENTER_Y;
        status[name + ".rotation"] = object->rotation;
        status[name + ".xScale"] = object->xScale;
        status[name + ".yScale"] = object->yScale;
        // A part drawn by frames: the frame it shows.
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(object))
            status[name + ".frame"] = sprite->sheetFrame();
        // Its place among what its holder holds, 0 at the back.
        if (const engine::Group* holder = object->parent())
            status[name + ".index"] = holder->indexOf(object);
        if (auto info = host.partsInfo.find(name); info != host.partsInfo.end()) {
            status[name + ".label_x"] = info->second.custom_offset_x;
            status[name + ".label_y"] = info->second.custom_offset_y;
        }
    }
    return "";
}

std::string Runner::shot(const std::string& file) {
    // Made at the first picture and kept for later ones, at the stage size of that moment.
    if (!renderer_)
        renderer_ = engine::Renderer::headless(int(session_.stage().contentWidth()),
                                               int(session_.stage().contentHeight()));
    if (!renderer_) return "cannot make a headless renderer";
    {
        // The same backdrop and framing as `gunsim shot`, so the two kinds of picture compare.
        const PlacedAsShown placed(session_);
        renderer_->render(session_.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    }
    // The block above has ended, so the gun is back at its own place before the file is written,
    // even if writing fails.
    std::string problem = renderer_->savePNG(file);
    if (!problem.empty()) return "cannot write " + engine::quoted(file) + ": " + problem;
    return "";
}

std::string Runner::run(const Action& action) {
    // The handlers below dereference the host without checking, so this test has to come first.
    if (!session_.host()) return "no gun is loaded";
    const double frameMs = session_.stage().clock().frameMs();
    // Lends a free id to one whole gesture; the gesture must release it before returning.
    auto freeTouch = [&](auto&& use) -> std::string {
        auto id = freeId();
        if (!id) return "every touch id is down";
        return use(*id);
    };
    auto notDown = [&](int id) {
        return down_.count(id) ? std::string() : "touch " + std::to_string(id) + " is not down";
    };
    return std::visit(Overloaded{
                          [&](const Drag& a) {
                              return freeTouch([&](int id) {
                                  std::string problem = touchAt(id, a.object);
                                  if (!problem.empty()) return problem;
                                  moveBy(id, a.dx, a.dy, a.ms);
                                  // The finger rests at the end of its path for holdMs before
                                  // lifting; a plain drag has 0 here.
                                  session_.advance(a.holdMs);
                                  end(id);
                                  return std::string();
                              });
                          },
                          [&](const TapObject& a) {
                              return freeTouch([&](int id) {
                                  std::string problem = touchAt(id, a.object);
                                  if (!problem.empty()) return problem;
                                  // One frame passes between press and release, so the app's frame
                                  // work runs while the finger is down.
                                  session_.advance(frameMs);
                                  end(id);
                                  return std::string();
                              });
                          },
                          [&](const TapPoint& a) {
                              return freeTouch([&](int id) {
                                  auto& touches = session_.stage().touches();
                                  // This touch begins and ends within the action, so it is not
                                  // entered in down_. No object is looked up, so a tap on an empty
                                  // place is no error.
                                  touches.dispatch(engine::TouchPhase::Began, id, a.x, a.y);
                                  session_.advance(frameMs);
                                  touches.dispatch(engine::TouchPhase::Ended, id, a.x, a.y);
                                  return std::string();
                              });
                          },
                          [&](const Down& a) {
                              // A second press with the same id would overwrite the place of the
                              // touch already held.
                              if (down_.count(a.id))
                                  return "touch " + std::to_string(a.id) + " is already down";
                              return touchAt(a.id, a.object);
                          },
                          [&](const Move& a) {
                              std::string problem = notDown(a.id);
                              if (problem.empty()) moveBy(a.id, a.dx, a.dy, a.ms);
                              return problem;
                          },
                          [&](const Up& a) {
                              std::string problem = notDown(a.id);
                              if (problem.empty()) end(a.id);
                              return problem;
                          },
                          [&](const Wait& a) {
                              session_.advance(a.ms);
                              return std::string();
                          },
                          [&](const Fit& a) { return fit(a); },
                          [&](const Reset&) {
                              session_.module()->resetParts(false);
                              return std::string();
                          },
                          [&](const Status& a) {
                              nlohmann::json status = session_.host()->gunStatus.toJson();
                              std::string problem = addPlaces(a.objects, status);
                              // Leaves before printing, so an unknown name gives an error and no
                              // half-filled status line.
                              if (!problem.empty()) return problem;
                              // The rounds taken from the box so far, beside the gun's status.
                              status["box"] = session_.host()->pouch.box();
                              addThrownFigures(*session_.host(), status);
                              if (range_) addRangeFigures(*range_, status);
                              out_ << status.dump() << '\n';
                              return std::string();
                          },
                          [&](const Shot& a) { return shot(a.file); },
                          [&](const Range& a) { return enterRange(a.name); },
                          [&](const Aim& a) {
                              // Written as std::string so that both returns have the one type the
                              // lambda's deduced result needs.
                              if (!range_) return std::string("no range: 'range NAME' first");
                              range_->setAim({a.x, a.y});
                              return std::string();
                          },
                          [&](const Pouch& a) { return pouch(a); },
                          [&](const Load& a) { return load(a); },
                          [&](const Restart& a) { return restart(a); },
                      },
                      action);
}

std::optional<LineError> runScript(GunSession& session, const std::vector<Command>& commands,
                                   std::ostream& out) {
    Runner runner(session, out);
    // A line is one user action: the store takes every count it changes in one transaction, so
    // that a kill or a refused save at any instant leaves it as the line before left it.
    struct LineRefused {};
    // Throwing is how a failed line gets out of the transaction. LineRefused is swallowed here
    // because `problem` already holds the reason; other exceptions go on to the caller.
    auto inOneSave = [&](auto&& work) {
        try {
            session.store().transaction([&] {
                if (!work()) throw LineRefused{};
            });
        } catch (const LineRefused&) {
        }
    };
    for (const Command& command : commands) {
        std::string problem;
        try {
            inOneSave([&] {
                problem = runner.run(command.action);
                return problem.empty();
            });
        } catch (const std::exception& e) {
            // A store that cannot be written, a catalogue entry a rebuild cannot read.
            problem = e.what();
        }
        if (!problem.empty()) return LineError{command.line, problem};
    }
    // Lifting the remaining touches is one more user action and gets its own transaction.
    inOneSave([&] {
        runner.finish();
        return true;
    });
    return std::nullopt;
}

}  // namespace app::play
