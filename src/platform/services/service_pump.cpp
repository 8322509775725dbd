/*
 * Queues callbacks and runs them in the world's services step. The first Post or AddPoller
 * installs that step; each Step runs the pending tasks once, in posting order, and then the
 * pollers.
 */
#include "platform/services/service_pump.h"

#include <utility>
#include <vector>

#include "platform/object/world.h"

namespace {

struct State {
    std::vector<std::function<void()>> tasks;
    std::vector<std::pair<int, std::function<void()>>> pollers;
    int nextId = 1;
    bool registered = false;
};
State& S() {
    static State s;
    return s;
}
void EnsureRegistered() {
    if (S().registered) return;
    S().registered = true;
    World::Get().InstallSystem(FrameSystem::Services, [] { ServicePump::Step(); });
}
}  // namespace

void ServicePump::Post(std::function<void()> task) {
    EnsureRegistered();
    S().tasks.push_back(std::move(task));
}

void ServicePump::Post(const std::shared_ptr<const void>& owner, std::function<void()> task) {
    // Held weakly, so a waiting task does not keep its owner alive. A null owner never locks, so
    // its task is skipped.
    std::weak_ptr<const void> weak = owner;
    Post([weak, task = std::move(task)] {
        if (weak.lock()) task();
    });
}

int ServicePump::AddPoller(std::function<void()> poll) {
    EnsureRegistered();
    int id = S().nextId++;
    S().pollers.emplace_back(id, std::move(poll));
    return id;
}

void ServicePump::RemovePoller(int id) {
    auto& p = S().pollers;
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it->first == id) {
            p.erase(it);
            return;
        }
}

void ServicePump::Reset() { S().tasks.clear(); }

void ServicePump::Step() {
    // Tasks posted while these run wait for the next step.
    auto tasks = std::move(S().tasks);
    // A moved-from vector has no guaranteed content; clearing makes it surely empty before tasks
    // post new ones.
    S().tasks.clear();
    for (auto& t : tasks) t();
    // Iterates over a copy, so a poller may add or remove pollers; one removed meanwhile can still
    // run this once.
    auto pollers = S().pollers;
    for (auto& [id, poll] : pollers) poll();
}
