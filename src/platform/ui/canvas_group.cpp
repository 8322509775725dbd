/*
 * Combines the groups on an object and its ancestors into one state by walking up the parents.
 */
#include "platform/ui/canvas_group.h"

#include "platform/object/game_object.h"

CanvasGroup::Combined CanvasGroup::Of(const GameObject* object) {
    Combined c;
    for (const GameObject* g = object; g;) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            // Skipped before the stop flag is read, so a disabled group can't end the walk either.
            if (!group->enabled()) continue;
            // Two nested groups at 0.5 give 0.25.
            c.alpha *= Mathf::Clamp01(group->alpha);
            c.interactable = c.interactable && group->interactable;
            c.blocksRaycasts = c.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
        Transform* p = g->transform().parent();
        g = p ? p->gameObject() : nullptr;
    }
    return c;
}
