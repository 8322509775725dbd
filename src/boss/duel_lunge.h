#pragma once

class Transform;

// A duel strike's step in and back: the fighters stand apart, and a strike carries the striker
// up to `reach` world units from its target, holds while the blow lands, then returns home. Only
// x changes; nothing is done when the target is already within reach.
void DuelLunge(Transform& mover, float homeX, float targetX, float reach, float stepTime, float holdTime);
