#include "boss/b_wave.h"

#include <string>

#include "platform/base/record_fields.h"

void from_json(const Json& j, BWave& w) {
    // A sequence is laid out in one row on the panel; a few dozen arrows is already unplayable.
    static const RecordFields<BWave> fields = {
        Field::Whole("MinNumber", &BWave::MinNumber, 1, BWave::MostArrows),
        Field::Whole("MaxNumber", &BWave::MaxNumber, 1, BWave::MostArrows + 1),
        Field::Number("moveSpeed", &BWave::moveSpeed, -1000, 1000),
        Field::Flag("haveXButton", &BWave::haveXButton),
        Field::Whole("Health", &BWave::Health, 0, 1000000),
    };
    fields.Read(j, w);
    // MaxNumber is excluded: below MinNumber the count would silently be MinNumber whatever it says.
    if (w.MaxNumber < w.MinNumber)
        throw RecordError("MaxNumber",
                          std::to_string(w.MaxNumber) + " is below MinNumber " + std::to_string(w.MinNumber));
}
