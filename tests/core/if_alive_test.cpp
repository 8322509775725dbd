#include "core/if_alive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "support/game_fixture.h"

// A one-of-a-kind object as the game's managers keep them: found through a static Ref.
class CoreTestSpeaker : public Behaviour {
public:
    static inline Ref<CoreTestSpeaker> Instance;

    void Say(const std::string& word, int times) {
        for (int i = 0; i < times; ++i) said.push_back(word);
    }
    void Hush() { said.clear(); }
    int Count() const { return static_cast<int>(said.size()); }

    std::vector<std::string> said;
};

namespace {

using IfAliveCall = GameFixture;

CoreTestSpeaker* MakeSpeaker() {
    auto* speaker = GameObject::Create("speaker")->AddComponent<CoreTestSpeaker>();
    CoreTestSpeaker::Instance = speaker;
    return speaker;
}

TEST_F(IfAliveCall, CallsTheMethodOnTheLiveInstanceWithTheArguments) {
    CoreTestSpeaker* speaker = MakeSpeaker();

    IfAlive(&CoreTestSpeaker::Say, std::string("hit"), 2);
    IfAlive(&CoreTestSpeaker::Count);  // a const method is callable too; its answer is dropped
    IfAlive<CoreTestSpeaker>([](CoreTestSpeaker& s) { s.said.push_back("set"); });

    EXPECT_EQ(speaker->said, (std::vector<std::string>{"hit", "hit", "set"}));
}

TEST_F(IfAliveCall, DoesNothingOnceTheInstanceIsDestroyed) {
    CoreTestSpeaker* speaker = MakeSpeaker();
    Destroy(speaker->gameObject());
    TickFrames(1);  // destruction is carried out at the end of the frame
    ASSERT_FALSE(CoreTestSpeaker::Instance);

    bool ran = false;
    IfAlive(&CoreTestSpeaker::Hush);
    IfAlive(&CoreTestSpeaker::Say, std::string("late"), 1);
    IfAlive<CoreTestSpeaker>([&](CoreTestSpeaker&) { ran = true; });

    EXPECT_FALSE(ran);
}

}  // namespace
