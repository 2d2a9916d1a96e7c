/*
 * Posts scene changes that hold only a weak reference, so a destroyed scene's are dropped.
 */
#include "app/scene.hpp"

#include "app/app_shell.hpp"

namespace app {

void Scene::later(std::function<void()> change) {
    std::weak_ptr<bool> alive = alive_;
    shell_.post([alive, change = std::move(change)] {
        if (alive.lock()) change();
    });
}

}  // namespace app
