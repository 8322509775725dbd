#pragma once

class Animator;

// Adds the loading curtain to the scene being built: a canvas above everything with the curtain's
// animator and its LoadingEventss. Trigger "On" (or LoadingEventss::LoadThroughCurtain) closes it;
// when it covers the screen it loads the scene LogicM's flags name. `opensOnEntry`: the scene starts
// covered and the curtain draws back (scenes without a cover of their own).
Animator* BuildLoadingCurtain(bool opensOnEntry);
