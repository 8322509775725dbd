#pragma once
#include "core/dispatcher.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "core/singleton.h"
#include "services/score_client.h"
#include "support/engine_fixture.h"

// The game's tests start from a freshly started process: the engine as EngineFixture leaves it,
// and none of the game's process-wide state either (`using MySuite = GameFixture;`).
class GameFixture : public EngineFixture {
public:
    // Back to the start-up state; also usable inside a test (e.g. to simulate a new process).
    static void ResetGame() {
        ResetEngine();
        // Bus registrations, found singletons and their quit flags (set when World::Clear destroys
        // kept managers), and the in-memory flags.
        Qarvel::Patterns::Dispatcher::Reset();
        Qarvel::Patterns::SingletonRegistry::ResetAll();
        Logic::Reset();
        LogicM::Reset();
        ScoreClient::Reset();
    }

protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }
};
