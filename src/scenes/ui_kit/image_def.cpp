/*
 * Builds the picture through SceneUi::Img, then sets its pointer flag on the Image that Img is
 * relied on to have added.
 */
#include "scenes/ui_kit/image_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ui_builders.h"

namespace UiKit {
RectTransform* CreateImage(RectTransform* parent, const ImageDef& def) {
    RectTransform* rt = SceneUi::Img(def.name, parent, def.sprite, def.color);
    rt->gameObject()->GetComponent<Image>()->raycastTarget = def.hits;
    return rt;
}
}  // namespace UiKit
