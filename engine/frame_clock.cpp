#include "engine/frame_clock.hpp"

#include <algorithm>

#include "engine/display_object.hpp"

namespace engine {

namespace {

double ease(Easing e, double t) {
    switch (e) {
        case Easing::Linear:
            return t;
        case Easing::InQuad:
            return t * t;
        case Easing::OutQuad:
            return t * (2 - t);
        case Easing::InOutQuad:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

double* field(DisplayObject& o, int i) {
    double* fields[6] = {&o.x, &o.y, &o.rotation, &o.alpha, &o.xScale, &o.yScale};
    return fields[i];
}

const std::optional<double>& wanted(const TransitionTarget& t, int i) {
    const std::optional<double>* fields[6] = {&t.x,     &t.y,      &t.rotation,
                                              &t.alpha, &t.xScale, &t.yScale};
    return *fields[i];
}

}  // namespace

int FrameClock::addFrameListener(std::function<void(double)> fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void FrameClock::removeFrameListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

int FrameClock::performWithDelay(double delayMs, std::function<void()> fn, int iterations) {
    timers_.push_back({nextId_, now_ + delayMs, delayMs, iterations, std::move(fn)});
    return nextId_++;
}

void FrameClock::cancelTimer(int id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

int FrameClock::transitionTo(const std::shared_ptr<DisplayObject>& obj, TransitionTarget target) {
    Running r{nextId_, obj, std::move(target), 0, {}};
    r.start = now_ + r.target.delay;
    transitions_.push_back(std::move(r));
    return nextId_++;
}

void FrameClock::cancelTransition(int id) {
    std::erase_if(transitions_, [id](const Running& r) { return r.id == id; });
}

void FrameClock::cancelTransitionsOf(const DisplayObject* obj) {
    std::erase_if(transitions_, [obj](const Running& r) {
        auto o = r.obj.lock();
        return !o || o.get() == obj;
    });
}

void FrameClock::step() {
    now_ += frameMs_;
    ++frames_;

    // Timers: collect the due ones first, since a callback may add or cancel timers.
    std::vector<int> due;
    for (auto& t : timers_)
        if (t.due <= now_ + 1e-9) due.push_back(t.id);
    for (int id : due) {
        auto it =
            std::find_if(timers_.begin(), timers_.end(), [id](auto& t) { return t.id == id; });
        if (it == timers_.end()) continue;
        auto fn = it->fn;
        if (it->remaining == 1) {
            timers_.erase(it);
        } else {
            if (it->remaining > 1) --it->remaining;
            it->due += std::max(it->delay, frameMs_);
        }
        runGuarded(onError_, fn);
    }

    std::vector<std::function<void()>> finished;
    for (auto it = transitions_.begin(); it != transitions_.end();) {
        auto obj = it->obj.lock();
        if (!obj) {
            it = transitions_.erase(it);
            continue;
        }
        if (now_ < it->start) {
            ++it;
            continue;
        }
        if (!it->begun) {
            for (int i = 0; i < 6; ++i) it->from[i] = *field(*obj, i);
            it->begun = true;
        }
        double t = it->target.time <= 0 ? 1 : std::min(1.0, (now_ - it->start) / it->target.time);
        double k = ease(it->target.easing, t);
        for (int i = 0; i < 6; ++i) {
            const auto& w = wanted(it->target, i);
            if (w) *field(*obj, i) = it->from[i] + (*w - it->from[i]) * k;
        }
        if (t >= 1) {
            if (it->target.onComplete) finished.push_back(std::move(it->target.onComplete));
            it = transitions_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : finished) runGuarded(onError_, fn);

    auto listeners = listeners_;
    for (auto& l : listeners) runGuarded(onError_, [&] { l.fn(frameMs_); });
}

void FrameClock::advance(double ms) {
    pending_ += ms;
    while (pending_ >= frameMs_ - 1e-9) {
        pending_ -= frameMs_;
        step();
    }
}

}  // namespace engine
