#include "boss/b_wave.h"

#include "platform/base/json_fields.h"

void from_json(const Json& j, BWave& w) {
    RequireObject(j);
    // A sequence is laid out in one row on the panel; a few dozen arrows is already unplayable.
    ReadInRange(j, "MinNumber", w.MinNumber, 0, 32);
    ReadInRange(j, "MaxNumber", w.MaxNumber, 0, 33);
    ReadOptional(j, "moveSpeed", w.moveSpeed);
    ReadOptional(j, "haveXButton", w.haveXButton);
    ReadOptional(j, "Health", w.Health);
}
