#include "scenes/ui_kit/image_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ui_builders.h"

namespace UiKit {
RectTransform* CreateImage(RectTransform* parent, const ImageDef& def) {
    RectTransform* rt = SceneUi::Img(def.name, parent, def.sprite, def.color);
    if (!def.hits) NoHit(rt);
    return rt;
}

void NoHit(RectTransform* rt) {
    if (auto* image = rt->gameObject()->GetComponent<Image>()) image->raycastTarget = false;
}
}  // namespace UiKit
