#pragma once

class Animator;

// Adds the loading curtain to the scene being built: a canvas above everything with the curtain's
// animator and its LoadingEventss. Trigger "On" (or LoadingEventss::LoadThroughCurtain) closes it;
// when it covers the screen it loads the scene LogicM's flags name. `opensOnEntry`: the scene starts
// covered and the curtain draws back (scenes without a cover of their own). With its bool "Slow" set
// the curtain first waits, clear, for 1.6 s.
Animator* BuildLoadingCurtain(bool opensOnEntry);
