#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class BackgroundController;
class SpriteRenderer;

// The battle street's lamps, one every `Spacing` world units along the pavement's back edge, drawn
// on their own rather than in the street's picture so that they can keep clear of the fighter: a
// lamp the fighter comes near fades out, and comes back once the fighter has moved on, so no post
// ever runs behind the fighter's outline. They take the look (day or night, and the hour's tint) of
// the backdrop the hour chose. Pictures only.
class StreetLamps : public Behaviour {
public:
    float Spacing = 50;                      // world units between two posts
    float FirstX = 0;                        // world x of one post
    Vector2 LampSize{1, 1};                  // world size of one lamp's drawing
    Vector2 Offset;                          // from a post's foot to the middle of its drawing, world units
    float FootY = 0;                         // world y of the posts' feet: the pavement's back edge
    float SpanLeft = 0.5f;                   // world units of iron left of the post (the post's half width, a margin)
    float SpanRight = 3.8f;                  // and right of it (the arm and the bulb)
    float Clear = 2.4f;                      // world units kept between the fighter's middle and a lamp's iron
    float Fade = 2.5f;                       // world units further on over which a lamp comes back
    std::vector<Ref<SpriteRenderer>> lamps;  // enough to cover the widest screen
    Ref<BackgroundController> backdrop;      // its shown background gives the lamps' look

    // How visible a lamp with its post at `postX` is while the fighter's middle is at `fighterX`.
    float Visibility(float postX, float fighterX) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Color tint_ = Color::white();
};
