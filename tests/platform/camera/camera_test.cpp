#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "support/engine_fixture.h"

using MainCamera = EngineFixture;

// The main camera is looked up every frame from a list kept between lookups: the choice must
// follow cameras that come, go, are switched off or change their tag.
TEST_F(MainCamera, IsTheFirstLiveTaggedCameraElseTheFirstLiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = GameObject::Create("A");
    Camera* first = a->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    GameObject* b = GameObject::Create("B");
    Camera* tagged = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first) << "no tag yet: the first made";
    b->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), tagged);
    b->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), tagged) << "the only live one";
    a->SetActive(true);
    EXPECT_EQ(Camera::main(), first);
    Destroy(a);
    TickFrames(1);
    EXPECT_EQ(Camera::main(), tagged);
    GameObject* c = GameObject::Create("C");
    c->SetTag("MainCamera");
    Camera* later = c->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), later);
    Destroy(b);
    Destroy(c);
    TickFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}
